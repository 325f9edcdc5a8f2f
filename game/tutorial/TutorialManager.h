#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Controller.h"

class Card;
class Enemy;
class HorizontalCardHolder;
class SpotlightOverlay;
namespace GameAssets::Scripts::Controllers {
class TapInputController;
}

enum class TutorialStep : int32_t {
    None = 0,
    MainMenu_HighlightFight = 1,
    Gameplay_PurchaseTrap = 2,
    Gameplay_DragTrap = 3,
    Gameplay_DragTrapMerge = 4,
    Gameplay_FightAfterPlacing = 5,
    Shooting_TapZombies = 6,
    Shooting_Ammo = 7,
    Completed = 8,
};

// The first run, guided: Fight in the menu, three cards bought in the battle shop, one dragged onto
// the grid, an equal one merged into it, the last one placed, Fight, a shot at the first zombie on the
// wall, and what the ammunition and health counters mean. Runs while the saved "tutorial" is true and
// clears it when done.
//
// A step whose target cannot be pointed at (missing or hidden) ends the tutorial as done, so the
// player is never left behind an overlay with nothing to press.
class TutorialManager : public Fenn::Controller {
public:
    static constexpr float startDelay = 0.1f;
    static constexpr float fightRadius = 0.1f;
    static constexpr float shopRadius = 0.05f;
    static constexpr float zombieRadius = 0.1f;
    static constexpr float ammoRadius = 1.0f;
    static constexpr float pulseScale = 1.2f;
    static constexpr float pulseTime = 0.4f;
    static constexpr float explanationDelay = 0.5f;
    static constexpr int shopSlots = 3;
    static constexpr int referencePoints = 5;

    static inline engine::Static<engine::Ref<TutorialManager>> instance;

    // Set by the scene builder.
    engine::Ref<SpotlightOverlay> spotlightOverlay;
    engine::Ref<engine::Button> fightButton;
    engine::Ref<engine::Text> hintText;
    std::vector<engine::Ref<engine::Button>> shopButtons;
    std::vector<engine::Ref<engine::RectTransform>> cardPositions;
    engine::Ref<HorizontalCardHolder> cardHolder;
    std::vector<engine::Ref<engine::Button>> buttonsToDisable;
    engine::Ref<engine::Button> gameplayFightButton;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<GameAssets::Scripts::Controllers::TapInputController> tapInputController;
    engine::Ref<engine::RectTransform> ammoRect;
    engine::Ref<engine::RectTransform> healthRect;
    engine::Ref<engine::Text> ammoHint;
    engine::Ref<engine::Text> healthHint;

    std::vector<engine::Ref<engine::Transform>> trapTransforms;
    engine::Sequence pulseTween;
    int bought = 0;
    TutorialStep currentStep = TutorialStep::None;
    bool MergeTutorial = false;

    void Initialize() override;
    void AddTrap(engine::Transform* trap);
    void NextStep();
    void SetStep(TutorialStep step);
    void StartTutorial();
    void EnableButtons(bool active);
    void CompleteTutorial();

    // The first zombie's pause on the wall is held.
    bool IsHoldingZombie() const { return heldZombie_; }
    // The explanation of the counters waits for a tap.
    bool IsExplaining() const { return explanations_ > 0; }

    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine BeginAfterDelay();
    void ShowStep(TutorialStep step);
    void ShowMenuHighlight();
    void ShowPurchaseHint();
    void ShowDragHint();
    void ShowMergeHint();
    void ShowFightHint();
    void PrepareTapZombie();
    // A show that found nothing to point at ends the tutorial; true when it was shown.
    bool Shown(bool shown);
    void EndUnfinishable();

    void OnFightClicked_MainMenuStep();
    void OnShopOpen();
    void OnTrapPurchased();
    engine::Routine AwaitPurchase(int index);
    void CountPurchase();
    void OnTrapPlaced();
    void IncorrectTrapPlacement();
    void OnTrapMerged();
    void AfterMerge();
    void LastTrapPlaced();
    void OnFightGameplayClicked();
    void EnemyOnWall(engine::Transform* zombie);
    engine::Transform* AimAt(engine::Transform* zombie);
    void OnShot();
    void ReleaseZombie();
    void TapInputControllerOnonFirstEmptyClip();
    engine::Routine Explain();

    void Darken();
    void SpotlightShopButton(int index);
    void KeepOnly(const Card* usable);
    void SetHint(const char* text, bool positioned = false, engine::Vector2 at = {});
    engine::Routine HintDrag(int startPoint, int endPoint, engine::Ref<Card> card, bool ontoFirstTrap);
    void Aim(int point, engine::Vector2 screen);
    static engine::Vector2 CardPoint(const Card* card);
    engine::Vector2 DropPoint(engine::Vector3 world) const;
    engine::Vector2 DropPoint(const engine::Transform* trap) const;
    engine::Vector2 FreeCellPoint(const Card* card) const;
    void RecordPlacedTrap();
    void Pause(bool on);
    void SetFire(bool on);
    void Unsubscribe();

    std::vector<engine::Ref<Card>> tutorialCards_;  // the hand's three cards at the drag step
    engine::Ref<Enemy> firstZombie_;
    engine::Ref<engine::Transform> zombieAim_;
    bool heldZombie_ = false;
    bool holdFire_ = false;
    int pauses_ = 0;
    int explanations_ = 0;
    int dragHints_ = 0;
};
