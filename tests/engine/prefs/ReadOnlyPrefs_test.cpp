// A preference file the player may read but not write, and that becomes writable during the run. The
// store runs in a child process as the user nobody when the tests run as root, whom no file refuses.
#include <gtest/gtest.h>
#include <sqlite3.h>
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

// What an earlier version left behind: the side files SQLite makes when it opens a read-only file,
// which take its mode. The file itself is writable again.
int LeftoverSideFilesInChild(const std::filesystem::path& file) {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return 64;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (!std::filesystem::exists(file.string() + "-shm")) return 32;
    chmod(file.c_str(), 0644);
    SqlitePrefsStore store(file);
    PrefsBatch batch;
    batch.changes.emplace("money", PrefValue(5));
    return store.Commit(batch) ? 0 : NotSavedOnceWritable;
}

class ReadOnlyPrefs : public ::testing::Test {
protected:
    // A saved file, read-only, that belongs (with its folder) to the player who runs the child.
    void SetUp() override {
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
    }
    template <class F>
    int InChild(F&& run) {
        const pid_t child = fork();
        if (child == 0) _exit(run());
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    PrefsTable Saved() {
        SqlitePrefsStore reopened(file);
        return reopened.Load();
    }

    const TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite3";
};

TEST_F(ReadOnlyPrefs, AReadOnlyFileIsSaidOnceAndSavedQuietlyOnceItCanBeWritten) {
    const auto log = folder / "log.txt";
    EXPECT_EQ(InChild([&] { return ReadOnlyRunInChild(file, log); }), 0) << "faults of the child (see Fault)";

    std::ifstream in(log);
    const std::string lines{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(
        lines,
        "PlayerPrefs: " + file.string() +
            " can be read but not written. Progress is kept in memory and saved as soon as the file can "
            "be written again: make the file and its folder writable (for example chmod u+w).\n"
            "PlayerPrefs: " +
            file.string() + " can be written again; saving what was kept in memory.\n");
    const PrefsTable table = Saved();
    ASSERT_TRUE(table.contains("money"));
    EXPECT_EQ(std::get<int>(table.at("money")), 5);
    EXPECT_EQ(std::get<std::string>(table.at("data")), "record");
}

TEST_F(ReadOnlyPrefs, SideFilesLeftReadOnlyByAnEarlierRunAreMadeWritable) {
    EXPECT_EQ(InChild([&] { return LeftoverSideFilesInChild(file); }), 0)
        << "faults of the child (see Fault)";
    const PrefsTable table = Saved();
    ASSERT_TRUE(table.contains("money"));
    EXPECT_EQ(std::get<int>(table.at("money")), 5);
}

}  // namespace
}  // namespace engine
