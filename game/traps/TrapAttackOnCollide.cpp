/*
 * Hands each collider that enters the volume to the owning trap's Cut, provided it has the Enemy
 * tag and component.
 */
#include "game/traps/TrapAttackOnCollide.h"

#include "engine/core/GameObject.h"
#include "game/zombies/Enemy.h"

namespace GameAssets::Scripts::Traps {

void TrapAttackOnCollide::OnTriggerEnter(engine::Collider* other) {
    if (!trap || !other || !other->gameObject()->CompareTag("Enemy")) return;
    if (Enemy* enemy = other->gameObject()->GetComponent<Enemy>()) trap->Cut(enemy);
}

}  // namespace GameAssets::Scripts::Traps
