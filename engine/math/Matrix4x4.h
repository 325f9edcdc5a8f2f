#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 matrix for column vectors (M * v), stored column-major: m[column * 4 + row], so
// m[12], m[13], m[14] hold the translation. Read elements with (row, column).
//
// Projections map a left-handed view space (camera at the origin looking along +z, +y up) to clip
// space with x, y, z in -1..1 after the divide: near plane at z = -1, far plane at z = +1, and
// clip w equal to the view depth.
struct Matrix4x4 {
    float m[16] = {};

    constexpr Matrix4x4() = default;
    // Four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f},
                {0.0f, 1.0f, 0.0f, 0.0f},
                {0.0f, 0.0f, 1.0f, 0.0f},
                {0.0f, 0.0f, 0.0f, 1.0f}};
    }

    // Element at row, column (0..3 each; out of range logs an error and gives m[0]).
    float& operator()(int row, int column);
    float operator()(int row, int column) const;

    // Scale first, then rotation, then translation: TRS * p == pos + rot * Scale(scale, p).
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // Vertical field of view in degrees. Bad values (fov outside (0, 180), aspect <= 0,
    // near == far) log an error and give the identity.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
    // Bad values (an empty extent on any axis) log an error and give the identity.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The object-to-world matrix of something standing at from and facing to (+z towards to, +y as
    // close to up as possible); a camera's view matrix is its inverse().
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    // The zero matrix when this one is singular (check determinant() first when that can happen).
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;

    // Column or row 0..3 (out of range logs an error and gives zero / changes nothing).
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);

    // Full transform with the perspective divide (no divide when w comes out 0).
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform: rotation, scale and translation, no projection. Faster.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Rotation and scale only, no translation.
    Vector3 MultiplyVector(const Vector3& vector) const;

    std::string ToString() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
// Exact, element by element.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
bool operator!=(const Matrix4x4& a, const Matrix4x4& b);

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

}  // namespace engine
