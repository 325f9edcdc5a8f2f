#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// One sound playing on the device; ids are never reused within a run (0 means none).
using VoiceId = uint32_t;

struct VoiceStart {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // final: the source's volume times any one-shot scale, 0 when muted
    float pitch = 1.0f;
    bool loop = false;
    float startTime = 0.0f;  // seconds into the clip
};

// What the engine asks of the sound output. Sources keep their own playback clock, so a device only
// mixes: a voice that reaches the end of its clip without looping simply ends on the device.
// The installed device is process-wide; the reset puts a fresh NullAudioDevice back.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual void Play(VoiceId voice, const VoiceStart& start) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void Seek(VoiceId voice, float seconds) = 0;
    // The listener's pause of everything, and its master volume.
    virtual void SetPaused(bool paused) = 0;
    virtual void SetMasterVolume(float volume) = 0;

    static AudioDevice& current();
    // Takes over the output; null logs an error and changes nothing.
    static void Install(std::unique_ptr<AudioDevice> device);
    static VoiceId NextVoiceId();
};

}  // namespace engine
