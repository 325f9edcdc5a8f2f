#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/traps/Trap.h"

namespace GameAssets::Scripts::Traps {

// A one-shot trap: the first attack that finds zombies on its cells flings them all away, and the
// spring is gone a second later.
class SpringTrap : public Trap {
public:
    static constexpr float lifeAfterUse = 1.0f;

    // Set by the template: the animator that plays "Action" (optional) and the burst shown on release.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> _effects;
    bool used = false;

    void Attack() override;

private:
    engine::Routine DestroyLater();
};

}  // namespace GameAssets::Scripts::Traps
