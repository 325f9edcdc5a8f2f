#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"

class Enemy;

namespace GameAssets::Scripts::Main {

// A homing bullet: it flies to its zombie and hits it on arrival. It uses no collisions.
class Bullet : public engine::Behaviour {
public:
    // Set by the template builder.
    float speed = 20.0f;
    engine::Ref<engine::GameObject> newEffect;
    engine::Ref<engine::GameObject> oldEffect;

    // Raised when a bullet reaches its zombie and deals its damage (the simulator's report counts hits).
    static inline engine::Static<engine::Event<>> onHit;

    // Set once by the pool that made the bullet; hands it back.
    std::function<void(Bullet*)> onBulletFinished;

    void Initialize(engine::Transform* target, float damage);
    void UpdateRotation();
    void Update() override;

    bool hasTarget() const { return static_cast<bool>(_target); }

private:
    void Finish();

    float _damage = 0.0f;
    engine::Ref<engine::Transform> _target;
    engine::Ref<Enemy> _enemy;
};

}  // namespace GameAssets::Scripts::Main
