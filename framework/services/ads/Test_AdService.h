#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/services/ads/AdService.h"

namespace Fenn {

// Ads as panels inside the game, where the tester picks the outcome with a button.
class Test_AdService : public AdService {
public:
    // Set by the scene builder.
    bool _useInBuild = false;
    engine::Ref<engine::GameObject> _rewardPanel;
    engine::Ref<engine::Button> _acceptRewardButton;
    engine::Ref<engine::Button> _notRewardedButton;
    engine::Ref<engine::Button> _errorRewardedButton;
    engine::Ref<engine::GameObject> _interPanel;
    engine::Ref<engine::Button> _closeInterButton;
    engine::Ref<engine::Button> _errorInterButton;

    bool supported() const override { return _useInBuild; }
    void Initialize() override { InitCompleted(); }
    void SetBanner(bool show) override;
    // A request made while the panel of its kind is still open ends the earlier one first (shown
    // false, or NotAvailable), so no caller waits for ever.
    void ShowInterstitial(const std::string& key_ad, OnInterstitialShown onSuccess) override;
    void ShowRewarded(const std::string& key_ad, OnRewardedShown onShown) override;

private:
    void EndInterstitial(bool shown);
    void EndRewarded(RewardedResult result);

    OnInterstitialShown pendingInterstitial_;
    OnRewardedShown pendingRewarded_;
};

}  // namespace Fenn
