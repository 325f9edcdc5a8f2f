// The run reset over the test ad panels and the publisher SDK: the rating popup once for players of
// the sample "NewZombies", the interstitial "lose" otherwise, and the game held still under the ad.
#include "game/menu/ResetButton.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "sdk/publisher/HVABTestingManager.h"
#include "sdk/publisher/HVRatePopup.h"
#include "sdk/publisher/HVSdkObject.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/framework/services/ServicesTest.h"

namespace {

class RunReset : public Fenn::testing::ServicesTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        HV::HVABTestingManager::SetSampleOverride(std::string(GetParam()));
        HV::BuildPublisherSdk();
        AddAds();
        AddSaves();
        ASSERT_TRUE(Boot({saves, ads}));
        Frames(2);
        Step(64.0);  // past the interstitial cooldown of the start
        engine::Canvas* screen = engine::testing::MakeCanvas("Game");
        screen->overrideSorting = true;
        screen->sortingOrder = -1;
        button = engine::testing::MakeButton(screen->transform(), "Continue", engine::Rect(100, 700, 300, 120));
        button->gameObject()->AddComponent<ResetButton>();
        ResetButton::OnReset->Add([this] { ++resets; });
        Frames(1);
    }
    bool InterstitialOpen() const { return testAds->_interPanel->activeSelf(); }

    engine::Button* button = nullptr;
    int resets = 0;
};

TEST_P(RunReset, WaitsForTheInterstitialWithTheGameHeldAndResetsOnceForTwoPresses) {
    const bool sample = std::string(GetParam()) == "NewZombies";
    if (sample) {
        // The first reset of a player of the sample offers the rating popup instead, once.
        Click(button);
        EXPECT_EQ(resets, 1);
        EXPECT_TRUE(HV::HVRatePopup::instance->panel->activeSelf());
        EXPECT_TRUE(Fenn::Saves::Bool[Fenn::Key_Save::showedReview].Value());
        EXPECT_FALSE(InterstitialOpen());
        HV::HVRatePopup::instance->Close();
        resets = 0;
    }
    Click(button);
    ASSERT_TRUE(InterstitialOpen());
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    button->GetComponent<ResetButton>()->Reset();  // pressed again while the ad shows
    Click(testAds->_closeInterButton.Get());
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(InterstitialOpen());
}

INSTANTIATE_TEST_SUITE_P(Samples, RunReset, ::testing::Values("NewZombies", ""));

}  // namespace
