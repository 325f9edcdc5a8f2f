#pragma once

#include "content/scenes/SoundClips.h"

namespace content {

// The game scene: its sound, the yard, the camera, the main menu and battle screens, and the battle's
// controllers, initialized in order by the controller initializer.
void BuildGameScene(const SoundClips& clips);

}  // namespace content
