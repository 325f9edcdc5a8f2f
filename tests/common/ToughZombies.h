#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "content/prefabs/ZombiePrefabs.h"
#include "game/zombies/ZombieDatabase.h"

namespace engine::testing {

// Zombie kinds with the game's models, too tough to die and harmless to the base, so a wave keeps
// its size while a test or a benchmark measures it.
inline std::shared_ptr<ZombieDatabase> ToughZombies(std::initializer_list<const char*> keys) {
    auto database = std::make_shared<ZombieDatabase>();
    for (const char* key : keys) {
        ZombieData kind;
        kind.key = key;
        kind.hp = 1e9f;
        kind.dmg = 0.0f;
        kind.speed = 1.2f;
        kind.loot = 1;
        kind.zombies = {content::ZombieModels().at(std::string("zombie_") + key)};
        database->data.push_back(kind);
    }
    return database;
}

}  // namespace engine::testing
