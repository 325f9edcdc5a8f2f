/*
 * Assembles the game scene by calling the builders in a fixed order and handing each the results
 * it needs from earlier ones. The yard, the camera and the screens come before the battle, which
 * is wired to them and gives back the list of controllers. That list is stored in the controller
 * initializer, and the traps, menu frame and tutorials are then built against it.
 */
#include "content/scenes/GameScene.h"

#include "content/scenes/game/Battle.h"
#include "content/scenes/game/CameraRig.h"
#include "content/scenes/game/MenuFrame.h"
#include "content/scenes/game/NoAdsOffer.h"
#include "content/scenes/game/Screens.h"
#include "content/scenes/game/SpeedButton.h"
#include "content/scenes/game/TrapMenu.h"
#include "content/scenes/game/Traps.h"
#include "content/scenes/game/TutorialCanvas.h"
#include "content/scenes/game/Tutorials.h"
#include "content/scenes/game/UpgradeMenus.h"
#include "content/scenes/game/Yard.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/ControllerInitializer.h"
#include "game/menu/AudioPlayer.h"
#include "game/menu/Sound.h"
#include "game/menu/SoundsDictionary.h"

namespace content {
namespace {

using engine::GameObject;

// Playing on awake is switched off, so the source stays silent until it is told to play.
Fenn::AudioPlayer* Player(const char* name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::AudioSource>()->playOnAwake = false;
    return go->AddComponent<Fenn::AudioPlayer>();
}

void BuildSound(const SoundClips& clips) {
    GameObject* go = GameObject::Create("Sound");
    auto* dictionary = go->AddComponent<SoundsDictionary>();
    // The entries go in by key order, as the map is sorted; the clips themselves are shared, not
    // copied. An empty map adds nothing.
    for (const auto& [key, clip] : clips) dictionary->sounds.push_back({key, clip});
    auto* sound = go->AddComponent<Sound>();
    sound->sounds = dictionary;
    sound->_music = Player("Music", go->transform());
    sound->_sfx = Player("Effects", go->transform());
}

}  // namespace

void BuildGameScene(const SoundClips& clips) {
    // The sound wakes first: the controller initializer starts the menu music when it wakes.
    BuildSound(clips);
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    const game::Yard yard = game::BuildYard();
    CameraController* camera = game::BuildCameraRig();
    const game::MainMenuScreen menu = game::BuildMainMenuScreen();
    const game::BattleScreen battle = game::BuildBattleScreen();
    game::BuildSpeedButton(battle);
    // Before the initializer, so that the windows' switches wake with their saved state first.
    const game::MenuFrame frame = game::BuildMenuFrame(menu, battle);
    game::BuildNoAdsOffer(frame);
    auto* initializer =
        GameObject::Create("ControllerInitializer")->AddComponent<Fenn::ControllerInitializer>();
    // Must come before the calls below that take the controllers, as until now the list holds none
    // of the battle's. Its order counts too: the controllers are initialized in the order
    // BuildBattle returns them.
    initializer->controllers = game::BuildBattle(yard, camera, menu, battle);
    game::BuildTraps(camera, battle, initializer->controllers);
    game::WireMenuFrame(frame, yard, initializer->controllers);
    game::BuildUpgradeMenus(menu);
    game::BuildTrapMenu(menu);
    const game::TutorialCanvas tutorial = game::BuildTutorialCanvas(menu);
    game::BuildTutorials(tutorial, menu, battle, initializer->controllers);
}

}  // namespace content
