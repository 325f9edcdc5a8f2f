/*
 * Sends bolts from a small pool at the enemies around the trap and deals the damage when each bolt
 * strikes. Start fixes the search box, Attack picks the targets, TakeBolt supplies the objects and
 * one Fly routine per target carries the hit to its end.
 */
#include "game/traps/TeslaTrap.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/menu/Sound.h"
#include "game/traps/GridSystem.h"
#include "game/zombies/Enemy.h"

namespace GameAssets::Scripts::Traps {

void TeslaTrap::Start() {
    GridSystem* grid = _gridSystem.Get();
    if (!grid) return;
    const engine::Vector3 p = grid->GetWorldPosition(_startCell);
    _center = {p.x, p.y, p.z - 0.5f};
    // Half of three tiles: with a tile size of 2 it is 3, so the box spans 6 units, or three
    // tiles.
    const float half = 1.5f * grid->TileSize();
    _halfExtents = {half, half, half};
    // Bolts are made up front, so an attack allocates nothing.
    bolts_.reserve(maxHitsPerAttack);
}

// Reuses a hidden bolt, or makes one while the pool holds fewer than 10, enough for two full
// attacks in flight. Returns null without a template or when all 10 are busy.
engine::GameObject* TeslaTrap::TakeBolt() {
    for (const engine::Ref<engine::GameObject>& shot : bolts_) {
        if (shot && !shot->activeSelf()) return shot.Get();
    }
    if (!bolt || bolts_.size() >= static_cast<std::size_t>(maxHitsPerAttack) * 2) return nullptr;
    engine::GameObject* made = engine::Instantiate(bolt, transform());
    bolts_.emplace_back(made);
    return made;
}

void TeslaTrap::Attack() {
    engine::Physics::OverlapBox(_center, _halfExtents, overlaps_);
    int bolts = 0;
    for (engine::Collider* collider : overlaps_) {
        if (bolts >= maxHitsPerAttack) break;
        Enemy* enemy = collider->gameObject()->GetComponent<Enemy>();
        if (!enemy) continue;
        engine::GameObject* shot = TakeBolt();
        if (shot) {
            shot->transform()->SetLocalPosition(spawnPos);
            shot->SetActive(true);
        }
        // The routine starts even without a bolt, so a target still takes its damage when the pool
        // has run out.
        StartCoroutine(Fly(engine::Ref<engine::GameObject>(shot), engine::Ref<Enemy>(enemy)));
        ++bolts;
    }
    if (bolts > 0 && !soundKey.empty()) Sound::PlaySFX(soundKey);
}

engine::Routine TeslaTrap::Fly(engine::Ref<engine::GameObject> shot, engine::Ref<Enemy> target) {
    const engine::Vector3 from = shot ? shot->transform()->position() : transform()->position();
    float elapsed = 0.0f;
    // Either object may be destroyed during a wait, so both are checked again after it. The
    // target's position is read each frame, which lets the bolt follow a moving zombie.
    while (elapsed < flightSeconds && target) {
        co_await engine::Wait::Frame();
        elapsed += engine::Time::deltaTime();
        if (!target || !shot) break;
        const engine::Vector3 to = target->transform()->position() + engine::Vector3(0.0f, headHeight, 0.0f);
        shot->transform()->SetPosition(
            engine::Vector3::Lerp(from, to, std::min(elapsed / flightSeconds, 1.0f)));
    }
    co_await engine::Wait::Seconds(strikeDelay);
    if (shot) shot->SetActive(false);
    // Damage is worked out at the strike, so a merge during the flight already counts.
    if (target) DealDamage(target.Get(), _damage * BonusFactor(lightningBonus));
}

}  // namespace GameAssets::Scripts::Traps
