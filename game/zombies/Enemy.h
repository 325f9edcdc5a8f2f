#pragma once

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

class Health;
class HealthBar;
class HitFlash;

// One zombie in the yard: it walks towards the house, climbs the wall it touches, hurts the base at the
// top and dies there. Bullets and traps damage it; at zero hit points it dies (a ragdoll fall or the
// death effect), pays its loot, and 1.6 s later is cleared away and reported through onDeath.
class Enemy : public engine::Behaviour {
public:
    static constexpr float clearDelay = 1.6f;
    static constexpr float wallNoticeDelay = 0.2f;
    static constexpr float climbFactor = 0.1f;
    static inline const int OnWallAnimParam = engine::Animator::StringToHash("OnWall");
    static inline const int SpeedAnimParam = engine::Animator::StringToHash("Speed");

    // Raised 0.2 s after a zombie starts climbing, for a zombie still alive on the wall.
    static inline engine::Static<engine::Event<engine::Transform*>> onWall;

    // Set by the template builder.
    engine::Ref<engine::GameObject> effect;
    engine::Prefab hitEffect;
    float hitEffectDuration = 0.2f;
    engine::Ref<HealthBar> bossHpBar;

    // Raised when the dead zombie has been cleared away.
    engine::Event<Enemy*> onDeath;

    void Initialize(float baseHp, float baseSpeed, float baseDamage, int loot, int tier, int level);
    void TakeDamage(float damage);
    void Freeze();
    void SetOnFire(float totalDamage);
    void SpringTrapAction();
    void Die(bool dropMoney);
    void KillDebug();
    void EnableRagdoll() { SetRagdollState(true); }
    void DisableRagdoll() { SetRagdollState(false); }

    // Ragdoll off and the model's parts back where they were, for a zombie taken off the yard early.
    void RestorePose();

    static float CalculateMultiplier(int tier, int level);

    int Tier() const { return tier_; }
    bool IsOnWall() const { return onWall_; }
    bool IsDead() const { return dead_; }
    bool IsBoss() const { return boss_; }
    int GetLoot() const { return loot_; }
    bool IsFrozen() const { return _isFrozen; }
    bool IsOnFire() const { return _onFire; }
    bool IsRagdollActive() const { return _ragdollActive; }
    float moveSpeed() const { return _moveSpeed; }
    float damage() const { return _damage; }
    const Health* health() const { return _health.get(); }

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void SetRagdollState(bool active);
    void CollectRagdollParts();
    void StartClimbing();
    engine::GameObject* Model() const;
    engine::Routine HitEffectCooldown();
    engine::Routine WallNotice();
    engine::Routine ClearAfterDeath();
    engine::Routine Unfreeze(float speedBefore);
    engine::Routine Burn(float damagePerTick);
    engine::Routine SpringDeath();

    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::BoxCollider> _collider;
    engine::Ref<engine::GameObject> _cachedHitEffect;
    engine::Ref<HitFlash> _hitFlash;
    std::shared_ptr<Health> _health;
    float _moveSpeed = 0.0f;
    float _damage = 0.0f;
    int tier_ = 0;
    int loot_ = 0;
    bool boss_ = false;
    bool onWall_ = false;
    bool dead_ = false;
    bool _moving = false;
    bool _isFrozen = false;
    bool _onFire = false;
    bool _hitEffectPlaying = false;
    bool _ragdollActive = false;
    std::vector<engine::Ref<engine::Rigidbody>> _ragdollBodies;
    std::vector<engine::Ref<engine::Collider>> _ragdollColliders;
    // Each ragdoll body's local pose when the ragdoll went on; the clearing puts them back.
    struct Pose {
        engine::Ref<engine::Transform> part;
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    std::vector<Pose> _savedPose;
};
