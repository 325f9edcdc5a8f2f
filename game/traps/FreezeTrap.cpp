/*
 * Gives a struck enemy the freeze sound and effect, then flashes the trap's effect object.
 */
#include "game/traps/FreezeTrap.h"

#include "game/menu/Sound.h"
#include "game/zombies/Enemy.h"

namespace GameAssets::Scripts::Traps {

void FreezeTrap::EnemyEffect(Enemy* enemy) {
    Sound::PlaySFX("freeze");
    enemy->Freeze();
    Flash(_effects.Get(), effectSeconds);
}

}  // namespace GameAssets::Scripts::Traps
