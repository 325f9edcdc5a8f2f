#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The engine's sound output over the mixer: each voice plays on a mixer channel, so one-shots overlap
// and a looping main clip (the music) holds its own channel. Clips are converted to the device's
// format once and kept while they are in use. Pitch changes are not supported by the mixer and are
// ignored; a loop switched on a sounding voice applies the next time it is started.
class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default output; null (after one logged line) when there is none, so the game goes on
    // silently with the engine's null device.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    void Play(VoiceId voice, const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId, float) override {}
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, float seconds) override;
    void SetPaused(bool paused) override;
    void SetMasterVolume(float volume) override;

    int sounding() const;

private:
    struct Converted {
        std::shared_ptr<const AudioClip> clip;
        std::vector<Uint8> bytes;
    };
    struct Voice {
        int channel = -1;
        Converted* sound = nullptr;
        Mix_Chunk* chunk = nullptr;  // ours: points into sound->bytes
        bool loop = false;
        bool paused = false;
        float volume = 1.0f;
    };

    SdlAudioDevice(int frequency, Uint16 format, int channels);
    Converted* Convert(const std::shared_ptr<const AudioClip>& clip);
    void StartOn(VoiceId id, Voice& voice, float seconds);
    Voice* Find(VoiceId id);
    void Forget(VoiceId id);

    int frequency_;
    Uint16 format_;
    int channels_;
    bool paused_ = false;
    std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> converted_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwner_;
};

}  // namespace engine
