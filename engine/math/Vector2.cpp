/*
 * Implements the 2-D vector operations that need square roots, trigonometry, logging or
 * formatting. Lengths all derive from sqrMagnitude, and the functions that divide by a length
 * first return early for vectors too short to divide. SmoothDamp goes through the index operator
 * to run the scalar version on each component.
 */
#include "engine/math/Vector2.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {

float& Vector2::operator[](int index) {
    if (index == 1) return y;
    if (index != 0) Debug::LogError(fmt::format("Vector2 index {} is out of range (0..1)", index));
    return x;
}

// Shares the checked lookup above; dropping const is harmless because the element is only read.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
    const float length = magnitude();
    return length > kEpsilon ? *this / length : zero();
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float distance = toTarget.magnitude();
    // The zero test matters when maxDistanceDelta is negative: it stops 0 / 0 once the points
    // coincide.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    // atan2 of cross and dot stays accurate for nearly parallel vectors, unlike acos.
    const float cross = from.x * to.y - from.y * to.x;
    // Neither input needs unit length, since cross and dot scale by the same factor. From (1, 0)
    // to (0, 1) gives atan2(1, 0), which is 90 degrees.
    return std::atan2(std::fabs(cross), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    const float cross = from.x * to.y - from.y * to.x;
    return Angle(from, to) * Mathf::Sign(cross);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    // Comparing squares skips the root for short vectors, and a zero vector returns here before
    // the division. With maxLength 2, (3, 4) has 25 > 4 and becomes (1.2, 1.6).
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    Vector2 result;
    for (int i = 0; i < 2; ++i) {
        // maxSpeed applies to each axis separately, not to the combined length. The caller must
        // keep currentVelocity between calls, as its components are passed on as writable
        // references.
        result[i] =
            Mathf::SmoothDamp(current[i], target[i], currentVelocity[i], smoothTime, maxSpeed, deltaTime);
    }
    return result;
}

std::string Vector2::ToString() const { return fmt::format("({:.2f}, {:.2f})", x, y); }

std::ostream& operator<<(std::ostream& out, const Vector2& v) { return out << v.ToString(); }

}  // namespace engine
