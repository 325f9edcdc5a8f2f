/*
 * Takes what game code asks of a body and keeps it for the physics step. Velocity changes go
 * straight into the velocity fields, while forces, torques and target poses wait in the pending
 * fields. An accepted push, velocity or target also sets wake_, so that a sleeping body moves
 * again. The constructor and destructor enter the body in the physics world and take it out.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Rigidbody::Rigidbody() { detail::PhysicsWorld::AddBody(this); }

Rigidbody::~Rigidbody() { detail::PhysicsWorld::RemoveBody(this); }

// Returns true when value is bad, so that callers can leave at once.
bool Rigidbody::Refuse(const char* what, const Vector3& value) const {
    if (Finite(value)) return false;
    const std::string owner = gameObject() ? gameObject()->name : std::string("?");
    Debug::LogError("Rigidbody of '" + owner + "': " + what + " must be finite, not " + value.ToString() +
                    ".");
    return true;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (Refuse("velocity", value)) return;
    velocity_ = value;
    wake_ = true;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (Refuse("angular velocity", value)) return;
    angularVelocity_ = value;
    wake_ = true;
}

void Rigidbody::SetMass(float value) {
    // AddForce divides by mass_, so zero must not get in; the negated test stops NaN as well.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        const std::string owner = gameObject() ? gameObject()->name : std::string("?");
        Debug::LogError("Rigidbody of '" + owner + "': mass must be positive, not " + std::to_string(value) +
                        ".");
        return;
    }
    mass_ = value;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic || Refuse("force", force)) return;
    switch (mode) {
        case ForceMode::Force:
            // Uses the mass at the time of the call, so a later SetMass does not alter it. A force
            // of 10 on a mass of 2 adds 5 to the pending acceleration; as an impulse it would add
            // 5 to the velocity at once.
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
    wake_ = true;
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    // Both vectors are checked before AddForce runs; otherwise a bad position would leave the push
    // applied without its turn.
    if (isKinematic || Refuse("force", force) || Refuse("position", position)) return;
    AddForce(force, mode);
    // A force whose line passes through the centre of mass gives a zero cross product and so no
    // turn.
    const Vector3 torque = Vector3::Cross(position - worldCenterOfMass(), force);
    // The turning part keeps the force's mode: an impulse turns at once (through the inertia, at the
    // next step), a force over the step.
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Impulse:
            AddTorque(torque, mode);
            break;
        case ForceMode::Acceleration:
            // The vector is an acceleration here, so the mass turns it back into a real torque:
            // with mass 2, (0, 4, 0) at an arm of (1, 0, 0) gives (0, 0, 4) * 2 = (0, 0, 8).
            AddTorque(torque * mass_, ForceMode::Force);
            break;
        case ForceMode::VelocityChange:
            AddTorque(torque * mass_, ForceMode::Impulse);
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic || Refuse("torque", torque)) return;
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            pendingTorqueImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            angularVelocity_ += torque;
            break;
    }
    wake_ = true;
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(explosionForce) || !std::isfinite(explosionRadius) ||
        !std::isfinite(upwardsModifier) || Refuse("explosion position", explosionPosition)) {
        // If one of the numbers was bad, the test above stopped before any message, so they are
        // logged here as a vector. If only the position was bad, its error is already out and this
        // adds none.
        Refuse("explosion", Vector3(explosionForce, explosionRadius, upwardsModifier));
        return;
    }
    const Vector3 from = explosionPosition - Vector3::up() * upwardsModifier;
    // Distance is measured from the lowered point, so upwardsModifier changes the reach and the
    // fade as well as the direction.
    const Vector3 away = worldCenterOfMass() - from;
    const float distance = away.magnitude();
    const float radius = std::fabs(explosionRadius);
    if (radius > 0.0f && distance > radius) return;
    // Force 100, radius 10 and distance 4 give a fade of 0.6 and a push of 60.
    const float fade = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // At distance 0 there is no direction to divide out, so the push goes straight up.
    const Vector3 direction = distance > 0.0f ? away / distance : Vector3::up();
    AddForce(direction * (explosionForce * fade), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (Refuse("position", position)) return;
    pendingPosition_ = position;
    // A flag is needed because any finite position, the origin included, is a valid target. A
    // second call before the step replaces the first.
    hasPendingPosition_ = true;
    wake_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (Refuse("rotation", Vector3(rotation.x, rotation.y, rotation.z)) || !std::isfinite(rotation.w)) return;
    pendingRotation_ = Quaternion::Normalize(rotation);
    hasPendingRotation_ = true;
    wake_ = true;
}

Vector3 Rigidbody::position() const { return transform()->position(); }

Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

Vector3 Rigidbody::worldCenterOfMass() const { return detail::PhysicsWorld::WorldCenterOfMass(this); }

// Sleep and WakeUp set the two flags in opposite ways, so the later of the two calls stands.
void Rigidbody::Sleep() {
    sleepAsked_ = true;
    wake_ = false;
    velocity_ = Vector3::zero();
    angularVelocity_ = Vector3::zero();
}

void Rigidbody::WakeUp() {
    wake_ = true;
    sleepAsked_ = false;
}

}  // namespace engine
