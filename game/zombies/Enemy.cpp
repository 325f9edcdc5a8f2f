/*
 * Runs a zombie's life from Initialize to the clearing of its body, and leaves the body ready to
 * be initialized again. FixedUpdate walks it along +z until it hits the wall, then up until it
 * touches the end trigger, where it hurts the base and dies without loot. Damage goes through the
 * Health record, whose death event leads to Die. Die either drops the body as a ragdoll or hides
 * the model behind an effect, and ClearAfterDeath later undoes both and tells the listeners. The
 * dead_ flag guards nearly every entry point, so a death is handled once.
 */
#include "game/zombies/Enemy.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "game/battle/HealthController.h"
#include "game/battle/MoneyController.h"
#include "game/battle/RunReport.h"
#include "game/menu/RoofUpgradeController.h"
#include "game/menu/Sound.h"
#include "game/zombies/DamageTextSpawner.h"
#include "game/zombies/Health.h"
#include "game/zombies/HealthBar.h"
#include "game/zombies/HitFlash.h"

namespace {

constexpr int deepFreezeUpgrade = 3;
constexpr float frozenFactor = 0.7f;
constexpr float freezeSeconds = 3.0f;
constexpr float burnSeconds = 3.0f;
constexpr float burnTick = 1.0f;
const engine::Vector3 springImpulse{0.0f, 60.0f, -60.0f};

}  // namespace

// Health grows 6% per level, compounded, counted from where the tier starts to grow. Tier 2 at
// level 4 gives 1.0, at level 5 1.06; tier 3 at level 20 gives 1.06 squared, about 1.12. The boss,
// tier -1, grows like tier 1, and unknown tiers stay at 1.0.
float Enemy::CalculateMultiplier(int tier, int level) {
    switch (tier) {
        case 1:
        case -1:
            return std::pow(1.06f, static_cast<float>(level));
        case 2:
            return level <= 4 ? 1.0f : std::pow(1.06f, static_cast<float>(level - 4));
        case 3:
            return level <= 18 ? 1.0f : std::pow(1.06f, static_cast<float>(level - 18));
        default:
            return 1.0f;
    }
}

void Enemy::Initialize(float baseHp, float baseSpeed, float baseDamage, int loot, int tier, int level) {
    boss_ = tier == -1;
    tier_ = tier;
    loot_ = loot;
    _damage = baseDamage;
    // A base speed of 5 becomes something between 5 and 6. Damage is not scaled by tier or level;
    // only health is.
    _moveSpeed = baseSpeed * engine::Random::Range(1.0f, 1.2f);
    // Each life gets a new record with its own subscription, so a reused body does not collect
    // death handlers from earlier lives.
    _health = std::make_shared<Health>(CalculateMultiplier(tier, level) * baseHp);
    _health->onDeath.Add(this, [this] { Die(true); });

    _rb = gameObject()->GetComponent<engine::Rigidbody>();
    _animator = gameObject()->GetComponentInChildren<engine::Animator>();
    _collider = gameObject()->GetComponent<engine::BoxCollider>();
    // Made with the zombie rather than at its first hit, so that hits in a battle allocate nothing.
    if (hitEffect && !_cachedHitEffect) {
        _cachedHitEffect = engine::Instantiate(hitEffect, transform());
        _cachedHitEffect->SetActive(false);
    }
    onWall_ = false;
    dead_ = false;
    _moving = true;
    _isFrozen = false;
    _onFire = false;

    if (_animator) {
        _animator->SetFloat(SpeedAnimParam, _moveSpeed / 5.0f);
        _animator->SetBool(OnWallAnimParam, false);
    }
    if (_collider) _collider->isTrigger = false;
    if (_rb) _rb->useGravity = true;

    // The root's body and collider must be found before this, since they are left out of the
    // ragdoll lists, and the lists must be filled before the ragdoll can be switched off.
    CollectRagdollParts();
    SetRagdollState(false);

    // A body taken off the yard mid-hit or mid-death stopped its routines: its hit effect and flash
    // start afresh, and the last death's effect is put away.
    _hitEffectPlaying = false;
    if (_cachedHitEffect) _cachedHitEffect->SetActive(false);
    if (effect) effect->SetActive(false);
    if (!_hitFlash) _hitFlash = gameObject()->AddComponent<HitFlash>();
    _hitFlash->Attach(Model());

    if (bossHpBar) {
        bossHpBar->gameObject()->SetActive(boss_);
        if (boss_) bossHpBar->Init(_health, engine::Camera::main());
    }
}

void Enemy::CollectRagdollParts() {
    _ragdollBodies.clear();
    _ragdollColliders.clear();
    std::vector<engine::Rigidbody*> bodies;
    gameObject()->GetComponentsInChildren(bodies, true);
    for (engine::Rigidbody* body : bodies) {
        // The search also returns the root's own body, which moves the whole zombie and must not
        // be treated as a limb.
        if (body != _rb.Get()) _ragdollBodies.emplace_back(body);
    }
    std::vector<engine::Collider*> colliders;
    gameObject()->GetComponentsInChildren(colliders, true);
    for (engine::Collider* collider : colliders) {
        if (collider != _collider.Get()) _ragdollColliders.emplace_back(collider);
    }
}

