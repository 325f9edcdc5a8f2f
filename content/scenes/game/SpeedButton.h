#pragma once

#include "content/scenes/game/Screens.h"

class SpeedControl;

namespace content::game {

// The x1 / x2 button at the battle screen's top left, under the day.
SpeedControl* BuildSpeedButton(const BattleScreen& battle);

}  // namespace content::game
