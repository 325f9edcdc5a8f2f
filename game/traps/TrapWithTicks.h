#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/traps/Trap.h"

namespace GameAssets::Scripts::Traps {

// Hurts the zombies on its cells at every tick while a wave runs (the trap is locked), never while the
// player arranges the grid.
class TrapWithTicks : public Trap {
public:
    static constexpr int maxHitsPerCell = 7;
    static constexpr float effectSeconds = 0.4f;

    // Shown when a tick hits; set by the template (optional).
    engine::Ref<engine::GameObject> _effects;

    engine::Routine AttackRoutine() override;
    void Attack() override;
};

}  // namespace GameAssets::Scripts::Traps
