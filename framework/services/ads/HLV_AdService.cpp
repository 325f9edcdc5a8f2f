#include "framework/services/ads/HLV_AdService.h"

#include <memory>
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
    if (open_ && ads && ads->state() == HV::HVAdsManager::State::Showing &&
        ads->kind() == HV::HVAdsManager::Kind::Interstitial)
        open_->seen = true;
}

void HLV_AdService::Update() { WatchInterstitial(); }

void HLV_AdService::ShowInterstitial(const std::string& /*key_ad*/, OnInterstitialShown onSuccess) {
    HV::HVAdsManager* ads = SdkAds();
    if (!ads) {
        if (onSuccess) onSuccess(false);
        return;
    }
    auto request = std::make_shared<InterstitialRequest>();
    // The SDK may end the ad after this backend is gone (at teardown): then only what was seen counts.
    ads->ShowInterstitial(
        [self = engine::Ref<HLV_AdService>(this), request, onSuccess = std::move(onSuccess)] {
            request->answered = true;
            HLV_AdService* backend = self.Get();
            // Answered during the call: the SDK refused this request (another ad is open, or none to
            // show); whatever is on screen belongs to an earlier request.
            if (backend && !request->asking) backend->WatchInterstitial();
            if (backend && backend->open_ == request) backend->open_.reset();
            const bool shown = !request->asking && request->seen;
            if (onSuccess) onSuccess(shown);
        },
        -1.0f, true);
    request->asking = false;
    if (request->answered) return;
    open_ = request;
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
