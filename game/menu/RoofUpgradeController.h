#pragma once

#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Controller.h"
#include "game/menu/RoofUpgradeData.h"

// The roof upgrades' model: each upgrade's saved level and the whole-number bonus it gives. (Buying
// levels and the menu page come with the roof menu.)
class RoofUpgradeController : public Fenn::Controller {
public:
    static constexpr int maxLevel = 10;

    static inline engine::Static<engine::Ref<RoofUpgradeController>> Instance;

    // Set by the scene builder.
    std::vector<RoofUpgradeData> upgradesData;

    std::map<int, int> upgradeLevels;
    engine::Event<> valueUpdated;

    // Reads every listed upgrade's saved level.
    void Initialize() override;

    // Linear: the level; MultiplyBy5: five times the level; an unknown id logs an error and gives 0.
    int GetBonusValue(int id) const;
    int GetCurrentLevel(int id) const;
    const RoofUpgradeData* GetRoofUpgradeData(int id) const;
    int UpgradesCount() const { return static_cast<int>(upgradesData.size()); }

    // The bonus of upgrade id, or 0 while the model is missing (a scene without the roof).
    static int Bonus(int id);
};
