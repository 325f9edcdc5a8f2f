#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The device of headless runs: plays nothing and writes down every request, for tests.
class NullAudioDevice : public AudioDevice {
public:
    enum class Kind { Play, Stop, Pause, Resume, Volume, Pitch, Loop, Seek, ListenerPause, MasterVolume };

    struct Call {
        Kind kind;
        VoiceId voice = 0;  // 0 for the listener's calls
        std::string clip;   // Play only
        float value = 0.0f;  // volume, pitch, seek time or master volume; Play: volume
        bool flag = false;   // Loop and ListenerPause; Play: loop
        float pitch = 1.0f;  // Play only
        float start = 0.0f;  // Play only: seconds into the clip
    };

    // The installed device if it is a null one, else null.
    static NullAudioDevice* Installed();

    void Play(VoiceId voice, const VoiceStart& start) override;
    void Stop(VoiceId voice) override { Record(Kind::Stop, voice); }
    void Pause(VoiceId voice) override { Record(Kind::Pause, voice); }
    void Resume(VoiceId voice) override { Record(Kind::Resume, voice); }
    void SetVolume(VoiceId voice, float volume) override { Record(Kind::Volume, voice, volume); }
    void SetPitch(VoiceId voice, float pitch) override { Record(Kind::Pitch, voice, pitch); }
    void SetLoop(VoiceId voice, bool loop) override { Record(Kind::Loop, voice, 0.0f, loop); }
    void Seek(VoiceId voice, float seconds) override { Record(Kind::Seek, voice, seconds); }
    void SetPaused(bool paused) override { Record(Kind::ListenerPause, 0, 0.0f, paused); }
    void SetMasterVolume(float volume) override { Record(Kind::MasterVolume, 0, volume); }

    const std::vector<Call>& calls() const { return calls_; }
    // One line a call, e.g. "play 1 click 0.2" (then " loop", " pitch 2", " from 0.5" where they apply),
    // "stop 1", "volume 1 0.5".
    std::vector<std::string> Lines() const;
    // How many times a clip was started.
    int PlayCount(const std::string& clip) const;
    void Clear() { calls_.clear(); }

private:
    void Record(Kind kind, VoiceId voice, float value = 0.0f, bool flag = false) {
        calls_.push_back({kind, voice, std::string(), value, flag, 1.0f, 0.0f});
    }

    std::vector<Call> calls_;
};

}  // namespace engine
