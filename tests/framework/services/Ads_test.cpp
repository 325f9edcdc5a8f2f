/*
 * Exercises interstitial and rewarded ads through the test backend, whose panel buttons stand in
 * for the outcome of an ad. A request either is answered at once (cooldown, ads off, ads skipped)
 * or opens a panel, and then the click on a button delivers the answer to the callback. The saved
 * item ads_enabled links the parts: the ads manager, the banner and the icon follow it, and the
 * developer buttons change it. Time is stepped by hand, so the cooldown can be crossed without
 * waiting.
 */
#include "framework/services/ads/Ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/persistence/Key_Save.h"
#include "framework/services/ads/AdsTestWindow.h"
#include "framework/services/ads/DeveloperButtons.h"
#include "framework/services/ads/HackedAdIcon_Info.h"
#include "framework/services/ads/ShowNoAdsOffer_Event.h"
#include "tests/framework/services/ServicesTest.h"

namespace Fenn {
namespace {

using testing::MemorySaveService;
using Rewarded = Ads::Rewarded::Result;
using Inter = Ads::Interstitial::Result;

class AdsTest : public testing::ServicesTest {
protected:
    // The boot lists saves before ads, since the manager follows a save item. The backend is kept
    // in memory so that a test can read the stored text itself.
    void SetUp() override {
        ServicesTest::SetUp();
        AddAds();
        MemorySaveService* backend = AddSaves();
        memory = backend;
        ASSERT_TRUE(Boot({saves, ads}));
        Frames(2);  // the manager starts following the save item ads
    }

    // Asks for an interstitial and returns what it answered so far (nothing while its panel is open);
    // a later answer lands in answered.
    std::vector<Inter> AskInterstitial(const std::string& key, bool ignoreCooldown) {
        answered.clear();
        Ads::Interstitial::Show(key, ignoreCooldown, [this](Inter r) { answered.push_back(r); });
        // Returned by value, so the caller holds a snapshot: a click made afterwards adds to
        // answered but not to this result.
        return answered;
    }
    std::vector<Inter> answered;
    MemorySaveService* memory = nullptr;
};

class AdsCooldown : public AdsTest, public ::testing::WithParamInterface<float> {};

// The cooldown runs on the real-time clock, so a stopped game does not hold interstitials back.
TEST_P(AdsCooldown, InterstitialsWaitTheCooldownOfRealTimeWhateverTheTimeScale) {
    engine::Time::timeScale = GetParam();
    // The cooldown already runs from the boot, so even the first request is refused.
    EXPECT_EQ(AskInterstitial("lose", false), std::vector<Inter>{Inter::Cooldown});
    // After 62 s the cooldown still holds and 1.5 s later it is over, which pins its end to that
    // short span at both time scales.
    Step(62.0);
    EXPECT_FALSE(Ads::Interstitial::now());
    EXPECT_EQ(AskInterstitial("lose", false), std::vector<Inter>{Inter::Cooldown});
    Step(1.5);
    EXPECT_TRUE(Ads::Interstitial::now());

    EXPECT_TRUE(AskInterstitial("lose", false).empty());
    EXPECT_TRUE(testAds->_interPanel->activeSelf());
    Click(testAds->_closeInterButton.Get());
    EXPECT_EQ(answered, std::vector<Inter>{Inter::Success});
    EXPECT_FALSE(testAds->_interPanel->activeSelf());
    // A shown interstitial starts the cooldown again.
    EXPECT_FALSE(Ads::Interstitial::now());
    EXPECT_EQ(AskInterstitial("lose", false), std::vector<Inter>{Inter::Cooldown});
}

// 0 is a stopped game and 1 the normal speed; the expected answers are the same for both.
INSTANTIATE_TEST_SUITE_P(TimeScales, AdsCooldown, ::testing::Values(0.0f, 1.0f));

TEST_F(AdsTest, IgnoringTheCooldownShowsAtOnceAndAFailedShowLeavesTheCooldownAlone) {
    engine::LogCapture log;
    // The boot's cooldown is still running here, and passing true opens the panel all the same.
    AskInterstitial("closeShop", true);
    Click(testAds->_errorInterButton.Get());
    EXPECT_EQ(answered, std::vector<Inter>{Inter::NotAvailable});
    EXPECT_TRUE(log.Contains("Fenn Ads: On interstitial failed. Ad key: closeShop"));
    Step(64.0);
    EXPECT_TRUE(Ads::Interstitial::now());
}

TEST_F(AdsTest, OnlyASuccessfulRewardedAdThatAsksForItRestartsTheCooldown) {
    // Lets the cooldown run out first, so that now() is true and turns false only if one of the
    // ads below restarts it.
    Step(64.0);
    std::vector<Rewarded> results;
    const auto watch = [&](const std::string& key, bool reset, engine::Button* button) {
        Ads::Rewarded::Show(key, reset, [&results](Rewarded r) { results.push_back(r); });
        Click(button);
    };
    watch("gold_200", false, testAds->_acceptRewardButton.Get());
    EXPECT_TRUE(Ads::Interstitial::now());
    // The restart is asked for but no reward is earned, so nothing changes. The first ad was the
    // opposite case: rewarded, but without asking. Only the third has both.
    watch("x2", true, testAds->_notRewardedButton.Get());
    EXPECT_TRUE(Ads::Interstitial::now());
    watch("x2", true, testAds->_acceptRewardButton.Get());
    EXPECT_FALSE(Ads::Interstitial::now());
    EXPECT_EQ(results, (std::vector<Rewarded>{Rewarded::Success, Rewarded::NotRewarded, Rewarded::Success}));
    EXPECT_EQ(AskInterstitial("lose", false), std::vector<Inter>{Inter::Cooldown});
}

TEST_F(AdsTest, WithAdsOffInterstitialsAreRefusedRewardedStillShowAndTheBannerHides) {
    engine::LogCapture log;
    std::vector<std::pair<std::string, Inter>> raised;
    // The event also reports refusals, so a listener has to look at the result and not take a call
    // as a shown ad.
    Ads::Interstitial::onShown->Add([&raised](const std::string& key, Inter r) { raised.emplace_back(key, r); });
    // Changing the save item is enough: the manager follows it and hides the banner without any
    // call to Ads.
    Saves::Bool[Key_Save::ads_enabled].SetValue(false);
    EXPECT_TRUE(log.Contains("<color=#00B454>Editor mode: </color>Hide banner."));

    // Ignoring the cooldown does not get past the purchase: the answer is NoAds, not an open
    // panel.
    EXPECT_EQ(AskInterstitial("closeShop", true), std::vector<Inter>{Inter::NoAds});
    EXPECT_TRUE(log.Contains("Fenn Ads: No Ads purchased. Interstitial rejected. Ad key: closeShop"));
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, Inter>>{{"closeShop", Inter::NoAds}}));

