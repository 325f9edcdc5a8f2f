#pragma once

#include "engine/audio/AudioDevice.h"

namespace sim {

// The simulator's sound output: it plays nothing and keeps nothing. The engine's stand-in device
// writes down every request for the tests to read, which over a long career grows without end.
class SilentAudioDevice final : public engine::AudioDevice {
public:
    void Play(engine::VoiceId, const engine::VoiceStart&) override {}
    void Stop(engine::VoiceId) override {}
    void Pause(engine::VoiceId) override {}
    void Resume(engine::VoiceId) override {}
    void SetVolume(engine::VoiceId, float) override {}
    void SetPitch(engine::VoiceId, float) override {}
    void SetLoop(engine::VoiceId, bool) override {}
    void Seek(engine::VoiceId, float) override {}
    void SetPaused(bool) override {}
    void SetMasterVolume(float) override {}
};

}  // namespace sim
