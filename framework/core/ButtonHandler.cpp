/*
 * Connects the Button on the same object to the subclass's OnClick at start.
 */
#include "framework/core/ButtonHandler.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Fenn {

engine::Button* ButtonHandler::button() {
    // A failed lookup is not remembered, so a Button added later is found by the next call.
    if (!_button) _button = GetComponent<engine::Button>();
    return _button.Get();
}

void ButtonHandler::Start() {
    engine::Button* found = button();
    if (!found) {
        engine::Debug::LogError("ButtonHandler on '" + gameObject()->name +
                                "' has no Button on its object; its clicks do nothing.");
        return;
    }
    found->onClick.AddListener(this, &ButtonHandler::OnClick);
}

}  // namespace Fenn
