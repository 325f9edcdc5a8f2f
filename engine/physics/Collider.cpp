#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

Collider::Collider() { detail::PhysicsWorld::AddCollider(this); }

Collider::~Collider() { detail::PhysicsWorld::RemoveCollider(this); }

void Collider::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!value) detail::PhysicsWorld::Forget(this);
}

bool Collider::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

Rigidbody* Collider::attachedRigidbody() const { return detail::PhysicsWorld::FindBody(this); }

void Collider::ShapeChanged() { detail::PhysicsWorld::ShapeChanged(); }

}  // namespace engine
