/*
 * Checks and stores the settings of joints and keeps the physics world told about them. A setter
 * refuses a bad value with a logged error and leaves the old one in place; an accepted value is
 * stored first and then announced through Changed. The constructor and destructor enter the joint
 * in the world and take it out.
 */
#include "engine/physics/Joint.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {

void Refused(const Component* joint, const std::string& what) {
    const std::string owner = joint->gameObject() ? joint->gameObject()->name : std::string("?");
    Debug::LogError("Joint of '" + owner + "': " + what);
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Runs before the derived part of a HingeJoint exists, so AddJoint must not read its axis or
// limits here.
Joint::Joint() { detail::PhysicsWorld::AddJoint(this); }

Joint::~Joint() { detail::PhysicsWorld::RemoveJoint(this); }

void Joint::Changed() { detail::PhysicsWorld::JointChanged(this); }

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    Changed();
}

void Joint::SetAnchor(const Vector3& value) {
    if (!Finite(value)) return Refused(this, "anchor must be finite, not " + value.ToString() + ".");
    anchor_ = value;
    Changed();
}

void Joint::SetBreakForce(float value) {
    // NaN needs its own test because NaN <= 0 is false; infinity passes and is the default.
    if (std::isnan(value) || value <= 0.0f)
        return Refused(this, "break force must be positive, not " + std::to_string(value) + ".");
    breakForce_ = value;
    Changed();
}

void HingeJoint::SetAxis(const Vector3& value) {
    if (!Finite(value) || value.sqrMagnitude() == 0.0f)
        return Refused(this, "axis must be a finite, non-zero direction, not " + value.ToString() + ".");
    axis_ = value.normalized();
    Changed();
}

void HingeJoint::SetUseLimits(bool value) {
    useLimits_ = value;
    Changed();
}

void HingeJoint::SetLimits(const JointLimits& value) {
    // Written as !(min <= max) so that a NaN on either side is refused too.
    if (!(value.min <= value.max) || value.min < -180.0f || value.max > 180.0f)
        return Refused(this, "limits must satisfy -180 <= min <= max <= 180, not " +
                                 std::to_string(value.min) + " and " + std::to_string(value.max) + ".");
    limits_ = value;
    Changed();
}

}  // namespace engine
