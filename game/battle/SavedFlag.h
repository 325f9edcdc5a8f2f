#pragma once

#include <string_view>

#include "framework/persistence/Saves.h"

// A saved switch by key; false while the save store has no such item (a scene without the store).
inline bool SavedFlag(std::string_view key) {
    const Fenn::Saves::ItemBool* item = Fenn::Saves::Bool.Find(key);
    return item && item->Value();
}
