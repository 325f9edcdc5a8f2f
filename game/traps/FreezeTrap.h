#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/traps/Trap.h"

namespace GameAssets::Scripts::Traps {

// An area trap whose hits also slow the zombie down, with a frosty flash.
class FreezeTrap : public Trap {
public:
    static constexpr float effectSeconds = 0.4f;

    // Shown after a hit; set by the template.
    engine::Ref<engine::GameObject> _effects;

    void EnemyEffect(Enemy* enemy) override;
};

}  // namespace GameAssets::Scripts::Traps
