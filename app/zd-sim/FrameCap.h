#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace sim {

// The most frames a bot career may take: every run's days at five minutes of game time a day, and a
// visit of the menu of menuFrames between runs; at least frames. Counted in 64 bits and held a margin
// below the largest int, so that the bot's frame count, which passes the cap by one step at most,
// stays an int for any days and runs the command line takes.
constexpr int BotFrameCap(int frames, int days, int runs, int menuFrames) {
    constexpr int64_t kFramesADay = 5 * 60 * 60;
    constexpr int64_t kMost = std::numeric_limits<int>::max() - (int64_t{1} << 20);
    const int64_t perRun = std::max<int64_t>(days, 0) * kFramesADay + std::max(menuFrames, 0);
    // perRun fits 64 bits (about 2^31 * 2^15); runs * perRun may not, so it saturates at kMost.
    const int64_t runCount = std::max<int64_t>(runs, 0);
    const int64_t play = runCount > 0 && perRun > kMost / runCount ? kMost : runCount * perRun;
    return static_cast<int>(std::clamp<int64_t>(std::max<int64_t>(frames, play), 0, kMost));
}

}  // namespace sim
