/*
 * Finds the Toggle on the same object, subscribes the subclass's OnSwitch and applies its
 * startValue; without a Toggle it logs an error and does neither.
 */
#include "framework/core/ToggleHandler.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Fenn {

void ToggleHandler::Start() {
    toggle_ = GetComponent<engine::Toggle>();
    if (!toggle_) {
        engine::Debug::LogError("ToggleHandler on '" + gameObject()->name +
                                "' has no Toggle on its object; it does nothing.");
        return;
    }
    toggle_->onValueChanged.AddListener(this, &ToggleHandler::OnSwitch);
    toggle_->SetIsOn(startValue());
}

}  // namespace Fenn
