/*
 * Runs the download of the configured tables and passes the result to the loaders. After the key
 * check, a load starts one coroutine per table and a further one that polls them each frame; once
 * every table is accepted, it either fails or fills the loaders in order. The map given to the
 * loaders holds pointers into _tables, so resizing that vector during a load would leave them
 * dangling. Failure shows in state_ and the log, since the callback runs only on success.
 */
#include "framework/tables/GoogleTables.h"

#include <exception>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace Fenn {

namespace {

[[maybe_unused]] const bool registered =
    engine::ProcessState::Register([] { GoogleTables::instance = nullptr; });

}  // namespace

void GoogleTables::Initialize() {
    instance = this;
    InitCompleted();
}

void GoogleTables::LoadData(OnSuccess callback) {
    // WaitData reads this when a load ends, not when it starts, so the callback set last is the
    // one called.
    onSuccess = std::move(callback);
    GoogleTables* tables = instance.Get();
    if (!tables) {
        engine::Debug::LogError(
            "GoogleTables: LoadData before any GoogleTables was initialized; nothing is loaded.");
        return;
    }
    tables->RequestData();
}

void GoogleTables::RequestData() {
    // Only a running load blocks a new one; after Succeeded or Failed a load may start again.
    if (state_ == LoadState::Loading) {
        engine::Debug::LogWarning("GoogleTables: a load is already running; the new request is ignored.");
        return;
    }
    // Checked before anything is reset or started, so a repeated key leaves the map of the
    // previous load as it was.
    if (!CheckKeysUnique()) {
        state_ = LoadState::Failed;
        return;
    }
    state_ = LoadState::Loading;
    tables = {};
    for (Table& table : _tables) {
        tables.emplace(table.key(), &table);
        StartCoroutine(table.RequestData());
    }
    StartCoroutine(WaitData());
}

bool GoogleTables::CheckKeysUnique() const {
    std::set<std::string_view> seen;
    for (const Table& table : _tables) {
        if (seen.insert(table.key()).second) continue;
        engine::Debug::LogError("GoogleTables: the table key \"" + table.key() +
                                "\" is configured twice; give every table its own key. Nothing is loaded.");
        return false;
    }
    return true;
}

// With no tables configured this is true at once, and the load goes straight on to the loaders.
bool GoogleTables::AllAccepted() const {
    for (const Table& table : _tables) {
        if (!table.dataAccepted) return false;
    }
    return true;
}

bool GoogleTables::AnyError() const {
    for (const Table& table : _tables) {
        if (table.dataAccepted && table.error) return true;
    }
    return false;
}

engine::Routine GoogleTables::WaitData() {
    while (!AllAccepted()) co_await engine::Wait::Frame();
    // Tested only after every table is accepted, so FailedTables can name all the failures of a
    // load and not just the first.
    if (AnyError()) {
        state_ = LoadState::Failed;
        engine::Debug::LogError("Table data error!");
        co_return;
    }
    if (!FillLoadables()) {
        state_ = LoadState::Failed;
        co_return;
    }
    // Set before the callback runs, so the callback already sees Succeeded in state().
    state_ = LoadState::Succeeded;
    if (*onSuccess) (*onSuccess)(true);
    // The boot may already have seen this component complete; its listeners must not run twice.
    if (!initialized()) InitCompleted();
}

bool GoogleTables::FillLoadables() {
    for (size_t i = 0; i < _loadables.size(); ++i) {
        LoadableFromTable* loadable = _loadables[i].get();
        // A null entry is passed over and does not fail the load.
        if (!loadable) continue;
        try {
            loadable->LoadData(tables);
        } catch (const std::exception& e) {
            // The loaders before this one have already replaced their data.
            engine::Debug::LogError("GoogleTables: loading " + loadable->name() + " failed: " + e.what() +
                                    " The load stops here.");
            return false;
        }
    }
    return true;
}

std::vector<std::string> GoogleTables::GetTableNames() const {
    std::vector<std::string> names;
    for (const Table& table : _tables) names.push_back(table.key());
    return names;
}

int GoogleTables::GetTableIndex(std::string_view tableKey) const {
    for (size_t i = 0; i < _tables.size(); ++i) {
        if (_tables[i].key() == tableKey) return static_cast<int>(i);
    }
    return -1;
}

bool GoogleTables::OpenTableURL() const {
    const int index = GetTableIndex(_openTable);
    // The -1 must be caught before the cast below: as size_t it would become the largest value and
    // index far past the end.
    if (index < 0) {
        engine::Debug::LogError("GoogleTables: no table has the key \"" + _openTable +
                                "\"; nothing is opened.");
        return false;
    }
    return engine::Application::OpenURL(_tables[static_cast<size_t>(index)].checkUrl());
}

std::vector<std::string> GoogleTables::FailedTables() const {
    std::vector<std::string> keys;
    for (const Table& table : _tables) {
        if (table.error) keys.push_back(table.key());
    }
    return keys;
}

}  // namespace Fenn
