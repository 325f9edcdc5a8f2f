/*
 * Runs a one-time lesson as a chain of event handlers, each of which sets up the next. A reset
 * that meets the conditions starts a wait for the traps tab; its click leads to the swipe hint,
 * and scrolling far enough leads to the buy button. Any ending goes through FinishTutorial, which
 * hides the hint, saves the lesson as done and drops the shared subscriptions. The saved flag is
 * therefore what decides whether a later reset can start the lesson again.
 */
#include "game/tutorial/TrapMenuTutorial.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/MenuFightButton.h"
#include "game/battle/SavedFlag.h"
#include "game/menu/LowerPanelChoiceHandler.h"
#include "game/menu/ResetButton.h"
#include "game/traps/BuyTrapContainer.h"
#include "game/traps/BuyTrapController.h"
#include "game/tutorial/SpotlightOverlay.h"

namespace GameAssets::Scripts::Controllers {
namespace {

// Gives null for a missing component and for one whose transform is no RectTransform. The overlay
// refuses null, so both cases end up as a failed show.
engine::RectTransform* RectOf(const engine::Component* component) {
    return component ? dynamic_cast<engine::RectTransform*>(component->transform()) : nullptr;
}

constexpr float kDimAlpha = 0.75f;

int Banked() {
    // A save with no money entry yet counts as an empty bank.
    const Fenn::Saves::ItemInt* money = Fenn::Saves::Int.Find(Fenn::Key_Save::money);
    return money ? money->Value() : 0;
}

}  // namespace

void TrapMenuTutorial::Awake() {
    if (!SavedFlag(Fenn::Key_Save::tutorialTrap)) {
        SetEnabled(false);
        return;
    }
    ResetButton::OnReset->Add(this, &TrapMenuTutorial::OnReturnToMenuAfterDeath);
}

// The gun's lesson must be over first, so the two never point at the menu together. With the
// default cost of 750, a bank of 749 fails before the controller is asked; at 750 it must still
// report a trap that can be bought.
bool TrapMenuTutorial::ConditionsMet() const {
    return !SavedFlag(Fenn::Key_Save::tutorialGun) && SavedFlag(Fenn::Key_Save::tutorialTrap) &&
           Banked() >= cheapestTrapCost && buyTrapController && buyTrapController->HasAffordableTrap();
}

void TrapMenuTutorial::OnReturnToMenuAfterDeath() {
    // The waiting_ test keeps a second reset from starting another wait while the first is still
    // pending.
    if (!ConditionsMet() || waiting_) return;
    StartCoroutine(PointAtTabOnceShown());
}

// The reset raises its notice as the yard is cleared; the menu and its tabs come back a moment later.
engine::Routine TrapMenuTutorial::PointAtTabOnceShown() {
    waiting_ = true;
    // A missing tab button also ends the wait, so the check below can close the lesson instead of
    // leaving it waiting forever.
    co_await engine::Wait::Until(
        [this] { return !trapsTabButton || trapsTabButton->gameObject()->activeInHierarchy(); });
    waiting_ = false;
    if (!spotlightOverlay || !trapsTabButton ||
        !spotlightOverlay->ShowSpotlightForMenu(RectOf(trapsTabButton.Get()), menuRadius, true)) {
        FinishTutorial();
        co_return;
    }
    engine::Debug::Log("Trap tutorial: the traps tab");
    // Listeners are added only once the hint is really on screen.
    trapsTabButton->onClick.AddListener(this, &TrapMenuTutorial::OnTrapsTabClicked);
    LowerPanelChoiceHandler::SwitchedPage->Add(this, &TrapMenuTutorial::FinishTutorial);
    MenuFightButton::OnButtonClicked->Add(this, &TrapMenuTutorial::FinishTutorial);
}

// The tab's own click has switched the page already, which saved the lesson as done; the swipe and
// the buy button are still shown, and end at the buy button's click.
void TrapMenuTutorial::OnTrapsTabClicked() {
    trapsTabButton->onClick.RemoveListener(this, &TrapMenuTutorial::OnTrapsTabClicked);
    spotlightOverlay->HideSpotlight();
    if (!trapsViewport || !trapsScrollRect) return;
    const engine::Vector3 pivot = trapsViewport->position();
    const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(nullptr, pivot);
    const engine::Canvas* canvas = trapsViewport->GetComponentInParent<engine::Canvas>();
    // The rise is in reference pixels and is scaled to the screen: at a scale factor of 1.5 the
    // finger travels to a point 250 * 1.5 = 375 px above the viewport's pivot.
    const float rise = swipeRise * (canvas ? canvas->scaleFactor() : 1.0f);
    if (!spotlightOverlay->ShowFingerOnly(trapsViewport.Get(), {p.x, p.y + rise})) return;
    engine::Debug::Log("Trap tutorial: the swipe");
    trapsScrollRect->onValueChanged.AddListener(this, &TrapMenuTutorial::OnScrollChanged);
    // Leaving the page leaves the finger pointing at nothing: it goes.
    LowerPanelChoiceHandler::SwitchedPage->Add(this, &TrapMenuTutorial::OnBuy);
    MenuFightButton::OnButtonClicked->Add(this, &TrapMenuTutorial::OnBuy);
}

void TrapMenuTutorial::OnScrollChanged(engine::Vector2 pos) {
    // The vertical scroll value falls from 1 at the top to 0 at the bottom: 0.6 is ignored, while
    // 0.5 or less moves on to the buy button.
    if (pos.y > lowerHalf) return;
    const BuyTrapContainer* last = buyTrapController ? buyTrapController->GetLastTrapContainer() : nullptr;
    const BuyTrapButton* buy = last ? last->GetButton() : nullptr;
    engine::Button* button = buy ? buy->GetComponent<engine::Button>() : nullptr;
    // The last type is unlocked already (its button hidden): nothing is left to press in a hole, so
    // the lesson ends instead of blocking the page.
    if (!button || !spotlightOverlay->ShowSpotlight(RectOf(button), buyRadius, true)) {
        trapsScrollRect->onValueChanged.RemoveListener(this, &TrapMenuTutorial::OnScrollChanged);
        FinishTutorial();
        return;
    }
    // ShowSpotlight runs again on each further scroll step, so the hole follows the moving button.
    // It clears the alpha each time, which is why the dimming is put back here before the early
    // return below.
    engine::Color dim = spotlightOverlay->overlayColor;
    dim.a = kDimAlpha;
    spotlightOverlay->SetOverlayColor(dim);
    // Once: a listener per scroll step would pile up while the list moves.
    if (buyButton_.Get() == button) return;
    engine::Debug::Log("Trap tutorial: the buy button");
    button->onClick.AddListener(this, &TrapMenuTutorial::OnBuy);
    buyButton_ = engine::Ref<engine::Button>(button);
}

// Also ends the lesson on a page switch or Fight during the swipe. The buy button's listener has
// to go here, as FinishTutorial does not remove it.
void TrapMenuTutorial::OnBuy() {
    if (trapsScrollRect) trapsScrollRect->onValueChanged.RemoveListener(this, &TrapMenuTutorial::OnScrollChanged);
    if (buyButton_) buyButton_->onClick.RemoveListener(this, &TrapMenuTutorial::OnBuy);
    FinishTutorial();
}

// May run twice in one lesson, first at the page switch and again from OnBuy; the second run just
// writes the same value.
void TrapMenuTutorial::FinishTutorial() {
    if (spotlightOverlay) spotlightOverlay->HideSpotlight();
    Fenn::Saves::Bool[Fenn::Key_Save::tutorialTrap].SetValue(false);
    Fenn::Saves::Commit();
    Unsubscribe();
    SetEnabled(false);
}

void TrapMenuTutorial::Unsubscribe() {
    // The count taken up front is an upper bound on this object's entries. With two FinishTutorial
    // entries and one OnBuy, three passes clear them all even if each Remove takes out a single
    // entry.
    for (int n = LowerPanelChoiceHandler::SwitchedPage->Count(); n > 0; --n) {
        LowerPanelChoiceHandler::SwitchedPage->Remove(this, &TrapMenuTutorial::FinishTutorial);
        LowerPanelChoiceHandler::SwitchedPage->Remove(this, &TrapMenuTutorial::OnBuy);
    }
    for (int n = MenuFightButton::OnButtonClicked->Count(); n > 0; --n) {
        MenuFightButton::OnButtonClicked->Remove(this, &TrapMenuTutorial::FinishTutorial);
        MenuFightButton::OnButtonClicked->Remove(this, &TrapMenuTutorial::OnBuy);
    }
    ResetButton::OnReset->Remove(this, &TrapMenuTutorial::OnReturnToMenuAfterDeath);
    if (trapsTabButton) trapsTabButton->onClick.RemoveListener(this, &TrapMenuTutorial::OnTrapsTabClicked);
    if (trapsScrollRect) trapsScrollRect->onValueChanged.RemoveListener(this, &TrapMenuTutorial::OnScrollChanged);
}

// Leaves the saved flag alone, so a lesson cut short by the object's destruction is still due.
void TrapMenuTutorial::OnDestroy() {
    Unsubscribe();
    if (buyButton_) buyButton_->onClick.RemoveListener(this, &TrapMenuTutorial::OnBuy);
}

}  // namespace GameAssets::Scripts::Controllers
