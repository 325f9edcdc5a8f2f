/*
 * Supplies the lengths, normalizing, movement, indexing and text of Vector4. The length-based
 * functions share magnitude, which counts w like the other components, so a point with w = 1
 * measures differently from its x, y and z alone.
 */
#include "engine/math/Vector4.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {

float& Vector4::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            Debug::LogError(fmt::format("Vector4 index {} is out of range (0..3)", index));
            return x;
    }
}

float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector4 Vector4::normalized() const {
    const float length = magnitude();
    // The threshold keeps tiny lengths out of the division; a NaN length fails the comparison too
    // and gives zero.
    return length > 1e-5f ? *this / length : zero();
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 toTarget = target - current;
    const float distance = toTarget.magnitude();
    // Returning target itself avoids rounding error and overshoot. The zero test matters for a
    // negative step, where the first test fails and the division below would be by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    // From (0, 0, 0, 0) to (10, 0, 0, 0) with a step of 3 this gives (3, 0, 0, 0).
    return current + toTarget / distance * maxDistanceDelta;
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

std::string Vector4::ToString() const { return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", x, y, z, w); }

std::ostream& operator<<(std::ostream& out, const Vector4& v) { return out << v.ToString(); }

}  // namespace engine
