/*
 * Turns the page's separate ad actions into one completion per request. The handler given to
 * YG_Ads shares ownership of a Request, which gathers flags as actions arrive and ends on Closed
 * or Failed. Ending gives back the game stop and then calls the completion.
 */
#include "framework/services/ads/YandexGames_AdService.h"

#include <memory>
#include <utility>

#include "framework/core/Environment.h"
#include "framework/core/TimeQueue.h"
#include "framework/localization/YG_Sdk.h"
#include "framework/services/ads/YG_Ads.h"

namespace Fenn {
namespace {

using YandexGames::YG_Ads;

// One ad request to the page: holds at most one game stop and ends once.
template <class Completion>
struct Request {
    // Emptied at the end, which releases what the caller captured even while the bridge still
    // holds the handler.
    Completion completion;
    bool holdsStop = false;
    bool ended = false;
    bool opened = false;
    bool rewarded = false;

    void HoldStop() {
        // Keeps AddChange and RemoveChange paired: a repeated Opened adds no second stop, and one
        // that arrives after the end adds none that nothing would remove.
        if (holdsStop || ended) return;
        holdsStop = true;
        TimeQueue::AddChange(TimeQueue::TimeType::StopAll);
    }
    template <class Result>
    void End(Result result) {
        if (ended) return;
        // Set before the completion runs, so a second ending action, even one raised from inside
        // the completion, does nothing.
        ended = true;
        // Given back before the completion is called, so the caller's code no longer runs under
        // this request's stop.
        if (holdsStop) TimeQueue::RemoveChange(TimeQueue::TimeType::StopAll);
        holdsStop = false;
        if (Completion done = std::exchange(completion, nullptr)) done(result);
    }
};

}  // namespace

bool YandexGames_AdService::supported() const { return Environment::platform == Environment::Platform::WebGL; }

// Checks once per frame; InitCompleted is not reached until the SDK is available.
engine::Routine YandexGames_AdService::WaitForSdk() {
    while (!YandexGames::YG_Sdk::available()) co_await engine::Wait::Frame();
    InitCompleted();
}

void YandexGames_AdService::ShowInterstitial(const std::string& /*key_ad*/, OnInterstitialShown onSuccess) {
    auto request = std::make_shared<Request<OnInterstitialShown>>();
    request->completion = std::move(onSuccess);
    // The stop begins with the request, before the page reports Opened. It is also added before
    // the bridge call, which may end an earlier request and remove that one's stop.
    request->HoldStop();
    YG_Ads::ShowInterstitial([request](YG_Ads::InterstitialAction action) {
        switch (action) {
            case YG_Ads::InterstitialAction::Opened: request->opened = true; break;
            // A Closed with no Opened before it reports false, as no ad was seen to open.
            case YG_Ads::InterstitialAction::Closed: request->End(request->opened); break;
            case YG_Ads::InterstitialAction::Failed: request->End(false); break;
        }
    });
}

void YandexGames_AdService::ShowRewarded(const std::string& /*key_ad*/, OnRewardedShown onShown) {
    auto request = std::make_shared<Request<OnRewardedShown>>();
    request->completion = std::move(onShown);
    YG_Ads::ShowRewarded([request](YG_Ads::RewardedAction action) {
        switch (action) {
            // Unlike an interstitial, a rewarded ad stops time only once it opens, so a request
            // that fails earlier never holds a stop.
            case YG_Ads::RewardedAction::Opened: request->HoldStop(); break;
            case YG_Ads::RewardedAction::Rewarded: request->rewarded = true; break;
            // A failure outweighs a reward reported before it.
            case YG_Ads::RewardedAction::Failed: request->End(RewardedResult::NotAvailable); break;
            case YG_Ads::RewardedAction::Closed:
                // The reward is noted when reported but paid out only here. Opened, Rewarded,
                // Closed gives Success, while Opened, Closed gives NotRewarded.
                request->End(request->rewarded ? RewardedResult::Success : RewardedResult::NotRewarded);
                break;
        }
    });
}

}  // namespace Fenn
