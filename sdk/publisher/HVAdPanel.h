#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace HV {

// The widgets of one ad panel, which the ads manager drives: a full-screen backdrop with a title, a
// countdown line and a close button.
class HVAdPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> closeLabel;

    // Shows prefix and the whole seconds left, rewriting the text only when that number changes.
    void ShowSeconds(float secondsLeft, const char* prefix);
    void Open(const char* titleText, bool closable);
    void SetCountdownText(const char* text);
    void SetClosable(bool closable, const char* label);
    void Hide();

private:
    int shownSeconds_ = -1;
};

}  // namespace HV
