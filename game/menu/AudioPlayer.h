#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Fenn {

// Plays clips on the audio source of its object: one player for the music, one for the effects.
class AudioPlayer : public engine::Behaviour {
public:
    enum class PlayType { Simple = 0, Loop = 1, OneShot = 2 };

    // The source on this object, looked up on first use (null, with an error, if there is none).
    engine::AudioSource* audioSource();

    // Makes clip the source's clip at volume, then plays it from the start once (Simple) or looping
    // (Loop), or once on top of whatever the source plays, leaving its looping alone (OneShot).
    void PlayClip(std::shared_ptr<engine::AudioClip> clip, PlayType playType, float volume);

private:
    engine::Ref<engine::AudioSource> _audioSource;
    bool reportedMissingSource_ = false;
};

}  // namespace Fenn
