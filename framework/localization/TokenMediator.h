#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/core/Initializable.h"

namespace Fenn {

// Completes once every initializable of its list has: what token values depend on is then ready.
class TokenMediator : public Initializable {
public:
    // Set by the scene builder.
    std::vector<engine::Ref<Initializable>> _waitInitialization;

    void Initialize() override;

private:
    engine::Routine WaitInitialization();
    bool AllInitialized();

    bool reportedMissing_ = false;
};

}  // namespace Fenn
