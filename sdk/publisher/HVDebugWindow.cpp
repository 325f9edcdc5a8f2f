/*
 * Builds one block of text about the SDK's current state and puts it in the body label. Update
 * compares two counters, the ad manager's and the log's, with the values Refresh last recorded,
 * and rebuilds the text when either differs. Enabling the window refreshes it without that check.
 */
#include "sdk/publisher/HVDebugWindow.h"

#include <string>

#include "engine/ui/Text.h"
#include "sdk/publisher/HVABTestingManager.h"
#include "sdk/publisher/HVAdsManager.h"
#include "sdk/publisher/HVConfig.h"
#include "sdk/publisher/HVConsentPanel.h"
#include "sdk/publisher/detail/HVLog.h"

namespace HV {
namespace {

const char* StateName(const HVAdsManager& ads) {
    switch (ads.state()) {
        case HVAdsManager::State::Idle:
            return "idle";
        case HVAdsManager::State::Delayed:
            return "interstitial waiting";
        case HVAdsManager::State::Loading:
            return "loading";
        case HVAdsManager::State::Showing:
            return ads.kind() == HVAdsManager::Kind::Interstitial ? "interstitial open" : "rewarded ad open";
    }
    return "idle";
}

}  // namespace

void HVDebugWindow::OnEnable() { Refresh(); }

void HVDebugWindow::Update() {
    // Rebuilding the text allocates, so only when the ads or the log moved on.
    const int changes = ads ? ads->changes() : 0;
    // The consent and the ads setting have no counter of their own here. Their changes show up
    // because HVConsentPanel::Choose and HVSettingsPanel::CycleAds each log a line, which moves
    // the line count.
    if (changes != seenChanges_ || detail::LineCount() != seenLines_) Refresh();
}

void HVDebugWindow::Close() { gameObject()->SetActive(false); }

std::string HVDebugWindow::Describe() const {
    std::string text = std::string("Version: ") + HVConfig::VERSION;
    const std::string sample = abTesting ? abTesting->GetPlayerSample() : std::string();
    text += "\nSample: " + (sample.empty() ? std::string("none") : sample);
    text += std::string("\nConsent: ") + HVConsentPanel::ConsentName(HVConsentPanel::GetConsent());
    if (ads)
        text += std::string("\nAds: ") + HVAdsManager::AvailabilityName(ads->availability) + ", " +
                StateName(*ads);
    text += "\n\nLog:";
    for (const std::string& line : detail::RecentLines()) text += "\n" + line;
    return text;
}

void HVDebugWindow::Refresh() {
    // Recorded even when body is missing; otherwise Update would call Refresh again on every
    // frame.
    seenChanges_ = ads ? ads->changes() : 0;
    seenLines_ = detail::LineCount();
    if (body) body->SetText(Describe());
}

}  // namespace HV
