#pragma once

#include "content/scenes/DemoScene.h"

namespace content {

// The game scene: the controller initializer and, until the game's own content arrives, the demo.
void BuildGameScene(const DemoSounds& sounds);

}  // namespace content
