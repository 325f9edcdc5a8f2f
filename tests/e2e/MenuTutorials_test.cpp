#include <cmath>

#include "engine/ui/Text.h"
#include "game/battle/HealthController.h"
#include "game/battle/LevelController.h"
#include "game/battle/EndWindow.h"
#include "game/shooting/GunUpgradeSystem.h"
#include "game/shooting/UpgradeGunValueButton.h"
#include "game/traps/BuyTrapContainer.h"
#include "game/traps/BuyTrapController.h"
#include "game/tutorial/MenuTutorial.h"
#include "game/tutorial/TrapMenuTutorial.h"
#include "sdk/publisher/HVAdPanel.h"
#include "sdk/publisher/HVAdsManager.h"
#include "sdk/publisher/HVManager.h"
#include "tests/e2e/TutorialGame.h"

namespace tutorial_testing {
namespace {

using GameAssets::Scripts::Controllers::MenuTutorial;
using GameAssets::Scripts::Controllers::TrapMenuTutorial;

// The menu's lessons, met by a player back from a lost run: the first run's guide is saved done,
// the bank and the other flags as each test sets them, and the game started again on them.
class MenuTutorials : public TutorialGame {
protected:
    void Returning(bool gunLesson, int bank) {
        Fenn::Saves::Bool[Fenn::Key_Save::tutorial].SetValue(false);
        Fenn::Saves::Bool[Fenn::Key_Save::tutorialGun].SetValue(gunLesson);
        Fenn::Saves::Int[Fenn::Key_Save::money].SetValue(bank);
        Fenn::Saves::Commit();
        Restart();
        Frames(2);
    }

    static engine::GameObject* Named(const char* name) { return engine::GameObject::Find(name); }
    static bool Shown(const char* name) {
        const engine::GameObject* go = Named(name);
        return go && go->activeInHierarchy();
    }
    static int Banked() { return Fenn::Saves::Int[Fenn::Key_Save::money].Value(); }

    // Fight, close the shop, Fight, and the base falls to the first zombie at the top; Continue, the
    // interstitial watched and closed: back in the menu.
    void LoseARun() {
        Click(Named("Menu Fight Button")->GetComponent<engine::Button>());
        Step(2.0);
        Click(Named("Shop Close Button")->GetComponent<engine::Button>());
        Step(0.5);
        auto* level = Named("Controllers")->GetComponent<LevelController>();
        auto* health = Named("Controllers")->GetComponent<HealthController>();
        Click(level->fightButton.Get());
        health->health = 1;
        EndWindow* end = health->endWindow.Get();
        ASSERT_TRUE(driver.RunUntil([end] { return end->IsOpen(); }, 60 * 120));
        Step(1.5);
        Click(Named("Continue Button")->GetComponent<engine::Button>());
        const HV::HVAdsManager* ads = HV::HVManager::instance->adsManager.Get();
        for (int wait = 0; wait < 60 && !Shown("Gun Icon"); ++wait) {
            if (ads->interstitialPanel->panel->activeSelf()) {
                Step(ads->_interstitialSeconds + 0.5);
                Click(ads->interstitialPanel->closeButton.Get());
            }
            Step(0.25);
        }
        ASSERT_TRUE(Shown("Gun Icon"));
        Frames(5);
    }

