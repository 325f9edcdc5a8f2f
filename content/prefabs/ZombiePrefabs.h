#pragma once

#include <map>
#include <string>

#include "engine/core/Prefab.h"

class ZombieDatabase;

namespace content {

// The pooled zombie body: rigid body, box collider, Enemy, the death effect, the boss bar and the blob
// shadow (the last three tagged "Effect", so they stay when the model goes back to its pool).
engine::Prefab ZombieTemplate();

// Every zombie model by template name: head, torso, arms and legs, each part its own body for the ragdoll.
const std::map<std::string, engine::Prefab>& ZombieModels();

// Attaches to each kind the model templates its asset names; a name without a model is logged.
void AttachZombieModels(ZombieDatabase& database);

}  // namespace content
