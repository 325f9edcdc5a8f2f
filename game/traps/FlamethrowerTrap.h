#pragma once

#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2Int.h"
#include "game/traps/Trap.h"

namespace GameAssets::Scripts::Traps {

// Burns the cells along its row and column, further with the grade, never its own cell: each zombie
// there takes a hit and catches fire.
class FlamethrowerTrap : public Trap {
public:
    static constexpr float effectSeconds = 0.4f;

    // The jet shown while it burns; set by the template (optional).
    engine::Ref<engine::GameObject> _effects;

    // The burnt cells relative to the anchor, in the order they are searched.
    static std::span<const engine::Vector2Int> CalculateOffsets(int grade);

    void Attack() override;
    void EnemyEffect(Enemy* enemy) override;
};

}  // namespace GameAssets::Scripts::Traps
