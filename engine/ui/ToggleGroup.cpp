/*
 * Holds a non-owning list of toggles in registration order and switches the others off when one
 * turns on. Toggle, as a friend, has access to the private half, while the public queries scan the
 * same list, so the earliest registered toggle that is on is the first active one.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) { std::erase(toggles_, toggle); }

bool ToggleGroup::AnyOtherOn(const Toggle* toggle) const {
    return std::any_of(toggles_.begin(), toggles_.end(), [toggle](const Toggle* t) { return t != toggle && t->isOn(); });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    const auto found = std::find_if(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
    return found == toggles_.end() ? nullptr : *found;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Copy: a listener may move toggles between groups.
    const std::vector<Toggle*> others = toggles_;
    for (Toggle* other : others) {
        if (other == toggle || !other->isOn_) continue;
        // The flag is written directly and the graphic refreshed before listeners run, so they
        // find this toggle already off.
        other->isOn_ = false;
        other->ShowGraphic();
        if (sendCallback) other->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    // The exactly-one rule is lifted while the loop leaves nothing on; the saved setting returns
    // afterwards.
    allowSwitchOff = true;
    const std::vector<Toggle*> all = toggles_;
    for (Toggle* t : all) t->Set(false, sendCallback);
    allowSwitchOff = allowed;
}

void ToggleGroup::OnDestroy() {
    // Toggles that outlive the group must not keep a pointer to it.
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

}  // namespace engine
