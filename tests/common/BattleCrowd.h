#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "content/prefabs/ZombiePrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/battle/LevelData.h"
#include "game/traps/GridSystem.h"
#include "game/traps/ShopController.h"
#include "game/traps/Trap.h"
#include "game/traps/TrapDataDatabase.h"
#include "game/zombies/EnemySpawner.h"
#include "game/zombies/ZombieDatabase.h"

// A crowded battle in the real game scene, for the benchmarks and the allocation tests: unkillable
// zombies climbing a wall without its top, through rows of placed traps.
namespace engine::testing {

// Zombie kinds with the game's models, too tough to die and harmless to the base, so a wave keeps
// its size while a test or a benchmark measures it.
inline std::shared_ptr<ZombieDatabase> ToughZombies(const std::vector<std::string>& keys) {
    auto database = std::make_shared<ZombieDatabase>();
    for (const std::string& key : keys) {
        ZombieData kind;
        kind.key = key;
        kind.hp = 1e9f;
        kind.dmg = 0.0f;
        kind.speed = 1.2f;
        kind.loot = 1;
        kind.zombies = {content::ZombieModels().at("zombie_" + key)};
        database->data.push_back(kind);
    }
    return database;
}

// Starts a wave of tough zombies, count of each kind, on the built game scene's spawner. The top of
// the wall is taken away, so the whole wave stays in the yard, walking and climbing.
inline EnemySpawner* StartToughWave(const std::vector<std::string>& keys, const std::vector<int>& counts) {
    auto* spawner = GameObject::Find("EnemySpawner")->GetComponent<EnemySpawner>();
    const auto zombies = ToughZombies(keys);
    GameObject::Find("End")->SetActive(false);
    spawner->zombieDatabase = zombies;
    spawner->zombieDatabaseNEW = zombies;
    spawner->StartSpawn({1, std::vector<std::int32_t>(counts.begin(), counts.end()), keys}, 3);
    return spawner;
}

// Fills the grid's lowest rows with one-cell traps, the kinds in turn and the grades 0 to 2 by cell,
// set up for the wave as the shop's close sets them; returns how many were placed.
inline int PlaceTrapRows(int rows, std::initializer_list<int> kinds) {
    GridSystem* grid = GridSystem::Instance->Get();
    const auto& catalogue = grid->gameObject()->GetComponent<ShopController>()->trapDataDatabase;
    const std::vector<int> order(kinds);
    int placed = 0;
    for (int y = 0; y < rows && y < grid->gridHeight; ++y) {
        for (int x = 0; x < grid->gridWidth; ++x, ++placed) {
            const TrapData* type = catalogue->GetTrapData(order[static_cast<size_t>(placed) % order.size()]);
            const int grade = (x + y) % 3;
            const Vector3 p = grid->GetWorldPosition({x, y});
            GameObject* go = Instantiate(type->gradeTemplates[static_cast<size_t>(grade)], {p.x, p.y, 0.55f},
                                         Quaternion::identity());
            grid->MarkAreaOccupied({x, y}, type->shape);
            auto* trap = go->GetComponent<GameAssets::Scripts::Traps::Trap>();
            trap->Initialize(*type, grid, {x, y}, grade, nullptr, Camera::main());
            trap->OnStageStart();
        }
    }
    return placed;
}

}  // namespace engine::testing
