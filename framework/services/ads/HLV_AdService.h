#pragma once

#include <string>

#include "framework/services/ads/AdService.h"

namespace Fenn {

// Ads through the publisher SDK's ad mediation. Interstitials are forced, with no delay of the SDK's
// own. The SDK's interstitial action does not say whether an ad showed, so the backend watches the
// SDK's state while the request is open and reports an interstitial as shown only if one was on
// screen.
class HLV_AdService : public AdService {
public:
    bool supported() const override { return true; }
    void Initialize() override { InitCompleted(); }
    void SetBanner(bool /*show*/) override {}
    void ShowInterstitial(const std::string& key_ad, OnInterstitialShown onSuccess) override;
    void ShowRewarded(const std::string& key_ad, OnRewardedShown onShown) override;

    void Update() override;

private:
    void WatchInterstitial();

    int request_ = 0;             // the open interstitial request, 0 when none
    bool interstitialSeen_ = false;
};

}  // namespace Fenn
