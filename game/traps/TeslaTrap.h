#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"
#include "game/traps/Trap.h"

namespace GameAssets::Scripts::Traps {

// Throws a bolt at each zombie in the 3 × 3 cells around it, at most five an attack; a bolt flies for
// 0.1 s to the zombie's head and strikes as it fades.
class TeslaTrap : public Trap {
public:
    static constexpr float flightSeconds = 0.1f;
    static constexpr float strikeDelay = 0.11f;
    static constexpr float headHeight = 2.0f;

    // Set by the template: the bolt and its local start point.
    engine::Prefab bolt;
    engine::Vector3 spawnPos;
    engine::Vector3 _center;
    engine::Vector3 _halfExtents;

    void Start() override;
    void Attack() override;

private:
    // A hidden bolt of the trap's own, made once and reused.
    engine::GameObject* TakeBolt();
    engine::Routine Fly(engine::Ref<engine::GameObject> shot, engine::Ref<Enemy> target);

    std::vector<engine::Ref<engine::GameObject>> bolts_;
};

}  // namespace GameAssets::Scripts::Traps
