/*
 * Builds sound clips from samples already in memory. Create checks the format first and moves the
 * samples into the clip only when both checks pass.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels), frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    // Must come before the frame check, which divides by channels.
    if (channels < 1 || frequency < 1) {
        Debug::LogError(
            fmt::format("AudioClip '{}': {} channels at {} Hz is not a sound.", name, channels, frequency));
        return nullptr;
    }
    // With 2 channels, 5 samples leave a remainder of 1 and are refused; an empty vector passes
    // and gives a clip of length 0.
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        Debug::LogError(fmt::format("AudioClip '{}': {} samples do not make whole frames of {} channels.",
                                    name, samples.size(), channels));
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

}  // namespace engine