    bool rewarded = false;
    Ads::Rewarded::Show("free_card", false, [&rewarded](Rewarded r) { rewarded = r == Rewarded::Success; });
    Click(testAds->_acceptRewardButton.Get());
    EXPECT_TRUE(rewarded);
}

TEST_F(AdsTest, SkipAdsAnswersSuccessAtOnceWithoutALogLineOrANotice) {
    // Skipping is stored as a preference of its own and also turns the save item ads_enabled off.
    Ads::SetSkipAds(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("skipAds"), 1);
    EXPECT_FALSE(Saves::Bool[Key_Save::ads_enabled].Value());
    engine::LogCapture log;
    int notices = 0;
    Ads::Rewarded::onShown->Add([&notices](const std::string&, Rewarded) { ++notices; });
    Ads::Interstitial::onShown->Add([&notices](const std::string&, Inter) { ++notices; });
    std::vector<Rewarded> rewarded;
    Ads::Rewarded::Show("x2", true, [&rewarded](Rewarded r) { rewarded.push_back(r); });
    // Success here shows that skipping is decided ahead of the other refusals: the cooldown is
    // still running and ads_enabled is false, yet neither Cooldown nor NoAds comes back.
    EXPECT_EQ(AskInterstitial("lose", false), std::vector<Inter>{Inter::Success});
    EXPECT_EQ(rewarded, std::vector<Rewarded>{Rewarded::Success});
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_FALSE(testAds->_rewardPanel->activeSelf());
}

TEST_F(AdsTest, TheNoAdsOfferOpensOnTheThirdFifthAndSeventhShownInterstitialOnly) {
    engine::GameObject* offer = Panel("Offer");
    auto* event = GlobalObjectNamed("Offer Event")->AddComponent<ShowNoAdsOffer_Event>();
    event->_offer = offer;
    std::vector<int> openedAt;
    // Each round makes one failed and one successful request. Were failures counted as well, the
    // offer would open in earlier rounds than 3, 5 and 7.
    for (int shown = 1; shown <= 7; ++shown) {
        AskInterstitial("closeShop", true);
        Click(testAds->_errorInterButton.Get());  // refused ones never count
        AskInterstitial("closeShop", true);
        Click(testAds->_closeInterButton.Get());
        if (offer->activeSelf()) openedAt.push_back(shown);
        // Closed again after every round, so an offer left open is not recorded a second time.
        offer->SetActive(false);
    }
    EXPECT_EQ(openedAt, (std::vector<int>{3, 5, 7}));
}

