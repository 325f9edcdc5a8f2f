/*
 * A mine that waits for its first enemy contact, burns a fuse and then damages the enemies inside
 * a box worked out once in Start. OnTriggerEnter starts the Explode coroutine, which deals the
 * damage, shows the effect and destroys the mine.
 */
#include "game/traps/MineTrap.h"

#include "engine/device/Haptics.h"
#include "engine/physics/Physics.h"
#include "framework/persistence/Key_Save.h"
#include "game/battle/SavedFlag.h"
#include "game/menu/Sound.h"
#include "game/traps/GridSystem.h"
#include "game/zombies/Enemy.h"

namespace GameAssets::Scripts::Traps {

// The blast hangs on contact alone, so the attack routine ends at once.
engine::Routine MineTrap::AttackRoutine() { co_return; }

void MineTrap::Start() {
    GridSystem* grid = _gridSystem.Get();
    if (!grid) return;
    const engine::Vector3 p = grid->GetWorldPosition(_startCell);
    _center = {p.x, p.y, p.z - 0.5f};
    // One and a half tiles each way: a tile size of 2 gives 3, a box 6 wide, or three cells.
    const float half = 1.5f * grid->TileSize();
    _halfExtents = {half, half, half};
}

void MineTrap::OnTriggerEnter(engine::Collider* other) {
    if (_triggered || !other || !other->gameObject()->CompareTag("Enemy")) return;
    // Set before the fuse starts, so further enemies touching the mine cannot start a second
    // blast.
    _triggered = true;
    Sound::PlaySFX("mine");
    StartCoroutine(Explode());
}

engine::Routine MineTrap::Explode() {
    co_await engine::Wait::Seconds(fuseSeconds);
    // Worked out after the fuse, so a bonus gained during that second counts.
    const float damage = _damage * BonusFactor(fireBonus);
    engine::Physics::OverlapBox(_center, _halfExtents, overlaps_);
    for (engine::Collider* collider : overlaps_) {
        if (Enemy* enemy = collider->gameObject()->GetComponent<Enemy>()) DealDamage(enemy, damage);
    }
    if (SavedFlag(Fenn::Key_Save::vibration)) engine::Haptics::LightTap();
    if (effect) effect->SetActive(true);
    co_await engine::Wait::Seconds(lifeAfterBlast);
    engine::Object::Destroy(gameObject());
}

}  // namespace GameAssets::Scripts::Traps
