/*
 * Plays the web page's part by sending action texts to YG_Ads, then checks the answers
 * YandexGames_AdService gives and whether game time is released. A request is made on the service,
 * the page's actions move it along, and its end calls the callback. Time stops are read from the
 * TimeQueue's shared list of changes, where each StopAll entry is one stop held. Rewarded ads take
 * the stop when they open, interstitials as soon as they are requested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/core/TimeQueue.h"
#include "framework/services/ads/YG_Ads.h"
#include "framework/services/ads/YandexGames_AdService.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

using YandexGames::YG_Ads;

// The web backend driven by the page's action texts, as the page would send them.
class YandexGamesAds : public testing::FrameworkTest {
protected:
    // Page and service sit on the same object; tests request through the service and answer
    // through the page.
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("YG");
        page = go->AddComponent<YG_Ads>();
        service = go->AddComponent<YandexGames_AdService>();
    }
    static bool stopped() {
        for (const auto change : TimeQueue::timeChanges)
            if (change == TimeQueue::TimeType::StopAll) return true;
        return false;
    }
    // Counts entries instead of just finding one, because a stop taken twice and released once
    // would leave the game frozen.
    int stops() const {
        int count = 0;
        for (const auto change : TimeQueue::timeChanges) count += change == TimeQueue::TimeType::StopAll;
        return count;
    }

    YG_Ads* page = nullptr;
    YandexGames_AdService* service = nullptr;
};

// One sequence of page actions and the full list of answers it must produce.
struct RewardedCase {
    std::vector<const char*> actions;
    std::vector<RewardedResult> results;
};

class YandexGamesRewarded : public YandexGamesAds, public ::testing::WithParamInterface<RewardedCase> {};

// Whatever the page sends, the request ends at most once and gives the game's time back.
TEST_P(YandexGamesRewarded, EndsOnceAndReleasesTheStop) {
    std::vector<RewardedResult> results;
    service->ShowRewarded("x2", [&results](RewardedResult r) { results.push_back(r); });
    for (const char* action : GetParam().actions) page->HTML_OnRewardedAction(action);
    EXPECT_EQ(results, GetParam().results);
    // Without an answer the ad may still be open and rightly hold its stop, so the release is
    // checked only after an end.
    if (!results.empty()) {
        EXPECT_EQ(stops(), 0);
    }
}

using R = RewardedResult;
// The reward is only paid out at the close: Opened, Rewarded, Closed gives Success, but a Failed
// after Rewarded turns it into NotAvailable, and the Closed that follows adds nothing. Action
// texts are case-sensitive, so opened, like an empty text, ends the request as NotAvailable.
INSTANTIATE_TEST_SUITE_P(
    ActionOrders, YandexGamesRewarded,
    ::testing::Values(RewardedCase{{"Opened", "Rewarded", "Closed"}, {R::Success}},
                      RewardedCase{{"Opened", "Closed"}, {R::NotRewarded}},
                      RewardedCase{{"Opened", "Rewarded", "Failed", "Closed"}, {R::NotAvailable}},
                      RewardedCase{{"Opened", "Opened", "Rewarded", "Closed", "Closed"}, {R::Success}},
                      RewardedCase{{"Opened", "opened"}, {R::NotAvailable}},
                      RewardedCase{{"Opened", ""}, {R::NotAvailable}},
                      RewardedCase{{"Failed"}, {R::NotAvailable}}));

TEST_F(YandexGamesAds, ARewardedAdStopsTheGameOnlyWhileOpen) {
    // A null callback is accepted; the request still runs to its end and releases its stop.
    service->ShowRewarded("x2", nullptr);
    EXPECT_FALSE(stopped());
    page->HTML_OnRewardedAction("Opened");
    // A repeated Opened must not add a second stop, since the single Closed would then leave one
    // behind.
    page->HTML_OnRewardedAction("Opened");
    EXPECT_EQ(stops(), 1);
    page->HTML_OnRewardedAction("Closed");
    EXPECT_EQ(stops(), 0);
}

// Four requests give four answers in order: opened and closed is true, closed unopened is false,
// the replaced one is false, and the failed one is false.
TEST_F(YandexGamesAds, AnInterstitialHoldsOneStopFromTheRequestToItsEnd) {
    std::vector<bool> shown;
    const auto ask = [&] { service->ShowInterstitial("lose", [&shown](bool s) { shown.push_back(s); }); };
    ask();
    EXPECT_EQ(stops(), 1);
    page->HTML_OnInterstitialAction("Opened");
    page->HTML_OnInterstitialAction("Closed");
    ask();
    page->HTML_OnInterstitialAction("Closed");  // closed without opening: nothing was shown
    ask();
    ask();  // replaces the open request, which ends unshown
    // The replacement gives back the old request's stop and takes its own, so the count stays at
    // one.
    EXPECT_EQ(stops(), 1);
    page->HTML_OnInterstitialAction("Failed");
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(stops(), 0);
}

TEST_F(YandexGamesAds, AnUnknownActionIsRefusedWithALogLineNotReadAsOpened) {
    engine::LogCapture log;
    std::vector<bool> shown;
    service->ShowInterstitial("lose", [&shown](bool s) { shown.push_back(s); });
    // The explicit length keeps the zero byte and what follows it; as a plain C string the text
    // would end after Clo. The log prints that byte as a question mark.
    page->HTML_OnInterstitialAction(std::string("Clo\0sed", 7));
    EXPECT_EQ(log.Texts(engine::LogType::Error),
              std::vector<std::string>{"YG_Ads: refused an unknown interstitial action from the page: \"Clo?sed\" (7 bytes)."});
    // Unlike a rewarded request, this one survives the unknown action. It ends here, and as no
    // Opened was accepted, it counts as not shown.
    page->HTML_OnInterstitialAction("Closed");
    EXPECT_EQ(shown, std::vector<bool>{false});
    EXPECT_EQ(stops(), 0);
}

}  // namespace
}  // namespace Fenn
