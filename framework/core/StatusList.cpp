/*
 * Builds the rows at start, then copies each entry's initialized state to its row every frame
 * until the boot has loaded. The pairs in _initDictionary link the two and are filled only in
 * Start.
 */
#include "framework/core/StatusList.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Fenn::Internal {

StatusItem* StatusList::RowOf(const Initializable* initializable) const {
    for (const auto& [entry, row] : _initDictionary) {
        if (entry.Get() == initializable) return row.Get();
    }
    return nullptr;
}

void StatusList::ShowContainer(bool show) {
    if (_container) _container->gameObject()->SetActive(show);
}

void StatusList::Start() {
    SetEnabled(_showStatusList);
    ShowContainer(_showStatusList);
    // Cleared before the Startup check, so a list without a Startup has no rows for Update to
    // visit.
    _initDictionary.clear();
    if (!_startup) {
        engine::Debug::LogError("StatusList on '" + gameObject()->name + "' has no Startup to show.");
        return;
    }
    // Rows are made even when the list is hidden. Missing entries are reported by Startup itself; an
    // entry listed twice gets one row.
    for (const auto& entry : _startup->initializables()) {
        if (!entry || RowOf(entry.Get())) continue;
        auto* row = engine::Instantiate<StatusItem>(_itemTemplate, _container.Get());
        if (!row) {
            engine::Debug::LogError("StatusList on '" + gameObject()->name +
                                    "': its row template has no StatusItem; the list stays empty.");
            // Each row comes from the same template, so the remaining entries would fail in the
            // same way.
            return;
        }
        row->SetName(entry->gameObject()->name);
        _initDictionary.emplace_back(entry, row);
    }
}

void StatusList::Update() {
    if (Startup::loaded()) {
        // This frame's refresh still runs.
        SetEnabled(false);
        ShowContainer(false);
    }
    for (const auto& [entry, row] : _initDictionary) {
        // Both are Refs, and either object may have been destroyed since Start.
        if (entry && row) row->SetStatus(entry->initialized());
    }
}

}  // namespace Fenn::Internal
