/*
 * Plays the engine's voices on SDL_mixer channels. Play turns a clip into the device's own sample
 * format through a cache, stores a voice and hands it to StartOn, which Seek also uses to restart
 * a voice from another offset. The mixer does not report here when a one-shot ends, so voices_ may
 * hold finished voices; channelOwner_ says which voice a channel was last given to, and a finished
 * voice is dropped when its channel goes to another. A channel runs when neither its voice nor the
 * whole device is paused.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

// Sizes both the mixer's channel set and channelOwner_, which is indexed by channel number, so the
// two must agree.
constexpr int kChannels = 32;

// Rounds to the nearest mixer step out of 128: 0.7 gives 89.6 + 0.5, cut to 90. Values outside 0
// to 1 are clamped first.
int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(std::string("No sound: no audio device (") + SDL_GetError() + ").");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::Log(std::string("No sound: the audio device did not open (") + Mix_GetError() + ").");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may have opened with other settings than those asked for, and conversion and
    // seeking need the real ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(frequency, format, channels));
}

SdlAudioDevice::SdlAudioDevice(int frequency, Uint16 format, int channels)
    : frequency_(frequency), format_(format), channels_(channels), channelOwner_(kChannels, 0) {}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : voices_) Mix_FreeChunk(voice.chunk);
    voices_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioDevice::Converted* SdlAudioDevice::Convert(const std::shared_ptr<const AudioClip>& clip) {
    if (auto found = converted_.find(clip.get()); found != converted_.end()) return found->second.get();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->frequency(), format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
        Debug::LogError("The sound '" + clip->name() + "' cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    auto converted = std::make_unique<Converted>();
    // Holding the clip keeps its address from being reused by another clip, which would then find
    // the wrong bytes under the same key.
    converted->clip = clip;
    const auto data = clip->data();
    const size_t bytes = data.size() * sizeof(float);
    std::vector<Uint8> buffer(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), data.data(), bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Debug::LogError("The sound '" + clip->name() + "' cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    buffer.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    converted->bytes = std::move(buffer);
    Converted* result = converted.get();
    converted_[clip.get()] = std::move(converted);
    return result;
}

void SdlAudioDevice::StartOn(VoiceId id, Voice& voice, float seconds) {
    // Seeking lands on a whole sample frame: in 16-bit stereo a frame is 4 bytes, so 1.5 s at
    // 44100 Hz is 66150 frames, or 264600 bytes. A start at or past the end plays from the
    // beginning.
    const int frameBytes = (SDL_AUDIO_BITSIZE(format_) / 8) * channels_;
    const size_t total = voice.sound->bytes.size();
    size_t offset = static_cast<size_t>(std::max(0.0f, seconds) * frequency_) * static_cast<size_t>(frameBytes);
    if (offset >= total) offset = 0;
    if (voice.chunk) Mix_FreeChunk(voice.chunk);
    // The chunk borrows these bytes instead of copying them, so the converted sound must outlive
    // it.
    voice.chunk = Mix_QuickLoad_RAW(voice.sound->bytes.data() + offset, static_cast<Uint32>(total - offset));
    if (!voice.chunk) return;
    const int channel = Mix_PlayChannel(voice.channel, voice.chunk, voice.loop ? -1 : 0);
    if (channel < 0) {
        Debug::LogWarning("A sound was dropped: every mixer channel is busy.");
        return;
    }
    voice.channel = channel;
    // The channel may still be listed for a voice that ended on its own.
    const VoiceId previous = channelOwner_[static_cast<size_t>(channel)];
    // Ownership changes before Forget runs, so Forget sees that the old voice no longer owns the
    // channel and does not halt the new sound.
    channelOwner_[static_cast<size_t>(channel)] = id;
    if (previous != 0 && previous != id) Forget(previous);
    Mix_Volume(channel, MixerVolume(voice.volume));
    if (voice.paused || paused_) Mix_Pause(channel);
}

void SdlAudioDevice::Play(VoiceId id, const VoiceStart& start) {
    if (!start.clip || start.clip->samples() == 0) return;
    Converted* sound = Convert(start.clip);
    if (!sound) return;
    Voice voice;
    voice.sound = sound;
    voice.loop = start.loop;
    voice.volume = start.volume;
    auto [it, inserted] = voices_.insert_or_assign(id, voice);
    StartOn(id, it->second, start.startTime);
}

// Null for a voice that never got a channel or whose channel now belongs to another, so a late
// call cannot change somebody else's sound.
SdlAudioDevice::Voice* SdlAudioDevice::Find(VoiceId id) {
    auto found = voices_.find(id);
    if (found == voices_.end()) return nullptr;
    Voice& voice = found->second;
    if (voice.channel < 0 || channelOwner_[static_cast<size_t>(voice.channel)] != id) return nullptr;
    return &voice;
}

void SdlAudioDevice::Forget(VoiceId id) {
    auto found = voices_.find(id);
    if (found == voices_.end()) return;
    // The chunk may only be freed once the mixer no longer plays it.
    if (found->second.channel >= 0 && channelOwner_[static_cast<size_t>(found->second.channel)] == id) {
        Mix_HaltChannel(found->second.channel);
        channelOwner_[static_cast<size_t>(found->second.channel)] = 0;
    }
    Mix_FreeChunk(found->second.chunk);
    voices_.erase(found);
}

void SdlAudioDevice::Stop(VoiceId id) { Forget(id); }

void SdlAudioDevice::Pause(VoiceId id) {
    if (Voice* voice = Find(id)) {
        voice->paused = true;
        Mix_Pause(voice->channel);
    }
}

void SdlAudioDevice::Resume(VoiceId id) {
    if (Voice* voice = Find(id)) {
        voice->paused = false;
        if (!paused_) Mix_Resume(voice->channel);
    }
}

void SdlAudioDevice::SetVolume(VoiceId id, float volume) {
    if (Voice* voice = Find(id)) {
        voice->volume = volume;
        Mix_Volume(voice->channel, MixerVolume(volume));
    }
}

void SdlAudioDevice::SetLoop(VoiceId id, bool loop) {
    if (Voice* voice = Find(id)) voice->loop = loop;
}

void SdlAudioDevice::Seek(VoiceId id, float seconds) {
    if (Voice* voice = Find(id)) StartOn(id, *voice, seconds);
}

// Each voice keeps its own paused flag, so lifting the device's pause leaves voices paused one by
// one silent.
void SdlAudioDevice::SetPaused(bool paused) {
    paused_ = paused;
    for (auto& [id, voice] : voices_) {
        if (!Find(id)) continue;
        if (paused) Mix_Pause(voice.channel);
        else if (!voice.paused) Mix_Resume(voice.channel);
    }
}

void SdlAudioDevice::SetMasterVolume(float volume) { Mix_MasterVolume(MixerVolume(volume)); }

// Counts paused channels as well, since the mixer treats them as still playing.
int SdlAudioDevice::sounding() const { return Mix_Playing(-1); }

}  // namespace engine
