#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace content::game {

// What the rest of the scene needs from the yard.
struct Yard {
    engine::Transform* spawnPosition = nullptr;  // the centre of the spawn area at the far end
    engine::Transform* muzzle = nullptr;         // where the hero's bullets leave from
    engine::Transform* zombies = nullptr;        // the parent of spawned zombies
};

// The world of the battle: ground, the wall with its "End" trigger, the house and roof behind it, the
// grid's surface, the spawn area, the hero's post and the light.
Yard BuildYard();

}  // namespace content::game
