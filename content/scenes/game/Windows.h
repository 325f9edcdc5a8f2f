#pragma once

#include "content/scenes/game/Screens.h"

namespace GameAssets::Scripts::UI {
class WindowsInitializer;
}

namespace content::game {

// The pop-up windows above both screens (settings, the end of the run), the coin flight and the
// settings buttons of the menu's and the battle's top bars. The returned controller starts the
// windows hidden; it belongs at the end of the controller list.
GameAssets::Scripts::UI::WindowsInitializer* BuildWindows(const MainMenuScreen& menu, const BattleScreen& battle);

// Wires the windows' run resets and the end window to the battle's controllers.
void WireWindows(GameAssets::Scripts::UI::WindowsInitializer* windows);

}  // namespace content::game
