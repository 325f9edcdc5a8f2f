/*
 * Taps through the SDK's own panels (consent, rating, settings and debug window) and checks what
 * each leaves behind: a stored choice, a log line, a changed ad setting or new text. The panels
 * are reached through the managers that the fixture builds and are opened by their own calls, by
 * SetActive or by a start option. The debug window's text is read only after a frame has run,
 * since that is when it picks up changes. The start option is taken before the SDK is rebuilt and
 * shows its effect one frame later.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "sdk/publisher/HVConfig.h"
#include "sdk/publisher/HVConsentPanel.h"
#include "sdk/publisher/HVDebugWindow.h"
#include "sdk/publisher/HVRatePopup.h"
#include "sdk/publisher/HVSettingsPanel.h"
#include "sdk/publisher/detail/HVUi.h"
#include "tests/sdk/publisher/SdkFixture.h"

namespace HV::testing {
namespace {

using Consent = HVConsentPanel::Consent;

using HVConsent = SdkTest;

TEST_F(HVConsent, TheChoiceIsKeptAndCanBeChanged) {
    HVConsentPanel& consent = *ads().consentPanel;
    EXPECT_EQ(HVConsentPanel::GetConsent(), Consent::NotAsked);
    ads().DisplayGDPR();
    Press(consent.acceptButton);
    EXPECT_FALSE(Shown(consent.panel));
    EXPECT_EQ(HVConsentPanel::GetConsent(), Consent::Accepted);
    // Click and not Press, because Press would fail on a hidden button. If the tap did land, the
    // stored choice would turn to Declined.
    Click(consent.declineButton);  // closed: a tap there reaches nothing
    EXPECT_EQ(HVConsentPanel::GetConsent(), Consent::Accepted);

    ads().DisplayGDPR();
    Press(consent.declineButton);
    // The raw number is checked because it is what lies in the stored preferences: giving Declined
    // another number would change the meaning of choices already saved.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(HVConsentPanel::kConsentKey), 2);
    EXPECT_EQ(HVConsentPanel::GetConsent(), Consent::Declined);
}

using HVRate = SdkTest;

TEST_F(HVRate, StarsChosenAndSentAreLogged) {
    HVRatePopup& popup = *HVRatePopup::instance;
    engine::LogCapture log;
    HVRatePopup::Show(-1);
    ASSERT_TRUE(Shown(popup.panel));
    EXPECT_EQ(popup.chosenStars(), 0);
    EXPECT_FALSE(popup.sendButton->interactable()) << "nothing to send without a star";
    // The stars are indexed from 0, so index 3 is the fourth star and the log says 4.
    Press(popup.stars[3]);
    Press(popup.sendButton);
    EXPECT_FALSE(Shown(popup.panel));
    EXPECT_TRUE(log.Contains("HV SDK: Rated 4 stars."));

    // The number of stars asked for is held to the range 0 to 5: 9 becomes 5 here, as -1 became 0
    // above.
    HVRatePopup::Show(9);
    EXPECT_EQ(popup.chosenStars(), 5);
    Press(popup.closeButton);
    EXPECT_TRUE(log.Contains("HV SDK: Rating popup closed without a rating."));
    // Closing with five stars already chosen sends nothing, so the rating from the first round
    // stays the only one logged.
    EXPECT_EQ(log.Count("HV SDK: Rated 4 stars."), 1);
}

// A plain TEST does without the fixture, so no SDK is built and Show finds no popup to open.
TEST(HVRateAlone, ShowWithoutTheSdkOnlyWarns) {
    engine::LogCapture log;
    HVRatePopup::Show(-1);
    EXPECT_TRUE(log.Contains("HV SDK: No rating popup to show."));
}

using HVSettings = SdkTest;

TEST_F(HVSettings, TheDebugWindowFollowsTheSdkState) {
    engine::GameObject* window = manager->settingManager->debugWindow;
    ASSERT_FALSE(Shown(window));
    window->SetActive(true);
    Frames(1);
    const auto* body = window->GetComponent<HVDebugWindow>()->body.Get();
    const std::string sample = manager->abTestingManager->GetPlayerSample();
    EXPECT_NE(body->text().find("Version: " + std::string(HVConfig::VERSION)), std::string::npos);
    // The sample is drawn at random, so the expected line is made from whatever this SDK holds,
    // with "none" for an empty one.
    EXPECT_NE(body->text().find("Sample: " + (sample.empty() ? std::string("none") : sample)),
              std::string::npos);
    EXPECT_NE(body->text().find("Consent: not asked"), std::string::npos);
    EXPECT_NE(body->text().find("Ads: ready, idle"), std::string::npos);

    // The ad is left open on purpose, so that the ads line changes from idle to open on the next
    // frame.
    ads().ShowRewarded([](bool) {});
    Frames(1);
    EXPECT_NE(body->text().find("Ads: ready, rewarded ad open"), std::string::npos) << body->text();
    manager->OnGameStarted(3);
    Frames(1);
    EXPECT_NE(body->text().find("Game started, level 3."), std::string::npos) << body->text();
}

TEST_F(HVSettings, TheSettingsPanelSwitchesTheAdNetworkAndOpensTheDebugWindow) {
    auto* panel = manager->settingManager->content->GetComponent<HVSettingsPanel>();
    manager->settingManager->content->SetActive(true);
    Frames(1);
    EXPECT_EQ(ui::ButtonLabel(panel->adsButton)->text(), "Ads: ready");
    Press(panel->adsButton);
    EXPECT_EQ(ui::ButtonLabel(panel->adsButton)->text(), "Ads: none");
    // Starts as true, so that false can only have come from the action.
    bool earned = true;
    ads().ShowRewarded([&](bool e) { earned = e; });
    EXPECT_FALSE(earned) << "no ad: answered at once";
    // The button goes round three settings. One tap led from ready to none, so two more pass the
    // third setting and come back to ready.
    Press(panel->adsButton);
    Press(panel->adsButton);
    EXPECT_EQ(ads().availability, HVAdsManager::Availability::Ready);

    Press(panel->debugButton);
    EXPECT_TRUE(Shown(manager->settingManager->debugWindow));
    Press(manager->settingManager->debugWindow->GetComponent<HVDebugWindow>()->closeButton);
    Press(panel->closeButton);
    EXPECT_FALSE(Shown(manager->settingManager->content));
}

using HVManagerLog = SdkTest;

TEST_F(HVManagerLog, GameHooksAreRecordedAndTheSingletonFollowsTheObject) {
    engine::LogCapture log;
    manager->OnGameStarted(1);
    manager->OnGameFinished(true, 0);
    manager->OnGameFinished(false, 0);
    // The whole log is compared, so an extra line from any of the hooks would fail too.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"HV SDK: Game started, level 1.",
                                                     "HV SDK: Game finished, level complete, score 0.",
                                                     "HV SDK: Game finished, level failed, score 0."}));
    ASSERT_EQ(HVManager::instance.Get(), manager);
    engine::Object::Destroy(manager->gameObject());
    // Destroy is deferred, so a frame must run before the instance reads as empty.
    Frames(1);
    EXPECT_FALSE(HVManager::instance);
}

}  // namespace
}  // namespace HV::testing

namespace HV::testing {
namespace {

using HVOpenAtStart = SdkTest;

TEST_F(HVOpenAtStart, TheAskedPanelOpensOnTheSdksFirstFrame) {
    struct Case {
        const char* option;
        // Takes the manager as an argument because every round builds a new SDK; a panel pointer
        // fetched up front would belong to a destroyed one.
        engine::GameObject* (*panel)(HVManager&);
    };
    const Case cases[] = {
        {"rewarded", [](HVManager& m) { return m.adsManager->rewardedPanel->panel.Get(); }},
        {"interstitial", [](HVManager& m) { return m.adsManager->interstitialPanel->panel.Get(); }},
        {"consent", [](HVManager& m) { return m.adsManager->consentPanel->panel.Get(); }},
        {"rate", [](HVManager&) { return HVRatePopup::instance->panel.Get(); }},
        {"settings", [](HVManager& m) { return m.settingManager->content.Get(); }},
        {"debug", [](HVManager& m) { return m.settingManager->debugWindow.Get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        std::vector<std::string> arguments{"--sdk-open", c.option};
        std::string error;
        // The choice is kept outside the SDK object, so it survives the destruction below and is
        // there for the new SDK to read.
        ASSERT_TRUE(HVManager::TakeOpenOption(arguments, error)) << error;
        engine::Object::DestroyImmediate(manager->gameObject());
        manager = BuildPublisherSdk();
        // Checked before the frame as well, so that a panel which is simply open from the start
        // cannot pass.
        EXPECT_FALSE(Shown(c.panel(*manager)));
        Frames(1);
        EXPECT_TRUE(Shown(c.panel(*manager)));
    }
    std::vector<std::string> arguments{"--sdk-open", "shop"};
    std::string error;
    EXPECT_FALSE(HVManager::TakeOpenOption(arguments, error));
    EXPECT_NE(error.find("\"shop\" is not an SDK panel"), std::string::npos) << error;
}

}  // namespace
}  // namespace HV::testing
