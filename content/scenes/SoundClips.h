#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace content {

// The game's sound clips by key ("mainMenu", "Battle", "click"...), as made from the sound recipes;
// with none, every sound does nothing.
using SoundClips = std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>>;

}  // namespace content
