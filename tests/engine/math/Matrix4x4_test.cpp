/*
 * Covers the layout of Matrix4x4 and the transforms built from it: translate-rotate-scale,
 * inverse, perspective, orthographic and look-at. The transform and inverse tests run over a
 * shared list of poses and compare the matrix with the same work done step by step on vectors and
 * quaternions. Bad input is expected to log and yield a harmless value, such as the identity or
 * zero, so those tests open a LogCapture before making the calls.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "tests/engine/math/MathAsserts.h"

namespace engine {
namespace {

using testing::Near;

::testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    for (int i = 0; i < 16; ++i) {
        // The difference is absolute, so the tolerance has to suit the largest elements. The index
        // counts down the columns: element 12 is row 0 of column 3.
        if (std::fabs(actual.m[i] - expected.m[i]) > tolerance) {
            return ::testing::AssertionFailure() << "element " << i << " differs:\n"
                                                 << actual << "expected\n"
                                                 << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

// Scale is applied first, then rotation, then position.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Scales run from 0.01 to 10 and one is negative, to strain precision and flip handedness. None
// may be zero, since InverseRoundTrips needs every pose to have an inverse.
const Pose kPoses[] = {
    {{0.0f, 0.0f, 0.0f}, Quaternion::identity(), {1.0f, 1.0f, 1.0f}},
    {{1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), {1.0f, 1.0f, 1.0f}},
    {{-5.0f, 0.5f, 10.0f}, Quaternion::Euler(30.0f, -45.0f, 10.0f), {2.0f, 0.5f, 3.0f}},
    {{100.0f, -40.0f, 7.0f}, Quaternion::AngleAxis(200.0f, {1.0f, 1.0f, 1.0f}), {0.01f, 10.0f, 1.0f}},
    {{0.0f, 0.0f, 0.0f}, Quaternion::Euler(90.0f, 0.0f, 0.0f), {-1.0f, 1.0f, 1.0f}},  // mirrored
};

TEST(Matrix4x4, StoresColumnsWithTranslationLast) {
    const Matrix4x4 t = Matrix4x4::Translate({4.0f, 5.0f, 6.0f});
    // Element (row, column) sits at m[column * 4 + row], so the translation in column 3 fills 12
    // to 14.
    EXPECT_EQ(t.m[12], 4.0f);
    EXPECT_EQ(t.m[13], 5.0f);
    EXPECT_EQ(t.m[14], 6.0f);
    EXPECT_EQ(t(0, 3), 4.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(4.0f, 5.0f, 6.0f, 1.0f));
    EXPECT_EQ(t.GetRow(0), Vector4(1.0f, 0.0f, 0.0f, 4.0f));
    EXPECT_EQ(t.transpose().GetRow(3), Vector4(4.0f, 5.0f, 6.0f, 1.0f));

    Matrix4x4 m = Matrix4x4::identity();
    m.SetColumn(1, {1.0f, 2.0f, 3.0f, 4.0f});
    // Column 1 and row 2 cross at (2, 1), where 3 is overwritten by 8; the rest of the column
    // keeps its values.
    m.SetRow(2, {9.0f, 8.0f, 7.0f, 6.0f});
    EXPECT_EQ(m(1, 1), 2.0f);
    EXPECT_EQ(m(2, 1), 8.0f);  // the row write wins
    EXPECT_EQ(m(3, 1), 4.0f);
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_FALSE(m.isIdentity());
}

TEST(Matrix4x4, BadIndicesLogAndChangeNothing) {
    LogCapture log;
    Matrix4x4 m = Matrix4x4::identity();
    m.SetColumn(4, Vector4::one());
    EXPECT_TRUE(m.isIdentity());
    // A bad read gives a zero vector, where the bad write above is dropped.
    EXPECT_EQ(m.GetRow(-1), Vector4::zero());
    EXPECT_TRUE(log.Contains("Matrix4x4 column 4 is out of range (0..3)"));
    EXPECT_TRUE(log.Contains("Matrix4x4 row -1 is out of range (0..3)"));
}

TEST(Matrix4x4, TRSMatchesScaleThenRotateThenTranslate) {
    const Vector3 points[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.3f, -2.0f, 5.0f}};
    for (const Pose& pose : kPoses) {
        const Matrix4x4 trs = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        const Matrix4x4 composed = Matrix4x4::Translate(pose.position) * Matrix4x4::Rotate(pose.rotation) *
                                   Matrix4x4::Scale(pose.scale);
        EXPECT_TRUE(NearMatrix(trs, composed, 1e-4f));
        for (const Vector3& p : points) {
            const Vector3 expected = pose.position + pose.rotation * Vector3::Scale(pose.scale, p);
            EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected, 1e-4f)) << p;
            EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected, 1e-4f)) << p;
            // Directions ignore the translation, so the position is missing from the expected
            // value here.
            EXPECT_TRUE(Near(trs.MultiplyVector(p), pose.rotation * Vector3::Scale(pose.scale, p), 1e-4f))
                << p;
            // With w = 1 the translation column is added in full, so the plain product agrees with
            // the point functions.
            EXPECT_TRUE(Near(Vector3(trs * Vector4(p.x, p.y, p.z, 1.0f)), expected, 1e-4f)) << p;
        }
        // A rotation has determinant 1 and translation does not count, leaving the product of the
        // scales: 2 * 0.5 * 3 = 3 for the third pose and -1 for the mirrored one.
        EXPECT_NEAR(trs.determinant(), pose.scale.x * pose.scale.y * pose.scale.z, 1e-4f);
    }
}

TEST(Matrix4x4, InverseRoundTrips) {
    for (const Pose& pose : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        const Matrix4x4 inverse = m.inverse();
        EXPECT_TRUE(NearMatrix(m * inverse, Matrix4x4::identity(), 1e-4f));
        // Float products of 1/0.01 scales with 100-unit offsets cancel to about 1e-3 here.
        EXPECT_TRUE(NearMatrix(inverse * m, Matrix4x4::identity(), 2e-3f));
        const Vector3 p(2.0f, -1.0f, 0.5f);
        // Also checked on a point, since this is how an inverse is used: into the pose's space and
        // back.
        EXPECT_TRUE(Near(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f));
    }
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f);
    EXPECT_TRUE(NearMatrix(projection * projection.inverse(), Matrix4x4::identity(), 1e-4f));
    const Vector3 p(1.0f, 2.0f, 50.0f);
    // Both directions need the divide by w that MultiplyPoint does. Depth 50 is squeezed to about
    // 0.989 on the way out, which costs precision, hence the wider tolerance.
    EXPECT_TRUE(Near(projection.inverse().MultiplyPoint(projection.MultiplyPoint(p)), p, 1e-2f));
}

TEST(Matrix4x4, SingularInverseIsZero) {
    // A zero y scale flattens everything onto a plane, so y cannot be recovered and there is no
    // inverse.
    const Matrix4x4 flat = Matrix4x4::Scale({1.0f, 0.0f, 1.0f});
    EXPECT_EQ(flat.determinant(), 0.0f);
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToMinusOneToOne) {
    const float zNear = 0.5f;
    const float zFar = 100.0f;
    const float aspect = 2.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, aspect, zNear, zFar);
    // tan(45) = 1: at depth d the frustum spans y in [-d, d] and x in [-2d, 2d].
    struct Case {
        Vector3 view;
        Vector3 clip;
    };
    // Depth is not linear: at d it maps to (100.5 / 99.5) - 100 / (99.5 * d), which for d = 10
    // gives 1.01005 - 0.10050 = 0.90954. On x, -20 / (2 * 10) = -1.
    const Case cases[] = {{{0.0f, 0.0f, zNear}, {0.0f, 0.0f, -1.0f}},
                          {{0.0f, 0.0f, zFar}, {0.0f, 0.0f, 1.0f}},
                          {{2.0f * zNear, zNear, zNear}, {1.0f, 1.0f, -1.0f}},
                          {{-20.0f, -10.0f, 10.0f}, {-1.0f, -1.0f, 0.90954f}}};
    for (const Case& c : cases) EXPECT_TRUE(Near(p.MultiplyPoint(c.view), c.clip, 1e-4f)) << c.view;
    // Clip w is the view depth, so points behind the camera have w < 0.
    EXPECT_FLOAT_EQ((p * Vector4(1.0f, 1.0f, 7.0f, 1.0f)).w, 7.0f);
    // A negative w is what tells such a point apart, because after the divide its x and y look
    // like ordinary ones.
    EXPECT_LT((p * Vector4(0.0f, 0.0f, -1.0f, 1.0f)).w, 0.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxToMinusOneToOne) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4.0f, 4.0f, -3.0f, 3.0f, 1.0f, 11.0f);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4.0f, -3.0f, 1.0f}), {-1.0f, -1.0f, -1.0f}));
    EXPECT_TRUE(Near(o.MultiplyPoint({4.0f, 3.0f, 11.0f}), {1.0f, 1.0f, 1.0f}));
    // Unlike perspective, this mapping is linear: 1.5 is half of 3, and depth 6 is midway between
    // 1 and 11, giving 0.
    EXPECT_TRUE(Near(o.MultiplyPoint({0.0f, 1.5f, 6.0f}), {0.0f, 0.5f, 0.0f}));
}

TEST(Matrix4x4, BadProjectionsLogAndGiveIdentity) {
    LogCapture log;
    // Each call has one thing wrong: no field of view, no aspect, near equal to far, and no width.
    // Each must log exactly one error, which makes the four counted below.
    EXPECT_TRUE(Matrix4x4::Perspective(0.0f, 1.0f, 0.1f, 10.0f).isIdentity());
    EXPECT_TRUE(Matrix4x4::Perspective(60.0f, 0.0f, 0.1f, 10.0f).isIdentity());
    EXPECT_TRUE(Matrix4x4::Perspective(60.0f, 1.0f, 5.0f, 5.0f).isIdentity());
    EXPECT_TRUE(Matrix4x4::Ortho(1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f).isIdentity());
    EXPECT_EQ(log.Texts(LogType::Error).size(), 4u);
    EXPECT_TRUE(log.Contains("Matrix4x4::Ortho: empty extent (x 1..1, y 0..1, z 0..1)"));
}

TEST(Matrix4x4, LookAtFacesTheTarget) {
    const Vector3 from(1.0f, 2.0f, 3.0f);
    // The offset from the eye is (3, 0, 4), which has length 5, so 5 units along local forward end
    // at the target.
    const Vector3 to(4.0f, 2.0f, 7.0f);
    const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up());
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward() * 5.0f), to, 1e-4f));
    // Its inverse is a view matrix: the target sits straight ahead.
    EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(to), {0.0f, 0.0f, 5.0f}, 1e-4f));
}

}  // namespace
}  // namespace engine
