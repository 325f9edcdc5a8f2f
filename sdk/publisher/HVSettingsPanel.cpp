/*
 * Shows the ad timings and lets a tester step through the ad network's settings. CycleAds writes
 * straight into the ads manager, so the manager's own field is the only copy of the setting. The
 * text is rebuilt on enabling and after each step, not on every frame.
 */
#include "sdk/publisher/HVSettingsPanel.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/publisher/HVAdsManager.h"
#include "sdk/publisher/HVConfig.h"
#include "sdk/publisher/detail/HVLog.h"

namespace HV {

void HVSettingsPanel::OnEnable() { Refresh(); }

void HVSettingsPanel::CycleAds() {
    if (!ads) return;
    using A = HVAdsManager::Availability;
    // Ready goes to None, None to Fail, and Fail back to Ready.
    const A next = ads->availability == A::Ready  ? A::None
                   : ads->availability == A::None ? A::Fail
                                                  : A::Ready;
    ads->availability = next;
    detail::Log(std::string("Ads set to ") + HVAdsManager::AvailabilityName(next) + ".");
    Refresh();
}

void HVSettingsPanel::OpenDebugWindow() {
    if (debugWindow) debugWindow->SetActive(true);
}

void HVSettingsPanel::Close() { gameObject()->SetActive(false); }

void HVSettingsPanel::Refresh() {
    if (!ads) return;
    if (body) {
        // The casts drop any fraction, so an interval of 7.5 seconds would read as 7. Only the
        // display is affected.
        body->SetText(std::string("SDK ") + HVConfig::VERSION +
                      "\nInterstitial: " + std::to_string(static_cast<int>(ads->_interstitialSeconds)) +
                      " s, at most one per " + std::to_string(static_cast<int>(ads->_interstitialInterval)) +
                      " s unless forced\nRewarded: " +
                      std::to_string(static_cast<int>(ads->_rewardedSeconds)) + " s to earn the reward");
    }
    if (adsButton) {
        if (auto* label = adsButton->gameObject()->GetComponentInChildren<engine::Text>(true))
            label->SetText(std::string("Ads: ") + HVAdsManager::AvailabilityName(ads->availability));
    }
}

}  // namespace HV
