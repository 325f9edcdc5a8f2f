#pragma once

#include "engine/core/Behaviour.h"
#include "framework/core/TimeQueue.h"

namespace Fenn {

// Holds one time-scale request while it is enabled.
class TimeChanger : public engine::Behaviour {
public:
    // Set by the scene builder.
    TimeQueue::TimeType _timeType = TimeQueue::TimeType::Pause;

    // Takes the request unless it holds it already.
    void Enable();
    // Gives the request back if it holds it.
    void Disable();
    bool holdsRequest() const { return _enabled; }

    void OnEnable() override { Enable(); }
    void OnDisable() override { Disable(); }

private:
    bool _enabled = false;
};

}  // namespace Fenn
