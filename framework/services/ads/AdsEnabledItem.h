#pragma once

#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"

namespace Fenn::Internal {

// The save item ads, or null before the save store has registered it.
inline Saves::ItemBool* AdsEnabledItem() { return Saves::Bool.Find(Key_Save::ads_enabled); }

// Ads count as enabled until the store says otherwise.
inline bool AdsEnabled() {
    const Saves::ItemBool* item = AdsEnabledItem();
    return !item || item->Value();
}

}  // namespace Fenn::Internal
