#include "framework/services/ads/HLV_AdService.h"

#include <utility>

#include "engine/core/Debug.h"
#include "framework/core/Core.h"
#include "framework/services/ads/Ads.h"
#include "sdk/publisher/HVManager.h"

namespace Fenn {
namespace {

HV::HVAdsManager* SdkAds() {
    HV::HVManager* sdk = HV::HVManager::instance.Get();
    HV::HVAdsManager* ads = sdk ? sdk->adsManager.Get() : nullptr;
    if (!ads) engine::Debug::LogError(Internal::Core::Prefix(Ads::displayName) + "The publisher SDK is not there.");
    return ads;
}

}  // namespace

void HLV_AdService::WatchInterstitial() {
    const HV::HVManager* sdk = HV::HVManager::instance.Get();
    const HV::HVAdsManager* ads = sdk ? sdk->adsManager.Get() : nullptr;
    if (request_ != 0 && ads && ads->state() == HV::HVAdsManager::State::Showing &&
        ads->kind() == HV::HVAdsManager::Kind::Interstitial)
        interstitialSeen_ = true;
}

void HLV_AdService::Update() { WatchInterstitial(); }

void HLV_AdService::ShowInterstitial(const std::string& /*key_ad*/, OnInterstitialShown onSuccess) {
    HV::HVAdsManager* ads = SdkAds();
    if (!ads) {
        if (onSuccess) onSuccess(false);
        return;
    }
    const int request = ++request_;
    interstitialSeen_ = false;
    // The SDK may end the ad after this backend is gone (at teardown): then nothing was seen.
    ads->ShowInterstitial(
        [self = engine::Ref<HLV_AdService>(this), request, onSuccess = std::move(onSuccess)] {
            bool shown = false;
            if (HLV_AdService* backend = self.Get()) {
                backend->WatchInterstitial();
                shown = request == backend->request_ && backend->interstitialSeen_;
                if (request == backend->request_) backend->request_ = 0;
            }
            if (onSuccess) onSuccess(shown);
        },
        -1.0f, true);
    WatchInterstitial();
}

void HLV_AdService::ShowRewarded(const std::string& /*key_ad*/, OnRewardedShown onShown) {
    HV::HVAdsManager* ads = SdkAds();
    if (!ads) {
        if (onShown) onShown(RewardedResult::NotRewarded);
        return;
    }
    ads->ShowRewarded([onShown = std::move(onShown)](bool earned) {
        if (onShown) onShown(earned ? RewardedResult::Success : RewardedResult::NotRewarded);
    });
}

}  // namespace Fenn
