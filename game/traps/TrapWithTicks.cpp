/*
 * Attacks at a fixed interval: AttackRoutine waits and calls Attack, which goes through the trap's
 * cells, hurts the enemies found there and flashes the effect once however many were hit.
 */
#include "game/traps/TrapWithTicks.h"

#include "game/menu/Sound.h"
#include "game/zombies/Enemy.h"

namespace GameAssets::Scripts::Traps {

engine::Routine TrapWithTicks::AttackRoutine() {
    for (;;) {
        if (Active()) {
            // This is a pause in seconds, so a smaller _attackSpeed attacks more often.
            co_await engine::Wait::Seconds(_attackSpeed);
            Attack();
        } else {
            co_await engine::Wait::Seconds(1.0f);
        }
    }
}

void TrapWithTicks::Attack() {
    const float damage = _damage * BonusFactor(tickBonus);
    bool hit = false;
    for (const engine::Vector2Int& offset : _cells) {
        OverlapCell(_startCell + offset);
        int hits = 0;
        for (engine::Collider* collider : overlaps_) {
            if (hits >= maxHitsPerCell) break;
            Enemy* enemy = collider->gameObject()->GetComponent<Enemy>();
            // Other colliders do not use up the cell's hit limit.
            if (!enemy) continue;
            DealDamage(enemy, damage);
            ++hits;
        }
        if (hits > 0) {
            hit = true;
            if (!soundKey.empty()) Sound::PlaySFX(soundKey);
        }
    }
    if (hit) Flash(_effects.Get(), effectSeconds);
}

}  // namespace GameAssets::Scripts::Traps
