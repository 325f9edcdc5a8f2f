#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/services/leaderboards/LeaderboardEntry.h"

namespace Fenn {

// One row of the leaderboard window.
class LeaderboardEntryRow : public engine::Behaviour {
public:
    // Set by the scene builder.
    engine::Ref<engine::Text> _rank;
    engine::Ref<engine::Text> _playerName;
    engine::Ref<engine::Text> _score;
    engine::Ref<engine::Image> _avatar;

    void SetValue(const LeaderboardEntry& entry);
};

}  // namespace Fenn
