#pragma once

#include <array>
#include <utility>
#include <vector>

namespace Fenn {

// Arbitrates the game's time scale between requesters by a fixed priority. Requests are counted: two
// Pause requests need two removals. Every update lifts the global audio pause, and a StopAll request
// puts it back.
class TimeQueue {
public:
    enum class TimeType { Fast = 0, PauseSlow = 1, Pause = 2, StopAll = 3, GameSlow = 4 };

    // Highest priority first; with no request the scale is 1. StopAll also pauses all audio.
    static constexpr std::array<std::pair<TimeType, float>, 5> priorityTimeScales = {{
        {TimeType::StopAll, 0.0f},
        {TimeType::Pause, 0.0f},
        {TimeType::PauseSlow, 0.3f},
        {TimeType::GameSlow, 0.5f},
        {TimeType::Fast, 2.0f},
    }};

    // The active requests, one entry per request.
    static inline std::vector<TimeType> timeChanges;

    static void AddChange(TimeType timeType);
    // Removes one request of that type, if there is one; updates either way.
    static void RemoveChange(TimeType timeType);

private:
    static void Update();
};

}  // namespace Fenn
