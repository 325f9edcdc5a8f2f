#include "content/scenes/GameScene.h"

#include "content/scenes/DemoScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/core/ControllerInitializer.h"
#include "game/menu/AudioPlayer.h"
#include "game/menu/Sound.h"
#include "game/menu/SoundsDictionary.h"

namespace content {
namespace {

using engine::GameObject;

Fenn::AudioPlayer* Player(const char* name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::AudioSource>()->playOnAwake = false;
    return go->AddComponent<Fenn::AudioPlayer>();
}

void BuildSound(const SoundClips& clips) {
    GameObject* go = GameObject::Create("Sound");
    auto* dictionary = go->AddComponent<SoundsDictionary>();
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
    BuildDemoScene();
    GameObject::Create("ControllerInitializer")->AddComponent<Fenn::ControllerInitializer>();
}

}  // namespace content
