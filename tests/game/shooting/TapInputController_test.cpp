/*
 * Taps on a zombie in a simulated battle are followed through to their results: the shot event,
 * the clip text, the reload image and the zombie's health. A tap starts a bullet at once, but
 * damage comes later, so tests step the game clock before they read health. The gun model supplies
 * damage, clip size and reload time from the saved levels. Each test starts with a full clip of 5
 * and a wave it spawns itself.
 */
#include "game/shooting/TapInputController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/shooting/Bullet.h"
#include "game/zombies/Health.h"
#include "tests/game/battle/BattleWorld.h"

namespace {

using battle_testing::BattleWorld;

class TapShooting : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        // The counters start after the base setup, so they hold just what the test's own taps
        // cause.
        TapInputController::onShot->Add([this] { ++shots; });
        TapInputController::onFirstEmptyClip->Add([this] { ++emptyClips; });
    }
    // A wave of one sturdy zombie well inside the view.
    Enemy* Target() {
        Enemy* enemy = SpawnOne("3");
        Step(0.5);
        return enemy;
    }
    int shots = 0;
    int emptyClips = 0;
};

TEST_F(TapShooting, ATapOnAZombieFiresAHomingBulletThatHitsOnArrival) {
    Enemy* enemy = Target();
    const float hp = enemy->health()->CurrentHP();
    TapZombie(enemy);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(tap->ammoText->text(), "4/5");
    EXPECT_FLOAT_EQ(enemy->health()->CurrentHP(), hp) << "damage lands on arrival, not at the tap";
    Step(1.5);
    EXPECT_FLOAT_EQ(enemy->health()->CurrentHP(), hp - 40.0f);
    EXPECT_EQ(tap->bulletsMade(), 1);
}

TEST_F(TapShooting, MissesAndTapsOutsideAWaveSpendNothing) {
    TapAt({270.0f, 900.0f});  // the sky, before any wave
    Enemy* enemy = Target();
    // The tap is aimed straight at the zombie, so only the inactive controller can explain that no
    // round is spent.
    tap->SetActive(false);
    TapZombie(enemy);
    tap->SetActive(true);
    TapAt({5.0f, 950.0f});
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(tap->ammoCount(), 5);
    enemy->KillDebug();
    TapZombie(enemy);
    EXPECT_EQ(shots, 0) << "a dying zombie is no target";
}

TEST_F(TapShooting, TheCooldownLetsOnlyTheFirstOfTwoQuickTapsFire) {
    Enemy* enemy = Target();
    TapZombie(enemy);  // two frames: 1/30 s
    TapZombie(enemy);
    EXPECT_EQ(shots, 1);
    // Together with the taps' own frames this puts about 0.17 s between the first and third taps,
    // enough for the cooldown to pass.
    Step(0.1);
    TapZombie(enemy);
    EXPECT_EQ(shots, 2);
}

TEST_F(TapShooting, AnEmptyClipReloadsOnTheGameClockAndSaysSoOnceInTheTutorial) {
    SetFlag(Fenn::Key_Save::tutorial, true);
    Enemy* enemy = Target();
    // The fifth shot empties the clip and starts the 6 s reload; the sixth tap finds no round.
    // About 0.3 s of reload has passed after the loop, so 3 s later the image is near 3.3 / 6 =
    // 0.55.
    for (int i = 0; i < 6; ++i) {
        TapZombie(enemy);
        Step(0.12);
    }
    EXPECT_EQ(shots, 5);
    EXPECT_EQ(emptyClips, 1);
    EXPECT_EQ(tap->ammoText->text(), "0/5");
    EXPECT_TRUE(tap->isReloading());
    EXPECT_LT(tap->reloadImage->fillAmount(), 0.2f);
    Step(3.0);
    EXPECT_NEAR(tap->reloadImage->fillAmount(), 0.55f, 0.1f);
    Step(3.0);
    EXPECT_FALSE(tap->isReloading());
    EXPECT_EQ(tap->ammoText->text(), "5/5");
    EXPECT_FLOAT_EQ(tap->reloadImage->fillAmount(), 1.0f);
}

TEST_F(TapShooting, TheDaysEndCancelsTheReloadAndRefillsTheClip) {
    Enemy* enemy = Target();
    for (int i = 0; i < 5; ++i) {
        TapZombie(enemy);
        Step(0.12);
    }
    ASSERT_TRUE(tap->isReloading());
    enemy->KillDebug();
    Step(2.0);  // the wave's last zombie is cleared: the stage ends
    EXPECT_FALSE(tap->isActive());
    EXPECT_FALSE(tap->isReloading());
    EXPECT_EQ(tap->ammoText->text(), "5/5");
}

TEST_F(TapShooting, ABulletLetsGoOfAZombieThatDiedBeforeItArrived) {
    // A slow bullet, still in flight when its zombie's body is reused.
    tap->bulletTemplate = engine::Prefab("Slow Bullet", [] {
        engine::GameObject* bullet = engine::GameObject::Create("Bullet");
        bullet->AddComponent<GameAssets::Scripts::Main::Bullet>()->speed = 2.0f;
        return bullet;
    });
    tap->Initialize();
    Enemy* first = Target();
    TapZombie(first);
    first->KillDebug();  // a trap, say
    Step(1.7);           // cleared and pooled
    Enemy* next = SpawnOne("3");
    // Without the same body, full health would prove nothing about the old bullet.
    ASSERT_EQ(next, first) << "the pool reuses the body";
    Step(8.0);
    EXPECT_FLOAT_EQ(next->health()->CurrentHP(), 380.0f);
}

TEST_F(TapShooting, TheGunsSavedLevelsGiveItsValues) {
    Fenn::Saves::Int[Fenn::Key_Save::levelDamage].SetValue(2);
    Fenn::Saves::Int[Fenn::Key_Save::levelAmmo].SetValue(3);
    Fenn::Saves::Int[Fenn::Key_Save::levelReload].SetValue(5);
    gun->Initialize();
    // 40 + 2 x 3 = 46 damage, 5 + 3 = 8 rounds and 6 - 5 x 0.2 = 5 s.
    EXPECT_FLOAT_EQ(tap->tapDamage, 46.0f);
    EXPECT_EQ(tap->maxAmmo, 8);
    EXPECT_FLOAT_EQ(tap->reloadTime, 5.0f);
    EXPECT_EQ(tap->ammoText->text(), "8/8");
    // The levels stay at 2, 3 and 5 in the save, yet grade 3 ignores them.
    Fenn::Saves::Int[Fenn::Key_Save::levelGun].SetValue(3);
    gun->Initialize();
    EXPECT_FLOAT_EQ(tap->tapDamage, 120.0f) << "the last grade takes no upgrades";
    EXPECT_EQ(tap->maxAmmo, 15);
}

}  // namespace
