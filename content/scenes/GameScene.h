#pragma once

namespace content {

// The game scene: the controller initializer and what the game shows.
void BuildGameScene();

}  // namespace content
