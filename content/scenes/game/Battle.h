#pragma once

#include <vector>

#include "content/scenes/game/Screens.h"
#include "content/scenes/game/Yard.h"
#include "framework/core/Controller.h"

class CameraController;

namespace content::game {

// The battle's logic objects wired to the yard, the camera and the screens: the roof and gun models,
// the base's health, the battle money, tap shooting, the run's flow, the spawner and the damage numbers.
// Returns the controllers in the order they must initialize.
std::vector<engine::Ref<Fenn::Controller>> BuildBattle(const Yard& yard, CameraController* camera,
                                                       const MainMenuScreen& menu,
                                                       const BattleScreen& battle);

}  // namespace content::game
