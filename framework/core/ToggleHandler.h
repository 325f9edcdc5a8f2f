#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

namespace Fenn {

// The base of an on/off switch: a subclass gives the state at start and what a change does.
class ToggleHandler : public engine::Behaviour {
public:
    // The switch on this object, once Start has found it.
    engine::Toggle* toggle() const { return toggle_.Get(); }

    // Binds OnSwitch, then sets the switch to startValue: the listener comes first, so a start value
    // different from the scene's state reaches OnSwitch once.
    void Start() override;

protected:
    virtual bool startValue() const = 0;
    virtual void OnSwitch(bool isOn) = 0;

private:
    engine::Ref<engine::Toggle> toggle_;
};

}  // namespace Fenn
