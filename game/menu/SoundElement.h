#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

// One entry of the sound table: a key the game plays by, and its clip.
struct SoundElement {
    std::string key;
    std::shared_ptr<engine::AudioClip> clip;
};
