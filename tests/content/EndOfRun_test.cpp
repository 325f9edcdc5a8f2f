// The end of a run in the real game scene, played through the pointer: the base falls, the end window
// banks the run, x2 goes through the publisher SDK's rewarded ad, Continue resets the run.
#include <gtest/gtest.h>

#include <string>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/Startup.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/EndWindow.h"
#include "game/battle/HealthController.h"
#include "game/battle/LevelController.h"
#include "game/menu/AudioPlayer.h"
#include "game/menu/RandomMover.h"
#include "game/menu/Sound.h"
#include "game/menu/SettingsWindow.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/EnemySpawner.h"
#include "sdk/publisher/HVAdPanel.h"
#include "sdk/publisher/HVAdsManager.h"
#include "sdk/publisher/HVManager.h"
#include "tests/content/GameLaunch.h"

namespace content {
namespace {

using engine::GameObject;

class EndOfRun : public testing::GameLaunchTest {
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
        health = GameObject::Find("Controllers")->GetComponent<HealthController>();
        spawner = GameObject::Find("EnemySpawner")->GetComponent<EnemySpawner>();
        end = health->endWindow.Get();
        engine::Transform* windows = GameObject::Find("Windows")->transform();
        for (int i = 0; i < windows->childCount(); ++i) {
            if (auto* window = windows->GetChild(i)->gameObject()->GetComponent<SettingsWindow>()) settings = window;
        }
        sdkAds = HV::HVManager::instance->adsManager.Get();
    }
    // The process dies without its quit step; a fresh process state opens the same file.
    void Kill() {
        engine::PlayerPrefs::Close();
        engine::Engine::ResetProcessState();
        Launch();
    }

    void ClickNamed(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        Click(go->transform());
    }

    // Plays a run through the pointer: the first days are won with a base that cannot fall, the next
    // starts with a base of one health point, so the first zombie at the top ends the run.
    void LoseARun(int daysWon) {
        ClickNamed("Menu Fight Button");
        Step(1.0);
        CloseShop();
        for (int day = 0; day <= daysWon; ++day) {
            Click(level->fightButton);
            health->health = day < daysWon ? 1000 : 1;
            ASSERT_TRUE(driver.RunUntil([this, day] { return level->Level() > day || end->IsOpen(); }, 60 * 120));
            if (!end->IsOpen()) Step(1.5);  // the camera's way back
            if (!end->IsOpen()) CloseShop();
        }
        ASSERT_TRUE(end->IsOpen());
    }

    static int Banked() { return Fenn::Saves::Int[Fenn::Key_Save::money].Value(); }

    // The battle shop opens with a run and after every day; these tests play without traps.
    void CloseShop() {
        Step(1.0);  // its cards grow in while its buttons wait
        Click(GameObject::Find("Shop Close Button")->transform());
        Step(0.5);
    }

