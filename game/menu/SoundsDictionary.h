#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "game/menu/SoundElement.h"

// The table from sound keys to clips.
class SoundsDictionary : public engine::Behaviour {
public:
    // Set when the component starts.
    static inline engine::Static<engine::Ref<SoundsDictionary>> instance;

    // Set by the scene builder; searched in order.
    std::vector<SoundElement> sounds;

    // The clip of the first element whose key equals key up to its first "." (so "click.mp3" finds
    // "click"; letter case counts), or null.
    std::shared_ptr<engine::AudioClip> FindSound(std::string_view key) const;

    void Start() override;
};
