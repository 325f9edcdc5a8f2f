#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace detail {
class PhysicsWorld;
}

// How AddForce changes a body's velocity.
enum class ForceMode {
    Force,          // newtons, spread over the next physics step (divided by mass)
    Acceleration,   // metres per second squared over the next step, whatever the mass
    Impulse,        // newton-seconds, at once: velocity += impulse / mass
    VelocityChange  // at once, whatever the mass
};

// Stored for the game's settings; every body is stepped the same way.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic };

// Axes the physics step leaves alone (code can still move the body).
enum class RigidbodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flags)) != 0;
}

// A body the physics step moves: gravity and forces change its velocity, the velocity moves its
// transform (in world space, so a body below another object falls on its own), and solid colliders
// push it out of static and kinematic ones. A kinematic body is moved only by code.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& value) { velocity_ = value; }
    // Radians per second about each world axis.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& value) { angularVelocity_ = value; }

    float mass() const { return mass_; }
    // Must be positive and finite; anything else is refused with an error.
    void SetMass(float value);

    bool useGravity = true;
    bool isKinematic = false;
    // Velocity lost per second, as a fraction (0: none).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // Ignored on a kinematic body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }

    // Puts the body at position (world space) in the next physics step; for a dynamic body this takes
    // the place of that step's move by velocity.
    void MovePosition(const Vector3& position);

    // The world position of its transform.
    Vector3 position() const;

private:
    friend class detail::PhysicsWorld;

    Vector3 velocity_;
    Vector3 angularVelocity_;
    float mass_ = 1.0f;
    Vector3 pendingAcceleration_;  // forces and accelerations for the next step
    Vector3 pendingPosition_;
    bool hasPendingPosition_ = false;
    Vector3 stepVelocity_;    // the velocity as the last step moved the body, before contacts changed it
    uint32_t stepIndex_ = 0;  // its place in the world's list during a step
};

}  // namespace engine
