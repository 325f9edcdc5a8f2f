#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/InputRecord.h"

namespace sim {

// A run kept as what went into it: the seed, the screen, the options that change play, the saved game
// speed, every input with the frame it came before and each change of the frame's time, and the
// frame count and run hash it ended with. Played back on a fresh profile it must end with that hash.
// The text format is described in docs/REPLAYS.md.
struct Replay {
    static constexpr int kVersion = 1;

    uint32_t seed = 1;
    int width = 540;
    int height = 960;
    int speed = 1;
    std::vector<std::string> options;  // command-line options, e.g. "--lang", "en"
    std::vector<engine::InputRecord> inputs;
    long long frames = 0;
    uint64_t hash = 0;

    std::string Text() const;
    // False with "line N: what is wrong" in error; nothing is kept from a bad text.
    static bool Parse(std::string_view text, Replay& replay, std::string& error);

    // False with a message when the file cannot be written.
    bool Write(const std::filesystem::path& file, std::string& error) const;
    enum class ReadResult { Read, Unreadable, Malformed };
    static ReadResult Read(const std::filesystem::path& file, Replay& replay, std::string& error);
};

// The arguments the option takers took: those of before that are not in after, in order.
std::vector<std::string> TakenArguments(const std::vector<std::string>& before,
                                        const std::vector<std::string>& after);

// The options a recording keeps: the language asked for, else the system's at recording time, so a
// replay elsewhere shows the same texts.
std::vector<std::string> RecordedOptions(std::vector<std::string> options);

// Keeps what a driver reports in a replay.
engine::InputRecorder RecordInto(Replay& replay);

}  // namespace sim
