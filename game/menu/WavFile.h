#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

// The sound files this platform ships: RIFF WAVE with 16-bit PCM samples.
class WavFile {
public:
    // The clip in bytes, or null with the reason in error (not a WAVE file, another encoding, a
    // truncated chunk...). Never reads past the bytes given.
    static std::shared_ptr<engine::AudioClip> Decode(const std::string& name,
                                                     std::span<const std::uint8_t> bytes, std::string& error);
    // A file of the samples (-1..1, interleaved), for tools and tests.
    static std::string Encode(std::span<const float> samples, int channels, int frequency);
};
