#pragma once

#include <vector>

#include "content/scenes/game/Screens.h"
#include "content/scenes/game/TutorialCanvas.h"
#include "engine/core/Object.h"
#include "framework/core/Controller.h"

namespace content::game {

// The first run's guide and the menu's lessons, on the tutorial canvas, wired to the menu, the battle
// screen, the shop, the hand and the gun. Appends the battle tutorial to the controllers; the menu
// lessons wake with the scene.
void BuildTutorials(const TutorialCanvas& tutorial, const MainMenuScreen& menu, const BattleScreen& battle,
                    std::vector<engine::Ref<Fenn::Controller>>& controllers);

}  // namespace content::game
