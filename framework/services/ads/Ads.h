#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "framework/core/Manager.h"
#include "framework/services/ads/AdResults.h"
#include "framework/services/ads/AdService.h"

namespace Fenn {

// The only way the game shows advertising: rewarded ads, interstitials limited by a cooldown on the
// real-time clock and switched off by the no-ads purchase, and a banner that is only ever hidden.
// Each request names its placement (the ad key) for the log.
class Ads : public Internal::Manager {
public:
    static constexpr const char* displayName = "Fenn Ads";
    static constexpr const char* skipAdsKey = "skipAds";

    static inline engine::Ref<Ads> instance;

    // Set by the scene builder: seconds between interstitials.
    float _interstitialCooldown = 63.0f;
    // Seconds left until an interstitial may show; runs below zero.
    float _currentInterstitialCooldown = 0.0f;

    // The developer switch in the preference store: on, every ad succeeds at once without showing.
    static bool skipAds();
    // Also sets the save item ads to the opposite and commits.
    static void SetSkipAds(bool value);
    // The chosen backend, or null before the manager has initialized.
    static AdService* service();
    static float interstitialCooldown();

    class Rewarded {
    public:
        using Result = RewardedResult;
        using OnShown = std::function<void(const std::string& key_ad, Result result)>;

        // After the request's own callback.
        static inline engine::Static<engine::Event<const std::string&, Result>> onShown;

        static void Show(const std::string& key_ad = "none", bool resetCooldown = false,
                         std::function<void(Result)> onShown = nullptr);
    };

    class Interstitial {
    public:
        using Result = InterstitialResult;
        using OnShown = std::function<void(const std::string& key_ad, Result result)>;

        static inline engine::Static<engine::Event<const std::string&, Result>> onShown;

        // The cooldown has run out.
        static bool now();
        static void Show(const std::string& key_ad = "none", bool ignoreCooldown = false,
                         std::function<void(Result)> onShown = nullptr);
    };

    class Banner {
    public:
        // Shown only while ads are enabled.
        static void Set(bool show);
    };

    void Update() override;

protected:
    std::string managerName() const override { return displayName; }
    void OnInitialized() override;

private:
    engine::Routine SubscribeWhenSavesLoad();
    void OnAdsEnabledChanged();
    void RestartCooldown() { _currentInterstitialCooldown = _interstitialCooldown; }
    static bool adsEnabled();
};

}  // namespace Fenn
