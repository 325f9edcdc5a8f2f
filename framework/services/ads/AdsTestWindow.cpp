/*
 * Wires each assigned button to a static Ads call at Start; a button left unset is skipped.
 */
#include "framework/services/ads/AdsTestWindow.h"

#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "framework/services/ads/Ads.h"

namespace Fenn {

void AdsTestWindow::Start() {
    // The false keeps the cooldown in force, so a click during it is refused as in normal play.
    if (_interstitialButton)
        _interstitialButton->onClick.AddListener(this, [] { Ads::Interstitial::Show("none", false, nullptr); });
    if (_rewardedButton)
        _rewardedButton->onClick.AddListener(this, [] {
            Ads::Rewarded::Show("none", false, [](Ads::Rewarded::Result result) {
                // Only a completed reward counts: a counter at 4 becomes 7 on Success and stays 4
                // otherwise.
                if (result != Ads::Rewarded::Result::Success) return;
                Saves::ItemInt& test = Saves::Int[Key_Save::test_count];
                test.SetValue(test.Value() + 3);
            });
        });
}

}  // namespace Fenn
