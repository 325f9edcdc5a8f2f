/*
 * Creates, combines, interpolates and applies rotations stored as quaternions. The factories lead
 * to unit quaternions, and Normalize is the common guard that replaces a vanishing length with the
 * identity. Angles come in and go out in degrees, with the half angle in radians used inside.
 * Products apply the right operand first, an order that Euler and eulerAngles both depend on.
 */
#include "engine/math/Quaternion.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;

// Wraps degrees into [0, 360), also when rounding to float would land exactly on 360.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, hence the added turn: -90 becomes 270. A tiny negative
    // such as -1e-9 rounds to 360 as a float, and the last line turns that into 0.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

// The rotation whose matrix has columns right, up and forward (an orthonormal, left-handed basis).
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // Named by row, then column: each basis vector fills one column.
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    // Pick the largest diagonal term to divide by, for stability.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        // trace + 1 equals 4w², so s is 4w and the off-diagonal differences divided by it give x,
        // y and z. No rotation has trace 3, s = 4 and w = 1. The other branches do the same with
        // x, y or z as the large term.
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Turns about z first, then x, then y. eulerAngles is derived from this same order, so the two
    // must change together.
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 Quaternion::eulerAngles() const {
    // With R = Ry * Rx * Rz: R12 = -sin x, R02 / R22 = tan y, R10 / R11 = tan z (while cos x != 0).
    const Quaternion q = Normalize(*this);
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    const double r02 = 2.0 * (qx * qz + qw * qy);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double r12 = 2.0 * (qy * qz - qw * qx);
    const double r10 = 2.0 * (qx * qy + qw * qz);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    // A root is not negative, so x lies within -90..90 before wrapping; a pitch of -30 is returned
    // as 330.
    const double cosX = std::sqrt(r02 * r02 + r22 * r22);
    const double angleX = std::atan2(-r12, cosX);
    double angleY;
    double angleZ;
    if (cosX > 1e-6) {
        angleY = std::atan2(r02, r22);
        angleZ = std::atan2(r10, r11);
    } else {
        // Looking straight up or down: y and z turn about the same axis; give it all to y.
        const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        const double r20 = 2.0 * (qx * qz - qw * qy);
        angleY = std::atan2(-r20, r00);
        angleZ = 0.0;
    }
    return {WrapDegrees(angleX / kDeg2RadD), WrapDegrees(angleY / kDeg2RadD),
            WrapDegrees(angleZ / kDeg2RadD)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 unit = axis.normalized();
    // A zero axis names no direction to turn about, so the result is no rotation.
    if (unit == Vector3::zero()) return identity();
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    const float sinHalf = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // sinHalf is not negative, so the angle falls in 0..360. Near zero rotation the axis would be
    // a division by almost nothing, so a fixed one is used.
    angle = 2.0f * std::atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    axis = sinHalf > 1e-7f ? Vector3(q.x, q.y, q.z) / sinHalf : Vector3::right();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) {
        Debug::LogWarning("Quaternion::LookRotation: the forward vector is zero; using the identity");
        return identity();
    }
    // up only has to lean the right way; the cross product removes its part along f. When up is
    // zero or parallel to f nothing is left, and the shortest turn from +z is used instead.
    const Vector3 right = Vector3::Cross(up, f).normalized();
    if (right == Vector3::zero()) return FromToRotation(Vector3::forward(), f);
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float dot = Vector3::Dot(a, b);
    // Near -1 both the cross product and 1 + dot shrink to nothing, so the half-way formula below
    // has no direction left to normalise.
    if (dot < -0.999999f) {
        // Opposite: any axis perpendicular to a will do for the half turn.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // When a lies along the x axis the first cross product vanishes, but up is then
        // perpendicular to a.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    // Half-way quaternion: (cross, 1 + dot) normalised is the rotation by the angle between them.
    const Vector3 c = Vector3::Cross(a, b);
    // For a right angle the cross product has length 1 and w is 1; normalised, both become 0.707,
    // the sine and cosine of 45 degrees.
    return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqr = Dot(q, q);
    if (sqr < 1e-20f) return identity();
    // The conjugate divided by the squared length, which also inverts quaternions that are not
    // unit length.
    return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion d = Normalize(Inverse(a) * b);
    const float sinHalf = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // q and -q are the same rotation; dropping the sign of w picks the shorter turn, so the result
    // lies in 0..180.
    return 2.0f * std::atan2(sinHalf, std::fabs(d.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion from = Normalize(a);
    Quaternion to = Normalize(b);
    float cosTheta = Dot(from, to);
    // A negative dot means the long way round; negating one end keeps its rotation and shortens
    // the path.
    if (cosTheta < 0.0f) {
        to = {-to.x, -to.y, -to.z, -to.w};
        cosTheta = -cosTheta;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly the same rotation: sin(theta) vanishes, and linear is as good.
    if (cosTheta < 0.9995f) {
        const float theta = std::acos(cosTheta);
        const float sinTheta = std::sin(theta);
        // Halfway through a 90 degree turn theta is 45 degrees, and both weights are sin(22.5) /
        // sin(45), about 0.541.
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize(
        {from.x * wa + to.x * wb, from.y * wa + to.y * wb, from.z * wa + to.z * wb, from.w * wa + to.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    // The inputs are not normalised first, so a longer one pulls the blend towards itself.
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // The test for 0 protects the division below when maxDegreesDelta is negative. With 90 degrees
    // to go and a step of 30, t is 1/3.
    if (angle == 0.0f || angle <= maxDegreesDelta) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < 1e-10f) return identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

float& Quaternion::operator[](int index) {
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
            Debug::LogError(fmt::format("Quaternion index {} is out of range (0..3)", index));
            return x;
    }
}

float Quaternion::operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

std::string Quaternion::ToString() const {
    return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", x, y, z, w);
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Shorter than two full quaternion products, but q must be unit length.
Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + w * t + u x t with t = 2 (u x v): the expanded q v q*, for a unit q.
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// A tolerance, not exact equality: unit quaternions within about 0.16 degrees match. q and -q have
// a dot of -1 and compare unequal.
bool operator==(const Quaternion& a, const Quaternion& b) { return Quaternion::Dot(a, b) > 0.999999f; }

bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const Quaternion& q) { return out << q.ToString(); }

}  // namespace engine
