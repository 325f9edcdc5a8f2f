/*
 * Flashes the trap's effect for effectSeconds, whichever enemy is passed.
 */
#include "game/traps/VapetubeTrap.h"

namespace GameAssets::Scripts::Traps {

void VapetubeTrap::EnemyEffect(Enemy*) { Flash(_effects.Get(), effectSeconds); }

}  // namespace GameAssets::Scripts::Traps
