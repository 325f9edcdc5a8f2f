#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Fenn {

// The base of every button of the game: a subclass only says what a click does.
class ButtonHandler : public engine::Behaviour {
public:
    // The button on this object, looked up on first use (null, with an error, if there is none).
    engine::Button* button();

    // Binds the click to OnClick. A subclass that needs more at start runs this first.
    void Start() override;

protected:
    virtual void OnClick() = 0;

    engine::Ref<engine::Button> _button;
};

}  // namespace Fenn
