#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace content {

// The game's sound clips by key ("mainMenu", "Battle", "click"...), as the platform made them from the
// sound recipes; empty where no clips are made (headless runs), and every sound then does nothing.
using SoundClips = std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>>;

}  // namespace content
