#include "framework/persistence/Prefs_SaveService.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Fenn {

std::string Prefs_SaveService::GetData() { return engine::PlayerPrefs::GetString(dataKey, ""); }

void Prefs_SaveService::Commit(const std::string& data, OnCommited onCommited) {
    engine::PlayerPrefs::SetString(dataKey, data);
    const bool saved = engine::PlayerPrefs::Save();
    if (onCommited) onCommited(saved);
}

void Prefs_SaveService::ClearData() {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
}

}  // namespace Fenn
