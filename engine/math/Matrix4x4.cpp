/*
 * Builds, inverts, multiplies and applies 4x4 transforms held as sixteen floats in column order.
 * Translate, Rotate, Scale and LookAt all go through TRS, while the projections set single
 * elements through the checked (row, column) operator. The arithmetic indexes m directly and skips
 * that check. Bad indices and projection parameters are logged and answered with a fallback value,
 * so the log is the only sign of them besides the result.
 */
#include "engine/math/Matrix4x4.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Only logs and reports; each caller picks its own fallback when this returns false.
bool ValidIndex(int index, const char* what) {
    if (index >= 0 && index < 4) return true;
    Debug::LogError(fmt::format("Matrix4x4 {} {} is out of range (0..3)", what, index));
    return false;
}

}  // namespace

float& Matrix4x4::operator()(int row, int column) {
    // The || stops at the first failure, so two bad indices log one error, for the row. The
    // fallback is a reference to the real m[0], so a write through it changes that element.
    if (!ValidIndex(row, "row") || !ValidIndex(column, "column")) return m[0];
    return m[column * 4 + row];
}

// The cast lets both overloads share one check; the element is only read and returned by value, so
// the const matrix stays unchanged.
float Matrix4x4::operator()(int row, int column) const { return const_cast<Matrix4x4&>(*this)(row, column); }

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // The quaternion-vector product below holds only for a unit quaternion; another length would
    // leak into the axes as extra scale.
    const Quaternion q = Quaternion::Normalize(rotation);
    const Vector3 right = q * Vector3::right() * scale.x;
    const Vector3 up = q * Vector3::up() * scale.y;
    const Vector3 forward = q * Vector3::forward() * scale.z;
    // Each braced group is a column: where the x, y and z axes end up, then the position. With no
    // rotation and scale (2, 1, 1) the first column is (2, 0, 0, 0).
    return {{right.x, right.y, right.z, 0.0f},
            {up.x, up.y, up.z, 0.0f},
            {forward.x, forward.y, forward.z, 0.0f},
            {position.x, position.y, position.z, 1.0f}};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    return TRS(offset, Quaternion::identity(), Vector3::one());
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    return TRS(Vector3::zero(), rotation, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    return TRS(Vector3::zero(), Quaternion::identity(), scale);
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
    // The comparisons are negated so that a NaN field of view or aspect, which fails every
    // comparison, is rejected too.
    if (!(fieldOfView > 0.0f && fieldOfView < 180.0f) || !(aspect > 0.0f) || zNear == zFar) {
        Debug::LogError(
            fmt::format("Matrix4x4::Perspective: bad parameters (fov {}, aspect {}, near {}, far {})",
                        fieldOfView, aspect, zNear, zFar));
        return identity();
    }
    // Cotangent of the half angle: at 90 degrees it is 1, so a point as high as it is deep lands
    // on the top edge, y = 1 after the divide.
    const float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float depth = zFar - zNear;
    Matrix4x4 result;
    result(0, 0) = f / aspect;
    result(1, 1) = f;
    // z_clip / w_clip runs from -1 at the near plane to +1 at the far plane; w_clip = view z.
    result(2, 2) = (zFar + zNear) / depth;
    // With near 1 and far 3 the two z terms are 2 and -3: depth 1 gives (2 - 3) / 1 = -1, and
    // depth 3 gives (6 - 3) / 3 = 1.
    result(2, 3) = -2.0f * zFar * zNear / depth;
    // Copies view z into clip w. Element (3, 3) must stay at its default 0, which is why result
    // does not start as the identity here.
    result(3, 2) = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (left == right || bottom == top || zNear == zFar) {
        Debug::LogError(fmt::format("Matrix4x4::Ortho: empty extent (x {}..{}, y {}..{}, z {}..{})", left,
                                    right, bottom, top, zNear, zFar));
        return identity();
    }
    Matrix4x4 result = identity();
    // Each axis is scaled to a length of 2 and then shifted to centre on 0. For left 0 and right
    // 10 the scale is 0.2 and the offset -1, so x = 10 maps to 1.
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = 2.0f / (zFar - zNear);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    const Vector3 direction = to - from;
    // Coinciding points give no direction to face; choosing the identity here avoids the warning
    // LookRotation would log.
    const Quaternion rotation =
        direction == Vector3::zero() ? Quaternion::identity() : Quaternion::LookRotation(direction, up);
    return TRS(from, rotation, Vector3::one());
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion in double: scaled transforms otherwise lose digits in the determinant.
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = m[i];
    double inv[16];
    // inv first collects the adjugate (the transposed cofactors) in the same column order as m;
    // nothing is divided until the determinant is known.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Pairs the first column of the matrix with the first row of the adjugate, so the determinant
    // costs just four more products.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Only an exact zero counts as singular. A scale of 0.001 on each axis has a determinant near
    // 1e-9 and must still invert, which a fixed tolerance could prevent. NaN or infinite elements
    // end up here through the isfinite test.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    Matrix4x4 result;
    // Divides in double and narrows last, so each element is rounded to float once.
    for (int i = 0; i < 16; ++i) result.m[i] = static_cast<float>(inv[i] / det);
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        // Writes into a separate matrix, so no element is overwritten before its mirror has been
        // read.
        for (int column = 0; column < 4; ++column) result.m[row * 4 + column] = m[column * 4 + row];
    }
    return result;
}

