// The battle's speed button and the pause on leaving a wave, in the real game scene and through the
// pointer: x2 doubles the game clock in the battle only, a window's pause still wins over it, the
// choice survives a restart, the button waits out the battle tutorial; losing the focus or being
// minimised during a wave opens the settings, and outside a wave does nothing.
#include <gtest/gtest.h>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "framework/core/Startup.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/LevelController.h"
#include "game/battle/SpeedControl.h"
#include "game/battle/WavePause.h"
#include "game/menu/SettingsWindow.h"
#include "tests/content/GameLaunch.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Time;

class SpeedAndPause : public testing::GameLaunchTest {
protected:
    void SetUp() override {
        GameLaunchTest::SetUp();
        driver.SetScreenSize(540, 960);
        LaunchReturningPlayer();
        if (!HasFatalFailure()) FindParts();
    }

    void Launch() {
        LaunchOnPrefs();
        if (!HasFatalFailure()) FindParts();
    }
    void FindParts() {
        Frames(2);
        level = GameObject::Find("Controllers")->GetComponent<LevelController>();
        // The battle's screen waits hidden in the menu.
        const auto controls = level->UICanvas->GetComponentsInChildren<SpeedControl>(true);
        ASSERT_EQ(controls.size(), 1u);
        speed = controls.front();
        settings = WavePause::instance->Get()->settings.Get();
    }
    void Restart() {
        engine::Application::RaiseQuit();
        engine::PlayerPrefs::Close();
        engine::Engine::ResetProcessState();
        Launch();
    }

    void ClickNamed(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        Click(go->transform());
    }
    void CloseSettings() { Click(settings->window->transform()->Find("Close Button")); }
    void StartRun() {
        ClickNamed("Menu Fight Button");
        Step(2.0);  // the camera's way down, then the shop's cards grow in
        ClickNamed("Shop Close Button");
        Step(0.5);
    }
    void StartDay() {
        Click(level->fightButton);
        Frames(2);
        ASSERT_TRUE(level->IsDayRunning());
    }
    // Game seconds over one real second.
    double GameSecondsPerSecond() {
        const double before = Time::timeAsDouble();
        Step(1.0);
        return Time::timeAsDouble() - before;
    }

    LevelController* level = nullptr;
    SpeedControl* speed = nullptr;
    SettingsWindow* settings = nullptr;
};

TEST_F(SpeedAndPause, X2DoublesTheBattlesClockUnderEveryPauseAndIsKeptAcrossARestart) {
    StartRun();
    ASSERT_TRUE(speed->button->activeInHierarchy());
    EXPECT_NEAR(GameSecondsPerSecond(), 1.0, 0.02);
    ClickNamed("Speed Button");
    EXPECT_TRUE(speed->IsFast());
    StartDay();
    EXPECT_NEAR(GameSecondsPerSecond(), 2.0, 0.04);

    // The settings pause the wave and pop in at their own pace; closing them gives x2 back.
    ClickNamed("Settings Button");
    Step(1.0);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_FALSE(engine::Tween::IsTweening(settings)) << "the window's appear runs on unscaled time";
    CloseSettings();
    Step(1.0);
    EXPECT_EQ(Time::timeScale, 2.0f);

    Restart();
    EXPECT_EQ(SpeedControl::SavedSpeed(), 2);
    EXPECT_EQ(Time::timeScale, 1.0f) << "the menu is never sped up";
    StartRun();
    EXPECT_TRUE(speed->IsFast());
    EXPECT_EQ(Time::timeScale, 2.0f);
    ClickNamed("Speed Button");
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(SpeedControl::SavedSpeed(), 1);
}

TEST_F(SpeedAndPause, TheButtonWaitsOutTheBattleTutorialAndTheGameRunsAtX1Meanwhile) {
    SpeedControl::SaveSpeed(2);
    Fenn::Saves::Bool[Fenn::Key_Save::tutorial].SetValue(true);
    StartRun();
    EXPECT_FALSE(speed->button->activeSelf());
    EXPECT_FALSE(speed->IsHolding());
    Fenn::Saves::Bool[Fenn::Key_Save::tutorial].SetValue(false);  // the tutorial ends mid-battle
    Frames(1);
    EXPECT_TRUE(speed->button->activeSelf());
    EXPECT_EQ(Time::timeScale, 2.0f);
}

TEST_F(SpeedAndPause, LeavingAWaveOpensTheSettingsAndLeavingTheMenuDoesNot) {
    engine::Application::RaiseFocus(false);
    Frames(2);
    EXPECT_FALSE(settings->IsOpen()) << "no wave in the menu";
    engine::Application::RaiseFocus(true);

    StartRun();
    engine::Application::RaisePause(true);
    Frames(2);
    EXPECT_FALSE(settings->IsOpen()) << "between days there is no wave to hold";
    engine::Application::RaisePause(false);

    StartDay();
    EXPECT_TRUE(WavePause::KeepAwake());
    const struct {
        const char* how;
        void (*leave)();
    } ways[] = {{"focus lost", [] { engine::Application::RaiseFocus(false); }},
                {"minimised", [] { engine::Application::RaisePause(true); }}};
    for (const auto& way : ways) {
        way.leave();
        Frames(2);
        EXPECT_TRUE(settings->IsOpen()) << way.how;
        EXPECT_EQ(Time::timeScale, 0.0f) << way.how;
        way.leave();  // told again while the window is open: still one window, one pause
        Step(1.0);
        CloseSettings();
        Step(1.0);
        EXPECT_FALSE(settings->IsOpen()) << way.how;
        EXPECT_EQ(Time::timeScale, 1.0f) << way.how;
    }
}

}  // namespace
}  // namespace content
