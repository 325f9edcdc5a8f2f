/*
 * Implements the 3-D vector operations that need square roots, trigonometry, logging or
 * formatting. Angles come from the cross and dot products together, and ProjectOnPlane is built on
 * Project by subtraction. Degenerate vectors are caught before a division, so they yield zero or
 * the input instead of NaN.
 */
#include "engine/math/Vector3.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {

float& Vector3::operator[](int index) {
    if (index == 1) return y;
    if (index == 2) return z;
    if (index != 0) Debug::LogError(fmt::format("Vector3 index {} is out of range (0..2)", index));
    return x;
}

float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    return length > kEpsilon ? *this / length : zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float distance = toTarget.magnitude();
    // Returning target itself lands exactly on it, without rounding error, so callers can test for
    // arrival with equality.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // atan2 of cross and dot stays accurate for nearly parallel vectors, unlike acos.
    return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // The axis decides only the sign, not the size, of the angle, and its length does not matter.
    // From +z to +x the cross product is +y, so an axis of +y gives a positive 90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    // kEpsilon is a length, so it is squared to compare with a squared length.
    if (sqr < kEpsilon * kEpsilon) return zero();
    // Dividing by the squared length lets onNormal have any usable length. Projecting (2, 3, 0)
    // onto (0, 2, 0) gives 6 / 4 = 1.5, hence (0, 3, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // Removes the part along the normal, so (2, 3, 0) with normal (0, 2, 0) leaves (2, 0, 0). A
    // near-zero normal leaves v unchanged, because Project then returns zero.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    Vector3 result;
    for (int i = 0; i < 3; ++i) {
        // Each axis is smoothed independently, so maxSpeed is applied per axis and not to the
        // vector's length.
        result[i] =
            Mathf::SmoothDamp(current[i], target[i], currentVelocity[i], smoothTime, maxSpeed, deltaTime);
    }
    return result;
}

std::string Vector3::ToString() const { return fmt::format("({:.2f}, {:.2f}, {:.2f})", x, y, z); }

std::ostream& operator<<(std::ostream& out, const Vector3& v) { return out << v.ToString(); }

}  // namespace engine
