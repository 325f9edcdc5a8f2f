/*
 * Burns a fixed list of cells around the anchor, chosen by grade. Attack searches the cells one by
 * one, and each enemy found takes the direct hit first and then EnemyEffect, which sets it alight
 * and records the burn in the trap statistics.
 */
#include "game/traps/FlamethrowerTrap.h"

#include <algorithm>
#include <array>

#include "game/menu/Sound.h"
#include "game/traps/TrapStats.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/Health.h"

namespace GameAssets::Scripts::Traps {

namespace {
// Each grade keeps its own list: the search order differs between grades.
constexpr std::array<engine::Vector2Int, 2> kGrade0{{{0, -1}, {0, -2}}};
constexpr std::array<engine::Vector2Int, 4> kGrade1{{{0, -1}, {0, 1}, {0, -2}, {0, 2}}};
constexpr std::array<engine::Vector2Int, 8> kGrade2{
    {{0, -1}, {0, 1}, {1, 0}, {-1, 0}, {0, -2}, {0, 2}, {2, 0}, {-2, 0}}};
}  // namespace

// Grades below 0 read as 0, and those above 2 share the widest list.
std::span<const engine::Vector2Int> FlamethrowerTrap::CalculateOffsets(int grade) {
    if (grade <= 0) return kGrade0;
    if (grade == 1) return kGrade1;
    return kGrade2;
}

void FlamethrowerTrap::Attack() {
    // The fire bonus raises the direct hit only; EnemyEffect works with plain _damage.
    const float damage = _damage * BonusFactor(fireBonus);
    bool burnt = false;
    for (const engine::Vector2Int& offset : CalculateOffsets(_grade)) {
        OverlapCell(_startCell + offset);
        // The count starts afresh in each cell, so maxHitsPerAttack limits one cell, not the whole
        // attack.
        int hits = 0;
        for (engine::Collider* collider : overlaps_) {
            if (hits >= maxHitsPerAttack) break;
            Enemy* enemy = collider->gameObject()->GetComponent<Enemy>();
            if (!enemy) continue;
            DealDamage(enemy, damage);
            EnemyEffect(enemy);
            ++hits;
        }
        if (hits > 0) {
            Sound::PlaySFX("flamethrower");
            burnt = true;
        }
    }
    // The sound plays for each cell with a hit, but the jet flashes once per attack.
    if (burnt) Flash(_effects.Get(), effectSeconds);
}

void FlamethrowerTrap::EnemyEffect(Enemy* enemy) {
    // The direct hit comes before this call and may already have taken the enemy out of play.
    if (!enemy->gameObject()->activeInHierarchy()) return;
    // The burn's damage is the zombie's to deal over time; count what it can still lose of it.
    if (!enemy->IsOnFire() && !enemy->IsDead() && enemy->health()) {
        // Recorded only when the enemy is not yet burning, so relighting it adds nothing. With
        // _damage 10 and 4 HP left, 4 is counted.
        Fenn::TrapStats::AddDamage(index, _grade, std::min(_damage, enemy->health()->CurrentHP()));
    }
    enemy->SetOnFire(_damage);
}

}  // namespace GameAssets::Scripts::Traps
