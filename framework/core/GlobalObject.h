#pragma once

#include "engine/core/Behaviour.h"

namespace Fenn {

// Keeps its object for the whole process: moved to the root of the scene and kept across scene loads.
class GlobalObject : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace Fenn
