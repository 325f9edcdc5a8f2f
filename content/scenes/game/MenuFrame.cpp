/*
 * Builds the windows first and later ties them and the menu hero to the battle's controllers.
 */
#include "content/scenes/game/MenuFrame.h"

#include "content/scenes/game/Hero.h"
#include "content/scenes/game/Windows.h"
#include "engine/core/GameObject.h"
#include "game/battle/LevelController.h"
#include "game/menu/RandomMover.h"
#include "game/menu/WindowsInitializer.h"

namespace content::game {

MenuFrame BuildMenuFrame(const MainMenuScreen& menu, const BattleScreen& battle) {
    return {BuildWindows(menu, battle)};
}

void WireMenuFrame(const MenuFrame& frame, const Yard& yard, std::vector<engine::Ref<Fenn::Controller>>& controllers) {
    // The "Controllers" object and its LevelController must exist by now.
    auto* level = engine::GameObject::Find("Controllers")->GetComponent<LevelController>();
    // The muzzle's parent is taken as the hero's model, so the muzzle must stay its direct child.
    level->randomMover = engine::Ref<RandomMover>(BuildMenuHero(yard.muzzle->parent()));
    WireWindows(frame.windows);
    controllers.emplace_back(frame.windows);
}

}  // namespace content::game
