#pragma once

#include <functional>
#include <string>

#include "framework/core/Service.h"
#include "framework/services/ads/AdResults.h"

namespace Fenn {

// One ad backend. Each completion given to it is called once, when the ad's flow ends.
class AdService : public Internal::Service {
public:
    using OnInterstitialShown = std::function<void(bool shown)>;
    using OnRewardedShown = std::function<void(RewardedResult result)>;

    virtual void ShowInterstitial(const std::string& key_ad, OnInterstitialShown onSuccess) = 0;
    virtual void ShowRewarded(const std::string& key_ad, OnRewardedShown onShown) = 0;
    virtual void SetBanner(bool show) = 0;
};

}  // namespace Fenn
