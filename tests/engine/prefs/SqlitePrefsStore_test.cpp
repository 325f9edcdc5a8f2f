/*
 * Checks the SQLite-backed preferences store from outside: what it leaves on disk, what it logs,
 * and what survives when the process using it dies. The in-process tests drive it directly or
 * through PlayerPrefs, and use a second connection or raw bytes to set up locks, foreign rows and
 * damage. The crash tests start a separate writer program, read its progress through a pipe, kill
 * it, then open the same file and compare it with what the writer reported. PlayerPrefs state is
 * process-wide, so the fixture resets it around each of its tests.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/CrashRecord.h"
#include "tests/engine/prefs/TempFolder.h"

extern char** environ;

namespace engine {
namespace {

// Returns an empty string when the file cannot be opened. Binary mode keeps the comparison exact
// to the byte.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The temporary stream is closed at the end of the statement, so the
// bytes are out of its buffer before the caller goes on.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A plain connection of our own, for what the store must not see coming.
class RawConnection {
public:
    explicit RawConnection(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Appends the first column of each row to one string with no separator, so it suits queries
    // that give a single value. SQL NULL comes back as the text "NULL". A failing statement marks
    // the test as failed but does not stop it, and the rows gathered before the error are still
    // returned.
    std::string Exec(const std::string& sql) {
        std::string result;
        char* error = nullptr;
        // Captures nothing, because sqlite3_exec takes a plain function pointer; the result string
        // travels through the void pointer instead. Returning 0 lets the query go on, any other
        // value would abort it.
        auto collect = [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
            return 0;
        };
        if (sqlite3_exec(db_, sql.c_str(), collect, &result, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
            sqlite3_free(error);
        }
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ProcessState::ResetAll(); }
    // Runs before the fixture's members are destroyed, so the folder still exists during the
    // reset.
    void TearDown() override { ProcessState::ResetAll(); }

    TempFolder folder;
};

TEST_F(SqlitePrefsStoreTest, CreatesItsFolderAndWritesInWalMode) {
    const auto path = folder / "a/b/prefs.sqlite3";
    {
        SqlitePrefsStore store(path);
        ASSERT_TRUE(store.IsOpen());
        PrefsBatch batch;
        batch.changes["data"] = std::string("x");
        ASSERT_TRUE(store.Commit(batch));
    }
    RawConnection raw(path);
    EXPECT_EQ(raw.Exec("PRAGMA journal_mode"), "wal");  // kept in the file, so every later open uses it
    EXPECT_EQ(raw.Exec("SELECT value FROM prefs WHERE key = 'data'"), "x");
}

struct UnusableCase {
    const char* name;
    std::function<std::filesystem::path(const TempFolder&)> make;  // returns the store's path
    const char* reason;                                           // SQLite's or the system's words
    const char* advice;
};

// Not openable, or not ours to read: one error naming the file and the reason, the game carries on in
// memory, every save reports failure, and whatever is at the path stays byte for byte as it was.
TEST_F(SqlitePrefsStoreTest, UnusableFileIsReportedOnceAndLeftAsItWas) {
    const UnusableCase cases[] = {
        {"folder in the way of the folder",
         [](const TempFolder& f) {
             WriteBytes(f / "blocker", "a plain file");
             return f / "blocker/prefs.sqlite3";
         },
         "cannot create the folder", "check that the file and its folder can be written"},
        {"folder at the path",
         [](const TempFolder& f) {
             std::filesystem::create_directories(f / "prefs.sqlite3");
             return f / "prefs.sqlite3";
         },
         "unable to open database file", "check that the file and its folder can be written"},
        {"text file",
         [](const TempFolder& f) {
             WriteBytes(f / "prefs.sqlite3", std::string(3000, 'z') + "\nnot a database at all\n");
             return f / "prefs.sqlite3";
         },
         "file is not a database", "move the file aside to start a new one"},
        {"random bytes",
         [](const TempFolder& f) {
             // A fixed seed gives the same bytes on each run; the cast keeps the low byte of each
             // number.
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (auto& b : bytes) b = static_cast<char>(random());
             WriteBytes(f / "prefs.sqlite3", bytes);
             return f / "prefs.sqlite3";
         },
         "file is not a database", "move the file aside to start a new one"},
        {"damaged store",
         [](const TempFolder& f) {
             const auto path = f / "prefs.sqlite3";
             {
                 SqlitePrefsStore store(path);
                 PrefsBatch batch;
                 for (int i = 0; i < 50; ++i)
                     batch.changes["key" + std::to_string(i)] = std::string(900, 'v');
                 store.Commit(batch);
             }
             // Keep the 100-byte header, so SQLite takes it for a database, and wreck the pages after it.
             std::string bytes = ReadBytes(path);
             // Overwrites one byte in three with the low byte of i * 37: byte 100 becomes 3700 mod
             // 256 = 116, byte 103 becomes 227.
             for (size_t i = 100; i < bytes.size(); i += 3) bytes[i] = static_cast<char>(i * 37);
             WriteBytes(path, bytes);
             return path;
         },
         "malformed", "move the file aside to start a new one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder place;
        const auto path = c.make(place);
        const bool isFile = std::filesystem::is_regular_file(path);
        const std::string before = isFile ? ReadBytes(path) : "";

        // Set up before the store is opened, so that the message about opening is caught too.
        LogCapture log;
        PlayerPrefs::UseFile(path);
        PlayerPrefs::SetString("data", "in memory");
        EXPECT_EQ(PlayerPrefs::GetString("data"), "in memory");
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_FALSE(PlayerPrefs::Close());

        const auto errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(log.Texts());
        const std::string opening = "PlayerPrefs: cannot open " + path.string() + ": ";
        EXPECT_EQ(errors[0].rfind(opening, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.advice), std::string::npos) << errors[0];
        if (isFile) {
            EXPECT_TRUE(ReadBytes(path) == before) << "the file was changed";
        }
    }
}

TEST_F(SqlitePrefsStoreTest, FailedSaveKeepsTheChangesForTheNextSave) {
    const auto path = folder / "prefs.sqlite3";
    // The save in this test is meant to run into a lock; the short wait makes it give up after
    // about 20 ms.
    const SqlitePrefsStore::Options impatient{.busyTimeout = std::chrono::milliseconds(20)};
    PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(path, impatient));
    PlayerPrefs::SetString("data", "first");
    ASSERT_TRUE(PlayerPrefs::Save());

    RawConnection other(path);
    other.Exec("BEGIN IMMEDIATE");  // another writer holds the lock
    PlayerPrefs::SetString("data", "second");
    PlayerPrefs::SetInt("coins", 5);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Texts(LogType::Error),
              std::vector<std::string>{"PlayerPrefs: cannot save to " + path.string() +
                                       ": database is locked. The changes stay in memory and the next save "
                                       "tries again."});
    EXPECT_EQ(PlayerPrefs::GetString("data"), "second");
    // A separate store reads while the lock is still held: in WAL mode a writer does not block
    // readers, and they see the last committed state.
    EXPECT_EQ(SqlitePrefsStore(path).Load(), (PrefsTable{{"data", std::string("first")}}));

    other.Exec("ROLLBACK");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(SqlitePrefsStore(path).Load(), (PrefsTable{{"coins", 5}, {"data", std::string("second")}}));
}

TEST_F(SqlitePrefsStoreTest, RowsOfOtherTypesAreSkippedWithAWarning) {
    const auto path = folder / "prefs.sqlite3";
    {
        SqlitePrefsStore store(path);
        PrefsBatch batch;
        batch.changes["coins"] = 3;
        ASSERT_TRUE(store.Commit(batch));
    }
    // 1099511627776 is 2 to the power 40, an integer to SQLite but too large for a 32-bit int, so
    // it counts as an unsupported value like the blob. The temporary connection is closed before
    // the store opens the file.
    RawConnection(path).Exec("INSERT INTO prefs VALUES ('blob', x'0102'), ('huge', 1099511627776)");

    LogCapture log;
    EXPECT_EQ(SqlitePrefsStore(path).Load(), (PrefsTable{{"coins", 3}}));
    const std::string prefix = "PlayerPrefs: " + path.string() + ": skipped key '";
    const std::string suffix = "', its value is not a string, an int or a float";
    EXPECT_EQ(log.Texts(LogType::Warning),
              (std::vector<std::string>{prefix + "blob" + suffix, prefix + "huge" + suffix}));
}

// --- Killing a writer mid-save ------------------------------------------------------------------------

std::filesystem::path CrashWriterPath() {
#ifdef ZD_PREFS_CRASH_WRITER
    return ZD_PREFS_CRASH_WRITER;
#else
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "prefs_crash_writer";
#endif
}

int EnvInt(const char* name, int fallback) {
    const char* value = getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// One run of the writer: started, killed, and what it reported before it died.
struct WriterRun {
    pid_t pid = -1;
    int output = -1;
    // An 'R' first, then one four-byte round number for each save the writer reported. Three
    // reports make 1 + 3 * 4 = 13 bytes.
    std::string received;

    // Connects the writer's standard output to a pipe and starts it. Returns false if either step
    // fails. After a successful start, Kill or Wait must be called once to close the pipe and
    // collect the process.
    bool Start(const std::filesystem::path& writer, const std::filesystem::path& file, const char* mode) {
        int fds[2];
        // O_CLOEXEC keeps the original pipe ends out of the writer; the dup2 below gives it a copy
        // on standard output that does survive the exec.
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        const std::string writerText = writer.string(), fileText = file.string();
        char* argv[] = {const_cast<char*>(writerText.c_str()), const_cast<char*>(fileText.c_str()),
                        const_cast<char*>(mode), nullptr};
        const int spawned = posix_spawn(&pid, writerText.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // This process must give up its write end, or the reads in Wait would never see the end of
        // the pipe after the writer dies.
        close(fds[1]);
        output = fds[0];
        return spawned == 0;
    }

    // Waits until the writer has said `bytes` bytes: 1 for "store open", 5 for "first save done".
    bool WaitFor(size_t bytes) {
        char buffer[64];
        pollfd poller{output, POLLIN, 0};
        while (received.size() < bytes) {
            // The limit of 30 seconds applies to each wait for data, not to the whole call. A
            // timeout, an error or a closed pipe ends in false. Bytes beyond those asked for are
            // kept.
            if (poll(&poller, 1, 30000) != 1) return false;
            const ssize_t got = read(output, buffer, sizeof buffer);
            if (got <= 0) return false;
            received.append(buffer, static_cast<size_t>(got));
        }
        return true;
    }

    // Kills the writer and collects the rest of its reports. Returns the wait status.
    int Kill() {
        // What the writer put in the pipe before it died stays readable, so Wait can still pick up
        // its last reports.
        kill(pid, SIGKILL);
        return Wait();
    }

    int Wait() {
        char buffer[4096];
        ssize_t got;
        // Draining comes before waitpid: a writer blocked on a full pipe could not exit. The loop
        // ends when the writer's end is closed.
        while ((got = read(output, buffer, sizeof buffer)) > 0)
            received.append(buffer, static_cast<size_t>(got));
        close(output);
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }

    bool reportedAny() const { return received.size() >= 1 + sizeof(uint32_t); }
    // Call only after reportedAny() is true. With 13 bytes received there are (13 - 1) / 4 = 3
    // reports and the last starts at offset 1 + 2 * 4 = 9. That offset is not aligned for a
    // uint32_t, hence the memcpy.
    int lastReported() const {
        uint32_t round = 0;
        const size_t reports = (received.size() - 1) / sizeof round;
        std::memcpy(&round, received.data() + 1 + (reports - 1) * sizeof round, sizeof round);
        return static_cast<int>(round);
    }
};

// The writer saves a new record and its round number in one Save, round after round, and is killed at
// a random moment, over and over. After every kill the store must open cleanly and hold one complete
// record whose round agrees with the round key; rounds never go back; and every save the writer saw
// succeed is there (the last one it reported, or the one after it that it committed but did not report).
class SqlitePrefsStoreCrash : public ::testing::TestWithParam<bool> {};

TEST_P(SqlitePrefsStoreCrash, KilledWriterLeavesThePreviousOrTheNewRecord) {
    const bool fullSync = GetParam();
    const auto writer = CrashWriterPath();
    ASSERT_TRUE(std::filesystem::exists(writer)) << "the crash writer is not built at " << writer;
    const int rounds = EnvInt("ZD_PREFS_CRASH_ROUNDS", 200);
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";

    // The seed fixes the sequence of starting points and delays, though not where in the writer's
    // work a kill lands.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int earlyKills = 0, killsAfterSaves = 0, killsBeforeReport = 0;
    int round = 0;
    for (int kill = 0; kill < rounds; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Where the random delay starts: at once (the kill lands in start-up, in recovery of the log the
        // previous kill left, or in the first save), once the store is open, or once a save is done.
        // The last keeps kills among saves however slow the machine is.
        const unsigned start = random() % 8;
        // Of the eight values, 0 waits for nothing, 1 to 4 wait for the opening byte, and 5 to 7
        // wait for five bytes, the opening byte plus one report.
        const size_t waitBytes = start == 0 ? 0 : start <= 4 ? 1 : 1 + sizeof(uint32_t);
        const auto delay = std::chrono::microseconds(delayMicros(random));
        WriterRun run;
        ASSERT_TRUE(run.Start(writer, file, fullSync ? "full" : "normal"));
        ASSERT_TRUE(run.WaitFor(waitBytes)) << "the writer stopped talking";
        std::this_thread::sleep_for(delay);
        const int status = run.Kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;
        earlyKills += start == 0;
        if (!run.received.empty()) {
            ASSERT_EQ(run.received[0], 'R');
            ASSERT_EQ((run.received.size() - 1) % sizeof(uint32_t), 0u) << "a report was cut";
        }

        LogCapture log;
        // Opened on the file just as the kill left it. The log capture was started first, so a
        // message from opening or loading fails the test.
        SqlitePrefsStore store(file);
        ASSERT_TRUE(store.IsOpen());
        const PrefsTable table = store.Load();
        ASSERT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.Texts());
        const int before = round;
        if (table.empty()) {
            // Empty is accepted only while no save has been seen on disk yet.
            ASSERT_EQ(before, 0) << "a committed store came back empty";
        } else {
            ASSERT_EQ(table.size(), 2u);
            const auto* data = std::get_if<std::string>(&table.at("data"));
            const auto* counter = std::get_if<int>(&table.at("round"));
            ASSERT_TRUE(data && counter);
            const auto recordRound = CrashRecord::Parse(*data);
            ASSERT_TRUE(recordRound.has_value()) << "the record is torn: " << data->size() << " bytes";
            ASSERT_EQ(*recordRound, *counter) << "record and round key come from different saves";
            ASSERT_TRUE(*data == CrashRecord::Make(*counter));
            round = *counter;
        }
        ASSERT_GE(round, before) << "the store went back in time";
        if (run.reportedAny()) {
            ++killsAfterSaves;
            const int reported = run.lastReported();
            // If the writer reported 44, the disk may hold 44, or 45 when the kill fell between
            // the commit and its report. Less would be a lost save, more would mean a save went
            // unreported while the writer carried on.
            ASSERT_TRUE(round == reported || round == reported + 1)
                << "on disk " << round << ", last save seen to succeed " << reported;
            killsBeforeReport += round == reported + 1;
        } else {
            // No report arrived, so at most one save can have been committed since the previous
            // kill: from 41 the store may hold 41 or 42.
            ASSERT_LE(round, before + 1);
        }
    }
    std::printf("[ crash    ] synchronous=%s: %d kills (%d in start-up, %d after saves, %d between a commit "
                "and its report), %d saves committed\n",
                fullSync ? "FULL" : "NORMAL", rounds, earlyKills, killsAfterSaves, killsBeforeReport, round);
    // Guards against a run that passes without having tested a kill after a save.
    EXPECT_GT(killsAfterSaves, 0) << "no kill landed among saves";
}

// Statics are destroyed on a normal exit; that closes the store, which saves what is pending.
TEST(PlayerPrefsExit, ReturningFromMainSavesPendingChanges) {
    const auto writer = CrashWriterPath();
    ASSERT_TRUE(std::filesystem::exists(writer)) << "the crash writer is not built at " << writer;
    TempFolder folder;
    WriterRun run;
    ASSERT_TRUE(run.Start(writer, folder / "prefs.sqlite3", "exit"));
    const int status = run.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const PrefsTable expected = {{"data", std::string("saved at exit")}};
    EXPECT_EQ(SqlitePrefsStore(folder / "prefs.sqlite3").Load(), expected);
}

INSTANTIATE_TEST_SUITE_P(Sync, SqlitePrefsStoreCrash, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Full" : "Normal"; });

}  // namespace
}  // namespace engine
