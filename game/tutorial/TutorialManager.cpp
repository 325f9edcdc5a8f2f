#include "game/tutorial/TutorialManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenShortcuts.h"
#include "framework/core/TimeQueue.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/SavedFlag.h"
#include "game/shooting/TapInputController.h"
#include "game/traps/BuyCardGameplay.h"
#include "game/traps/Card.h"
#include "game/traps/GridSystem.h"
#include "game/traps/HorizontalCardHolder.h"
#include "game/traps/ShopCard.h"
#include "game/traps/ShopWindow.h"
#include "game/traps/Trap.h"
#include "game/traps/TrapData.h"
#include "game/tutorial/FingerAnim.h"
#include "game/tutorial/SpotlightOverlay.h"
#include "game/zombies/Enemy.h"

using engine::Vector2;
using GameAssets::Scripts::Controllers::TapInputController;

namespace {

constexpr float kDimAlpha = 0.75f;
constexpr const char* kMergeHint = "You can merge the same traps";
constexpr const char* kTapZombieHint = "Tap on zombie to shoot!";
constexpr const char* kContinueHint = "Tap to continue";
const Vector2 kTapZombieHintAt{-95.0f, -383.0f};
const Vector2 kContinueHintAt{0.0f, -500.0f};

engine::RectTransform* RectOf(const engine::Component* component) {
    return component ? dynamic_cast<engine::RectTransform*>(component->transform()) : nullptr;
}

template <class Owner, class Method, class... Args>
void RemoveEvery(engine::Event<Args...>& event, Owner* owner, Method method) {
    for (int n = event.Count(); n > 0; --n) event.Remove(owner, method);
}

}  // namespace

void TutorialManager::Initialize() {
    instance = engine::Ref<TutorialManager>(this);
    if (!SavedFlag(Fenn::Key_Save::tutorial)) return;
    StartCoroutine(BeginAfterDelay());
}

engine::Routine TutorialManager::BeginAfterDelay() {
    co_await engine::Wait::SecondsRealtime(startDelay);
    // The menu may still be coming up (the boot's last frames): the step begins once it shows.
    co_await engine::Wait::Until([this] { return !fightButton || fightButton->gameObject()->activeInHierarchy(); });
    SetStep(TutorialStep::MainMenu_HighlightFight);
}

void TutorialManager::AddTrap(engine::Transform* trap) {
    if (trap) trapTransforms.push_back(engine::Ref<engine::Transform>(trap));
}

void TutorialManager::StartTutorial() { SetStep(TutorialStep::MainMenu_HighlightFight); }

void TutorialManager::SetStep(TutorialStep step) {
    currentStep = step;
    ShowStep(step);
}

void TutorialManager::NextStep() {
    if (currentStep == TutorialStep::None || currentStep == TutorialStep::Completed) return;
    SetStep(static_cast<TutorialStep>(static_cast<int32_t>(currentStep) + 1));
}

void TutorialManager::ShowStep(TutorialStep step) {
    switch (step) {
        case TutorialStep::MainMenu_HighlightFight: return ShowMenuHighlight();
        case TutorialStep::Gameplay_PurchaseTrap: return ShowPurchaseHint();
        case TutorialStep::Gameplay_DragTrap: return ShowDragHint();
        case TutorialStep::Gameplay_DragTrapMerge: return ShowMergeHint();
        case TutorialStep::Gameplay_FightAfterPlacing: return ShowFightHint();
        case TutorialStep::Shooting_TapZombies: return PrepareTapZombie();
        case TutorialStep::Completed: return CompleteTutorial();
        case TutorialStep::None:
        case TutorialStep::Shooting_Ammo: return;
    }
}

bool TutorialManager::Shown(bool shown) {
    if (shown) return true;
    EndUnfinishable();
    return false;
}

// The blocking overlay is pushed fully transparent by every show; the battle's steps dim the screen
// around the hole so the player sees where the touch must go.
void TutorialManager::Darken() {
    engine::Color dim = spotlightOverlay->overlayColor;
    dim.a = kDimAlpha;
    spotlightOverlay->SetOverlayColor(dim);
}

// ---- Step 1: the menu's Fight ----

void TutorialManager::ShowMenuHighlight() {
    if (!spotlightOverlay ||
        !Shown(spotlightOverlay->ShowSpotlight(RectOf(fightButton.Get()), fightRadius, true)))
        return;
    Darken();
    fightButton->onClick.AddListener(this, &TutorialManager::OnFightClicked_MainMenuStep);
}

