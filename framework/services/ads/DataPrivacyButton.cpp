/*
 * Forwards the click to the SDK's ads manager, or logs an error when the SDK or that manager is
 * missing.
 */
#include "framework/services/ads/DataPrivacyButton.h"

#include "engine/core/Debug.h"
#include "sdk/publisher/HVManager.h"

namespace Fenn {

void DataPrivacyButton::OnClick() {
    HV::HVManager* sdk = HV::HVManager::instance.Get();
    if (!sdk || !sdk->adsManager) {
        engine::Debug::LogError("DataPrivacyButton: the publisher SDK is not there.");
        return;
    }
    sdk->adsManager->DisplayGDPR();
}

}  // namespace Fenn
