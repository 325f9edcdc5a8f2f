/*
 * Keeps an on/off flag in step with its check mark and its toggle group. Clicks and both setters
 * go through Set, which may refuse the change on the group's behalf, then stores it, informs the
 * group, updates the mark and notifies listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = value;
    // An inactive toggle only remembers the group here; OnEnable registers it later.
    if (value && isActiveAndEnabled()) {
        value->Register(this);
        if (isOn_) value->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    ToggleGroup* g = group_.Get();
    const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last toggle on in a group that needs one stays on.
    if (grouped && !value && !g->allowSwitchOff && !g->AnyOtherOn(this)) return;
    // Stored before the group and the listeners are called, so both already see the new state.
    isOn_ = value;
    if (grouped && isOn_) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    // The zero duration switches the mark at once, without a fade.
    if (Graphic* mark = graphic.Get()) mark->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) g->Register(this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
    Selectable::OnDisable();
}

}  // namespace engine