float Matrix4x4::determinant() const {
    // Laplace expansion along the first row, with 2x2 minors of the lower two rows.
    auto at = [this](int row, int column) { return static_cast<double>(m[column * 4 + row]); };
    // s0 to s5 take the column pairs 01, 02, 03, 12, 13 and 23 of rows 2 and 3; each is used twice
    // below.
    const double s0 = at(2, 0) * at(3, 1) - at(2, 1) * at(3, 0);
    const double s1 = at(2, 0) * at(3, 2) - at(2, 2) * at(3, 0);
    const double s2 = at(2, 0) * at(3, 3) - at(2, 3) * at(3, 0);
    const double s3 = at(2, 1) * at(3, 2) - at(2, 2) * at(3, 1);
    const double s4 = at(2, 1) * at(3, 3) - at(2, 3) * at(3, 1);
    const double s5 = at(2, 2) * at(3, 3) - at(2, 3) * at(3, 2);
    // c0 to c3 are the 3x3 minors left after removing row 0 and the column of that number; their
    // alternating signs are applied in the final sum.
    const double c0 = at(1, 1) * s5 - at(1, 2) * s4 + at(1, 3) * s3;
    const double c1 = at(1, 0) * s5 - at(1, 2) * s2 + at(1, 3) * s1;
    const double c2 = at(1, 0) * s4 - at(1, 1) * s2 + at(1, 3) * s0;
    const double c3 = at(1, 0) * s3 - at(1, 1) * s1 + at(1, 2) * s0;
    return static_cast<float>(at(0, 0) * c0 - at(0, 1) * c1 + at(0, 2) * c2 - at(0, 3) * c3);
}

// The comparison is exact, so a matrix times its own inverse may miss through rounding alone.
bool Matrix4x4::isIdentity() const { return *this == identity(); }

Vector4 Matrix4x4::GetColumn(int index) const {
    if (!ValidIndex(index, "column")) return Vector4::zero();
    // A column is four neighbouring floats, so one pointer reaches it; a row's elements lie four
    // apart.
    const float* c = &m[index * 4];
    return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
    if (!ValidIndex(index, "row")) return Vector4::zero();
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    if (!ValidIndex(index, "column")) return;
    for (int row = 0; row < 4; ++row) m[index * 4 + row] = column[row];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    if (!ValidIndex(index, "row")) return;
    for (int column = 0; column < 4; ++column) m[column * 4 + index] = row[column];
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const Vector4 v = *this * Vector4(point.x, point.y, point.z, 1.0f);
    // With w at 0 the point has no finite image, so the undivided xyz is returned. An affine
    // matrix gives w = 1 and the divide changes nothing.
    if (v.w == 0.0f) return v.xyz();
    return v.xyz() / v.w;
}

// Ignores the bottom row, so it agrees with MultiplyPoint only while that row is 0, 0, 0, 1.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    return {m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12],
            m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13],
            m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14]};
}

// Treats the vector as having w = 0, which drops m[12] to m[14]. Surface normals under uneven
// scale need the inverse transpose instead.
Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const {
    return {m[0] * vector.x + m[4] * vector.y + m[8] * vector.z,
            m[1] * vector.x + m[5] * vector.y + m[9] * vector.z,
            m[2] * vector.x + m[6] * vector.y + m[10] * vector.z};
}

std::string Matrix4x4::ToString() const {
    std::string text;
    for (int row = 0; row < 4; ++row) {
        // Prints row by row although storage runs by column, so the translation shows up at the
        // right; the last row ends in a newline too.
        text += fmt::format("{:.5f}\t{:.5f}\t{:.5f}\t{:.5f}\n", m[row], m[4 + row], m[8 + row], m[12 + row]);
    }
    return text;
}

// For column vectors a * b applies b first, then a. The sums go to a separate result, so both
// operands may be the same matrix.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            result.m[column * 4 + row] = sum;
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    const float* m = a.m;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        // A NaN element makes a matrix unequal even to itself, while 0 and -0 compare equal.
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}

bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) { return out << matrix.ToString(); }

}  // namespace engine
