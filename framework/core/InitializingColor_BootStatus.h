#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "framework/core/Initializable.h"

namespace Fenn::Internal {

// Every frame, the colour of one initializable's state: green once initialized, yellow before.
class InitializingColor_BootStatus : public engine::Behaviour {
public:
    static constexpr engine::Color initializedColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color initializingColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    // Set by the scene builder.
    engine::Ref<Initializable> _initializable;
    engine::UIEvent<engine::Color> _onStatusColor;

    void Update() override;

private:
    bool reportedMissing_ = false;
};

}  // namespace Fenn::Internal
