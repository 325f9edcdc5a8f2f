/*
 * Ties each collider to the physics world for its whole lifetime and passes on changes to its
 * enabled flag, material and shape. Subtypes supply the geometry through Describe, and their
 * setters use CheckFinite and ShapeChanged.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine {

// Only the base part exists here and in the destructor, so the calls to the world must not reach
// the pure virtual Describe.
Collider::Collider() { detail::PhysicsWorld::AddCollider(this); }

Collider::~Collider() { detail::PhysicsWorld::RemoveCollider(this); }

void Collider::SetEnabled(bool value) {
    // Setting the same value again must not notify the world twice.
    if (enabled_ == value) return;
    enabled_ = value;
    value ? detail::PhysicsWorld::Enabled(this) : detail::PhysicsWorld::Forget(this);
}

bool Collider::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Collider::SetMaterial(const PhysicMaterial& value) {
    if (!CheckFinite("material friction", value.dynamicFriction) ||
        !CheckFinite("material friction", value.staticFriction) ||
        !CheckFinite("material bounciness", value.bounciness))
        return;
    // The struct is copied whole and then clamped: a bounciness of 1.5 is stored as 1.
    material_ = value;
    material_.dynamicFriction = std::clamp(value.dynamicFriction, 0.0f, 10.0f);
    material_.staticFriction = std::clamp(value.staticFriction, 0.0f, 10.0f);
    material_.bounciness = std::clamp(value.bounciness, 0.0f, 1.0f);
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return detail::PhysicsWorld::FindBody(this); }

Bounds Collider::ComputeBounds() const {
    detail::WorldShape shape;
    // Describe reads the transform now, so the bounds do not wait for a physics step.
    Describe(shape);
    return detail::WorldBounds(shape);
}

void Collider::ShapeChanged() { detail::PhysicsWorld::ShapeChanged(this); }

bool Collider::CheckFinite(const char* what, float value) const {
    if (std::isfinite(value)) return true;
    const std::string owner = gameObject() ? gameObject()->name : std::string("?");
    Debug::LogError("Collider of '" + owner + "': " + what + " must be a finite number, not " +
                    std::to_string(value) + ".");
    return false;
}

}  // namespace engine
