#pragma once

#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

namespace Fenn {

// One row of a leaderboard.
struct LeaderboardEntry {
    std::string playerName;
    std::shared_ptr<engine::Sprite> avatar;
    int score = 0;
    int rank = 0;
};

// The one leaderboard key; every leaderboard operation defaults to it.
struct Key_Leaderboard {
    static constexpr const char* main = "main";
};

}  // namespace Fenn
