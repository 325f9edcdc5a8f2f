/*
 * Checks the three ways AudioPlayer can play a clip on the AudioSource beside it, and what happens
 * when there is none. The result is read twice: from the source's state and from the null audio
 * device's ordered list of calls. The plays in the first test build on each other, each starting
 * from the source as the one before left it.
 */
#include "game/menu/AudioPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "tests/game/menu/SoundTestScene.h"

namespace Fenn {
namespace {

using testing_menu::Clip;

class AudioPlayers : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Player");
        source = go->AddComponent<engine::AudioSource>();
        // Off, so that the device's list holds only what the test itself causes.
        source->playOnAwake = false;
        player = go->AddComponent<AudioPlayer>();
    }

    engine::AudioSource* source = nullptr;
    AudioPlayer* player = nullptr;
};

TEST_F(AudioPlayers, PlaysEachWayOnItsSource) {
    const auto track = Clip("track", 10.0f);
    const auto hit = Clip("hit", 1.0f);

    player->PlayClip(track, AudioPlayer::PlayType::Loop, 0.5f);
    EXPECT_EQ(player->audioSource(), source);
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);

    player->PlayClip(track, AudioPlayer::PlayType::Simple, 0.3f);
    EXPECT_FALSE(source->loop());
    EXPECT_TRUE(source->isPlaying());

    // A one-shot makes the clip the source's own, and leaves looping as it was.
    source->SetLoop(true);
    player->PlayClip(hit, AudioPlayer::PlayType::OneShot, 0.2f);
    EXPECT_EQ(source->clip(), hit);
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->playingOneShots(), 1);
    // The second play changes voice 1's volume and loop before it stops that voice and starts
    // voice 2. SetLoop reaches voice 2 while it still sounds, and the one-shot's new clip then
    // stops it before voice 3 starts.
    EXPECT_EQ(engine::NullAudioDevice::Installed()->Lines(),
              (std::vector<std::string>{"play 1 track 0.5 loop", "volume 1 0.3", "loop 1 off", "stop 1",
                                        "play 2 track 0.3", "loop 2 on", "stop 2", "play 3 hit 0.2"}));
}

TEST_F(AudioPlayers, WithoutASourceItSaysSoOnceAndPlaysNothing) {
    engine::LogCapture log;
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<AudioPlayer>();
    bare->PlayClip(Clip("hit", 1.0f), AudioPlayer::PlayType::OneShot, 1.0f);
    bare->PlayClip(Clip("hit", 1.0f), AudioPlayer::PlayType::Simple, 1.0f);
    // Two calls with different play types, yet one message: the report is not repeated for each
    // play.
    EXPECT_EQ(log.Count("AudioPlayer on 'Bare' has no AudioSource on its object."), 1);
    EXPECT_TRUE(engine::NullAudioDevice::Installed()->calls().empty());
}

}  // namespace
}  // namespace Fenn
