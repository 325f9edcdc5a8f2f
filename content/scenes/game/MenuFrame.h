#pragma once

#include <vector>

#include "content/scenes/game/Screens.h"
#include "content/scenes/game/Yard.h"
#include "engine/core/Object.h"
#include "framework/core/Controller.h"

namespace GameAssets::Scripts::UI {
class WindowsInitializer;
}

namespace content::game {

// What frames the battle: the pop-up windows with the end of the run, and the menu hero.
struct MenuFrame {
    GameAssets::Scripts::UI::WindowsInitializer* windows = nullptr;
};

// The windows. Built before the controller initializer, so their components wake (the settings
// switches read the saved state) before the initializer hides them.
MenuFrame BuildMenuFrame(const MainMenuScreen& menu, const BattleScreen& battle);

// Once the battle's controllers exist: wires the windows and the hero to them and appends the
// windows' initializer to the controller list.
void WireMenuFrame(const MenuFrame& frame, const Yard& yard, std::vector<engine::Ref<Fenn::Controller>>& controllers);

}  // namespace content::game