void TutorialManager::OnFightClicked_MainMenuStep() {
    if (fightButton) fightButton->onClick.RemoveListener(this, &TutorialManager::OnFightClicked_MainMenuStep);
    spotlightOverlay->HideSpotlight();
    ShopWindow::onShopOpen->Add(this, &TutorialManager::OnShopOpen);
}

void TutorialManager::OnShopOpen() { NextStep(); }

// ---- Step 2: three cards from the shop ----

void TutorialManager::ShowPurchaseHint() {
    bought = 0;
    SpotlightShopButton(0);
}

void TutorialManager::SpotlightShopButton(int index) {
    engine::Button* button = index < static_cast<int>(shopButtons.size()) ? shopButtons[index].Get() : nullptr;
    if (!Shown(spotlightOverlay->ShowSpotlight(RectOf(button), shopRadius, true))) return;
    Darken();
    button->onClick.AddListener(this, &TutorialManager::OnTrapPurchased);
}

void TutorialManager::OnTrapPurchased() {
    engine::Button* button = shopButtons[bought].Get();
    // A click that bought nothing (a card still on its way, a price out of reach) keeps the step.
    const auto* buy = button ? button->GetComponent<BuyCardGameplay>() : nullptr;
    if (buy && buy->shopCard && !buy->shopCard->Bought()) {
        if (buy->IsBusy()) StartCoroutine(AwaitPurchase(bought));
        return;
    }
    CountPurchase();
}

engine::Routine TutorialManager::AwaitPurchase(int index) {
    const BuyCardGameplay* buy = shopButtons[index]->GetComponent<BuyCardGameplay>();
    co_await engine::Wait::Until([buy] { return !buy->IsBusy(); });
    if (bought == index && buy->shopCard && buy->shopCard->Bought()) CountPurchase();
}

void TutorialManager::CountPurchase() {
    const int before = bought++;
    spotlightOverlay->HideSpotlight();
    if (engine::Button* button = shopButtons[before].Get())
        button->onClick.RemoveListener(this, &TutorialManager::OnTrapPurchased);
    if (before >= shopSlots - 1) {
        NextStep();
        return;
    }
    SpotlightShopButton(bought);
}

// ---- Steps 3 and 4: the hand onto the grid, and a merge ----

void TutorialManager::ShowDragHint() {
    EnableButtons(false);
    tutorialCards_.clear();
    if (cardHolder)
        for (const engine::Ref<Card>& card : cardHolder->cards) tutorialCards_.push_back(card);
    if (tutorialCards_.size() < static_cast<size_t>(shopSlots) || cardPositions.size() < referencePoints) {
        EndUnfinishable();
        return;
    }
    Card* first = tutorialCards_[0].Get();
    StartCoroutine(HintDrag(0, 1, tutorialCards_[0], false));
    KeepOnly(first);
    MergeTutorial = true;
    Card::OnTrapPlaced->Add(this, &TutorialManager::OnTrapPlaced);
}

void TutorialManager::OnTrapPlaced() {
    RecordPlacedTrap();
    spotlightOverlay->HideSpotlight();
    MergeTutorial = false;
    Card::OnTrapPlaced->Remove(this, &TutorialManager::OnTrapPlaced);
    NextStep();
}

void TutorialManager::ShowMergeHint() {
    if (trapTransforms.empty() || !trapTransforms.front()) {
        EndUnfinishable();
        return;
    }
    SetHint(kMergeHint);
    StartCoroutine(HintDrag(2, -1, tutorialCards_[1], true));
    KeepOnly(tutorialCards_[1].Get());
    Card::OnTrapMerged->Add(this, &TutorialManager::OnTrapMerged);
    Card::OnTrapPlaced->Add(this, &TutorialManager::IncorrectTrapPlacement);
}

// Placed traps cannot be picked up again, so a card placed beside the first trap can never be merged
// into it: rather than wait for a merge that cannot come, the lesson goes on with the last card.
void TutorialManager::IncorrectTrapPlacement() {
    RecordPlacedTrap();
    Card::OnTrapMerged->Remove(this, &TutorialManager::OnTrapMerged);
    AfterMerge();
}

void TutorialManager::OnTrapMerged() {
    Card::OnTrapMerged->Remove(this, &TutorialManager::OnTrapMerged);
    AfterMerge();
}

