#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"

// One zombie kind of the "Zombie" table. The first character of its key is its tier digit ('0' to '3');
// '4' or '5' marks a boss.
struct ZombieData {
    std::string key;
    float hp = 0.0f;
    float dmg = 0.0f;
    float speed = 0.0f;
    std::int32_t loot = 0;

    // Editor data the table does not carry: the names of the kind's model templates, kept with the asset,
    // and the templates themselves, attached by the scene builder from those names.
    std::vector<std::string> modelNames;
    std::vector<engine::Prefab> zombies;

    // One of the kind's model templates, chosen uniformly; null when the kind has none.
    const engine::Prefab* GetRandomZombie() const;
};
