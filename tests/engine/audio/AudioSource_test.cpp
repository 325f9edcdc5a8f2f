/*
 * Checks how AudioSource turns its calls and settings into voices on an audio device. Tone
 * generates short clips, MakeSource puts them on a fresh source, and Step moves time on. The null
 * device records each command as a text line, so a test compares both the state of the source and
 * the exact list of commands sent. Voice ids count up from 1 within a test, which makes the order
 * of Play and PlayOneShot calls part of the expected text. Further tests cover clip formats and
 * swapping the device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// A generated tone of that length, 1000 frames a second.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds, int channels = 1) {
    // Rounding matters because a float product can land just under the whole number, and a plain
    // cast would then drop a frame.
    const int frames = static_cast<int>(std::lround(seconds * 1000.0f));
    std::vector<float> samples;
    // Samples are interleaved: each frame holds one value per channel, here the same value for
    // them all.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) samples.push_back(std::sin(i * 2.0f * Mathf::PI * 440.0f / 1000.0f));
    return AudioClip::Create(name, std::move(samples), channels, 1000);
}

class AudioSources : public testing::EngineTest {
protected:
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip = nullptr, const char* name = "Speaker") {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        // With playOnAwake off, a voice starts only when the test asks for it, which keeps the
        // voice ids and recorded lines predictable.
        source->playOnAwake = false;
        source->SetClip(std::move(clip));
        return source;
    }
    // Valid only while the null device is installed, because Installed() gives null when another
    // device has taken its place.
    NullAudioDevice& device() { return *NullAudioDevice::Installed(); }
};

TEST_F(AudioSources, AClipPlaysForItsLengthOnUnscaledTime) {
    AudioSource* music = MakeSource(Tone("mainMenu", 0.5f));
    music->SetVolume(0.1f);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    Time::timeScale = 0.0f;  // a paused game does not hold the music
    Step(0.4);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.4f, 0.02f);
    // 0.4 + 0.15 = 0.55 s is past the 0.5 s clip. The source then reports voice 0, meaning none,
    // and time 0. A voice that runs out by itself leaves no stop line in the record.
    Step(0.15);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->time(), 0.0f);
    EXPECT_EQ(music->voice(), 0u);
    EXPECT_EQ(device().Lines(), (Lines{"play 1 mainMenu 0.1"}));
}

TEST_F(AudioSources, PlayRestartsAndANewClipStopsTheOldOne) {
    AudioSource* music = MakeSource(Tone("mainMenu", 2.0f));
    music->Play();
    Step(0.5);
    // Restarting is a stop of voice 1 followed by a new voice 2, not a seek on the old one.
    music->Play();  // the same track again starts over
    EXPECT_NEAR(music->time(), 0.0f, 1e-6f);
    music->SetClip(Tone("Battle", 2.0f));
    EXPECT_FALSE(music->isPlaying());
    // The loop flag is set while nothing plays, so it travels with the next play command instead
    // of giving a loop line of its own.
    music->SetLoop(true);
    music->Play();
    EXPECT_EQ(device().Lines(), (Lines{"play 1 mainMenu 1", "stop 1", "play 2 mainMenu 1", "stop 2",
                                       "play 3 Battle 1 loop"}));
}

TEST_F(AudioSources, OneShotsOverlapEachOtherAndTheMainClip) {
    AudioSource* sfx = MakeSource(Tone("Battle", 5.0f));
    sfx->SetVolume(0.2f);
    sfx->Play();
    auto zombie = Tone("zombie", 0.3f);
    sfx->PlayOneShot(zombie);
    Step(0.1);
    // The scale multiplies the source volume: 0.2 * 0.5 gives the 0.1 in the record.
    sfx->PlayOneShot(zombie, 0.5f);
    EXPECT_EQ(sfx->playingOneShots(), 2);
    // At 0.35 s the first one-shot is past its 0.3 s, while the second, begun at 0.1 s, is 0.25 s
    // in. The next step takes the second to 0.35 s and ends it too.
    Step(0.25);  // the first one-shot has ended, the second has not
    EXPECT_EQ(sfx->playingOneShots(), 1);
    Step(0.1);
    EXPECT_EQ(sfx->playingOneShots(), 0);
    EXPECT_TRUE(sfx->isPlaying()) << "the main clip plays on";
    EXPECT_EQ(device().PlayCount("zombie"), 2);
    EXPECT_EQ(device().Lines(), (Lines{"play 1 Battle 0.2", "play 2 zombie 0.2", "play 3 zombie 0.1"}));

    // A source with nothing but a one-shot plays while the one-shot sounds.
    AudioSource* click = MakeSource();
    click->PlayOneShot(Tone("click", 0.1f));
    EXPECT_TRUE(click->isPlaying());
    Step(0.15);
    EXPECT_FALSE(click->isPlaying());
}

TEST_F(AudioSources, LoopingGoesOnUntilTheLoopIsSwitchedOff) {
    AudioSource* music = MakeSource(Tone("Battle", 0.5f));
    music->SetLoop(true);
    music->Play();
    // 1.2 s is two passes of 0.5 s plus 0.2 s.
    Step(1.2);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.2f, 0.02f) << "the time wraps";
    // From 0.2 s into the pass, 0.2 s more reaches 0.4 and still sounds; another 0.15 s passes the
    // end at 0.5. The device gets one loop command for the existing voice rather than a stop and a
    // new play.
    music->SetLoop(false);  // plays out the current pass
    Step(0.2);
    EXPECT_TRUE(music->isPlaying());
    Step(0.15);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(device().Lines(), (Lines{"play 1 Battle 1 loop", "loop 1 off"}));
}

TEST_F(AudioSources, MutingSilencesWithoutStopping) {
    AudioSource* music = MakeSource(Tone("mainMenu", 1.0f));
    music->SetVolume(0.5f);
    music->Play();
    music->PlayOneShot(Tone("click", 1.0f), 0.5f);
    // Muting sends volume 0 to the main voice and to the one-shot. The one-shot keeps its own
    // scale of 0.5, so unmuting restores 0.5 * 0.5 = 0.25, and raising the source volume to 1
    // makes it 0.5.
    music->SetMute(true);
    Step(0.5);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5f, 0.02f) << "a muted track keeps running";
    music->SetMute(false);
    music->SetVolume(2.0f);  // clamped
    EXPECT_EQ(music->volume(), 1.0f);
    EXPECT_EQ(device().Lines(), (Lines{"play 1 mainMenu 0.5", "play 2 click 0.25", "volume 1 0", "volume 2 0",
                                       "volume 1 0.5", "volume 2 0.25", "volume 1 1", "volume 2 0.5"}));

    // Muted from the start: voices start silent.
    device().Clear();
    AudioSource* quiet = MakeSource(Tone("merge", 1.0f));
    quiet->SetMute(true);
    quiet->Play();
    // Clearing the record does not restart the numbering, so this voice is 3.
    EXPECT_EQ(device().Lines(), (Lines{"play 3 merge 0"}));
}

TEST_F(AudioSources, PauseHoldsThePositionAndStopEndsEverything) {
    AudioSource* music = MakeSource(Tone("mainMenu", 1.0f));
    music->Play();
    music->PlayOneShot(Tone("click", 1.0f));
    Step(0.3);
    // Pause holds the one-shot as well as the main clip, and each gets its own pause, resume and
    // stop line.
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    // The wait is longer than the clip, so a position that still advanced would have ended it.
    // After the resume, 0.3 + 0.6 = 0.9 s.
    Step(2.0);
    EXPECT_NEAR(music->time(), 0.3f, 0.02f);
    music->UnPause();
    Step(0.6);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.9f, 0.02f);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->time(), 0.0f);
    EXPECT_EQ(device().Lines(), (Lines{"play 1 mainMenu 1", "play 2 click 1", "pause 1", "pause 2", "resume 1",
                                       "resume 2", "stop 1", "stop 2"}));
}

TEST_F(AudioSources, TheListenerPausesEverySource) {
    AudioSource* music = MakeSource(Tone("mainMenu", 1.0f));
    AudioSource* sfx = MakeSource(Tone("shooting", 1.0f));
    music->Play();
    Step(0.2);
    sfx->Play();
    AudioListener::SetPause(true);
    Step(3.0);
    // A source paused by the listener still reports that it is playing, unlike one paused through
    // its own Pause.
    EXPECT_TRUE(music->isPlaying()) << "held, not stopped";
    EXPECT_NEAR(music->time(), 0.2f, 0.02f);
    EXPECT_NEAR(sfx->time(), 0.0f, 0.02f);
    AudioListener::SetPause(false);
    Step(0.5);
    EXPECT_NEAR(music->time(), 0.7f, 0.02f);
    EXPECT_NEAR(sfx->time(), 0.5f, 0.02f);
    // The music has had 0.2 + 0.5 + 0.4 = 1.1 s of its 1 s clip, the later effect only 0.9 s. The
    // 3 s under the listener pause count for neither.
    Step(0.4);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(sfx->isPlaying());

    AudioListener::SetVolume(0.25f);
    // Listener changes reach the device as one global command, with no line for each voice.
    EXPECT_EQ(device().Lines(), (Lines{"play 1 mainMenu 1", "play 2 shooting 1", "listener pause",
                                       "listener resume", "master volume 0.25"}));
}

TEST_F(AudioSources, PitchAndStartTimeMoveTheEnd) {
    AudioSource* source = MakeSource(Tone("freeze", 1.0f));
    source->SetPitch(2.0f);
    source->Play();
    // At pitch 2 the clip position moves twice as fast: 0.4 s gives 0.8, and 0.15 s more gives
    // 1.1, past the end.
    Step(0.4);
    EXPECT_NEAR(source->time(), 0.8f, 0.04f);
    Step(0.15);
    EXPECT_FALSE(source->isPlaying());

    source->SetPitch(1.0f);
    source->SetTime(0.75f);  // while stopped: where the next Play starts
    source->Play();
    Step(0.2);
    EXPECT_TRUE(source->isPlaying());
    // Playback began at 0.75 and has reached about 0.95. Without the seek the next half second
    // would run past the end; with it the position is about 0.5.
    source->SetTime(0.0f);  // while playing: a seek
    Step(0.5);
    EXPECT_TRUE(source->isPlaying());
    // The first voice had ended, so the pitch change had no voice to reach.
    EXPECT_EQ(device().Lines(), (Lines{"play 1 freeze 1 pitch 2", "play 2 freeze 1 from 0.75", "seek 2 0"}));
}

TEST_F(AudioSources, EnablingPlaysOnAwakeAndDisablingStops) {
    GameObject* go = GameObject::Create("Window");
    // The object is inactive while the clip is assigned, so activation is what starts the sound.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(Tone("window", 1.0f));
    EXPECT_TRUE(source->playOnAwake);
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());

    LogCapture log;
    // Both calls on an inactive source only log a warning. They start no voice and are not kept
    // for later, so the record has no line for them.
    source->Play();
    source->PlayOneShot(Tone("click", 0.1f));
    EXPECT_EQ(log.Texts(LogType::Warning),
              (Lines{"AudioSource.Play: 'Window' is disabled or inactive; nothing plays.",
                     "AudioSource.PlayOneShot: 'Window' is disabled or inactive; nothing plays."}));
    go->SetActive(true);  // plays on awake again
    // Removing the clip stops the voice that activation has just started, which gives the final
    // stop 2.
    source->SetClip(nullptr);
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("AudioSource.Play: no clip on 'Window'."));
    EXPECT_TRUE(log.Contains("AudioSource.PlayOneShot: no clip given on 'Window'."));
    EXPECT_EQ(device().Lines(), (Lines{"play 1 window 1", "stop 1", "play 2 window 1", "stop 2"}));
}

class AudioClips : public testing::EngineTest {};

TEST_F(AudioClips, LengthComesFromFramesAndFrequency) {
    // The vector holds samples of both channels: 3 s * 44100 frames * 2 channels. samples() counts
    // frames, while data() has every channel value.
    auto stereo = AudioClip::Create("Battle", std::vector<float>(44100 * 2 * 3), 2, 44100);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->samples(), 44100 * 3);
    EXPECT_FLOAT_EQ(stereo->length(), 3.0f);
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->data().size(), 44100u * 6u);
}

// A refused clip is a null pointer plus a logged message. The last case has positive channels and
// frequency, but 101 samples leave one over when split into pairs.
TEST_F(AudioClips, ImpossibleFormatsAreRefused) {
    struct Case {
        size_t samples;
        int channels;
        int frequency;
        const char* message;
    };
    const Case cases[] = {
        {100, 0, 44100, "AudioClip 'bad': 0 channels at 44100 Hz is not a sound."},
        {100, 1, 0, "AudioClip 'bad': 1 channels at 0 Hz is not a sound."},
        {101, 2, 44100, "AudioClip 'bad': 101 samples do not make whole frames of 2 channels."},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(AudioClip::Create("bad", std::vector<float>(c.samples), c.channels, c.frequency), nullptr);
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
    }
}

// A device of the game's own, to show the engine talks to whatever is installed.
class CountingDevice : public SilentAudioDevice {
public:
    // The counter is borrowed, not owned, so it must outlive the device's use. The test's reset
    // puts another device in place before its local counter goes out of scope.
    explicit CountingDevice(int* plays) : plays_(plays) {}
    void Play(VoiceId, const VoiceStart&) override { ++*plays_; }

private:
    int* plays_;
};

class AudioDevices : public testing::EngineTest {};

TEST_F(AudioDevices, TheInstalledDeviceHearsEverythingUntilTheReset) {
    int plays = 0;
    AudioDevice::Install(std::make_unique<CountingDevice>(&plays));
    EXPECT_EQ(NullAudioDevice::Installed(), nullptr);
    auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
    source->PlayOneShot(Tone("mine", 0.2f));
    EXPECT_EQ(plays, 1);

    LogCapture log;
    // A null device is refused with a message, and the next one-shot still raises the same counter
    // to 2.
    AudioDevice::Install(nullptr);
    EXPECT_TRUE(log.Contains("AudioDevice::Install: no device given; the current one stays."));
    source->PlayOneShot(Tone("mine", 0.2f));
    EXPECT_EQ(plays, 2);

    // The reset brings back a null device with an empty record, and returns voice numbering,
    // listener pause and listener volume to their starting values.
    Engine::ResetProcessState();
    ASSERT_NE(NullAudioDevice::Installed(), nullptr);
    EXPECT_TRUE(NullAudioDevice::Installed()->calls().empty());
    EXPECT_EQ(AudioDevice::NextVoiceId(), 1u) << "voice ids start over";
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

}  // namespace
}  // namespace engine
