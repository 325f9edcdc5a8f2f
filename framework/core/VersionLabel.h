#pragma once

#include "engine/core/Behaviour.h"

namespace Fenn::Internal {

// Shows the framework's version in the label on its object.
class VersionLabel : public engine::Behaviour {
public:
    void OnEnable() override;
};

}  // namespace Fenn::Internal
