/*
 * Turns pointer events and the interactable flag into one visual state and fades the target
 * graphic to that state's tint. The pointer handlers, SetInteractable and the per-frame Update
 * lead to EvaluateAndTransition, which derives the state afresh and calls the virtual
 * DoStateTransition only when it differs from the one last shown.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    // A press is forgotten when the widget is switched off, so switching it on again before the
    // release does not show it as pressed.
    if (!interactable_) pointerDown_ = false;
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority. A press whose pointer has slid off still shows as Pressed, since
    // leaving clears only pointerInside_.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // No interactable check here: a press begun before a canvas group blocked the widget must
    // still be cleared.
    if (eventData.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::Awake() {
    // By default a widget tints the graphic on its own object.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // With shown_ cleared, the next evaluation applies its tint even if the state equals
    // shownState_.
    shown_ = false;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    shown_ = false;
    // Passes Normal directly, because an evaluated state depends on being active and enabled and
    // could give the disabled tint.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() { EvaluateAndTransition(false); }

void Selectable::EvaluateAndTransition(bool instant) {
    const SelectionState state = currentSelectionState();
    if (shown_ && state == shownState_) return;
    shownState_ = state;
    shown_ = true;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    Color tint = colors.normalColor;
    switch (state) {
        case SelectionState::Normal: tint = colors.normalColor; break;
        case SelectionState::Highlighted: tint = colors.highlightedColor; break;
        case SelectionState::Pressed: tint = colors.pressedColor; break;
        case SelectionState::Selected: tint = colors.selectedColor; break;
        case SelectionState::Disabled: tint = colors.disabledColor; break;
    }
    graphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
}

}  // namespace engine
