#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/traps/TrapAttackOnCollide.h"

namespace GameAssets::Scripts::Traps {

// The saws of a saw trap's model, each with its cutting volume; they spin while the trap stands.
class SawHolder : public engine::Behaviour {
public:
    // Set by the template.
    std::vector<engine::Ref<TrapAttackOnCollide>> saws;
    // The blades' models, spun about the wall's normal; their cutting volumes stay put, so the physics
    // does not move them every step.
    std::vector<engine::Ref<engine::Transform>> blades;
    float spinDegreesPerSecond = 540.0f;

    void Bind(Trap* trap);
    void Update() override;
};

}  // namespace GameAssets::Scripts::Traps
