#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "framework/services/leaderboards/LeaderboardEntryRow.h"

namespace Fenn {

// Rebuilds the board from nothing each time it opens: the player's row, then one row per entry.
class LeaderboardWindow : public engine::Behaviour {
public:
    // Set by the scene builder: the template's root carries a LeaderboardEntryRow.
    engine::Prefab _rowTemplate;
    engine::Ref<LeaderboardEntryRow> _playerEntryRow;
    engine::Ref<engine::Transform> _content;

    void OnEnable() override;
};

}  // namespace Fenn
