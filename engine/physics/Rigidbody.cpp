#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() { detail::PhysicsWorld::AddBody(this); }

Rigidbody::~Rigidbody() { detail::PhysicsWorld::RemoveBody(this); }

void Rigidbody::SetMass(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) {
        const std::string owner = gameObject() ? gameObject()->name : std::string("?");
        Debug::LogError("Rigidbody of '" + owner + "': mass must be positive, not " + std::to_string(value) +
                        ".");
        return;
    }
    mass_ = value;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration_ += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    pendingPosition_ = position;
    hasPendingPosition_ = true;
}

Vector3 Rigidbody::position() const { return transform()->position(); }

}  // namespace engine
