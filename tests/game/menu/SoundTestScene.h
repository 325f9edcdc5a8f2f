/*
 * Builds a small silent audio scene for the sound tests: a table of generated clips and a Sound
 * that plays through two child objects, one for music and one for effects. Tests derive from the
 * fixture, call Sound's static functions and then look at the two sources.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/menu/AudioPlayer.h"
#include "game/menu/Sound.h"
#include "game/menu/SoundsDictionary.h"
#include "tests/common/EngineTest.h"

namespace testing_menu {

// A silent mono clip of the given length (100 frames a second keeps it small).
inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
    // The fraction is cut off: 0.5 s gives 50 frames and 0.1 s gives 10. The length matters
    // because an effect's slot is held for as long as its clip lasts.
    const int frames = static_cast<int>(seconds * 100.0f);
    return engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(frames), 0.0f), 1, 100);
}

// The audio objects of the game: a Sound with a music and an effects player, and the sound table.
class SoundTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Table, Sound and players are created and connected inside this one scope, which ends
        // with SetUp.
        engine::BuildScope scene;
        table = engine::GameObject::Create("Sounds")->AddComponent<SoundsDictionary>();
        table->sounds = {
            {"mainMenu", Clip("mainMenu", 30.0f)},
            {"Battle", Clip("Battle", 40.0f)},
            {"zombie", Clip("zombie", 0.5f)},
            {"click", Clip("click", 0.1f)},
        };
        engine::GameObject* go = engine::GameObject::Create("Sound");
        sound = go->AddComponent<Sound>();
        sound->_music = MakePlayer("Music", go);
        sound->_sfx = MakePlayer("Sfx", go);
        sound->sounds = table;
    }

    static Fenn::AudioPlayer* MakePlayer(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
        // Playing on awake is switched off so that the device records only what a test asks for.
        // Source and player share one object, and audioSource() gives the tests that source.
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        return go->AddComponent<Fenn::AudioPlayer>();
    }

    engine::AudioSource* musicSource() const { return sound->_music->audioSource(); }
    engine::AudioSource* sfxSource() const { return sound->_sfx->audioSource(); }

    SoundsDictionary* table = nullptr;
    Sound* sound = nullptr;
};

}  // namespace testing_menu
