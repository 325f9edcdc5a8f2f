#pragma once

#include "engine/core/Behaviour.h"

namespace Fenn {

// Shows its object (debug controls placed under it) only in test versions.
class TestObjest : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Fenn
