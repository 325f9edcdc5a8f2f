/*
 * Synthesises one-channel audio clips from JSON recipes. LoadFile parses a file and passes each
 * entry of its list to Make, which checks the recipe, allocates a silent buffer of the full length
 * and has AddTone mix each tone into it, sample by sample, from Wave and Envelope. The noise state
 * is seeded once per recipe and carried through its tones, so their order affects how noise
 * sounds. A recipe that Make rejects with null is logged and left out of the map.
 */
#include "content/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/Debug.h"

namespace content {

using namespace engine;
namespace {

constexpr double kTwoPi = 6.283185307179586;

// The phase counts cycles, not radians, and only its fraction matters. The triangle goes from 1 at
// 0 through 0 at 0.25 to -1 at 0.5. An unknown wave name falls through to the sine.
double Wave(std::string_view wave, double phase, uint32_t& noise) {
    const double cycle = phase - std::floor(phase);
    if (wave == "square") return cycle < 0.5 ? 1.0 : -1.0;
    if (wave == "triangle") return 4.0 * std::abs(cycle - 0.5) - 1.0;
    if (wave == "saw") return 2.0 * cycle - 1.0;
    if (wave == "noise") {
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits give 0 to 2^24 - 1; dividing by 2^23 and subtracting 1 maps them to -1
        // up to just under 1. The phase is not used, so a tone's frequency has no effect on noise.
        return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    return std::sin(kTwoPi * cycle);
}

// Linear attack, then a release to silence over the end of the tone.
double Envelope(double t, double duration, double attack, double release) {
    // Attack is tested first and wins where the two ramps overlap. With duration 0.1, attack 0.005
    // and release 0.05, the level is 0.5 at t = 0.0025 and again at t = 0.075.
    if (attack > 0.0 && t < attack) return t / attack;
    const double left = duration - t;
    if (release > 0.0 && left < release) return std::max(0.0, left / release);
    return 1.0;
}

void AddTone(std::vector<float>& samples, const nlohmann::json& tone, uint32_t& noise) {
    const std::string wave = tone.value("wave", "sine");
    const double start = tone.value("start", 0.0);
    const double duration = tone.value("duration", 0.1);
    const double from = tone.value("frequency", 440.0);
    const double to = tone.value("frequencyEnd", from);
    const double volume = tone.value("volume", 0.5);
    const double attack = tone.value("attack", 0.005);
    const double release = tone.value("release", duration * 0.5);
    const int repeat = std::max(1, tone.value("repeat", 1));
    // By default a repeat starts as the previous one ends; a smaller value overlaps them.
    const double every = tone.value("every", duration);
    for (int r = 0; r < repeat; ++r) {
        const double at = start + r * every;
        const auto first = static_cast<size_t>(at * SoundSynth::kFrequency);
        const auto count = static_cast<size_t>(duration * SoundSynth::kFrequency);
        double phase = 0.0;
        // A tone running past the end of the clip is cut off there; it doesn't lengthen the clip.
        for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / SoundSynth::kFrequency;
            const double frequency = from + (to - from) * (t / duration);
            // Summing the phase step by step keeps a sweep smooth. Multiplying the current
            // frequency by t instead would overshoot the end pitch.
            phase += frequency / SoundSynth::kFrequency;
            samples[first + i] += static_cast<float>(volume * Envelope(t, duration, attack, release) *
                                                     Wave(wave, phase, noise));
        }
    }
}

}  // namespace

std::shared_ptr<AudioClip> SoundSynth::Make(const nlohmann::json& recipe) {
    if (!recipe.is_object() || !recipe.contains("name") || !recipe["name"].is_string()) {
        Debug::LogError("A sound recipe needs a \"name\": " + recipe.dump());
        return nullptr;
    }
    const std::string name = recipe["name"];
    const double seconds = recipe.value("seconds", 0.0);
    if (!(seconds > 0.0) || seconds > 120.0) {
        Debug::LogError("The sound recipe '" + name + "' needs \"seconds\" between 0 and 120.");
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(seconds * kFrequency), 0.0f);
    uint32_t noise = 2166136261u;
    // Hashes the name into the seed, so a sound gets the same noise on each run while differently
    // named ones generally differ.
    for (const char c : name) noise = (noise ^ static_cast<unsigned char>(c)) * 16777619u;
    try {
        // A field of the wrong type throws, and one such tone drops the whole recipe. A recipe
        // without tones yields silence.
        for (const auto& tone : recipe.value("tones", nlohmann::json::array())) AddTone(samples, tone, noise);
    } catch (const nlohmann::json::exception& error) {
        Debug::LogError("The sound recipe '" + name + "' has a bad tone: " + error.what());
        return nullptr;
    }
    // Clamped after all tones are mixed, as sums can leave the range: 0.7 + 0.7 = 1.4 becomes 1.
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    return AudioClip::Create(name, std::move(samples), 1, kFrequency);
}

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> SoundSynth::LoadFile(
    const std::filesystem::path& file) {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::ifstream in(file);
    if (!in) {
        Debug::LogError("No sounds: cannot read the sound recipes '" + file.string() + "'.");
        return clips;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, tested next.
    const nlohmann::json recipes = nlohmann::json::parse(in, nullptr, false);
    if (recipes.is_discarded() || !recipes.contains("sounds") || !recipes["sounds"].is_array()) {
        Debug::LogError("No sounds: '" + file.string() + "' is not JSON with a \"sounds\" list.");
        return clips;
    }
    // If two recipes share a name, the later one replaces the earlier.
    for (const auto& recipe : recipes["sounds"])
        if (auto clip = Make(recipe)) clips[clip->name()] = std::move(clip);
    return clips;
}

}  // namespace content
