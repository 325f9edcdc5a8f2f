#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

// A rotation. Angles are in degrees. Rotations follow the left-hand rule in the left-handed world:
// a positive angle about +y turns +z (forward) towards +x (right), about +x turns +z towards -y,
// about +z turns +x towards +y.
// Default-constructs to the identity.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotates z degrees about z, then x about x, then y about y: Euler == Y * X * Z.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees);
    // The Euler angles that rebuild this rotation, each in [0, 360). At the poles (x near +-90)
    // z reads back as 0 and y carries the whole turn.
    Vector3 eulerAngles() const;

    // Identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // angle in [0, 360]; axis is +x for the identity.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // Turns +z to forward and +y as close to up as possible. A zero forward logs a warning and
    // gives the identity; an up parallel to forward falls back to the shortest turn onto forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // The shortest rotation carrying from onto to; identity when either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees of the rotation carrying a onto b, 0..180.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Spherical interpolation the short way round; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation the short way round; cheaper, uneven speed. t clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Unit length; identity for a (near) zero quaternion.
    static Quaternion Normalize(const Quaternion& q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }

    // 0..3 are x, y, z, w; any other index logs an error and gives x.
    float& operator[](int index);
    float operator[](int index) const;

    // "(0.00000, 0.70711, 0.00000, 0.70711)"
    std::string ToString() const;
};

// Composition: (a * b) * v == a * (b * v).
Quaternion operator*(const Quaternion& a, const Quaternion& b);
// Rotates v.
Vector3 operator*(const Quaternion& q, const Vector3& v);
// Near-equal (dot > 0.999999). Note q and -q are the same rotation but compare unequal.
bool operator==(const Quaternion& a, const Quaternion& b);
bool operator!=(const Quaternion& a, const Quaternion& b);

std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace engine
