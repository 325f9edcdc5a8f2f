#pragma once

#include <memory>
#include <string>

#include "framework/services/ads/AdService.h"

namespace Fenn {

// Ads through the publisher SDK's ad mediation. Interstitials are forced, with no delay of the SDK's
// own. The SDK's interstitial action does not say whether an ad showed, so the backend watches the
// SDK's state while the request is open and reports an interstitial as shown only if one was on
// screen. A request the SDK refuses at once (another ad is open) is not shown, whatever is on screen.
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

    // One interstitial request: whether its own ad was seen on screen, and whether the SDK answered
    // it while it was still being asked (a refusal).
    struct InterstitialRequest {
        bool asking = true;
        bool answered = false;
        bool seen = false;
    };
    std::shared_ptr<InterstitialRequest> open_;  // the request whose ad the SDK is showing
};

}  // namespace Fenn
