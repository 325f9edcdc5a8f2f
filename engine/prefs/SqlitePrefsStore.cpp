/*
 * Keeps the preference table in one SQLite file and holds it through a single connection, db_. The
 * constructor opens the file for writing or, when it may only be read, read-only; a step that
 * fails on the way goes through FailOpen, which closes the connection. A null db_ is therefore the
 * mark of an unusable store, and Load, Commit and Copy test it before they touch SQLite. Load
 * reads the table row by row, while Commit replays a batch inside one transaction with two
 * statements prepared at opening. The connection is opened without SQLite's own mutex, so two
 * threads must not use a store at once.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <system_error>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// No declared type on value: the column then has no affinity and each value keeps its storage class,
// which is how the type of a preference is kept (a TEXT "12" never turns into an INTEGER).
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// ?1 and ?2 are the positions that BindKey and BindValue fill. A key already stored gets its value
// replaced, so saving it again is no error.
const char* const kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
const char* const kErase = "DELETE FROM prefs WHERE key = ?1";

// Resets the statement and its bindings however the step ended, so it is ready for the next use.
struct StatementReset {
    // The bindings point into the caller's strings, so they are dropped before those strings can
    // go away. After a failed step the reset keeps that step's error on the connection, where
    // Commit reads it.
    sqlite3_stmt* statement;
    ~StatementReset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// SQLITE_STATIC makes SQLite use the key's bytes without copying them: the string must stay alive
// and unchanged until the statement has been stepped and reset or finalized.
bool BindKey(sqlite3_stmt* statement, const std::string& key) {
    const int size = static_cast<int>(key.size());
    return sqlite3_bind_text(statement, 1, key.data(), size, SQLITE_STATIC) == SQLITE_OK;
}

// The bind call picks the storage class, and ReadRow picks the type back from it: string to TEXT,
// int to INTEGER, float to REAL. Widening a float to double is exact, so narrowing it on load
// gives the same float.
bool BindValue(sqlite3_stmt* statement, const PrefValue& value) {
    int result;
    if (const auto* text = std::get_if<std::string>(&value))
        result = sqlite3_bind_text64(statement, 2, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    else if (const auto* number = std::get_if<int>(&value))
        result = sqlite3_bind_int(statement, 2, *number);
    else
        result = sqlite3_bind_double(statement, 2, std::get<float>(value));
    return result == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // SQLite returns null for an SQL NULL or when memory runs out; both become an empty string.
    if (!text) return {};
    // The size is asked for after the text, because fetching the text may convert the value and
    // change its length. Using it also keeps zero bytes inside a value.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Whether this process may write the file and the folder where WAL mode keeps its side files.
bool CanWrite(const std::filesystem::path& file) {
    // A bare name such as prefs.db has no parent path; its folder is the current one. Creating
    // side files needs both write and search permission there.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    return access(file.c_str(), W_OK) == 0 && access(folder.c_str(), W_OK | X_OK) == 0;
}

// The suffix goes after the whole name, as SQLite does it: prefs.db gives prefs.db-wal.
std::filesystem::path SideFile(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// A missing file makes file_size report an error, which counts as no content.
bool HasContent(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return !error && size > 0;
}

// A path inside a file: URI, with the characters that URIs give a meaning escaped.
std::string UriPath(const std::filesystem::path& file) {
    std::string uri;
    // Unescaped, a file named a#1.db would be cut at the # and SQLite would look for a; here it
    // becomes a%231.db.
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri.push_back(c);
    }
    return uri;
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path path)
    : SqlitePrefsStore(std::move(path), Options{}) {}

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path path, Options options)
    : path_(std::move(path)), options_(options) {
    if (!CreateFolder()) return;
    std::error_code error;
    // A file that does not exist yet takes the writing path, where Connect creates it. Only an
    // existing file that cannot be written is opened read-only.
    if (std::filesystem::exists(path_, error) && !CanWrite(path_)) {
        OpenReadOnly();
        return;
    }
    OpenReadWrite();
}

void SqlitePrefsStore::OpenReadWrite() {
    // The order matters: side files must be writable before SQLite opens them, and the check must
    // pass before Configure makes the first change. Configure's result can be dropped, since its
    // failures have already closed the store.
    RepairSideFiles();
    if (Connect(options_) && CheckIntegrity()) Configure(options_);
}

bool SqlitePrefsStore::OpenReadOnly() {
    // Immutable reading touches nothing beside the file; a log with content must be read the usual way.
    const std::string uri = "file:" + UriPath(path_) +
                            (HasContent(SideFile(path_, "-wal")) ? "?mode=ro" : "?mode=ro&immutable=1");
    // SQLITE_OPEN_URI makes SQLite parse the file: form and its query. The immutable mode ignores
    // the log, so commits still waiting there would be absent from Load; that is why the log's
    // size decides the query.
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        FailOpen(db_ ? sqlite3_errmsg(db_) : "out of memory", false);
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    if (!CheckIntegrity()) return false;
    // Set only once the file proved readable. Commit and Copy try to reopen only while this is
    // true, so a store that failed to open is not tried again. upsert_ and erase_ stay null in
    // this state.
    readOnly_ = true;
    Debug::LogError(
        fmt::format("PlayerPrefs: {} can be read but not written. Progress is kept in memory and saved "
                    "as soon as the file can be written again: make the file and its folder writable "
                    "(for example chmod u+w).",
                    path_.string()));
    return true;
}

bool SqlitePrefsStore::ReopenForWriting() {
    if (!CanWrite(path_)) return false;
    // The read-only connection has to go before db_ is opened anew. With readOnly_ cleared first,
    // a failed reopening leaves the store closed for good.
    Close();
    readOnly_ = false;
    OpenReadWrite();
    if (!db_) return false;  // FailOpen said why
    Debug::Log(
        fmt::format("PlayerPrefs: {} can be written again; saving what was kept in memory.", path_.string()));
    return true;
}

void SqlitePrefsStore::RepairSideFiles() {
    std::error_code error;
    const auto mode = std::filesystem::status(path_, error).permissions();
    if (error) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side = SideFile(path_, suffix);
        if (!std::filesystem::exists(side, error) || CanWrite(side)) continue;
        // The side file's mode is replaced by the main file's plus owner write: with a main file
        // of 0644, a log left at 0444 becomes 0644.
        std::filesystem::permissions(side, mode | std::filesystem::perms::owner_write, error);
        if (!error)
            Debug::Log(
                fmt::format("PlayerPrefs: {} was left read-only; it can be written again.", side.string()));
    }
}

SqlitePrefsStore::~SqlitePrefsStore() { Close(); }

bool SqlitePrefsStore::CreateFolder() {
    const auto folder = path_.parent_path();
    std::error_code error;
    // An empty folder means a bare file name, which lives in the current folder and needs nothing
    // created.
    if (folder.empty() || std::filesystem::is_directory(folder, error)) return true;
    std::filesystem::create_directories(folder, error);
    if (!error) return true;
    FailOpen(fmt::format("cannot create the folder {}: {}", folder.string(), error.message()), false);
    return false;
}

bool SqlitePrefsStore::Connect(const Options& options) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // Opening hardly looks at the content, so a foreign file usually passes here and is caught by
    // CheckIntegrity. Even a failed open can leave a handle in db_, which FailOpen closes.
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        FailOpen(db_ ? sqlite3_errmsg(db_) : "out of memory", false);
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Set before the first statement, so the steps of opening also wait for another connection's
    // lock.
    sqlite3_busy_timeout(db_, static_cast<int>(options.busyTimeout.count()));
    return true;
}

// Runs before anything that writes, so a damaged file is reported untouched. It reads every page,
// which for a preference file of a few pages is cheap.
bool SqlitePrefsStore::CheckIntegrity() {
    sqlite3_stmt* check = nullptr;
    if (!Prepare("PRAGMA quick_check", &check)) return false;
    const bool checked = sqlite3_step(check) == SQLITE_ROW;
    const std::string verdict = checked ? ColumnText(check, 0) : sqlite3_errmsg(db_);
    // A row other than "ok" describes damage. Without a row the check itself failed, perhaps on a
    // lock, and only the error code can tell whether the content is at fault.
    const bool damaged = checked || Damaged();
    // Must come before FailOpen: sqlite3_close refuses to close a connection that still has an
    // unfinalized statement.
    sqlite3_finalize(check);
    if (verdict == "ok") return true;
    FailOpen(checked ? "database disk image is malformed (" + verdict + ")" : verdict, damaged);
    return false;
}

bool SqlitePrefsStore::Configure(const Options& options) {
    sqlite3_stmt* mode = nullptr;
    if (!Prepare("PRAGMA journal_mode=WAL", &mode)) return false;
    // SQLite answers with the mode now in force. A refused switch can come back as a normal row
    // naming the old mode, so the text is compared too.
    const bool wal = sqlite3_step(mode) == SQLITE_ROW && ColumnText(mode, 0) == "wal";
    const bool damaged = Damaged();
    sqlite3_finalize(mode);
    if (!wal) {
        FailOpen(fmt::format("cannot switch to WAL journal mode: {}", sqlite3_errmsg(db_)), damaged);
        return false;
    }
    // The table must exist before the two statements are prepared, since preparing resolves its
    // name. The chain stops at the first failure, after which db_ is already null.
    return Exec(options.fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL") &&
           Exec(kSchema) && Prepare(kUpsert, &upsert_) && Prepare(kErase, &erase_);
}

bool SqlitePrefsStore::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    FailOpen(sqlite3_errmsg(db_), Damaged());
    return false;
}

// On failure the whole store is closed, so callers must return at once without using db_ again.
bool SqlitePrefsStore::Prepare(const char* sql, sqlite3_stmt** statement) {
    if (sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK) return true;
    FailOpen(sqlite3_errmsg(db_), Damaged());
    return false;
}

bool SqlitePrefsStore::Damaged() const {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int code = sqlite3_errcode(db_) & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

void SqlitePrefsStore::FailOpen(const std::string& reason, bool damaged) {
    // The file is never deleted or repaired here: it may be the only copy of a player's progress.
    const char* advice = damaged ? "move the file aside to start a new one"
                                 : "check that the file and its folder can be written";
    Debug::LogError(
        fmt::format("PlayerPrefs: cannot open {}: {}. Preferences stay in memory for this run; "
                    "{}.",
                    path_.string(), reason, advice));
    Close();
}

void SqlitePrefsStore::Close() {
    // Finalizing and closing accept null, so this works on a half-opened store and when called
    // twice. The statements go first, or the connection would not close.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

PrefsTable SqlitePrefsStore::Load() {
    PrefsTable table;
    // Cleared on each load, so the list describes only the latest one.
    unreadable_.clear();
    if (!db_) return table;
    sqlite3_stmt* select = nullptr;
    if (!Prepare("SELECT key, value FROM prefs", &select)) return table;
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) ReadRow(select, table);
    // The message belongs to the connection and later calls overwrite it, so it is copied before
    // the statement is finalized and the store closed.
    const std::string message = sqlite3_errmsg(db_);
    const bool damaged = Damaged();
    sqlite3_finalize(select);
    if (step == SQLITE_DONE) return table;
    // Half a table must not be saved back over the whole one: stop using the file.
    FailOpen(message, damaged);
    return {};
}

std::vector<std::string> SqlitePrefsStore::unreadableKeys() const { return unreadable_; }

void SqlitePrefsStore::ReadRow(sqlite3_stmt* select, PrefsTable& table) {
    std::string key = ColumnText(select, 0);
    switch (sqlite3_column_type(select, 1)) {
        case SQLITE_TEXT:
            table.insert_or_assign(std::move(key), ColumnText(select, 1));
            return;
        case SQLITE_FLOAT:
            table.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(select, 1)));
            return;
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(select, 1);
            // An integer such as 3000000000 does not fit an int. It leaves the switch and is
            // listed as unreadable rather than cut down; key is still intact there, as only the
            // branches that return move it.
            if (number < INT_MIN || number > INT_MAX) break;
            table.insert_or_assign(std::move(key), static_cast<int>(number));
            return;
        }
        default:
            break;
    }
    // Written by something else; the rest of the table is still good, so only this row is skipped.
    unreadable_.push_back(key);
    Debug::LogWarning(
        fmt::format("PlayerPrefs: {}: skipped key '{}', its value is not a string, an int or a "
                    "float",
                    path_.string(), key));
}

bool SqlitePrefsStore::Write(const std::string& key, const PrefValue& value) {
    StatementReset reset{upsert_};
    return BindKey(upsert_, key) && BindValue(upsert_, value) && sqlite3_step(upsert_) == SQLITE_DONE;
}

// Deleting a key that is not stored also ends in SQLITE_DONE, so it counts as success.
bool SqlitePrefsStore::Erase(const std::string& key) {
    StatementReset reset{erase_};
    return BindKey(erase_, key) && sqlite3_step(erase_) == SQLITE_DONE;
}

bool SqlitePrefsStore::Run(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqlitePrefsStore::Commit(const PrefsBatch& batch) {
    // Quiet while the file stays read-only: that was said once, when it opened.
    if (readOnly_ && !ReopenForWriting()) return false;
    if (!db_) return false;
    // IMMEDIATE takes the write lock now, so waiting for another connection happens here and not
    // halfway through the batch.
    bool ok = Run("BEGIN IMMEDIATE");
    // The clear runs before the changes: a batch with clearAll and a = 1 leaves a table holding
    // just a.
    if (ok && batch.clearAll) ok = Run("DELETE FROM prefs");
    for (auto it = batch.changes.begin(); ok && it != batch.changes.end(); ++it)
        ok = it->second ? Write(it->first, *it->second) : Erase(it->first);
    if (ok && Run("COMMIT")) return true;

    // Copied before ROLLBACK replaces it. The rollback runs only if a transaction is still open:
    // BEGIN may have failed, or SQLite may have rolled back by itself.
    const std::string message = sqlite3_errmsg(db_);
    // A failed COMMIT can leave the transaction open; roll it back so the next save starts clean.
    if (!sqlite3_get_autocommit(db_)) Run("ROLLBACK");
    Debug::LogError(
        fmt::format("PlayerPrefs: cannot save to {}: {}. The changes stay in memory and the next "
                    "save tries again.",
                    path_.string(), message));
    return false;
}

bool SqlitePrefsStore::Copy(const std::string& from, const std::string& to) {
    if (readOnly_ && !ReopenForWriting()) return false;
    if (!db_) return false;
    // One statement, so one commit; the key's uniqueness refuses a copy over an existing one.
    sqlite3_stmt* copy = nullptr;
    // Prepared directly and not through Prepare, whose failure would close the store; a failed
    // copy leaves it open.
    bool ok =
        sqlite3_prepare_v2(db_, "INSERT INTO prefs (key, value) SELECT ?2, value FROM prefs WHERE key = ?1",
                           -1, &copy, nullptr) == SQLITE_OK;
    // A missing source selects no row, and the insert then succeeds with zero changes. The count
    // is what turns that into a failure.
    ok = ok && BindKey(copy, from) &&
         sqlite3_bind_text(copy, 2, to.data(), static_cast<int>(to.size()), SQLITE_STATIC) == SQLITE_OK &&
         sqlite3_step(copy) == SQLITE_DONE && sqlite3_changes(db_) == 1;
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_finalize(copy);
    if (ok) return true;
    // "not an error" is SQLite's text for success, so here it means that each call succeeded but
    // no row was copied.
    Debug::LogError(fmt::format("PlayerPrefs: cannot copy '{}' to '{}' in {}: {}", from, to, path_.string(),
                                message == "not an error" ? "there is nothing to copy" : message));
    return false;
}

}  // namespace engine
