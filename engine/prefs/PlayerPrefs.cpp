#include "engine/prefs/PlayerPrefs.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <set>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<PrefsStore> store;
    PrefsTable values;
    PrefsBatch pending;
    // Stored keys whose values could not be read; writing one replaces it.
    std::set<std::string, std::less<>> unreadable;

    State() {
        // The log's own storage is a function-local static too. Touching it first makes it outlive this
        // state, so the save at process exit can still log a failure.
        Debug::RemoveSink(Debug::AddSink([](LogType, std::string_view) {}));
    }
    ~State();
};

// Stands in for a store that threw while opening or loading: keeps the game in memory, and Save() false.
class ClosedStore : public PrefsStore {
public:
    bool IsOpen() const override { return false; }
    PrefsTable Load() override { return {}; }
    bool Commit(const PrefsBatch&) override { return false; }
};

State& S() {
    static State state;
    return state;
}

// A store is outside code; whatever it throws is logged here and counts as a failure.
template <class F>
bool Guarded(std::string_view what, F&& action) {
    try {
        return action();
    } catch (const std::exception& error) {
        Debug::LogError(fmt::format("PlayerPrefs: {} failed: {}", what, error.what()));
    } catch (...) {
        Debug::LogError(fmt::format("PlayerPrefs: {} failed", what));
    }
    return false;
}

bool CommitPending(State& state) {
    if (!state.store->IsOpen()) return false;
    if (state.pending.empty()) return true;
    if (!Guarded("save", [&] { return state.store->Commit(state.pending); })) return false;
    state.pending = {};
    return true;
}

bool CloseStore(State& state) {
    if (!state.store) return true;
    const bool saved = CommitPending(state);
    state.store.reset();
    state.values.clear();
    state.pending = {};
    state.unreadable.clear();
    return saved;
}

State::~State() { CloseStore(*this); }

const bool registered = ProcessState::Register([] {
    // Drops the store without a save: a test or simulator run must not write into the next one's files.
    State& state = S();
    state.store.reset();
    state.values.clear();
    state.pending = {};
    state.unreadable.clear();
});

void Install(std::unique_ptr<PrefsStore> store) {
    State& state = S();
    CloseStore(state);
    if (!store) return;
    state.store = std::move(store);
    const bool loaded = Guarded("load", [&] {
        state.values = state.store->Load();
        for (std::string& key : state.store->unreadableKeys()) state.unreadable.insert(std::move(key));
        return true;
    });
    // Saving into a store whose table could not be read could overwrite what it holds.
    if (!loaded) state.store = std::make_unique<ClosedStore>();
}

State& Opened() {
    State& state = S();
    if (!state.store) PlayerPrefs::UseFile(PlayerPrefs::DefaultFile());
    return state;
}

void Set(std::string_view key, PrefValue value) {
    State& state = Opened();
    if (const auto found = state.unreadable.find(key); found != state.unreadable.end())
        state.unreadable.erase(found);
    state.values.insert_or_assign(std::string(key), value);
    state.pending.changes.insert_or_assign(std::string(key), std::move(value));
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    State& state = Opened();
    const auto found = state.values.find(key);
    if (found == state.values.end()) return defaultValue;
    const auto* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

}  // namespace

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, which would fail the whole save later and far from here.
    if (std::isnan(value)) {
        Debug::LogError(
            fmt::format("PlayerPrefs.SetFloat('{}'): NaN cannot be stored; the key is unchanged", key));
        return;
    }
    Set(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Opened().values.contains(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    State& state = Opened();
    if (const auto found = state.unreadable.find(key); found != state.unreadable.end()) {
        state.unreadable.erase(found);
        state.pending.changes.insert_or_assign(std::string(key), std::nullopt);
    }
    const auto found = state.values.find(key);
    // The in-memory table mirrors the store plus pending changes, so an absent key needs no delete.
    if (found == state.values.end()) return;
    state.values.erase(found);
    state.pending.changes.insert_or_assign(std::string(key), std::nullopt);
}

void PlayerPrefs::DeleteAll() {
    State& state = Opened();
    state.values.clear();
    state.unreadable.clear();
    state.pending.clearAll = true;
    state.pending.changes.clear();
}

PlayerPrefs::Kind PlayerPrefs::KindOf(std::string_view key) {
    State& state = Opened();
    const auto found = state.values.find(key);
    if (found != state.values.end()) {
        if (std::holds_alternative<std::string>(found->second)) return Kind::String;
        return std::holds_alternative<int>(found->second) ? Kind::Int : Kind::Float;
    }
    return state.unreadable.contains(key) ? Kind::Unreadable : Kind::Missing;
}

bool PlayerPrefs::KeepCopy(std::string_view key, std::string_view copyKey) {
    State& state = Opened();
    if (KindOf(copyKey) != Kind::Missing) {
        Debug::LogError(
            fmt::format("PlayerPrefs: '{}' is not copied to '{}': that key is taken", key, copyKey));
        return false;
    }
    const std::string from(key);
    const std::string to(copyKey);
    if (!Guarded("copy", [&] { return state.store->Copy(from, to); })) return false;
    // The mirror follows when it knows the stored value: an unsaved change to key is not in the copy.
    if (state.unreadable.contains(key)) {
        state.unreadable.insert(to);
    } else if (const auto found = state.values.find(key); found != state.values.end() &&
                                                          !state.pending.changes.contains(key) &&
                                                          !state.pending.clearAll) {
        const PrefValue value = found->second;
        state.values.insert_or_assign(to, value);
    }
    return true;
}

bool PlayerPrefs::CanSave() {
    State& state = Opened();
    return state.store->IsWritable();
}

std::string PlayerPrefs::Location() { return Opened().store->location(); }

bool PlayerPrefs::Save() { return CommitPending(Opened()); }

void PlayerPrefs::Use(std::unique_ptr<PrefsStore> store) { Install(std::move(store)); }

void PlayerPrefs::UseFile(const std::filesystem::path& path) {
    std::unique_ptr<PrefsStore> store;
    Guarded("open", [&] {
        store = std::make_unique<SqlitePrefsStore>(path);
        return true;
    });
    // Even a store that failed to open is installed: it keeps the game in memory and Save() false.
    if (!store) store = std::make_unique<ClosedStore>();
    Install(std::move(store));
}

bool PlayerPrefs::Close() { return CloseStore(S()); }

std::filesystem::path PlayerPrefs::DefaultFile() { return UserDataFolder() / "prefs.sqlite3"; }

}  // namespace engine
