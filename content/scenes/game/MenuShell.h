#pragma once

#include "content/scenes/game/Screens.h"

namespace content::game {

// The main menu inside its canvas: the top bar with the banked money, the game page (best try, FIGHT),
// the gun, traps and roof pages, and the lower panel of page icons with its sliding highlight.
MainMenuScreen BuildMenuShell(engine::Transform* canvas);

}  // namespace content::game
