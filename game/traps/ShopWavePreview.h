#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class LevelController;
struct LevelData;

// The battle shop's look ahead: how many zombies of each tier the next day sends, read from the day
// table the run plays, and a warning when a boss comes with them.
class ShopWavePreview : public engine::Behaviour {
public:
    static constexpr int tiers = 4;

    struct Wave {
        std::array<int, tiers> perTier{};
        int bosses = 0;
    };

    // Set by the scene builder: a group (icon and count) per tier, hidden when the tier sends nobody.
    engine::Ref<LevelController> levelController;
    std::array<engine::Ref<engine::GameObject>, tiers> tierGroups;
    std::array<engine::Ref<engine::Text>, tiers> tierCounts;
    engine::Ref<engine::GameObject> bossWarning;

    // The zombies of a day by tier; keys starting with 4 or 5 are bosses, others count by their digit.
    static Wave Count(const LevelData& day);

    // Shows the day the run plays next.
    void Refresh();
    const Wave& Shown() const { return shown_; }

private:
    Wave shown_;
};
