/*
 * Checks the static requests of Sound against what reaches the null audio device and the two
 * sources. An effect request passes the table lookup, the volume check and a limit of two
 * instances per key, and its slot is freed after the clip's length in game time. Music has a
 * single source whose track is replaced, restarted or muted. The later tests take Sound away, by
 * deactivating it, destroying it or never creating one.
 */
#include "game/menu/Sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "framework/core/ControllerInitializer.h"
#include "tests/game/menu/SoundTestScene.h"

namespace {

using testing_menu::SoundTest;

// The device installed for the running test. It keeps a log of lines and play counts by clip name,
// and the counts include clips that have already ended.
engine::NullAudioDevice& Device() { return *engine::NullAudioDevice::Installed(); }

class Sounds : public SoundTest {};

TEST_F(Sounds, AtMostTwoInstancesOfAnEffectPlayUntilItsLengthPassesOnTheGameClock) {
    Sound::PlaySFX("zombie");
    Sound::PlaySFX("zombie");
    Sound::PlaySFX("zombie");
    EXPECT_EQ(Device().PlayCount("zombie"), 2);
    EXPECT_EQ(sound->playing("zombie"), 2);

    // 0.3 s of the 0.5 s clip have passed, so both slots are still taken. The next step brings the
    // clock to 0.55 s and frees them. Refused requests are dropped, not queued: the count goes
    // from 2 to 3 only with the new request.
    Step(0.3);
    Sound::PlaySFX("zombie");
    EXPECT_EQ(Device().PlayCount("zombie"), 2) << "the clip (0.5 s) is not over yet";

    Step(0.25);
    EXPECT_EQ(sound->playing("zombie"), 0) << "both released: the key's slots are free";
    Sound::PlaySFX("zombie");
    EXPECT_EQ(Device().PlayCount("zombie"), 3);
    EXPECT_EQ(sound->playing("zombie"), 1);
}

TEST_F(Sounds, EachEffectKeyHasItsOwnTwoInstances) {
    for (int i = 0; i < 3; ++i) {
        Sound::PlaySFX("zombie");
        Sound::PlaySFX("click");
    }
    EXPECT_EQ(Device().PlayCount("zombie"), 2);
    EXPECT_EQ(Device().PlayCount("click"), 2);
}

TEST_F(Sounds, AStoppedGameClockHoldsTheCountsAndSlowerTimeStretchesThem) {
    Sound::PlaySFX("zombie");
    Sound::PlaySFX("zombie");
    // Slots are released on scaled time. At scale 0 three real seconds free nothing; at 0.5 the
    // 0.8 s count as 0.4 s, and another 0.25 s bring 0.525 s, just past the clip's 0.5 s.
    engine::Time::timeScale = 0.0f;
    Step(3.0);
    Sound::PlaySFX("zombie");
    EXPECT_EQ(Device().PlayCount("zombie"), 2) << "paused: nothing released";

    engine::Time::timeScale = 0.5f;
    Step(0.8);
    Sound::PlaySFX("zombie");
    EXPECT_EQ(Device().PlayCount("zombie"), 2) << "0.4 s of game time so far";
    Step(0.25);
    Sound::PlaySFX("zombie");
    EXPECT_EQ(Device().PlayCount("zombie"), 3);
}

TEST_F(Sounds, EffectsPlayOnceOverEachOtherAtTheirVolume) {
    Sound::PlaySFX("zombie");
    Sound::PlaySFX("click");
    EXPECT_EQ(sfxSource()->playingOneShots(), 2);
    EXPECT_FALSE(sfxSource()->loop());
    // The line "volume 1 0.2" belongs to the second request: it sets the volume of the shared
    // source again, which also reaches the voice still playing. The first voice is not stopped.
    EXPECT_EQ(Device().Lines(),
              (std::vector<std::string>{"play 1 zombie 0.2", "volume 1 0.2", "play 2 click 0.2"}));
}

TEST_F(Sounds, MusicLoopsOrPlaysOnceAtItsVolumeAndReplacesTheRunningTrack) {
    Sound::PlayMusic("mainMenu", true);
    EXPECT_EQ(musicSource()->clip()->name(), "mainMenu");
    EXPECT_TRUE(musicSource()->loop());
    EXPECT_FLOAT_EQ(musicSource()->volume(), 0.1f);
    EXPECT_TRUE(Sound::musicClipExists());

    Sound::PlayMusic("Battle", false);
    EXPECT_EQ(musicSource()->clip()->name(), "Battle");
    EXPECT_FALSE(musicSource()->loop());
    EXPECT_TRUE(musicSource()->isPlaying());
    // The old track is stopped before the new one begins, so two tracks are never heard together.
    // Only the looping one carries "loop".
    EXPECT_EQ(Device().Lines(),
              (std::vector<std::string>{"play 1 mainMenu 0.1 loop", "stop 1", "play 2 Battle 0.1"}));
}

TEST_F(Sounds, PlayingTheSameTrackAgainRestartsIt) {
    Sound::PlayMusic("mainMenu", true);
    Step(2.0);
    ASSERT_GT(musicSource()->time(), 1.9f);
    Sound::PlayMusic("mainMenu", true);
    EXPECT_LT(musicSource()->time(), 0.01f);
    EXPECT_EQ(Device().PlayCount("mainMenu"), 2);
}

TEST_F(Sounds, ASourceAtVolumeZeroIgnoresRequests) {
    Sound::PlayMusic("mainMenu", true);
    // A volume of zero turns the request away before the clip is swapped. For effects it also
    // comes before the counting, so an unplayed sound takes no slot.
    musicSource()->SetVolume(0.0f);
    Sound::PlayMusic("Battle", true);
    EXPECT_EQ(musicSource()->clip()->name(), "mainMenu") << "the running track stays";
    EXPECT_EQ(Device().PlayCount("Battle"), 0);

    sfxSource()->SetVolume(0.0f);
    Sound::PlaySFX("zombie");
    EXPECT_EQ(Device().PlayCount("zombie"), 0);
    EXPECT_TRUE(sound->activeSfx.empty());
}

TEST_F(Sounds, MutedMusicRunsOnSilentlyAndIsHeardAgainWhereItIs) {
    Sound::PlayMusic("mainMenu", true);
    Step(1.0);
    Sound::EnableMusic(false);
    EXPECT_TRUE(musicSource()->mute());
    EXPECT_TRUE(musicSource()->isPlaying());
    Step(2.0);
    Sound::EnableMusic(true);
    EXPECT_FALSE(musicSource()->mute());
    // 1 s before muting and 2 s while muted make about 3 s, so the track kept running in silence.
    EXPECT_GT(musicSource()->time(), 2.9f) << "not restarted";
    EXPECT_EQ(Device().PlayCount("mainMenu"), 1);
}

TEST_F(Sounds, EffectsSwitchMutesOnlyTheEffectsAndKeepsTheRuleWhileMuted) {
    Sound::PlayMusic("mainMenu", true);
    Sound::EnableSound(false);
    EXPECT_TRUE(sfxSource()->mute());
    EXPECT_FALSE(musicSource()->mute());
    // Volume and mute are separate: muted effects are still played (silently) and counted.
    Sound::PlaySFX("zombie");
    EXPECT_EQ(sound->activeSfx.at("zombie"), 1);
    Sound::EnableSound(true);
    EXPECT_FALSE(sfxSource()->mute());
}

TEST_F(Sounds, AKeyWithoutAClipPlaysNothingAndLeavesEverythingAsItWas) {
    Sound::PlayMusic("mainMenu", true);
    engine::LogCapture log;
    Sound::PlayMusic("credits", true);
    Sound::PlaySFX("explosion");
    EXPECT_EQ(musicSource()->clip()->name(), "mainMenu");
    EXPECT_TRUE(musicSource()->isPlaying());
    EXPECT_TRUE(sound->activeSfx.empty());
    EXPECT_EQ(Device().Lines(), (std::vector<std::string>{"play 1 mainMenu 0.1 loop"}));
    // A missing clip is reported by its key and found out before anything changes: the running
    // music goes on and no slot is counted.
    EXPECT_TRUE(log.Contains("Sound: no clip for the key \"credits\"."));
    EXPECT_TRUE(log.Contains("Sound: no clip for the key \"explosion\"."));
}

TEST_F(Sounds, TheGameScenesStartPlaysTheMenuMusicThroughSound) {
    // No frame is run before the checks, so the music must start while the component is being
    // added.
    engine::GameObject::Create("Controllers")->AddComponent<Fenn::ControllerInitializer>();
    EXPECT_EQ(musicSource()->clip()->name(), "mainMenu");
    EXPECT_TRUE(musicSource()->loop());

    engine::Object::Destroy(sound->gameObject());
    // The destruction needs a frame to complete; after it the published instance has to read as
    // null.
    Frames(1);
    EXPECT_FALSE(*Fenn::ControllerInitializer::playMusic) << "a destroyed Sound serves nothing";
    EXPECT_EQ(Sound::instance->Get(), nullptr);
    EXPECT_FALSE(Sound::musicClipExists());
}

TEST_F(Sounds, DeactivatingSoundForgetsTheInstancesWhoseReleaseItStopped) {
    Sound::PlaySFX("zombie");
    Sound::PlaySFX("zombie");
    // Deactivating stops the pending releases. If the two counts stayed, nothing would lower them
    // again and "zombie" would be refused from then on.
    sound->gameObject()->SetActive(false);
    sound->gameObject()->SetActive(true);
    Step(1.0);
    Sound::PlaySFX("zombie");
    EXPECT_EQ(Device().PlayCount("zombie"), 3);
}

// Uses the plain engine fixture, so no Sound exists and each static call has to cope with a null
// instance.
class SoundWithoutScene : public engine::testing::EngineTest {};

TEST_F(SoundWithoutScene, RequestsWithoutASoundAreReportedAndIgnored) {
    engine::LogCapture log;
    EXPECT_FALSE(Sound::musicClipExists());
    Sound::PlaySFX("click");
    Sound::PlayMusic("mainMenu", true);
    Sound::EnableMusic(false);
    EXPECT_TRUE(log.Contains("Sound: there is no Sound in the scene; \"click\" is not played."));
    EXPECT_TRUE(log.Contains("Sound: there is no Sound in the scene; \"mainMenu\" is not played."));
}

}  // namespace
