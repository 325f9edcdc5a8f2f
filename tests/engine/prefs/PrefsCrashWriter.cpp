// The child of the crash test: saves a new record round after round until it is killed.
//   prefs_crash_writer <file> normal|full   synchronous=NORMAL or FULL
//   prefs_crash_writer <file> exit          sets "data" and returns from main without a Save
// Protocol on stdout: one 'R' once the store is open, then the round number (a native uint32_t, one
// atomic pipe write) after each Save that returned true.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/CrashRecord.h"

int main(int argc, char** argv) {
    using engine::PlayerPrefs;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <file> normal|full|exit\n", argv[0]);
        return 64;
    }
    const std::string_view mode = argv[2];
    engine::SqlitePrefsStore::Options options;
    options.fullSync = mode == "full";
    auto store = std::make_unique<engine::SqlitePrefsStore>(argv[1], options);
    if (!store->IsOpen()) return 2;
    PlayerPrefs::Use(std::move(store));

    if (mode == "exit") {
        PlayerPrefs::SetString("data", "saved at exit");
        return 0;  // the store is closed, and so saved, as statics are destroyed
    }

    int round = PlayerPrefs::GetInt("round", 0);
    if (write(STDOUT_FILENO, "R", 1) != 1) return 3;
    for (;;) {
        ++round;
        PlayerPrefs::SetString("data", CrashRecord::Make(round));
        PlayerPrefs::SetInt("round", round);
        if (!PlayerPrefs::Save()) return 4;
        const auto reported = static_cast<uint32_t>(round);
        if (write(STDOUT_FILENO, &reported, sizeof reported) != sizeof reported) return 3;
    }
}
