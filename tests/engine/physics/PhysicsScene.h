#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine::testing::physics {

// Builders and listeners shared by the physics tests.

// An object with a box collider whose world box spans min..max (at the object's own position).
inline BoxCollider* MakeBox(const std::string& name, const Vector3& min, const Vector3& max,
                            Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition((min + max) * 0.5f);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(max - min);
    return box;
}

enum class BodyKind { Static, Kinematic, Dynamic };

// Gives the collider's object a body of that kind (none for Static), without gravity.
inline Rigidbody* GiveBody(Collider* collider, BodyKind kind) {
    if (kind == BodyKind::Static) return nullptr;
    auto* body = collider->gameObject()->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->isKinematic = kind == BodyKind::Kinematic;
    return body;
}

// Records every contact its object hears, by the other object's name.
class ContactLog : public Behaviour {
public:
    std::vector<std::string> collisions;
    std::vector<std::string> triggers;
    std::vector<Collision> details;
    std::function<void(Collider*)> onTrigger;
    std::function<void(const Collision&)> onCollision;

    void OnCollisionEnter(const Collision& collision) override {
        collisions.push_back(collision.gameObject->name);
        details.push_back(collision);
        if (onCollision) onCollision(collision);
    }
    void OnTriggerEnter(Collider* other) override {
        triggers.push_back(other->gameObject()->name);
        if (onTrigger) onTrigger(other);
    }
};

inline ContactLog* Listen(Component* on) { return on->gameObject()->AddComponent<ContactLog>(); }

// Drives its body at a fixed velocity every physics step, the way the game's walkers do.
class Walker : public Behaviour {
public:
    Vector3 velocity;
    void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(velocity); }
};

}  // namespace engine::testing::physics
