#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/traps/Trap.h"

namespace GameAssets::Scripts::Traps {

// A saw's trigger volume: every zombie that comes into it is cut for the trap it belongs to.
class TrapAttackOnCollide : public engine::Behaviour {
public:
    engine::Ref<Trap> trap;

    void Setup(Trap* owner) { trap = engine::Ref<Trap>(owner); }
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace GameAssets::Scripts::Traps
