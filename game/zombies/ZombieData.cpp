/*
 * Picks one entry of a zombie kind's own template list at random.
 */
#include "game/zombies/ZombieData.h"

#include "engine/core/Random.h"

const engine::Prefab* ZombieData::GetRandomZombie() const {
    if (zombies.empty()) return nullptr;
    return &zombies[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(zombies.size())))];
}