void Enemy::FixedUpdate() {
    if (!_moving || dead_ || !_rb) return;
    // The velocity is set anew each physics step, so anything else that pushes the body has to
    // clear _moving first.
    _rb->SetVelocity(onWall_ ? engine::Vector3(0.0f, _moveSpeed * climbFactor, 0.0f)
                             : engine::Vector3(0.0f, 0.0f, _moveSpeed));
}

void Enemy::OnCollisionEnter(const engine::Collision& collision) {
    if (onWall_ || !collision.gameObject || !collision.gameObject->CompareTag("Wall")) return;
    StartClimbing();
}

// Gravity would pull against the climb, and a solid collider would keep pressing on the wall. As a
// trigger, the zombie meets the end zone through OnTriggerEnter.
void Enemy::StartClimbing() {
    onWall_ = true;
    if (_rb) _rb->useGravity = false;
    if (_collider) _collider->isTrigger = true;
    if (_animator) _animator->SetBool(OnWallAnimParam, true);
    StartCoroutine(WallNotice());
}

engine::Routine Enemy::WallNotice() {
    co_await engine::Wait::Seconds(wallNoticeDelay);
    // Only a zombie still climbing is news: the battle tutorial waits for a shot at it.
    if (!dead_ && onWall_) onWall->Invoke(transform());
}

void Enemy::OnTriggerEnter(engine::Collider* other) {
    if (dead_ || !other || !other->gameObject()->CompareTag("End")) return;
    // After the base's fall the yard can no longer touch the run.
    if (HealthController::RunOver()) return;
    if (HealthController* base = HealthController::Instance->Get()) {
        // The fraction is dropped: a damage of 7.9 takes 7 points.
        base->DecreaseHP(static_cast<int>(_damage));
    }
    Die(false);
}

void Enemy::TakeDamage(float damage) {
    if (dead_) return;
    Utils::DamageTextSpawner::Spawn(damage, transform()->position());
    if (_hitFlash) _hitFlash->Flash();
    // One effect at a time: hits during its cooldown still show a number and a flash but do not
    // restart it.
    if (!_hitEffectPlaying && hitEffect) {
        if (!_cachedHitEffect) _cachedHitEffect = engine::Instantiate(hitEffect, transform());
        _cachedHitEffect->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        _cachedHitEffect->SetActive(true);
        StartCoroutine(HitEffectCooldown());
    }
    // Hold the record: a fatal hit clears the zombie's state through Die.
    const std::shared_ptr<Health> health = _health;
    health->ApplyDamage(damage);
    // ApplyDamage may already have run Die, which hides the bar and clears boss_.
    if (boss_ && !dead_ && bossHpBar) bossHpBar->UpdateParams();
}

engine::Routine Enemy::HitEffectCooldown() {
    _hitEffectPlaying = true;
    co_await engine::Wait::Seconds(hitEffectDuration);
    if (_cachedHitEffect) _cachedHitEffect->SetActive(false);
    _hitEffectPlaying = false;
}

engine::GameObject* Enemy::Model() const { return _animator ? _animator->gameObject() : nullptr; }

void Enemy::Die(bool dropMoney) {
    if (dead_) return;
    dead_ = true;
    // Half of the ordinary zombies fall as ragdolls; a boss always takes the effect instead.
    if (engine::Random::value() < 0.5f && !boss_) {
        transform()->SetPosition(transform()->position() + engine::Vector3(0.0f, 0.0f, 0.5f));
        SetRagdollState(true);
    } else {
        if (effect) effect->SetActive(true);
        // Only the model is hidden. The root stays active, as the effect and the clearing routine
        // run on it.
        if (engine::GameObject* model = Model()) model->SetActive(false);
    }
    if (boss_ && bossHpBar) bossHpBar->gameObject()->SetActive(false);
    boss_ = false;
    Sound::PlaySFX("zombie_dead");
    if (dropMoney) {
        if (MoneyController* money = MoneyController::Instance->Get()) money->AddMoney(loot_);
        RunReport::AddLoot(loot_);
    }
    if (_collider) _collider->SetEnabled(false);
    // Without its collider the body would fall through the ground: it stays where it died until cleared.
    if (_rb) {
        _rb->SetVelocity(engine::Vector3::zero());
        _rb->isKinematic = true;
    }
    StartCoroutine(ClearAfterDeath());
}

