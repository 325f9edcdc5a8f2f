#pragma once

#include "content/scenes/game/Screens.h"

namespace content::game {

// The menu's traps page inside its frame: a scrolling list of every trap type of the battle's
// catalogue with its picture, power and, while locked, its unlock price; the traps tab's dot. Built
// after the battle's traps, whose catalogue the list unlocks in. The list object is "Trap List"; each
// card's buy button is "Buy Trap Button".
void BuildTrapMenu(const MainMenuScreen& menu);

}  // namespace content::game
