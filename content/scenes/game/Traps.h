#pragma once

#include <vector>

#include "content/scenes/game/Screens.h"
#include "content/scenes/game/Yard.h"
#include "engine/core/Object.h"
#include "framework/core/Controller.h"

class CameraController;

namespace content::game {

// The traps' part of the game scene: the catalogue with its templates, the grid on the wall, the hand
// and the trash bin on the battle canvas, and the battle shop among the windows. Appends the grid and
// the shop to the controllers and hands the shop to the level controller.
void BuildTraps(CameraController* camera, const BattleScreen& battle,
                std::vector<engine::Ref<Fenn::Controller>>& controllers);

}  // namespace content::game
