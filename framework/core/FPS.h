#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Fenn {

// Shows the frames counted in about the last second of real time, refreshed once a second.
class FPS : public engine::Behaviour {
public:
    // Set by the scene builder.
    engine::Ref<engine::Text> _text;

    int _frameCount = 0;
    float _tickTimeLeft = 0.0f;

    void Update() override;

private:
    bool reportedMissingText_ = false;
};

}  // namespace Fenn
