#pragma once

#include "content/scenes/SoundClips.h"

namespace content {

// The game scene: its sound, the controller initializer and, until the game's own content arrives,
// the demo yard.
void BuildGameScene(const SoundClips& clips);

}  // namespace content
