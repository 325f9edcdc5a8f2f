#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "framework/services/ads/AdService.h"

namespace Fenn {

// Ads of the web page, through the bridge YG_Ads. The game's time (and sound) stands still while
// the page shows an ad: each open request holds one StopAll of the time queue and gives it back on
// whatever ends it (closed, failed, replaced by a newer request, or a text the bridge refused).
class YandexGames_AdService : public AdService {
public:
    // Only on the web platform.
    bool supported() const override;
    // Ready once the page has reported its SDK initialized.
    void Initialize() override { StartCoroutine(WaitForSdk()); }
    void SetBanner(bool /*show*/) override {}
    void ShowInterstitial(const std::string& key_ad, OnInterstitialShown onSuccess) override;
    void ShowRewarded(const std::string& key_ad, OnRewardedShown onShown) override;

private:
    engine::Routine WaitForSdk();
};

}  // namespace Fenn