void TutorialManager::AfterMerge() {
    if (hintText) hintText->SetText("");
    RemoveEvery(*Card::OnTrapPlaced, this, &TutorialManager::IncorrectTrapPlacement);
    if (cardHolder)
        for (const engine::Ref<Card>& card : cardHolder->cards)
            if (card) card->SetActive(true);
    Card::OnTrapPlaced->Add(this, &TutorialManager::LastTrapPlaced);
    StartCoroutine(HintDrag(3, 4, tutorialCards_[2], false));
}

// The hand closes its row as a card leaves it, so the hint waits for the row to settle and then
// starts on the card where it is now. A hint whose step has moved on meanwhile is dropped.
engine::Routine TutorialManager::HintDrag(int startPoint, int endPoint, engine::Ref<Card> card, bool ontoFirstTrap) {
    const TutorialStep step = currentStep;
    const int hint = ++dragHints_;
    co_await engine::Wait::SecondsRealtime(HorizontalCardHolder::returnTime);
    co_await engine::Wait::Frame();
    if (currentStep != step || hint != dragHints_) co_return;
    Aim(startPoint, CardPoint(card.Get()));
    // Each hint ends where the thumb lets go; the drawn fingertip ends on the spot the card reaches.
    if (FingerAnim* finger = spotlightOverlay->finger.Get()) {
        const engine::Vector3 lift = Card::DragLift(cardHolder ? cardHolder->transform() : nullptr);
        finger->SetDropLift({lift.x, lift.y});
    }
    if (ontoFirstTrap) {
        Shown(spotlightOverlay->ShowFingerOnly(cardPositions[startPoint].Get(), DropPoint(trapTransforms.front().Get())));
        co_return;
    }
    Aim(endPoint, FreeCellPoint(card.Get()));
    Shown(spotlightOverlay->ShowFingerOnly(cardPositions[startPoint].Get(), cardPositions[endPoint].Get()));
}

void TutorialManager::LastTrapPlaced() {
    RecordPlacedTrap();
    spotlightOverlay->HideSpotlight();
    Card::OnTrapPlaced->Remove(this, &TutorialManager::LastTrapPlaced);
    NextStep();
}

void TutorialManager::KeepOnly(const Card* usable) {
    if (!cardHolder) return;
    for (const engine::Ref<Card>& card : cardHolder->cards)
        if (card) card->SetActive(card.Get() == usable);
}

void TutorialManager::RecordPlacedTrap() {
    if (cardHolder && !cardHolder->traps.empty() && cardHolder->traps.back())
        AddTrap(cardHolder->traps.back()->transform());
}

// The hand's reference points follow the hand: its row closes up as cards leave it, and the yard's
// free cells fill, so each drag hint puts its points where the card and its drop are now.
void TutorialManager::Aim(int point, Vector2 screen) {
    if (engine::RectTransform* rect = cardPositions[point].Get()) rect->SetPosition({screen.x, screen.y, 0.0f});
}

Vector2 TutorialManager::CardPoint(const Card* card) {
    if (!card) return {};
    const engine::Vector3 p = card->transform()->position();
    return {p.x, p.y};
}

// Where the thumb lets go so that the card's drop point, which stands off the thumb, lands on a spot
// of the yard.
Vector2 TutorialManager::DropPoint(engine::Vector3 world) const {
    const engine::Camera* camera = _camera ? _camera.Get() : engine::Camera::main();
    if (!camera) return {};
    const engine::Vector3 p = camera->WorldToScreenPoint(world);
    const engine::Vector3 lift = Card::DragLift(cardHolder ? cardHolder->transform() : nullptr);
    return {p.x - lift.x, p.y - lift.y};
}

Vector2 TutorialManager::DropPoint(const engine::Transform* trap) const {
    return trap ? DropPoint(trap->position()) : Vector2{};
}

Vector2 TutorialManager::FreeCellPoint(const Card* card) const {
    const GridSystem* grid = cardHolder ? cardHolder->gridSystem.Get() : nullptr;
    engine::Vector2Int cell;
    if (!grid || !card || !card->SelectedTrap()) return {};
    // From the middle of the grid: the hint ends over the yard, well clear of the hand and the bin.
    const engine::Vector2Int middle{grid->gridWidth / 2, grid->gridHeight / 2};
    if (!grid->TryFindNearestFreeArea(middle, card->SelectedTrap()->shape, cell)) return {};
    return DropPoint(grid->GetWorldPosition(cell));
}

// ---- Step 5: the day's Fight ----

void TutorialManager::ShowFightHint() {
    if (!Shown(spotlightOverlay->ShowSpotlight(RectOf(gameplayFightButton.Get()), fightRadius, true))) return;
    Darken();
    gameplayFightButton->onClick.AddListener(this, &TutorialManager::OnFightGameplayClicked);
    gameplayFightButton->SetInteractable(true);
}

