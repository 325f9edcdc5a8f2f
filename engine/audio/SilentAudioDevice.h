#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

// A sound output that plays nothing and keeps nothing: the simulator's, and the window's when no sound
// device opens. The null device writes down every request for the tests to read, which over a long
// career grows without end.
class SilentAudioDevice : public AudioDevice {
public:
    void Play(VoiceId, const VoiceStart&) override {}
    void Stop(VoiceId) override {}
    void Pause(VoiceId) override {}
    void Resume(VoiceId) override {}
    void SetVolume(VoiceId, float) override {}
    void SetPitch(VoiceId, float) override {}
    void SetLoop(VoiceId, bool) override {}
    void Seek(VoiceId, float) override {}
    void SetPaused(bool) override {}
    void SetMasterVolume(float) override {}
};

}  // namespace engine
