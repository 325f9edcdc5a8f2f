/*
 * Simulates ads with two panels: a Show call stores the caller's completion, opens the panel and
 * rewires its buttons, and the button pressed decides the result that the matching End method
 * passes on. Each kind has one pending slot, so an interstitial and a rewarded request can wait
 * side by side.
 */
#include "framework/services/ads/Test_AdService.h"

#include <utility>

#include "framework/core/Core.h"

namespace Fenn {
namespace {

// The listener belongs to the backend, so a button that outlives it calls nothing.
void Replace(engine::Button* button, const engine::Object* owner, std::function<void()> action) {
    if (!button) return;
    // Listeners of the previous request go first; otherwise they would pile up with each ad and
    // one press would run several of them.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(owner, std::move(action));
}

}  // namespace

void Test_AdService::SetBanner(bool show) { Internal::Core::LogEditor(show ? "Show banner." : "Hide banner."); }

void Test_AdService::ShowInterstitial(const std::string& /*key_ad*/, OnInterstitialShown onSuccess) {
    // Has to come before the new completion is stored and the panel opened, because
    // EndInterstitial empties the slot and hides the panel.
    if (pendingInterstitial_) EndInterstitial(false);
    pendingInterstitial_ = std::move(onSuccess);
    if (_interPanel) _interPanel->SetActive(true);
    Replace(_closeInterButton.Get(), this, [this] { EndInterstitial(true); });
    Replace(_errorInterButton.Get(), this, [this] { EndInterstitial(false); });
}

void Test_AdService::ShowRewarded(const std::string& /*key_ad*/, OnRewardedShown onShown) {
    if (pendingRewarded_) EndRewarded(RewardedResult::NotAvailable);
    pendingRewarded_ = std::move(onShown);
    if (_rewardPanel) _rewardPanel->SetActive(true);
    Replace(_acceptRewardButton.Get(), this, [this] { EndRewarded(RewardedResult::Success); });
    Replace(_notRewardedButton.Get(), this, [this] { EndRewarded(RewardedResult::NotRewarded); });
    Replace(_errorRewardedButton.Get(), this, [this] { EndRewarded(RewardedResult::NotAvailable); });
}

void Test_AdService::EndInterstitial(bool shown) {
    if (_interPanel) _interPanel->SetActive(false);
    // Taken out first: the completion may ask for the next ad.
    OnInterstitialShown completion = std::exchange(pendingInterstitial_, nullptr);
    if (completion) completion(shown);
}

void Test_AdService::EndRewarded(RewardedResult result) {
    if (_rewardPanel) _rewardPanel->SetActive(false);
    // The slot is empty before the call, so a ShowRewarded made by the completion is not taken for
    // an overlap and its handler is not wiped afterwards.
    OnRewardedShown completion = std::exchange(pendingRewarded_, nullptr);
    if (completion) completion(result);
}

}  // namespace Fenn