TEST_F(AdsTest, ARequestWhileThePanelIsOpenEndsTheEarlierOneOnce) {
    std::vector<Rewarded> first, second;
    Ads::Rewarded::Show("free_card", false, [&first](Rewarded r) { first.push_back(r); });
    Ads::Rewarded::Show("gold_200", false, [&second](Rewarded r) { second.push_back(r); });
    // The earlier caller gets its answer while the second request is being made, before any click,
    // so no callback is left hanging. The panel then belongs to the second request.
    EXPECT_EQ(first, std::vector<Rewarded>{Rewarded::NotAvailable});
    Click(testAds->_acceptRewardButton.Get());
    Click(testAds->_acceptRewardButton.Get());  // the panel is gone: nothing more
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second, std::vector<Rewarded>{Rewarded::Success});
}

// Hiding itself disables it, so it no longer hears that ads came back.
TEST_F(AdsTest, TheHackedAdIconHidesWithAdsOffAndStaysHidden) {
    engine::GameObject* icon = GlobalObjectNamed("Icon");
    icon->AddComponent<HackedAdIcon_Info>();
    EXPECT_TRUE(icon->activeSelf());
    Saves::Bool[Key_Save::ads_enabled].SetValue(false);
    EXPECT_FALSE(icon->activeSelf());
    Saves::Bool[Key_Save::ads_enabled].SetValue(true);
    EXPECT_FALSE(icon->activeSelf());
}

TEST_F(AdsTest, TheTestWindowsRewardAddsThreeToTheTestCounter) {
    engine::GameObject* window = GlobalObjectNamed("Window");
    auto* test = window->AddComponent<AdsTestWindow>();
    test->_rewardedButton = engine::testing::MakeButton(canvas->transform(), "Rewarded", engine::Rect(100, 700, 300, 80));
    Frames(1);
    Click(test->_rewardedButton.Get());
    Click(testAds->_acceptRewardButton.Get());
    // The second ad ends without a reward, so the counter stays at 3 and does not reach 6.
    Click(test->_rewardedButton.Get());
    Click(testAds->_notRewardedButton.Get());
    EXPECT_EQ(Saves::Int[Key_Save::test_count].Value(), 3);
}

TEST_F(AdsTest, DeveloperButtonsActOnTheEighthClickOnly) {
    auto* skip = engine::testing::MakeButton(canvas->transform(), "Skip", engine::Rect(100, 700, 300, 80));
    skip->gameObject()->AddComponent<SkipAds_Button>();
    auto* remove = engine::testing::MakeButton(canvas->transform(), "Delete", engine::Rect(100, 820, 300, 80));
    remove->gameObject()->AddComponent<DeleteSaves_Button>();
    Frames(1);
    // Seven clicks must change nothing; the eighth, below, turns the ads off.
    for (int i = 0; i < 7; ++i) Click(skip);
    EXPECT_TRUE(Saves::Bool[Key_Save::ads_enabled].Value());
    Click(skip);
    EXPECT_FALSE(Saves::Bool[Key_Save::ads_enabled].Value());

    Saves::Int[Key_Save::money].SetValue(500);
    // Written directly so that the preference surely exists and its absence afterwards proves that
    // the deletion removed it.
    engine::PlayerPrefs::SetInt("skipAds", 1);
    int deletions = 0;
    Saves::onDeleted->Add([&deletions] { ++deletions; });
    // The eighth click deletes and the ninth does nothing more, so one deletion is counted.
    for (int i = 0; i < 9; ++i) Click(remove);
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("skipAds"));
    EXPECT_EQ(Saves::Int[Key_Save::money].Value(), 0);
    EXPECT_TRUE(Saves::Bool[Key_Save::ads_enabled].Value());
    // The deletion reaches the backend as well: the stored text already holds the default amount,
    // not 500.
    EXPECT_NE(memory->stored.find("money: 0 |"), std::string::npos);
}

}  // namespace
}  // namespace Fenn
