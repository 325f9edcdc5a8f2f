/*
 * Keeps the save record as one text preference and answers the store's questions about it.
 * KeepStoredRecord copies from the very key that Commit overwrites, so a copy has to be taken
 * before the commit that replaces the record.
 */
#include "framework/persistence/Prefs_SaveService.h"

#include <ctime>

#include "engine/prefs/PlayerPrefs.h"

namespace Fenn {

std::string Prefs_SaveService::GetData() { return engine::PlayerPrefs::GetString(dataKey, ""); }

void Prefs_SaveService::Commit(const std::string& data, OnCommited onCommited) {
    engine::PlayerPrefs::SetString(dataKey, data);
    const bool saved = engine::PlayerPrefs::Save();
    if (onCommited) onCommited(saved);
}

bool Prefs_SaveService::storedRecordReadable() {
    // A missing record counts as readable: on a first start there is nothing to keep aside.
    const auto kind = engine::PlayerPrefs::KindOf(dataKey);
    return kind == engine::PlayerPrefs::Kind::Missing || kind == engine::PlayerPrefs::Kind::String;
}

bool Prefs_SaveService::KeepStoredRecord(std::string& where) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::string base = std::string(dataKey) + ".unreadable." + stamp;
    std::string key = base;
    // The stamp is exact only to the second, so a second copy within that second ends in ".2" and
    // a third in ".3".
    for (int n = 2; engine::PlayerPrefs::KindOf(key) != engine::PlayerPrefs::Kind::Missing; ++n)
        key = base + "." + std::to_string(n);
    if (!engine::PlayerPrefs::KeepCopy(dataKey, key)) return false;
    where = "the preference \"" + key + "\" in " + engine::PlayerPrefs::Location();
    return true;
}

bool Prefs_SaveService::canCommit() { return engine::PlayerPrefs::CanSave(); }

void Prefs_SaveService::ClearData() {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
}

}  // namespace Fenn