// The collider, model and animator are back before onDeath is raised, so listeners receive a whole
// body. Switching the ragdoll off sets _moving again, but dead_ keeps the body still until the
// next Initialize.
engine::Routine Enemy::ClearAfterDeath() {
    co_await engine::Wait::Seconds(clearDelay);
    if (effect) effect->SetActive(false);
    if (_collider) _collider->SetEnabled(true);
    if (engine::GameObject* model = Model()) model->SetActive(true);
    SetRagdollState(false);
    onDeath.Invoke(this);
    RestorePose();
}

void Enemy::RestorePose() {
    if (_ragdollActive) SetRagdollState(false);
    for (const Pose& pose : _savedPose) {
        if (!pose.part) continue;
        pose.part->SetLocalPosition(pose.position);
        pose.part->SetLocalRotation(pose.rotation);
    }
    // Emptied so that a second call moves nothing.
    _savedPose.clear();
}

void Enemy::KillDebug() {
    if (!dead_) Die(true);
}

void Enemy::SetRagdollState(bool active) {
    // The pose is taken only on the change from off to on, while the limbs still stand as
    // animated; a repeated call would otherwise save a fallen pose.
    if (active && !_ragdollActive) {
        _savedPose.clear();
        for (const auto& body : _ragdollBodies) {
            if (!body) continue;
            engine::Transform* part = body->transform();
            _savedPose.push_back({part, part->localPosition(), part->localRotation()});
        }
    }
    _ragdollActive = active;
    _moving = !active;
    for (const auto& collider : _ragdollColliders) {
        if (collider) collider->SetEnabled(active);
    }
    for (const auto& body : _ragdollBodies) {
        if (!body) continue;
        // Limbs and root swap roles: with the ragdoll on, physics drives the limbs and the root is
        // held; with it off, the root moves and the limbs follow the animation.
        body->isKinematic = !active;
        body->collisionDetectionMode =
            active ? engine::CollisionDetectionMode::Continuous : engine::CollisionDetectionMode::Discrete;
        if (!body->isKinematic) {
            body->SetVelocity(engine::Vector3::zero());
            body->SetAngularVelocity(engine::Vector3::zero());
        }
    }
    // A running animator would overwrite the limbs' physics pose.
    if (_animator) _animator->SetEnabled(!active);
    if (_rb) {
        _rb->isKinematic = active;
        _rb->useGravity = !active;
    }
    if (_collider) _collider->SetEnabled(!active);
}

void Enemy::Freeze() {
    if (_isFrozen || dead_) return;
    _isFrozen = true;
    const float speedBefore = _moveSpeed;
    // The upgrade bonus is in percentage points: with a bonus of 10 the factor is 0.7 - 0.1 = 0.6,
    // so a speed of 5 drops to 3. A second freeze while one lasts neither stacks nor extends it.
    _moveSpeed *= frozenFactor - static_cast<float>(RoofUpgradeController::Bonus(deepFreezeUpgrade)) / 100.0f;
    if (_animator) _animator->SetFloat(SpeedAnimParam, _moveSpeed / 5.0f);
    StartCoroutine(Unfreeze(speedBefore));
}

engine::Routine Enemy::Unfreeze(float speedBefore) {
    co_await engine::Wait::Seconds(freezeSeconds);
    // A zombie that died frozen keeps the flag and the slow speed; Initialize resets both.
    if (dead_) co_return;
    _moveSpeed = speedBefore;
    if (_animator) _animator->SetFloat(SpeedAnimParam, _moveSpeed / 5.0f);
    _isFrozen = false;
}

void Enemy::SetOnFire(float totalDamage) {
    if (_onFire || dead_) return;
    _onFire = true;
    StartCoroutine(Burn(totalDamage / burnSeconds));
}

// The first tick lands at once, the others after 1 and 2 s, and the fire goes out at 3 s without a
// fourth. A total of 30 thus deals three hits of 10, each through TakeDamage with its number and
// flash.
engine::Routine Enemy::Burn(float damagePerTick) {
    float elapsed = 0.0f;
    while (true) {
        if (dead_) {
            _onFire = false;
            co_return;
        }
        TakeDamage(damagePerTick);
        co_await engine::Wait::Seconds(burnTick);
        elapsed += burnTick;
        if (elapsed >= burnSeconds) {
            _onFire = false;
            co_return;
        }
    }
}

void Enemy::SpringTrapAction() {
    if (dead_) return;
    // Otherwise FixedUpdate would overwrite the throw at the next physics step. Gravity and the
    // solid collider are restored because a climber has neither.
    _moving = false;
    if (_rb) {
        _rb->SetVelocity(engine::Vector3::zero());
        _rb->useGravity = true;
        _rb->AddForce(springImpulse, engine::ForceMode::Impulse);
    }
    if (_collider) _collider->isTrigger = false;
    StartCoroutine(SpringDeath());
}

// The throw kills without touching Health and still pays the loot. If other damage kills the
// zombie within that second, Die ignores this later call.
engine::Routine Enemy::SpringDeath() {
    co_await engine::Wait::Seconds(1.0f);
    Die(true);
}
