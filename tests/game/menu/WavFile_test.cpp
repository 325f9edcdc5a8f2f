/*
 * Checks the WAV reader and writer on files held in strings. The helpers put a file together from
 * the inside out, numbers into a format body, bodies into chunks and chunks into a RIFF file, so a
 * test can spoil one part and leave the rest valid. Decode returns a clip, or null with the reason
 * in its error argument.
 */
#include "game/menu/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

// Only a view of the string's bytes; the string has to outlive it.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Lowest byte first, as RIFF requires: 1000 is 0x3E8 and becomes E8 03 00 00.
std::string U32(std::uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    return out;
}

std::string U16(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// The size field leaves out the padding byte that follows an odd body. "abc" is written with size
// 3 but takes 8 + 3 + 1 = 12 bytes, and a reader that ignores the padding would miss the next
// chunk by one byte.
std::string Chunk(const std::string& tag, const std::string& body) {
    std::string out = tag + U32(static_cast<std::uint32_t>(body.size())) + body;
    if (body.size() % 2) out.push_back('\0');
    return out;
}

// The two derived fields are bytes per second and bytes per frame: mono at 8000 Hz with 16 bits
// gives 16000 and 2.
std::string FormatBody(std::uint16_t encoding, std::uint16_t channels, std::uint32_t frequency,
                       std::uint16_t bits) {
    return U16(encoding) + U16(channels) + U32(frequency) + U32(frequency * channels * bits / 8) +
           U16(static_cast<std::uint16_t>(channels * bits / 8)) + U16(bits);
}

std::string Riff(const std::string& chunks) {
    // The RIFF size also covers the four letters of "WAVE", hence the 4.
    return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

TEST(WavFile, ReadsBackWhatItWritesInEveryChannel) {
    const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f, -0.25f, 0.125f};
    const std::string file = WavFile::Encode(samples, 2, 22050);
    std::string error;
    const auto clip = WavFile::Decode("stereo.wav", Bytes(file), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->name(), "stereo.wav");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // samples() counts frames, so six values in two channels make 3. The values may differ by one
    // 16-bit step, 1/32768, from rounding.
    EXPECT_EQ(clip->samples(), 3);
    ASSERT_EQ(clip->data().size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(clip->data()[i], samples[i], 1.0f / 32768.0f) << i;
}

TEST(WavFile, SkipsOtherChunksIncludingOddSizedOnes) {
    // 0x4000 is 16384, and 16384 / 32768 is 0.5; 0xC000 is -16384 as a signed value and gives
    // -0.5.
    const std::string data = U16(0x4000) + U16(0xC000);
    const std::string file =
        Riff(Chunk("fmt ", FormatBody(1, 1, 8000, 16)) + Chunk("LIST", "abc") + Chunk("data", data));
    std::string error;
    const auto clip = WavFile::Decode("odd.wav", Bytes(file), error);
    ASSERT_NE(clip, nullptr) << error;
    ASSERT_EQ(clip->samples(), 2);
    EXPECT_FLOAT_EQ(clip->data()[0], 0.5f);
    EXPECT_FLOAT_EQ(clip->data()[1], -0.5f);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f / 8000.0f);
}

TEST(WavFile, RefusesWhatItCannotReadAndSaysWhy) {
    const std::string pcm = Chunk("fmt ", FormatBody(1, 1, 8000, 16));
    const std::string twoSamples = Chunk("data", U16(1) + U16(2));
    struct Case {
        std::string name;
        std::string file;
        std::string error;
    };
    // The data chunk claims 1000 bytes but has two. It starts at byte 36: 12 for the RIFF header,
    // 8 for the format chunk's header and 16 for its body.
    std::string truncated = Riff(pcm + "data" + U32(1000) + "xx");
    const std::vector<Case> cases = {
        {"empty", "", "it is not a RIFF WAVE file"},
        {"text", "ID3 this is an mp3 frame", "it is not a RIFF WAVE file"},
        {"8-bit", Riff(Chunk("fmt ", FormatBody(1, 1, 8000, 8)) + twoSamples),
         "it is not 16-bit PCM (encoding 1, 8 bits)"},
        {"float", Riff(Chunk("fmt ", FormatBody(3, 1, 8000, 32)) + twoSamples),
         "it is not 16-bit PCM (encoding 3, 32 bits)"},
        {"short format", Riff(Chunk("fmt ", "abcd") + twoSamples), "its format chunk is too short"},
        {"no channels", Riff(Chunk("fmt ", FormatBody(1, 0, 8000, 16)) + twoSamples),
         "it has 0 channels at 8000 Hz"},
        {"no format", Riff(twoSamples), "it has no format chunk"},
        {"no data", Riff(pcm), "it has no data chunk"},
        {"truncated", truncated, "its chunk at byte 36 runs past the end of the file"},
        {"half frame",
         Riff(Chunk("fmt ", FormatBody(1, 2, 8000, 16)) + Chunk("data", U16(1) + U16(2) + U16(3))),
         "its data does not fill whole frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(WavFile::Decode(c.name, Bytes(c.file), error), nullptr);
        // The whole text is compared, so rewording a message in the decoder means changing it
        // here. In "half frame" three 16-bit values make 6 bytes, while a stereo frame takes 4.
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
