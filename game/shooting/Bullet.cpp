/*
 * Flies a bullet at its target frame by frame, then deals the damage and hands the bullet back.
 * Initialize arms it for one flight, Update moves it, and both a hit and a lost target end in
 * Finish.
 */
#include "game/shooting/Bullet.h"

#include "engine/core/Time.h"
#include "game/battle/PublisherSample.h"
#include "game/zombies/Enemy.h"

namespace GameAssets::Scripts::Main {

void Bullet::Initialize(engine::Transform* target, float damage) {
    _target = target;
    _damage = damage;
    // A target without an Enemy is still flown to, but arrival then deals no damage.
    _enemy = target ? target->gameObject()->GetComponent<Enemy>() : nullptr;
    const bool newTrail = PublisherSample::IsPlayerSample(PublisherSample::newZombies);
    if (newEffect) newEffect->SetActive(newTrail);
    if (oldEffect) oldEffect->SetActive(!newTrail);
    UpdateRotation();
}

void Bullet::UpdateRotation() {
    if (!_target) return;
    const engine::Vector3 direction = _target->position() - transform()->position();
    // Almost on top of the target there is no usable direction, so the last rotation stays.
    if (direction.sqrMagnitude() > 0.0001f)
        transform()->SetRotation(engine::Quaternion::LookRotation(direction));
}

void Bullet::Update() {
    // A zombie that died meanwhile is pooled and reused, never destroyed: the bullet lets it go rather
    // than hit the next zombie made from that copy.
    if (!_target || (_enemy && (_enemy->IsDead() || !_enemy->gameObject()->activeInHierarchy()))) {
        Finish();
        return;
    }
    UpdateRotation();
    const engine::Vector3 toTarget = _target->position() - transform()->position();
    const float distance = toTarget.magnitude();
    const float step = speed * engine::Time::deltaTime();
    // At speed 20 a 0.02 s frame covers 0.4: from 1.0 away the bullet moves on, from 0.3 it hits
    // now.
    if (distance > step) {
        const engine::Vector3 direction = distance > 1e-5f ? toTarget / distance : engine::Vector3::zero();
        transform()->SetPosition(transform()->position() + direction * step);
        return;
    }
    if (_enemy) {
        _enemy->TakeDamage(_damage);
        onHit->Invoke();
    }
    Finish();
}

void Bullet::Finish() {
    // Cleared before the callback, so a new target set during it would survive.
    _target = nullptr;
    _enemy = nullptr;
    if (onBulletFinished) onBulletFinished(this);
}

}  // namespace GameAssets::Scripts::Main
