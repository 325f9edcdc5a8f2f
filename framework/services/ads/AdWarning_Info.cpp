/*
 * Keeps the warning object in step with the save item ads by running UpdateValue on its changes;
 * the release flag is only read at each refresh.
 */
#include "framework/services/ads/AdWarning_Info.h"

#include "framework/services/ads/AdsEnabledItem.h"
#include "framework/services/ads/Hack.h"

namespace Fenn {

void AdWarning_Info::Subscribe() {
    if (auto* item = Internal::AdsEnabledItem()) item->onChanged.Add(this, &AdWarning_Info::UpdateValue);
}

void AdWarning_Info::Unsubscribe() {
    if (auto* item = Internal::AdsEnabledItem()) item->onChanged.Remove(this, &AdWarning_Info::UpdateValue);
}

void AdWarning_Info::UpdateValue() {
    if (_warning) _warning->SetActive(Internal::AdsEnabled() && !Hack::release());
}

}  // namespace Fenn
