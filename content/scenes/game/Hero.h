#pragma once

#include "engine/core/Transform.h"

class RandomMover;

namespace content::game {

// The menu hero: the model at the battle post becomes a wanderer of the yard, with his animator and
// a posing layer, who walks back to the post when a run starts.
RandomMover* BuildMenuHero(engine::Transform* hero);

}  // namespace content::game
