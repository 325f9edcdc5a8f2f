#pragma once

#include "content/scenes/game/Screens.h"

namespace content::game {

// The gun and roof pages inside the menu's page frames, the gun's grade-advance window, the
// notification dots of their lower-panel icons and the house fittings of the roof upgrades, all wired
// to the scene's gun and roof models (built by the battle).
void BuildUpgradeMenus(const MainMenuScreen& menu);

}  // namespace content::game
