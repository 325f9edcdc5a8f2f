#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace content {

using engine::AudioClip;

// Makes the game's sounds at start from short recipes, so no sound files are needed.
//
// A recipe is a JSON object: {"name", "seconds", "tones": [...]}. A tone is
//   {"wave": "sine"|"square"|"triangle"|"saw"|"noise", "start": s, "duration": s,
//    "frequency": Hz, "frequencyEnd": Hz (a glide), "volume": 0..1, "attack": s, "release": s,
//    "repeat": n, "every": s}
// and plays repeat times, every seconds apart. Noise is seeded by the sound's name, so the same
// recipe always gives the same samples. The mix is clamped to -1..1.
class SoundSynth {
public:
    static constexpr int kFrequency = 22050;

    // Null (with an error naming the recipe) for a recipe without a name or with no length.
    static std::shared_ptr<AudioClip> Make(const nlohmann::json& recipe);
    // Every recipe of a file {"sounds": [...]} by name; a missing or broken file logs an error and
    // gives what could be read.
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> LoadFile(const std::filesystem::path& file);
};

}  // namespace content