    static UpgradeGunValueButton* Upgrade() {
        return Named("Menu Tutorial")->GetComponent<MenuTutorial>()->upgradeButton.Get();
    }
    static int DamageLevel() { return GunUpgradeSystem::Instance->Get()->GetLevelByID(GunUpgradeSystem::damageId); }
};

TEST_F(MenuTutorials, ShortOfMoneyTheGunLessonGivesItsUpgradeFreeOnceAndNeverShowsAgain) {
    Returning(true, 0);
    LoseARun();
    const int bank = Banked();
    // The turned finger over the weapons tab, no dark overlay: the menu stays usable.
    ASSERT_TRUE(FingerShown());
    EXPECT_FALSE(OverlayUp());
    EXPECT_LT(std::hypot(Hole().x - CentreOf(Named("Gun Icon")->GetComponent<engine::Button>()).x,
                         Hole().y - CentreOf(Named("Gun Icon")->GetComponent<engine::Button>()).y),
              1.0f);
    ASSERT_TRUE(Follow());
    EXPECT_TRUE(Shown("Gun Page"));
    ASSERT_TRUE(FingerShown());
    ASSERT_LT(bank, Upgrade()->GetCost());
    EXPECT_EQ(Upgrade()->text->text(), "Free");
    const int level = DamageLevel();
    ASSERT_TRUE(Follow());
    EXPECT_EQ(DamageLevel(), level + 1);
    EXPECT_EQ(Banked(), bank);
    EXPECT_EQ(Upgrade()->text->text(), std::to_string(Upgrade()->GetCost()));
    EXPECT_FALSE(FingerShown());
    EXPECT_NE(StoredRecord().find("tutorialGun: False | "), std::string::npos);

    Restart();
    LoseARun();
    EXPECT_FALSE(FingerShown());
    EXPECT_EQ(DamageLevel(), level + 1);
}

TEST_F(MenuTutorials, WithTheMoneyTheTaughtUpgradeIsPaidOnceAndNotGivenAsWell) {
    Returning(true, 5000);
    LoseARun();
    ASSERT_TRUE(Follow());  // the weapons tab
    const int bank = Banked();
    const int cost = Upgrade()->GetCost();
    const int level = DamageLevel();
    EXPECT_NE(Upgrade()->text->text(), "Free");
    ASSERT_TRUE(Follow());
    EXPECT_EQ(DamageLevel(), level + 1);
    EXPECT_EQ(Banked(), bank - cost);
    EXPECT_FALSE(SavedFlag(Fenn::Key_Save::tutorialGun));
}

TEST_F(MenuTutorials, FightWhileTheTabIsPointedAtEndsTheGunLesson) {
    Returning(true, 0);
    LoseARun();
    ASSERT_TRUE(FingerShown());
    Click(Named("Menu Fight Button")->GetComponent<engine::Button>());
    Frames(2);
    EXPECT_FALSE(FingerShown());
    EXPECT_FALSE(SavedFlag(Fenn::Key_Save::tutorialGun));
}

TEST_F(MenuTutorials, TheTrapLessonWaitsForTheGunLessonAndTheBankThenLeadsToTheLastCardsBuyButton) {
    // The gun's lesson still to come: no trap lesson, however rich.
    Returning(true, 5000);
    auto* lesson = Named("Trap Menu Tutorial")->GetComponent<TrapMenuTutorial>();
    Fenn::Saves::Bool[Fenn::Key_Save::tutorialGun].SetValue(true);
    EXPECT_FALSE(lesson->ConditionsMet());
    Fenn::Saves::Bool[Fenn::Key_Save::tutorialGun].SetValue(false);
    Fenn::Saves::Int[Fenn::Key_Save::money].SetValue(lesson->cheapestTrapCost - 1);
    EXPECT_FALSE(lesson->ConditionsMet());

    Returning(false, 5000);
    LoseARun();
    ASSERT_TRUE(FingerShown());
    EXPECT_LT(std::hypot(Hole().x - CentreOf(Named("Traps Icon")->GetComponent<engine::Button>()).x,
                         Hole().y - CentreOf(Named("Traps Icon")->GetComponent<engine::Button>()).y),
              1.0f);
    ASSERT_TRUE(Follow());
    EXPECT_TRUE(Shown("Traps Page"));
    ASSERT_TRUE(FingerShown());
    EXPECT_TRUE(Finger()->IsDragging());
    // Swiped as the finger shows until the list is half down: then the hole on the last card's button.
    for (int swipe = 0; swipe < 10 && !OverlayUp(); ++swipe) ASSERT_TRUE(Follow());
    ASSERT_TRUE(OverlayUp());
    lesson = Named("Trap Menu Tutorial")->GetComponent<TrapMenuTutorial>();
    const BuyTrapButton* buy = lesson->buyTrapController->GetLastTrapContainer()->GetButton();
    EXPECT_LT(std::hypot(Hole().x - CentreOf(buy).x, Hole().y - CentreOf(buy).y), 1.0f);
    ASSERT_TRUE(Follow());
    EXPECT_FALSE(OverlayUp());
    EXPECT_FALSE(FingerShown());
    EXPECT_NE(StoredRecord().find("tutorialTrap: False | "), std::string::npos);
}

TEST_F(MenuTutorials, TheTrapLessonEndsRatherThanBlockWhenTheLastCardIsAlreadyUnlocked) {
    Returning(false, 5000);
    LoseARun();
    ASSERT_TRUE(Follow());  // the traps tab
    ASSERT_TRUE(Finger()->IsDragging());
    // The last type was bought meanwhile: its card hides its buy button.
    auto* lesson = Named("Trap Menu Tutorial")->GetComponent<TrapMenuTutorial>();
    lesson->buyTrapController->GetLastTrapContainer()->GetButton()->gameObject()->SetActive(false);
    for (int swipe = 0; swipe < 10 && FingerShown(); ++swipe) ASSERT_TRUE(Follow());
    EXPECT_FALSE(FingerShown());
    EXPECT_FALSE(OverlayUp());
    EXPECT_FALSE(SavedFlag(Fenn::Key_Save::tutorialTrap));
    // Nothing blocks the menu: the tabs still switch.
    Click(Named("Gun Icon")->GetComponent<engine::Button>());
    Frames(10);
    EXPECT_TRUE(Shown("Gun Page"));
}

}  // namespace
}  // namespace tutorial_testing
