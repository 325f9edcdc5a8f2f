#pragma once

#include <vector>

#include "content/scenes/game/Screens.h"
#include "content/scenes/game/Yard.h"
#include "engine/core/Object.h"
#include "framework/core/Controller.h"

namespace content::game {

// What frames the battle: the pop-up windows with the end of the run, and the menu hero. Wires them to
// the battle's controllers and appends the windows' initializer to the controller list.
void BuildMenuFrame(const Yard& yard, const MainMenuScreen& menu, const BattleScreen& battle,
                    std::vector<engine::Ref<Fenn::Controller>>& controllers);

}  // namespace content::game
