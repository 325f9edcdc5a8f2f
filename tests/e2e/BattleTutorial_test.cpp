#include <cmath>


#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/battle/HealthController.h"
#include "game/battle/LevelController.h"
#include "game/battle/MoneyController.h"
#include "game/shooting/TapInputController.h"
#include "game/traps/BuyCardGameplay.h"
#include "game/traps/Card.h"
#include "game/traps/HorizontalCardHolder.h"
#include "game/traps/ShopCard.h"
#include "game/traps/ShopWindow.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/EnemySpawner.h"
#include "tests/e2e/TutorialGame.h"

namespace tutorial_testing {
namespace {

using engine::Vector2;

class BattleTutorial : public TutorialGame {
protected:
    static engine::Button* FindButton(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    static ShopWindow* Shop() {
        return Manager()->shopButtons[0]->GetComponent<BuyCardGameplay>()->shopWindow.Get();
    }
    static HorizontalCardHolder* Hand() { return HorizontalCardHolder::Instance->Get(); }
    static GameAssets::Scripts::Controllers::TapInputController* Gun() {
        return engine::GameObject::Find("Controllers")
            ->GetComponent<GameAssets::Scripts::Controllers::TapInputController>();
    }
    static float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
    static int ActiveCards() {
        int active = 0;
        for (const auto& card : Hand()->cards) active += card && card->Active();
        return active;
    }
    static float FaceAlpha(const Card* card) {
        return engine::CanvasGroup::InheritedAlpha(card->Visual()->cardImage->gameObject());
    }
    // Where the graphic comes in the window's painting order, or -1 when it is not painted.
    static int PaintedAt(const engine::Graphic* graphic) {
        int at = 0;
        for (const engine::Canvas::DrawItem& item : engine::Canvas::drawOrder()) {
            if (item.graphic == graphic) return at;
            ++at;
        }
        return -1;
    }
    // The hint line as the player sees it: painted, above the dark overlay, legible, inside the
    // screen, saying the text.
    static void ExpectHintReads(const std::string& text) {
        const engine::Text* hint = Manager()->hintText.Get();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text(), text);
        const int at = PaintedAt(hint);
        ASSERT_GE(at, 0) << "the hint is not painted";
        if (OverlayUp()) {
            EXPECT_GT(at, PaintedAt(Overlay())) << "the overlay covers the hint";
        }
        EXPECT_GT(hint->drawColor().a, 0.5f);
        EXPECT_GE(hint->fontSizeForRendering(), 20);
        engine::Vector3 corners[4];
        hint->rectTransform()->GetWorldCorners(corners);
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        const Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        EXPECT_TRUE(centre.x > 0.0f && centre.x < w && centre.y > 0.0f && centre.y < h)
            << centre.x << ", " << centre.y;
        EXPECT_GT(corners[2].x - corners[0].x, 100.0f);
        EXPECT_GT(corners[2].y - corners[0].y, 20.0f);
    }
};

TEST_F(BattleTutorial, ANewPlayerIsGuidedThroughTheFirstRunAndTheDoneFlagIsStored) {
    engine::LogCapture log;
    ASSERT_TRUE(RunUntilStep(TutorialStep::MainMenu_HighlightFight));
    // The dark overlay's hole sits on the menu's Fight; a tap elsewhere goes nowhere.
    ASSERT_TRUE(OverlayUp());
    engine::Button* fight = FindButton("Menu Fight Button");
    EXPECT_LT(Distance(Hole(), CentreOf(fight)), 1.0f);
    EXPECT_GT(Overlay()->overlayColor.a, 0.5f);
    EXPECT_TRUE(FingerShown());
    TapAt({60.0f, 900.0f});  // the settings button at the top left
    Frames(30);
    EXPECT_EQ(CurrentStep(), TutorialStep::MainMenu_HighlightFight);
    EXPECT_TRUE(engine::GameObject::Find("Menu Fight Button")->activeInHierarchy());

    // Fight goes through the hole; the shop opens with the hole on its first buy button.
    ASSERT_TRUE(Follow());
    ASSERT_TRUE(RunUntilStep(TutorialStep::Gameplay_PurchaseTrap));
    ASSERT_TRUE(OverlayUp());
    EXPECT_LT(Distance(Hole(), CentreOf(Manager()->shopButtons[0].Get())), 1.0f);
    // The third card, outside the hole, cannot be bought first.
    TapAt(CentreOf(Manager()->shopButtons[2].Get()));
    Frames(20);
    EXPECT_FALSE(Shop()->shopCards[2]->Bought());
    ASSERT_TRUE(Follow());
    EXPECT_EQ(Manager()->bought, 1);
    EXPECT_LT(Distance(Hole(), CentreOf(Manager()->shopButtons[1].Get())), 1.0f);
    ASSERT_TRUE(Follow());
    EXPECT_LT(Distance(Hole(), CentreOf(Manager()->shopButtons[2].Get())), 1.0f);
    ASSERT_TRUE(Follow());

    // The drag hint: no overlay, only the first card usable, the battle's Fight locked.
    ASSERT_EQ(CurrentStep(), TutorialStep::Gameplay_DragTrap);
    EXPECT_FALSE(OverlayUp());
    ASSERT_TRUE(FingerShown());
    EXPECT_TRUE(Finger()->IsDragging());
    EXPECT_EQ(Hand()->cards.size(), 3u);
    EXPECT_EQ(ActiveCards(), 1);
    EXPECT_TRUE(Hand()->cards[0]->Active());
    // The locked cards look locked: their faces are dimmed, the usable one is not.
    EXPECT_EQ(FaceAlpha(Hand()->cards[0].Get()), 1.0f);
    EXPECT_LT(FaceAlpha(Hand()->cards[1].Get()), 0.6f);
    EXPECT_LT(FaceAlpha(Hand()->cards[2].Get()), 0.6f);
    EXPECT_FALSE(FindButton("Fight Button")->IsInteractable());
    ASSERT_TRUE(Follow());

    ASSERT_EQ(CurrentStep(), TutorialStep::Gameplay_DragTrapMerge);
    EXPECT_EQ(Manager()->hintText->text(), "You can merge the same traps");
    EXPECT_EQ(ActiveCards(), 1);
    int merges = 0;
    const engine::HandlerId merged = Card::OnTrapMerged->Add([&merges] { ++merges; });
    ASSERT_TRUE(Follow());
    Card::OnTrapMerged->Remove(merged);
    EXPECT_EQ(merges, 1) << "the drag the finger shows drops the card on the first trap";
    // The last card is next: every card usable again.
    EXPECT_EQ(ActiveCards(), static_cast<int>(Hand()->cards.size()));
    for (const auto& card : Hand()->cards) EXPECT_EQ(FaceAlpha(card.Get()), 1.0f);
    ASSERT_TRUE(Follow());

    ASSERT_EQ(CurrentStep(), TutorialStep::Gameplay_FightAfterPlacing);
    EXPECT_LT(Distance(Hole(), CentreOf(FindButton("Fight Button"))), 1.0f);
    ASSERT_TRUE(Follow());

    // The gun is off until the first zombie has climbed the wall, then the game holds for the shot.
    ASSERT_EQ(CurrentStep(), TutorialStep::Shooting_TapZombies);
    ASSERT_TRUE(driver.RunUntil(
        [] { return Manager()->IsHoldingZombie() || Gun()->isActive(); }, 60 * 120));
    ASSERT_TRUE(Manager()->IsHoldingZombie());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(Manager()->hintText->text(), "Tap on zombie to shoot!");
    EXPECT_TRUE(Gun()->isActive());

    ASSERT_TRUE(FollowUntil(TutorialStep::Completed, 60 * 300));
    EXPECT_FALSE(Manager()->IsHoldingZombie());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(OverlayUp());
    EXPECT_FALSE(FingerShown());
    EXPECT_TRUE(log.Contains("Tutorial Completed!"));
    EXPECT_NE(StoredRecord().find("tutorial: False | "), std::string::npos) << StoredRecord();
    EXPECT_TRUE(FindButton("Settings Button")->IsInteractable());
}

TEST_F(BattleTutorial, AReturningPlayerSeesNothingAndNoListenerIsAdded) {
    Fenn::Saves::Bool[Fenn::Key_Save::tutorial].SetValue(false);
    Fenn::Saves::Commit();
    Restart();
    Frames(2);  // the button's own click handler binds at its start
    const int listeners = FindButton("Menu Fight Button")->onClick.GetListenerCount();
    Frames(120);
    EXPECT_EQ(CurrentStep(), TutorialStep::None);
    EXPECT_FALSE(OverlayUp());
    EXPECT_FALSE(FingerShown());
    EXPECT_EQ(FindButton("Menu Fight Button")->onClick.GetListenerCount(), listeners);
}

TEST_F(BattleTutorial, AZombieThatDiesOfSomethingElseReleasesThePauseAndTheLessonGoesOn) {
    ASSERT_TRUE(FollowUntil(TutorialStep::Shooting_TapZombies));
    ASSERT_TRUE(driver.RunUntil([] { return Manager()->IsHoldingZombie(); }, 60 * 120));
    ASSERT_EQ(engine::Time::timeScale, 0.0f);
    // A trap's blow, not a shot.
    EnemySpawner* spawner = engine::GameObject::Find("EnemySpawner")->GetComponent<EnemySpawner>();
    for (const auto& zombie : spawner->zombies)
        if (zombie && zombie->IsOnWall() && !zombie->IsDead()) zombie->TakeDamage(1.0e6f);
    Frames(2);
    EXPECT_FALSE(Manager()->IsHoldingZombie());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(OverlayUp());
    // The next emptied clip explains the counters, and that ends the lesson.
    ASSERT_TRUE(FollowUntil(TutorialStep::Completed, 60 * 300));
    EXPECT_FALSE(SavedFlag(Fenn::Key_Save::tutorial));
}

TEST_F(BattleTutorial, AClickThatBuysNothingIsNoPurchase) {
    ASSERT_TRUE(FollowUntil(TutorialStep::Gameplay_PurchaseTrap));
    ASSERT_TRUE(Follow());
    ASSERT_TRUE(Follow());
    ASSERT_EQ(Manager()->bought, 2);
    // The third card has a price; with no battle money its click buys nothing.
    MoneyController* money = MoneyController::Instance->Get();
    const int had = money->GetMoney();
    money->RemoveMoney(had);
    Frames(2);
    ASSERT_TRUE(Follow());
    EXPECT_EQ(Manager()->bought, 2);
    EXPECT_EQ(CurrentStep(), TutorialStep::Gameplay_PurchaseTrap);
    EXPECT_TRUE(OverlayUp());
    money->AddMoney(had);
    Frames(2);
    ASSERT_TRUE(Follow());
    EXPECT_EQ(CurrentStep(), TutorialStep::Gameplay_DragTrap);
}

TEST_F(BattleTutorial, AStepWithNothingToPointAtEndsTheLessonAndLeavesTheGamePlayable) {
    engine::LogCapture log;
    ASSERT_TRUE(RunUntilStep(TutorialStep::MainMenu_HighlightFight));
    // The shop's first card has gone missing before the shop opens.
    Manager()->shopButtons[0]->gameObject()->SetActive(false);
    ASSERT_TRUE(Follow());
    ASSERT_TRUE(driver.RunUntil([] { return CurrentStep() == TutorialStep::Completed; }, 600));
    EXPECT_FALSE(OverlayUp());
    EXPECT_FALSE(SavedFlag(Fenn::Key_Save::tutorial));
    EXPECT_TRUE(log.Contains("Tutorial Completed!"));
    // Nothing stops the player: the shop closes and the day starts.
    Frames(30);
    TapAt(CentreOf(FindButton("Shop Close Button")));
    ASSERT_TRUE(driver.RunUntil([] { return !Shop()->IsOpen() && FindButton("Fight Button")->IsInteractable(); }, 600));
    TapAt(CentreOf(FindButton("Fight Button")));
    Frames(10);
    EXPECT_TRUE(engine::GameObject::Find("Controllers")->GetComponent<LevelController>()->IsDayRunning());
}

TEST_F(BattleTutorial, ALessonCutShortByQuittingStartsAgainAtTheMenusFight) {
    ASSERT_TRUE(FollowUntil(TutorialStep::Gameplay_DragTrapMerge));
    Restart();
    ASSERT_TRUE(RunUntilStep(TutorialStep::MainMenu_HighlightFight));
    EXPECT_TRUE(OverlayUp());
    EXPECT_LT(Distance(Hole(), CentreOf(FindButton("Menu Fight Button"))), 1.0f);
    ASSERT_TRUE(FollowUntil(TutorialStep::Completed, 60 * 400));
    EXPECT_FALSE(SavedFlag(Fenn::Key_Save::tutorial));
}

TEST_F(BattleTutorial, TheHintsArePaintedOnScreenAboveTheOverlay) {
    ASSERT_TRUE(FollowUntil(TutorialStep::Gameplay_DragTrapMerge));
    ExpectHintReads("You can merge the same traps");
    ASSERT_TRUE(FollowUntil(TutorialStep::Shooting_TapZombies));
    ASSERT_TRUE(driver.RunUntil([] { return Manager()->IsHoldingZombie(); }, 60 * 120));
    ASSERT_TRUE(OverlayUp());
    ExpectHintReads("Tap on zombie to shoot!");
    // The shots that empty the clip bring the counters' lesson.
    for (int tries = 0; tries < 400 && !Manager()->IsExplaining(); ++tries)
        if (!ShootAZombie()) Frames(5);
    ASSERT_TRUE(Manager()->IsExplaining());
    Frames(2);
    ExpectHintReads("Tap to continue");
}

}  // namespace
}  // namespace tutorial_testing
