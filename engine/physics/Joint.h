#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;
namespace detail {
class PhysicsWorld;
}

// Ties the body on its own object to connectedBody (or to its place in the world when there is none)
// at anchor, a point in the object's local space. Needs a Rigidbody on the same object: without one
// it does nothing. Bodies tied together do not collide with each other. Changes take effect at the
// next physics step.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(const Vector3& value);
    // The largest force the joint withstands before it breaks (and is destroyed); infinite by default.
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float value);

protected:
    Joint();
    void Changed();

private:
    friend class detail::PhysicsWorld;
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_ = Vector3::zero();
    float breakForce_ = Mathf::Infinity;
    uint32_t handle_ = UINT32_MAX;  // its record in the physics world
};

// Holds the two bodies in the pose they had when the joint was first stepped.
class FixedJoint final : public Joint {};

// The bend of a hinge, in degrees from the pose at the first step.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
};

// Lets the two bodies turn about axis (local to this object) through anchor, within limits when
// useLimits is set.
class HingeJoint final : public Joint {
public:
    Vector3 axis() const { return axis_; }
    // A zero or not finite axis is refused with an error.
    void SetAxis(const Vector3& value);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool value);
    JointLimits limits() const { return limits_; }
    // min must not be above max; both within -180..180.
    void SetLimits(const JointLimits& value);

private:
    Vector3 axis_ = Vector3::right();
    bool useLimits_ = false;
    JointLimits limits_;
};

}  // namespace engine