    LevelController* level = nullptr;
    HealthController* health = nullptr;
    EnemySpawner* spawner = nullptr;
    EndWindow* end = nullptr;
    SettingsWindow* settings = nullptr;
    HV::HVAdsManager* sdkAds = nullptr;
};

TEST_F(EndOfRun, TheFallShowsTheRunAndBanksItCommittedBeforeTheWindowCloses) {
    Fenn::Saves::Int[Fenn::Key_Save::money].SetValue(40);
    Fenn::Saves::Int[Fenn::Key_Save::level].SetValue(7);
    LoseARun(1);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(level->UICanvas->activeSelf());
    EXPECT_EQ(end->daysText->text(), "2");
    // The kill money and ten for the completed day.
    const int runMoney = spawner->TotalMoney + 10;
    EXPECT_EQ(end->moneyText->text(), std::to_string(runMoney));
    EXPECT_EQ(Banked(), 40 + runMoney);
    EXPECT_EQ(Fenn::Saves::Int[Fenn::Key_Save::level].Value(), 7);

    // Killed in the end window: the banked run is in the record all the same.
    Kill();
    EXPECT_EQ(Banked(), 40 + runMoney);
}

TEST_F(EndOfRun, AnEarlyClosedAdDoublesNothingAWatchedOneDoublesOnceAndContinueResetsTheRun) {
    LoseARun(1);
    Step(1.0);  // the window's appear, while its buttons wait
    const int runMoney = spawner->TotalMoney + 10;
    ASSERT_EQ(Banked(), runMoney);

    ClickNamed("Double Button");
    Frames(2);
    ASSERT_TRUE(sdkAds->rewardedPanel->panel->activeSelf());
    Click(sdkAds->rewardedPanel->closeButton.Get());
    Frames(2);
    EXPECT_EQ(Banked(), runMoney);
    EXPECT_TRUE(end->doubleMoney->activeSelf());

    ClickNamed("Double Button");
    ClickNamed("Double Button");  // pressed again under the ad: still one request
    Step(sdkAds->_rewardedSeconds + 1.0);
    Click(sdkAds->rewardedPanel->closeButton.Get());
    Frames(2);
    EXPECT_EQ(Banked(), 2 * runMoney);
    EXPECT_FALSE(end->doubleMoney->activeSelf());
    Step(1.5);
    EXPECT_EQ(end->moneyText->text(), std::to_string(2 * runMoney));

    // The watched reward restarted the interstitial cooldown, so Continue resets at once.
    ClickNamed("Continue Button");
    EXPECT_FALSE(end->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(spawner->zombies.empty());
    EXPECT_EQ(health->health, health->MaxHealth());
    EXPECT_EQ(level->Level(), 0);
    Step(1.5);
    EXPECT_TRUE(level->mainMenuCanvas->activeSelf());
    EXPECT_FALSE(level->UICanvas->activeSelf());
    EXPECT_EQ(Banked(), 2 * runMoney);
    EXPECT_EQ(GameObject::Find("Banked Money")->GetComponent<engine::Text>()->text(), std::to_string(2 * runMoney));
    EXPECT_EQ(GameObject::Find("Best Try Label")->GetComponent<engine::Text>()->text(), "Best Try: \n2 Days");
    EXPECT_FALSE(level->randomMover->IsInterrupted());
}

TEST_F(EndOfRun, TheResetsInterstitialKeepsTheYardStillAndTheRunIsBankedOnce) {
    Step(64.0);  // past the interstitial cooldown of the start
    LoseARun(0);
    Step(1.0);
    const int banked = Banked();
    ClickNamed("Continue Button");
    Frames(2);
    ASSERT_TRUE(sdkAds->interstitialPanel->panel->activeSelf());
    // Under the ad nothing moves and the window waits.
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(end->IsOpen());
    Step(sdkAds->_interstitialSeconds + 1.0);
    Click(sdkAds->interstitialPanel->closeButton.Get());
    Frames(2);
    EXPECT_FALSE(end->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(spawner->zombies.empty());
    EXPECT_EQ(Banked(), banked);
}

TEST_F(EndOfRun, SettingsPauseTheBattleTheirSwitchesSurviveARestartAndHomeOnlyShowsInARun) {
    ClickNamed("Settings Button");
    Step(1.0);
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_FALSE(settings->home_button->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    ClickNamed("Music Switch");
    EXPECT_FALSE(Fenn::Saves::Bool[Fenn::Key_Save::music].Value());
    ClickNamed("Close Button");
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    engine::Application::RaiseQuit();
    Kill();
    EXPECT_FALSE(Fenn::Saves::Bool[Fenn::Key_Save::music].Value());
    EXPECT_TRUE(Fenn::Saves::Bool[Fenn::Key_Save::sound].Value());
    EXPECT_TRUE(Sound::music()->audioSource()->mute());
    EXPECT_FALSE(Sound::sfx()->audioSource()->mute());

    // During a run the settings show the way home, which ends the run without banking it.
    Fenn::Saves::Int[Fenn::Key_Save::money].SetValue(5);
    ClickNamed("Menu Fight Button");
    Step(1.0);
    CloseShop();
    EXPECT_TRUE(level->randomMover->IsInterrupted());
    GameObject* battleSettings = nullptr;
    for (int i = 0; i < level->UICanvas->transform()->childCount(); ++i) {
        GameObject* child = level->UICanvas->transform()->GetChild(i)->gameObject();
        if (child->name == "Settings Button") battleSettings = child;
    }
    ASSERT_NE(battleSettings, nullptr);
    Click(battleSettings->transform());
    Step(1.0);
    EXPECT_TRUE(settings->home_button->activeSelf());
    ClickNamed("Home Button");
    if (sdkAds->interstitialPanel->panel->activeSelf()) {
        Step(sdkAds->_interstitialSeconds + 1.0);
        Click(sdkAds->interstitialPanel->closeButton.Get());
    }
    Step(1.5);
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_TRUE(level->mainMenuCanvas->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(Banked(), 5);
}

}  // namespace
}  // namespace content
