/*
 * Asks the player for consent and keeps the answer as an integer in PlayerPrefs. Open only shows
 * the panel; Choose hides it, stores the answer and saves at once. GetConsent reads the store on
 * each call, so there is no cached copy to keep in step.
 */
#include "sdk/publisher/HVConsentPanel.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "sdk/publisher/detail/HVLog.h"

namespace HV {

void HVConsentPanel::Open() {
    if (panel) panel->SetActive(true);
    detail::Log("Consent panel opened.");
}

HVConsentPanel::Consent HVConsentPanel::GetConsent() {
    switch (engine::PlayerPrefs::GetInt(kConsentKey, 0)) {
        case 1:
            return Consent::Accepted;
        case 2:
            return Consent::Declined;
        default:
            return Consent::NotAsked;
    }
}

const char* HVConsentPanel::ConsentName(Consent consent) {
    switch (consent) {
        case Consent::Accepted:
            return "accepted";
        case Consent::Declined:
            return "declined";
        case Consent::NotAsked:
            break;
    }
    return "not asked";
}

void HVConsentPanel::Choose(Consent consent) {
    // A second tap in the same frame finds the panel already closed and changes nothing.
    if (!panel || !panel->activeSelf()) return;
    panel->SetActive(false);
    // These numbers must match the cases in GetConsent. Any value but Accepted, NotAsked included,
    // is stored as 2 and reads back as declined.
    engine::PlayerPrefs::SetInt(kConsentKey, consent == Consent::Accepted ? 1 : 2);
    engine::PlayerPrefs::Save();
    detail::Log(std::string("Consent ") + ConsentName(consent) + ".");
}

}  // namespace HV