void TutorialManager::OnFightGameplayClicked() {
    if (gameplayFightButton)
        gameplayFightButton->onClick.RemoveListener(this, &TutorialManager::OnFightGameplayClicked);
    spotlightOverlay->HideSpotlight();
    NextStep();
}

// ---- Step 6: the first zombie on the wall ----

void TutorialManager::PrepareTapZombie() {
    Enemy::onWall->Add(this, &TutorialManager::EnemyOnWall);
    SetFire(false);
}

void TutorialManager::EnemyOnWall(engine::Transform* zombie) {
    Enemy::onWall->Remove(this, &TutorialManager::EnemyOnWall);
    firstZombie_ = engine::Ref<Enemy>(zombie ? zombie->GetComponent<Enemy>() : nullptr);
    SetFire(true);
    if (!Shown(spotlightOverlay->ShowSpotlight(AimAt(zombie), zombieRadius, true))) return;
    Pause(true);
    heldZombie_ = true;
    Darken();
    SetHint(kTapZombieHint, true, kTapZombieHintAt);
    TapInputController::onShot->Add(this, &TutorialManager::OnShot);
}

// The hole goes on the zombie's body (its collider's centre) rather than its feet, so a tap inside the
// hole hits it.
engine::Transform* TutorialManager::AimAt(engine::Transform* zombie) {
    if (!zombie) return nullptr;
    if (!zombieAim_) zombieAim_ = engine::Ref<engine::Transform>(engine::GameObject::Create("Tutorial Zombie Aim")->transform());
    const engine::Collider* body = zombie->GetComponent<engine::Collider>();
    zombieAim_->SetPosition(body ? body->bounds().center : zombie->position());
    return zombieAim_.Get();
}

void TutorialManager::OnShot() {
    if (hintText) hintText->SetText("");
    ReleaseZombie();
    TapInputController::onFirstEmptyClip->Add(this, &TutorialManager::TapInputControllerOnonFirstEmptyClip);
}

void TutorialManager::ReleaseZombie() {
    if (!heldZombie_) return;
    heldZombie_ = false;
    firstZombie_ = {};
    Pause(false);
    spotlightOverlay->HideSpotlight();
}

// ---- Step 7: the counters ----

void TutorialManager::TapInputControllerOnonFirstEmptyClip() {
    TapInputController::onFirstEmptyClip->Remove(this, &TutorialManager::TapInputControllerOnonFirstEmptyClip);
    StartCoroutine(Explain());
}

engine::Routine TutorialManager::Explain() {
    ++explanations_;
    Pause(true);
    SetHint(kContinueHint, true, kContinueHintAt);
    if (healthHint) healthHint->gameObject()->SetActive(true);
    if (ammoHint) ammoHint->gameObject()->SetActive(true);
    spotlightOverlay->ShowSpotlight(RectOf(ammoHint.Get()), ammoRadius, true);
    if (ammoRect && healthRect) {
        pulseTween = engine::Tween::Sequence()
                         .Append(engine::DOScale(ammoRect.Get(), pulseScale, pulseTime))
                         .Join(engine::DOScale(healthRect.Get(), pulseScale, pulseTime))
                         .Append(engine::DOScale(ammoRect.Get(), 1.0f, pulseTime))
                         .Join(engine::DOScale(healthRect.Get(), 1.0f, pulseTime))
                         .SetTarget(healthRect.Get())
                         .SetUpdate(true)
                         .SetLoops(-1);
    }
    co_await engine::Wait::SecondsRealtime(explanationDelay);
    co_await engine::Wait::Until([] { return engine::Input::GetMouseButtonDown(0); });
    if (healthRect) {
        engine::Tween::Kill(healthRect.Get());
        healthRect->SetLocalScale(engine::Vector3::one());
    }
    if (ammoRect) ammoRect->SetLocalScale(engine::Vector3::one());
    if (ammoHint) ammoHint->gameObject()->SetActive(false);
    if (healthHint) healthHint->gameObject()->SetActive(false);
    if (hintText) hintText->gameObject()->SetActive(false);
    // The finger would otherwise go on bobbing at the counter after the lesson.
    spotlightOverlay->HideSpotlight();
    Pause(false);
    --explanations_;
    NextStep();
}

// ---- The end ----

