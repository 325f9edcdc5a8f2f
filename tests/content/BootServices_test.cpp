/*
 * Boots the game with its ad and analytics services, as a test version and as a player build, and
 * checks what the services deliver. Launch sets the version flag before the boot, because the flag
 * decides which ad service the game gets, and then waits for startup to finish. The analytics test
 * runs in both versions and reads its event back from the file the SDK writes. The ad tests click
 * through the panels and check the reward or result that comes back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "framework/core/Environment.h"
#include "framework/core/Startup.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "framework/services/ads/Ads.h"
#include "framework/services/ads/HLV_AdService.h"
#include "framework/services/ads/Test_AdService.h"
#include "framework/services/analytics/Analytics.h"
#include "sdk/analytics/AppMetrica.h"
#include "sdk/publisher/HVAdPanel.h"
#include "sdk/publisher/HVManager.h"
#include "tests/common/EngineTest.h"

namespace content {
namespace {

// The real boot with its services, over a preference file in the test's scratch folder.
class BootServices : public engine::testing::EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    void Launch(bool testVersion) {
        Fenn::Environment::testVersionOption = testVersion;
        engine::PlayerPrefs::UseFile(scratchFolder() / "prefs.sqlite3");
        LaunchGame(SoundSynth::LoadFile(ContentFolder() / "recipes/sounds.json"));
        ASSERT_TRUE(driver.RunUntil([] { return Fenn::Startup::loaded(); }, 120));
        Frames(3);
    }
    // A file that does not exist gives an empty list, which the caller's size check reports.
    std::vector<std::string> AnalyticsLines() const {
        std::ifstream file(engine::UserDataFolder() / AppMetrica::FileName());
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }
    // Null when no object has the name.
    static engine::Button* ButtonNamed(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
};

TEST_P(BootServices, ALevelEventReachesTheAnalyticsFileWithTheDaysSinceTheFirstLaunch) {
    Launch(GetParam());
    ASSERT_TRUE(Fenn::Analytics::instance);
    const Fenn::AnalyticsParameters level = {{"level", 1}};
    Fenn::Analytics::SendEvent("level_started", &level);
    // The SDK holds events in a buffer until quit, so the file is read after this.
    engine::Application::RaiseQuit();
    const std::vector<std::string> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("name":"level_started")"), std::string::npos) << lines[0];
    // The level went in as the number 1 and is written as text.
    EXPECT_NE(lines[0].find(R"("level":"1")"), std::string::npos) << lines[0];
    // The test never passes this parameter; it is added on the way to the file. This launch is the
    // first, hence 0.
    EXPECT_NE(lines[0].find(R"("days since reg":"0")"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Versions, BootServices, ::testing::Values(false, true));

// For tests that pick their version themselves and run once. They must not call GetParam, which
// has a value only in TEST_P tests.
class BootServicesTest : public BootServices {};

TEST_F(BootServicesTest, ATestVersionShowsTheServicesWindowAndPaysTheTestPanelsReward) {
    Launch(true);
    ASSERT_NE(dynamic_cast<Fenn::Test_AdService*>(Fenn::Ads::service()), nullptr);
    engine::GameObject* testOnly = engine::GameObject::Find("Test Only");
    ASSERT_NE(testOnly, nullptr);
    engine::Transform* windowTransform = testOnly->transform()->Find("Services Test Window");
    ASSERT_NE(windowTransform, nullptr);
    engine::GameObject* window = windowTransform->gameObject();
    EXPECT_FALSE(window->activeInHierarchy());
    Click(ButtonNamed("Services Toggle"));
    ASSERT_TRUE(window->activeInHierarchy());

    engine::LogCapture log;
    Click(ButtonNamed("Rewarded"));
    ASSERT_NE(engine::GameObject::Find("Test Rewarded Panel"), nullptr);
    Click(ButtonNamed("Reward"));
    EXPECT_TRUE(log.Contains("Fenn Ads: On rewarded. Ad key: none"));
    EXPECT_EQ(Fenn::Saves::Int[Fenn::Key_Save::test_count].Value(), 3);
    Click(ButtonNamed("Rewarded"));
    Click(ButtonNamed("Not Rewarded"));
    EXPECT_TRUE(log.Contains("Fenn Ads: On not rewarded. Ad key: none"));
    // The declined ad must leave the count at the 3 that the first one paid.
    EXPECT_EQ(Fenn::Saves::Int[Fenn::Key_Save::test_count].Value(), 3);
}

// Outside test versions the publisher SDK plays the ads: its countdown runs on the real clock.
TEST_F(BootServicesTest, APlayerBuildWatchesThePublisherSdksRewardedAdToTheEndOrClosesItEarly) {
    Launch(false);
    ASSERT_NE(dynamic_cast<Fenn::HLV_AdService*>(Fenn::Ads::service()), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Test Only"), nullptr);
    HV::HVAdsManager* sdkAds = HV::HVManager::instance->adsManager.Get();
    std::vector<Fenn::Ads::Rewarded::Result> results;
    // The callback arrives in a later frame and writes through a reference, so results must
    // outlive both ads.
    const auto watch = [&] { Fenn::Ads::Rewarded::Show("x2", true, [&results](auto r) { results.push_back(r); }); };

    // With game time stopped, a countdown in scaled time would never end, and the second ad could
    // not report Success.
    engine::Time::timeScale = 0.0f;
    watch();
    Frames(2);
    // Closed after two frames, well before the countdown ends, so this ad must report NotRewarded.
    Click(sdkAds->rewardedPanel->closeButton.Get());
    Frames(2);
    watch();
    // The wait follows the SDK's own duration plus a second, so it holds if that duration changes.
    Step(sdkAds->_rewardedSeconds + 1.0f);
    Click(sdkAds->rewardedPanel->closeButton.Get());
    Frames(2);
    // Comparing the whole list checks the order too, and that each ad reports once.
    EXPECT_EQ(results, (std::vector<Fenn::Ads::Rewarded::Result>{Fenn::Ads::Rewarded::Result::NotRewarded,
                                                                 Fenn::Ads::Rewarded::Result::Success}));
}

}  // namespace
}  // namespace content
