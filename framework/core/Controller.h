#pragma once

#include "engine/core/Behaviour.h"

namespace Fenn {

// A controller of the game scene. ControllerInitializer calls Initialize on each, in its list order,
// synchronously; a controller that needs time starts its own timed routine.
class Controller : public engine::Behaviour {
public:
    virtual void Initialize() = 0;
};

}  // namespace Fenn
