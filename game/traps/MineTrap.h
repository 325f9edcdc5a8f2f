#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/traps/Trap.h"

namespace GameAssets::Scripts::Traps {

// Explodes once, a second after the first zombie touches it, hurting every zombie in the 3 × 3 cells
// around it; it works whether or not the trap is locked.
class MineTrap : public Trap {
public:
    static constexpr float fuseSeconds = 1.0f;
    static constexpr float lifeAfterBlast = 0.2f;

    // The explosion shown at the blast; set by the template.
    engine::Ref<engine::GameObject> effect;
    bool _triggered = false;
    engine::Vector3 _center;
    engine::Vector3 _halfExtents;

    engine::Routine AttackRoutine() override;
    void Attack() override {}

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine Explode();
};

}  // namespace GameAssets::Scripts::Traps
