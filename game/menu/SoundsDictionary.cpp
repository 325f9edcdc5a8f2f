/*
 * Finds clips by key in a linear search and publishes the table for Sound.
 */
#include "game/menu/SoundsDictionary.h"

std::shared_ptr<engine::AudioClip> SoundsDictionary::FindSound(std::string_view key) const {
    // Without a dot, substr takes the whole key.
    const std::string_view name = key.substr(0, key.find('.'));
    for (const SoundElement& element : sounds) {
        if (element.key == name) return element.clip;
    }
    return nullptr;
}

void SoundsDictionary::Start() { *instance = this; }
