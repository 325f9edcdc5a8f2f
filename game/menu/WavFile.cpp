/*
 * Converts between WAVE bytes and float samples. Decode checks the file header, walks the chunks
 * to collect the format and the data, and converts the samples only after the walk, so the two
 * chunks may come in either order. A failure returns null and puts its reason in error. Encode
 * writes a fixed header followed by the samples.
 */
#include "game/menu/WavFile.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Assembles the value byte by byte, so the result does not depend on the machine's byte order. The
// caller must make sure that four bytes exist at the offset.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The caller guarantees that the tag's length fits at the offset; there is no bounds check here.
bool TagAt(std::span<const std::uint8_t> b, size_t at, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char c, std::uint8_t byte) { return static_cast<std::uint8_t>(c) == byte; });
}

struct Format {
    int channels = 0;
    int frequency = 0;
};

std::optional<Format> ReadFormat(std::span<const std::uint8_t> chunk, std::string& error) {
    // The fields read below end at byte 16; a longer chunk is accepted and its extra bytes are
    // ignored.
    if (chunk.size() < 16) {
        error = "its format chunk is too short";
        return std::nullopt;
    }
    const int encoding = ReadU16(chunk, 0);
    const int bits = ReadU16(chunk, 14);
    if (encoding != 1 || bits != 16) {
        error = "it is not 16-bit PCM (encoding " + std::to_string(encoding) + ", " + std::to_string(bits) +
                " bits)";
        return std::nullopt;
    }
    Format format{ReadU16(chunk, 2), static_cast<int>(ReadU32(chunk, 4))};
    // A rate of 2^31 or more turns negative in the cast to int and is rejected here too. At least
    // one channel also keeps frameBytes in Decode from being 0.
    if (format.channels < 1 || format.frequency < 1) {
        error = "it has " + std::to_string(format.channels) + " channels at " +
                std::to_string(format.frequency) + " Hz";
        return std::nullopt;
    }
    return format;
}

void WriteU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

void WriteU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::shared_ptr<engine::AudioClip> WavFile::Decode(const std::string& name,
                                                   std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) {
        error = "it is not a RIFF WAVE file";
        return nullptr;
    }
    std::optional<Format> format;
    std::span<const std::uint8_t> data;
    bool hasData = false;
    // Chunks: a tag, a little-endian size, the body, a pad byte after an odd size.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const size_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, whereas
        // body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) {
            error = "its chunk at byte " + std::to_string(at) + " runs past the end of the file";
            return nullptr;
        }
        const auto chunk = bytes.subspan(body, size);
        if (TagAt(bytes, at, "fmt ")) {
            format = ReadFormat(chunk, error);
            if (!format) return nullptr;
        } else if (TagAt(bytes, at, "data")) {
            data = chunk;
            hasData = true;
        }
        // A body of 5 bytes at 20 puts the next chunk at 26. If the last pad byte is absent, the
        // loop simply ends.
        at = body + size + (size & 1);
    }
    if (!format) {
        error = "it has no format chunk";
        return nullptr;
    }
    if (!hasData) {
        error = "it has no data chunk";
        return nullptr;
    }
    // A frame holds one 2-byte sample per channel: stereo needs multiples of 4, so 10 bytes are
    // refused.
    const size_t frameBytes = 2u * static_cast<size_t>(format->channels);
    if (data.size() % frameBytes != 0) {
        error = "its data does not fill whole frames";
        return nullptr;
    }
    std::vector<float> samples(data.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        // The signed cast restores negative values: -32768 becomes -1.0 and 16384 becomes 0.5,
        // while 32767 stays just below 1.0.
        samples[i] = static_cast<std::int16_t>(ReadU16(data, 2 * i)) / 32768.0f;
    }
    auto clip = engine::AudioClip::Create(name, std::move(samples), format->channels, format->frequency);
    if (!clip) error = "its samples make no clip";
    return clip;
}

std::string WavFile::Encode(std::span<const float> samples, int channels, int frequency) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
    WriteU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    WriteU32(out, 16);
    WriteU16(out, 1);
    WriteU16(out, static_cast<std::uint16_t>(channels));
    WriteU32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second: 44100 Hz in stereo gives 176400.
    WriteU32(out, static_cast<std::uint32_t>(frequency * channels * 2));
    WriteU16(out, static_cast<std::uint16_t>(channels * 2));
    WriteU16(out, 16);
    out += "data";
    WriteU32(out, dataBytes);
    for (float s : samples) {
        // NaN would pass through clamp and has no valid rounding, so non-finite samples become
        // silence.
        const float clamped = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
        // Scaling by 32767 keeps 1.0 within 16 bits; 0.5 gives 16383.5, which rounds to 16384.
        WriteU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    return out;
}