void TutorialManager::CompleteTutorial() {
    EnableButtons(true);
    if (hintText) {
        hintText->gameObject()->SetActive(false);
        if (engine::Transform* panel = hintText->transform()->parent()) panel->gameObject()->SetActive(false);
    }
    // Nothing of the tutorial listens on: the shots of later days must not pile up handlers.
    Unsubscribe();
    Fenn::Saves::Bool[Fenn::Key_Save::tutorial].SetValue(false);
    Fenn::Saves::Commit();
    engine::Debug::Log("Tutorial Completed!");
}

void TutorialManager::EndUnfinishable() {
    engine::Debug::LogWarning("The tutorial cannot point at its next step; it ends here and is marked done");
    currentStep = TutorialStep::Completed;
    if (spotlightOverlay) spotlightOverlay->HideSpotlight();
    heldZombie_ = false;
    firstZombie_ = {};
    while (pauses_ > 0) Pause(false);
    if (holdFire_) SetFire(true);
    if (cardHolder)
        for (const engine::Ref<Card>& card : cardHolder->cards)
            if (card) card->SetActive(true);
    CompleteTutorial();
}

void TutorialManager::EnableButtons(bool active) {
    for (const engine::Ref<engine::Button>& button : buttonsToDisable)
        if (button) button->SetInteractable(active);
}

void TutorialManager::SetHint(const char* text, bool positioned, Vector2 at) {
    if (!hintText) return;
    hintText->SetText(text);
    hintText->gameObject()->SetActive(true);
    if (engine::Transform* panel = hintText->transform()->parent()) panel->gameObject()->SetActive(true);
    if (engine::RectTransform* rect = RectOf(hintText.Get()); rect && positioned) rect->SetAnchoredPosition(at);
}

// The game's pause goes through the time-scale queue, so the tutorial's hold and a window's pause
// never undo each other.
void TutorialManager::Pause(bool on) {
    if (on) {
        Fenn::TimeQueue::AddChange(Fenn::TimeQueue::TimeType::Pause);
        ++pauses_;
    } else if (pauses_ > 0) {
        Fenn::TimeQueue::RemoveChange(Fenn::TimeQueue::TimeType::Pause);
        --pauses_;
    }
}

void TutorialManager::SetFire(bool on) {
    holdFire_ = !on;
    if (tapInputController) tapInputController->SetActive(on);
}

void TutorialManager::Update() {
    // The day's start switches the gun on; until the first zombie is on the wall it stays off.
    if (holdFire_ && tapInputController && tapInputController->isActive()) tapInputController->SetActive(false);
    // The held zombie died of something else (a trap): the pause has nothing left to teach.
    if (heldZombie_ && (!firstZombie_ || firstZombie_->IsDead() || !firstZombie_->gameObject()->activeInHierarchy())) {
        if (hintText) hintText->SetText("");
        ReleaseZombie();
        TapInputController::onShot->Remove(this, &TutorialManager::OnShot);
        TapInputController::onShot->Add(this, &TutorialManager::OnShot);
        // Its next shots run the lesson on: the step waits on the clip as after a shot.
        TapInputController::onFirstEmptyClip->Add(this, &TutorialManager::TapInputControllerOnonFirstEmptyClip);
    }
}

void TutorialManager::Unsubscribe() {
    if (fightButton) fightButton->onClick.RemoveListener(this, &TutorialManager::OnFightClicked_MainMenuStep);
    for (const engine::Ref<engine::Button>& button : shopButtons)
        if (button) button->onClick.RemoveListener(this, &TutorialManager::OnTrapPurchased);
    if (gameplayFightButton)
        gameplayFightButton->onClick.RemoveListener(this, &TutorialManager::OnFightGameplayClicked);
    RemoveEvery(*ShopWindow::onShopOpen, this, &TutorialManager::OnShopOpen);
    RemoveEvery(*Card::OnTrapPlaced, this, &TutorialManager::OnTrapPlaced);
    RemoveEvery(*Card::OnTrapPlaced, this, &TutorialManager::IncorrectTrapPlacement);
    RemoveEvery(*Card::OnTrapPlaced, this, &TutorialManager::LastTrapPlaced);
    RemoveEvery(*Card::OnTrapMerged, this, &TutorialManager::OnTrapMerged);
    RemoveEvery(*Enemy::onWall, this, &TutorialManager::EnemyOnWall);
    RemoveEvery(*TapInputController::onShot, this, &TutorialManager::OnShot);
    RemoveEvery(*TapInputController::onFirstEmptyClip, this, &TutorialManager::TapInputControllerOnonFirstEmptyClip);
}

void TutorialManager::OnDestroy() {
    Unsubscribe();
    while (pauses_ > 0) Pause(false);
}
