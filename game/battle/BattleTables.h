#pragma once

#include <memory>
#include <vector>

#include "framework/tables/LoadableFromTable.h"
#include "game/battle/LevelsDatabase.h"
#include "game/zombies/TierProbabilitiesDatabase.h"
#include "game/zombies/ZombieDatabase.h"

// The battle's table-loaded assets, each variant with its own file and sheet: the day tables, the
// zombie kinds and the trap-tier odds. The table tool fills them; the game scene reads their files.
struct BattleTables {
    std::shared_ptr<LevelsDatabase> levels =
        std::make_shared<LevelsDatabase>("levels_database", "Levels", "Zombie");
    std::shared_ptr<LevelsDatabase> levelsNEW =
        std::make_shared<LevelsDatabase>("levels_database_new", "Levels_NEW", "Zombie_NEW");
    std::shared_ptr<ZombieDatabase> zombies = std::make_shared<ZombieDatabase>("zombie_database", "Zombie");
    std::shared_ptr<ZombieDatabase> zombiesNEW =
        std::make_shared<ZombieDatabase>("zombie_database_new", "Zombie_NEW");
    std::shared_ptr<TierProbabilitiesDatabase> probabilities = std::make_shared<TierProbabilitiesDatabase>();

    // In load order: the zombie kinds before the days that name them.
    std::vector<std::shared_ptr<Fenn::LoadableFromTable>> Loadables() const {
        return {zombies, zombiesNEW, levels, levelsNEW, probabilities};
    }
};
