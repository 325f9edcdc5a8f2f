// A preference file the player may read but not write, and that becomes writable during the run. The
// store runs in a child process as the user nobody when the tests run as root, whom no file refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

constexpr uid_t kNobody = 65534;

// What the child found wrong, one bit each; 0 when all went as it should.
enum Fault { OpenedWritable = 1, SavedWhileReadOnly = 2, NotSavedOnceWritable = 4, StillReadOnly = 8 };

int ReadOnlyRunInChild(const std::filesystem::path& file, const std::filesystem::path& log) {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return 64;
    std::ofstream lines(log);
    Debug::AddSink([&lines](LogType, std::string_view text) { lines << text << "\n" << std::flush; });
    SqlitePrefsStore store(file);
    int faults = 0;
    if (!store.IsOpen() || store.IsWritable()) faults |= OpenedWritable;
    PrefsBatch batch;
    batch.changes.emplace("money", PrefValue(5));
    // Every autosave tries; none of them may write, or say anything.
    for (int autosave = 0; autosave < 3; ++autosave)
        if (store.Commit(batch)) faults |= SavedWhileReadOnly;
    chmod(file.c_str(), 0644);  // the player's own file: they may make it writable
    if (!store.Commit(batch)) faults |= NotSavedOnceWritable;
    if (!store.IsWritable()) faults |= StillReadOnly;
    return faults;
}

TEST(SqlitePrefsStore, AReadOnlyFileIsSaidOnceAndSavedQuietlyOnceItCanBeWritten) {
    const TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    {
        SqlitePrefsStore create(file);
        PrefsBatch batch;
        batch.changes.emplace("data", PrefValue(std::string("record")));
        ASSERT_TRUE(create.Commit(batch));
    }
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.path().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
    }
    const auto log = folder / "log.txt";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(ReadOnlyRunInChild(file, log));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "faults of the child (see Fault)";

    std::ifstream in(log);
    const std::string lines{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(lines, "PlayerPrefs: " + file.string() +
                         " can be read but not written. Progress is kept in memory and saved as soon as the file can "
                         "be written again: make the file and its folder writable (for example chmod u+w).\n"
                         "PlayerPrefs: " + file.string() + " can be written again; saving what was kept in memory.\n");
    SqlitePrefsStore reopened(file);
    const PrefsTable table = reopened.Load();
    ASSERT_TRUE(table.contains("money"));
    EXPECT_EQ(std::get<int>(table.at("money")), 5);
    EXPECT_EQ(std::get<std::string>(table.at("data")), "record");
}

}  // namespace
}  // namespace engine
