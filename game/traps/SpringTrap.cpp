/*
 * Releases once on the first attack that finds an enemy, then removes itself after a delay. Attack
 * searches the footprint cell by cell, and used separates the single release from the enemies it
 * acts on.
 */
#include "game/traps/SpringTrap.h"

#include "game/zombies/Enemy.h"

namespace GameAssets::Scripts::Traps {

void SpringTrap::Attack() {
    if (used) return;
    for (const engine::Vector2Int& offset : _cells) {
        OverlapCell(_startCell + offset);
        for (engine::Collider* collider : overlaps_) {
            Enemy* enemy = collider->gameObject()->GetComponent<Enemy>();
            if (!enemy) continue;
            // The effects and the removal timer start once, but the loops run on, so enemies found
            // later in this same attack are flung too.
            if (!used) {
                used = true;
                if (animator) animator->SetBool("Action", true);
                if (_effects) _effects->SetActive(true);
                StartCoroutine(DestroyLater());
            }
            enemy->SpringTrapAction();
        }
    }
}

engine::Routine SpringTrap::DestroyLater() {
    co_await engine::Wait::Seconds(lifeAfterUse);
    engine::Object::Destroy(gameObject());
}

}  // namespace GameAssets::Scripts::Traps
