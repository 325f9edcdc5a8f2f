#include "game/menu/Sound.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/core/ControllerInitializer.h"

namespace {

Sound* TheSound(std::string_view key) {
    Sound* sound = Sound::instance->Get();
    if (!sound)
        engine::Debug::LogWarning("Sound: there is no Sound in the scene; \"" + std::string(key) +
                                  "\" is not played.");
    return sound;
}

engine::AudioSource* SourceOf(Fenn::AudioPlayer* player) { return player ? player->audioSource() : nullptr; }

}  // namespace

Fenn::AudioPlayer* Sound::music() {
    Sound* sound = instance->Get();
    return sound ? sound->_music.Get() : nullptr;
}

Fenn::AudioPlayer* Sound::sfx() {
    Sound* sound = instance->Get();
    return sound ? sound->_sfx.Get() : nullptr;
}

bool Sound::musicClipExists() {
    engine::AudioSource* source = SourceOf(music());
    return source && source->clip();
}

std::shared_ptr<engine::AudioClip> Sound::FindSound(std::string_view key) const {
    // The table publishes itself when it starts; until then this Sound's own table serves.
    const SoundsDictionary* table = SoundsDictionary::instance->Get();
    if (!table) table = sounds.Get();
    auto clip = table ? table->FindSound(key) : nullptr;
    // A content error: the one sound does nothing.
    if (!clip) engine::Debug::LogWarning("Sound: no clip for the key \"" + std::string(key) + "\".");
    return clip;
}

void Sound::PlayMusic(std::string_view key, bool loop) {
    Sound* sound = TheSound(key);
    if (!sound) return;
    engine::AudioSource* source = SourceOf(sound->_music.Get());
    if (!source || source->volume() == 0.0f) return;
    // A missing clip leaves the running track alone.
    auto clip = sound->FindSound(key);
    if (!clip) return;
    using PlayType = Fenn::AudioPlayer::PlayType;
    sound->_music->PlayClip(std::move(clip), loop ? PlayType::Loop : PlayType::Simple, musicVolume);
}

void Sound::PlaySFX(std::string_view key) {
    Sound* sound = TheSound(key);
    if (!sound) return;
    engine::AudioSource* source = SourceOf(sound->_sfx.Get());
    if (!source || source->volume() == 0.0f) return;
    auto active = sound->activeSfx.find(key);
    if (active != sound->activeSfx.end() && active->second >= maxSfxInstances) return;
    auto clip = sound->FindSound(key);
    if (!clip) return;
    const float length = clip->length();
    sound->_sfx->PlayClip(std::move(clip), Fenn::AudioPlayer::PlayType::OneShot, sfxVolume);
    // Only a key's first play makes its entry.
    if (active == sound->activeSfx.end()) active = sound->activeSfx.emplace(std::string(key), 0).first;
    ++active->second;
    sound->StartCoroutine(sound->ReleaseSfx(&active->second, length));
}

int Sound::playing(std::string_view key) const {
    const auto active = activeSfx.find(key);
    return active == activeSfx.end() ? 0 : active->second;
}

void Sound::EnableMusic(bool en) {
    if (engine::AudioSource* source = SourceOf(music())) source->SetMute(!en);
}

void Sound::EnableSound(bool en) {
    if (engine::AudioSource* source = SourceOf(sfx())) source->SetMute(!en);
}

engine::Routine Sound::ReleaseSfx(int* count, float seconds) {
    // The game clock: a paused game holds its effects' counts.
    co_await engine::Wait::Seconds(seconds);
    if (*count > 0) --*count;
}

void Sound::Awake() {
    instance = this;
    Fenn::ControllerInitializer::playMusic = [](std::string_view key, bool loop) {
        Sound::PlayMusic(key, loop);
    };
}

void Sound::OnDisable() {
    // Deactivating the object stops the routines that would release the counts; without this the
    // effects playing now would stay counted for ever. The entries stay for the next plays.
    if (!gameObject()->activeInHierarchy()) {
        for (auto& [key, count] : activeSfx) count = 0;
    }
}

void Sound::OnDestroy() {
    if (instance->Get() != this) return;
    instance = nullptr;
    *Fenn::ControllerInitializer::playMusic = nullptr;
}
