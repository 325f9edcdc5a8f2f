/*
 * Checks the version label as text and as a hidden switch: it shows the app version, the SDK
 * version and the player's sample, and two quick clicks open the SDK's debug settings. Build sets
 * the sample before the SDK is built, then adds the label and its button component.
 */
#include "game/menu/VersionButton.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "sdk/publisher/HVABTestingManager.h"
#include "sdk/publisher/HVManager.h"
#include "sdk/publisher/HVSdkObject.h"
#include "sdk/publisher/HVSettingManager.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using GameAssets::Scripts::Utils::VersionButton;

struct TapCase {
    double gap;
    bool opens;
};

class VersionLabel : public engine::testing::EngineTest, public ::testing::WithParamInterface<TapCase> {
protected:
    void Build(std::optional<std::string> sample) {
        HV::HVABTestingManager::SetSampleOverride(std::move(sample));
        HV::BuildPublisherSdk();
        Frames(1);
        engine::testing::MakeEventSystem();
        engine::Canvas* canvas = engine::testing::MakeCanvas();
        button = engine::testing::MakeButton(canvas->transform(), "Version", engine::Rect(100, 800, 340, 120));
        // The object is inactive while its components are added, so VersionButton has its text
        // reference by the time it becomes active.
        button->gameObject()->SetActive(false);
        label = button->gameObject()->AddComponent<engine::Text>();
        button->gameObject()->AddComponent<VersionButton>()->text = engine::Ref<engine::Text>(label);
        button->gameObject()->SetActive(true);
        Frames(1);
    }
    HV::HVSettingManager* settings() const { return HV::HVManager::instance->settingManager.Get(); }

    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
};

TEST_P(VersionLabel, OnlyAQuickDoubleTapOpensTheSdksDebugSettings) {
    Build(std::string());
    // Moves the clock away from the start, so that the first click cannot pass for the second of a
    // pair.
    Step(1.0);
    Click(button);
    Step(GetParam().gap);
    Click(button);
    EXPECT_EQ(settings()->debugWindow->activeSelf(), GetParam().opens);
    EXPECT_EQ(settings()->content->activeSelf(), GetParam().opens);
}

// The limit lies between the two gaps: 0.2 s counts as a double tap and 0.5 s does not.
INSTANTIATE_TEST_SUITE_P(Gaps, VersionLabel, ::testing::Values(TapCase{0.2, true}, TapCase{0.5, false}));

// A plain test on the parameterised fixture; it has no parameter, so it must not call GetParam.
TEST_F(VersionLabel, ShowsTheVersionsAndThePlayersSample) {
    Build(std::string("NewZombies"));
    EXPECT_EQ(label->text(), "v" + engine::Application::version() + "  sdk1.4.0-desktop (NewZombies)");
}

}  // namespace
