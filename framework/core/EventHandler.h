#pragma once

#include "engine/core/Behaviour.h"

namespace Fenn {

// A component that listens to notifications only while it is enabled.
class EventHandler : public engine::Behaviour {
public:
    void OnEnable() override { Subscribe(); }
    void OnDisable() override { Unsubscribe(); }

protected:
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
};

}  // namespace Fenn
