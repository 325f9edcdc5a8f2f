/*
 * Plays clips through the AudioSource on the same object, which is looked up when first needed and
 * then kept. Without a source, PlayClip does nothing.
 */
#include "game/menu/AudioPlayer.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Fenn {

engine::AudioSource* AudioPlayer::audioSource() {
    if (!_audioSource) _audioSource = GetComponent<engine::AudioSource>();
    // The search is repeated on each call while no source is found, but the error is logged once
    // per player.
    if (!_audioSource && !reportedMissingSource_) {
        reportedMissingSource_ = true;
        engine::Debug::LogError("AudioPlayer on '" + gameObject()->name +
                                "' has no AudioSource on its object.");
    }
    return _audioSource.Get();
}

void AudioPlayer::PlayClip(std::shared_ptr<engine::AudioClip> clip, PlayType playType, float volume) {
    engine::AudioSource* source = audioSource();
    if (!source) return;
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    switch (playType) {
        case PlayType::Simple:
            source->SetLoop(false);
            source->Play();
            break;
        case PlayType::Loop:
            source->SetLoop(true);
            source->Play();
            break;
        case PlayType::OneShot:
            // The clip parameter was moved into the source above and is now empty, so it is read
            // back from there.
            source->PlayOneShot(source->clip());
            break;
    }
}

}  // namespace Fenn
