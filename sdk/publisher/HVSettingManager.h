#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace HV {

// Two panels of the SDK, inactive until someone activates them: the settings panel (content) and
// the debug window listing the SDK version, the sample, the consent and the ad state.
class HVSettingManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> debugWindow;
};

}  // namespace HV
