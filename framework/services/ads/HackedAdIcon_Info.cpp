/*
 * Shows or hides its own game object from the release flag and the save item ads, refreshing when
 * that item changes.
 */
#include "framework/services/ads/HackedAdIcon_Info.h"

#include "engine/core/GameObject.h"
#include "framework/services/ads/AdsEnabledItem.h"
#include "framework/services/ads/Hack.h"

namespace Fenn {

void HackedAdIcon_Info::Subscribe() {
    // Without a registered item there is nothing to listen to, and AdsEnabled counts ads as
    // enabled.
    if (auto* item = Internal::AdsEnabledItem()) item->onChanged.Add(this, &HackedAdIcon_Info::UpdateValue);
}

void HackedAdIcon_Info::Unsubscribe() {
    if (auto* item = Internal::AdsEnabledItem()) item->onChanged.Remove(this, &HackedAdIcon_Info::UpdateValue);
}

void HackedAdIcon_Info::UpdateValue() { gameObject()->SetActive(!Hack::release() && Internal::AdsEnabled()); }

}  // namespace Fenn
