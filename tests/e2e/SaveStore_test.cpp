// The save store as a player's machine meets it, through the simulator over a real profile folder: a
// record that does not read, a preference file that cannot be written.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/common/EngineTest.h"
#include "tests/common/ShellRun.h"

namespace {

struct SimRun {
    int exitCode = -1;
    std::string out;  // the summary, then the log
};

// Overlapping matches count too, because the search resumes one character after each hit: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class SaveStore : public engine::testing::EngineTest {
protected:
    std::filesystem::path Profile() const { return scratchFolder() / "profile"; }
    std::filesystem::path File() const { return Profile() / "prefs.sqlite3"; }

    // As root every file can be written, so the player's part is played by the user nobody.
    static std::string AsPlayer() {
        // The prefix ends in a space because it is put straight before a command. Dropping the
        // groups matters as much as changing the user id: root's supplementary groups could still
        // grant access. When the tests do not run as root, the permission bits already bind them
        // and no prefix is needed.
        return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    }

    // The shell opens the log before it starts the prefixed command, so the log is written with
    // the test's own rights even when the simulator runs as nobody. The log is truncated for each
    // run, so the result holds one run's messages. A simulator that hangs is ended after 120
    // seconds, which shows as exit code 124.
    SimRun Simulate(const std::string& arguments, const std::string& prefix = "") {
        const std::filesystem::path log = scratchFolder() / "log.txt";
        const std::string command = prefix + "timeout 120 '" ZD_SIM_EXECUTABLE "' --profile '" +
                                    Profile().string() + "' " + arguments + " 2>'" + log.string() + "'";
        SimRun run;
        const engine::testing::ShellRun shell = engine::testing::RunShell(command);
        run.out = shell.out;
        run.exitCode = shell.exitCode;
        run.out += engine::testing::ReadText(log);
        return run;
    }

    // The profile's files handed to the player.
    void GiveToPlayer() {
        if (geteuid() != 0) return;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Profile()))
            ASSERT_EQ(chown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
        // The iterator yields what is inside the folder but not the folder itself. SQLite creates
        // its -wal and -shm files there, so the player must own it for their absence to say
        // something about the store.
        ASSERT_EQ(chown(Profile().c_str(), 65534, 65534), 0);
    }

    // Returns the rows as text, columns joined by '|' and each row ended by a newline, with NULL
    // spelled out. A statement that gives no rows, such as an UPDATE, returns an empty string.
    std::string Sql(const std::string& sql) const {
        sqlite3* db = nullptr;
        std::string result;
        if (sqlite3_open(File().c_str(), &db) != SQLITE_OK) return "cannot open";
        sqlite3_exec(
            db, sql.c_str(),
            [](void* into, int columns, char** values, char**) {
                auto& text = *static_cast<std::string*>(into);
                for (int i = 0; i < columns; ++i)
                    text += std::string(values[i] ? values[i] : "NULL") + (i + 1 < columns ? "|" : "\n");
                return 0;
            },
            &result, nullptr);
        sqlite3_close(db);
        return result;
    }
};

TEST_F(SaveStore, AnUnreadableRecordIsKeptBesideTheNewOne) {
    ASSERT_EQ(Simulate("--quiet --frames 2").exitCode, 0);
    Sql("UPDATE prefs SET value = replace(value, 'money: 0 |', 'money: 7x77 |') WHERE key = 'data'");
    const std::string damaged = Sql("SELECT value FROM prefs WHERE key = 'data'");
    // replace() leaves the record as it was if the searched text is not in it, so this proves that
    // the damage was done before the next run starts.
    ASSERT_NE(damaged.find("money: 7x77 |"), std::string::npos) << damaged;

    const SimRun run = Simulate("--frames 120");
    EXPECT_NE(run.out.find("is kept unchanged as the preference \"data.unreadable."), std::string::npos)
        << run.out;
    // Comparing the whole result also proves there is a single kept copy: a second matching row
    // would add its own line.
    EXPECT_EQ(Sql("SELECT value FROM prefs WHERE key LIKE 'data.unreadable.%'"), damaged);
    EXPECT_NE(Sql("SELECT value FROM prefs WHERE key = 'data'").find("money: 0 |"), std::string::npos);
}

TEST_F(SaveStore, AReadOnlyFileIsSaidOnceLeavesNoSideFilesAndSavesOnceWritable) {
    // The player must reach the build and the content, which a checkout under a private home hides.
    const char* root = std::getenv("ZD_TEST_ROOT");
    const std::string probe = AsPlayer() + "test -x '" ZD_SIM_EXECUTABLE "' -a -r '" +
                              std::string(root ? root : ".") + "/content/recipes/sounds.json'";
    if (std::system(probe.c_str()) != 0) GTEST_SKIP() << "the user nobody cannot run the simulator here";
    ASSERT_EQ(Simulate("--quiet --frames 2").exitCode, 0);
    GiveToPlayer();
    // With the default option these bits replace the old ones, so the write bit is gone for the
    // owner too.
    std::filesystem::permissions(File(), std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);

    // Four seconds of game: four autosaves and the one at quit.
    const SimRun readOnly = Simulate("--frames 240", AsPlayer());
    EXPECT_EQ(Count(readOnly.out, "PlayerPrefs: "), 1u) << readOnly.out;
    EXPECT_EQ(Count(readOnly.out, "can be read but not written"), 1u) << readOnly.out;
    EXPECT_NE(readOnly.out.find("(not written)"), std::string::npos) << readOnly.out;
    EXPECT_FALSE(std::filesystem::exists(File().string() + "-shm"));
    EXPECT_FALSE(std::filesystem::exists(File().string() + "-wal"));

    std::filesystem::permissions(File(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    const SimRun writable = Simulate("--quiet --frames 2", AsPlayer());
    EXPECT_EQ(writable.exitCode, 0) << writable.out;
    EXPECT_NE(writable.out.find(", 0 errors"), std::string::npos) << writable.out;
    EXPECT_EQ(writable.out.find("(not written)"), std::string::npos) << writable.out;
}

}  // namespace
