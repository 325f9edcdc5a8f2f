#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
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

// A body the physics step moves: gravity, forces and contacts change its velocity and spin, which move
// and turn its transform (in world space, so a body below another object falls on its own). A
// kinematic body is moved only by code (its transform, MovePosition, MoveRotation) and pushes dynamic
// bodies out of its way. A body that has been still for a while sleeps until something touches it,
// code moves it, or a force, a velocity or WakeUp reaches it.
//
// Values that are not finite (NaN, infinity) are refused with an error and change nothing.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& value);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& value);

    float mass() const { return mass_; }
    // Must be positive and finite; anything else is refused with an error.
    void SetMass(float value);

    bool useGravity = true;
    bool isKinematic = false;
    // Velocity lost per second, as a fraction (0: none).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    // The fastest spin the step allows, in radians per second.
    float maxAngularVelocity = 7.0f;
    // The kinetic energy per unit of mass below which a body may fall asleep.
    float sleepThreshold = 0.005f;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // Ignored on a kinematic body. Force and Acceleration act over the next physics step; Impulse and
    // VelocityChange change the velocity at once.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
    // A force at a world point: it also turns the body about its centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A torque about world axes. Force and Impulse go through the body's inertia and act at the next
    // step; Acceleration (over the next step) and VelocityChange (at once) ignore it.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddTorque(float x, float y, float z, ForceMode mode = ForceMode::Force) {
        AddTorque({x, y, z}, mode);
    }
    // A push away from a point: explosionForce along the line from the point (moved down by
    // upwardsModifier, which lifts what it throws) to the centre of mass, fading linearly to nothing at
    // explosionRadius (a radius of 0 reaches everywhere at full force). Nothing beyond the radius.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Puts the body at position (world space) in the next physics step; for a dynamic body this takes
    // the place of that step's move by velocity.
    void MovePosition(const Vector3& position);
    // Turns the body to rotation (world space) in the next physics step, the same way.
    void MoveRotation(const Quaternion& rotation);

    // The world position and rotation of its transform.
    Vector3 position() const;
    Quaternion rotation() const;
    // Where its colliders' mass is centred, in world space (its position when it has none).
    Vector3 worldCenterOfMass() const;

    bool IsSleeping() const { return sleeping_; }
    // Puts it to sleep now (a sleeping body stands still until woken).
    void Sleep();
    void WakeUp();

private:
    friend class detail::PhysicsWorld;
    bool Refuse(const char* what, const Vector3& value) const;

    Vector3 velocity_;
    Vector3 angularVelocity_;
    float mass_ = 1.0f;
    Vector3 pendingAcceleration_;         // forces and accelerations for the next step
    Vector3 pendingTorque_;               // newton-metres for the next step
    Vector3 pendingAngularAcceleration_;  // radians per second squared for the next step
    Vector3 pendingTorqueImpulse_;
    Vector3 pendingPosition_;
    Quaternion pendingRotation_;
    bool hasPendingPosition_ = false;
    bool hasPendingRotation_ = false;
    bool wake_ = false;  // code touched it: it must move in the next step
    bool sleepAsked_ = false;
    bool sleeping_ = false;         // as of the last step
    Vector3 stepVelocity_;          // the velocity as the last step began, before contacts changed it
    uint32_t handle_ = UINT32_MAX;  // its record in the physics world
};

}  // namespace engine
