#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preference file: one SQLite table of key and value, the value in the storage class of its
// type (TEXT, INTEGER, REAL). The file and its folder are created when missing.
//
// Each Commit is one BEGIN IMMEDIATE ... COMMIT in WAL mode, so a process killed at any moment leaves
// the previous or the new table. synchronous=NORMAL is enough for that: in WAL mode a commit is in the
// operating system's hands once COMMIT returns, and a torn tail of the log is discarded on the next
// open by its checksums. What NORMAL gives up is only the last commits on a power cut (the file stays
// consistent); fullSync buys those back at the cost of a flush per save.
//
// A file that cannot be opened or read (a folder in the way, a corrupt or foreign file) is logged once
// and left exactly as it was; the store then stays closed and every Commit returns false.
//
// A file that this process may read but not write (read-only, or in a folder it cannot write) is read
// without creating WAL mode's side files, which would take the file's read-only mode and keep a later
// run from saving; this is logged once. Each Commit then checks quietly whether the file can be written
// again, and when it can, reopens it, says so in one line and saves.
class SqlitePrefsStore : public PrefsStore {
public:
    struct Options {
        // How long a save waits for another connection's write lock before it gives up.
        std::chrono::milliseconds busyTimeout{2000};
        bool fullSync = false;
    };

    explicit SqlitePrefsStore(std::filesystem::path path);
    SqlitePrefsStore(std::filesystem::path path, Options options);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    const std::filesystem::path& path() const { return path_; }

    bool IsOpen() const override { return db_ != nullptr; }
    PrefsTable Load() override;
    bool Commit(const PrefsBatch& batch) override;
    bool IsWritable() const override { return db_ && !readOnly_; }
    std::vector<std::string> unreadableKeys() const override;
    bool Copy(const std::string& from, const std::string& to) override;
    std::string location() const override { return path_.string(); }

private:
    // The steps of opening; each logs and closes the file when it fails.
    bool CreateFolder();
    void OpenReadWrite();
    bool OpenReadOnly();
    // A read-only store whose file can be written again reopens for writing; false while it cannot.
    bool ReopenForWriting();
    // Side files left read-only by an earlier run get the write permission back, where this process
    // owns them.
    void RepairSideFiles();
    bool Connect(const Options& options);
    bool CheckIntegrity();
    bool Configure(const Options& options);

    bool Exec(const char* sql);  // a step of opening
    bool Run(const char* sql);   // a step of a commit: the commit logs
    bool Prepare(const char* sql, sqlite3_stmt** statement);
    void ReadRow(sqlite3_stmt* select, PrefsTable& table);
    bool Write(const std::string& key, const PrefValue& value);
    bool Erase(const std::string& key);
    // Whether SQLite's last error says the file's content is not a sound database.
    bool Damaged() const;
    // Logs why the file cannot be used and closes it, so nothing is ever written over it.
    void FailOpen(const std::string& reason, bool damaged);
    void Close();

    std::filesystem::path path_;
    Options options_;
    bool readOnly_ = false;
    std::vector<std::string> unreadable_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

}  // namespace engine
