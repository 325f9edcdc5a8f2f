#include "content/scenes/game/MenuFrame.h"

#include "content/scenes/game/Hero.h"
#include "content/scenes/game/Windows.h"
#include "engine/core/GameObject.h"
#include "game/battle/LevelController.h"
#include "game/menu/RandomMover.h"
#include "game/menu/WindowsInitializer.h"

namespace content::game {

void BuildMenuFrame(const Yard& yard, const MainMenuScreen& menu, const BattleScreen& battle,
                    std::vector<engine::Ref<Fenn::Controller>>& controllers) {
    auto* level = engine::GameObject::Find("Controllers")->GetComponent<LevelController>();
    level->randomMover = engine::Ref<RandomMover>(BuildMenuHero(yard.muzzle->parent()));
    controllers.emplace_back(BuildWindows(menu, battle));
}

}  // namespace content::game
