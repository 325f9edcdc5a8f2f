#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "tests/engine/math/MathAsserts.h"

namespace engine {
namespace {

using testing::Near;

TEST(Vector3, ConstructsFromTwoFloatsAndVector2) {
    EXPECT_EQ(Vector3(1.0f, 2.0f), Vector3(1.0f, 2.0f, 0.0f));
    const Vector3 fromFlat = Vector2(3.0f, 4.0f);
    EXPECT_EQ(fromFlat, Vector3(3.0f, 4.0f, 0.0f));
    const Vector2 flat = Vector3(5.0f, 6.0f, 7.0f);
    EXPECT_EQ(flat, Vector2(5.0f, 6.0f));
}

TEST(Vector3, ArithmeticAndIndexing) {
    Vector3 v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v + Vector3::one(), Vector3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(-v, Vector3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(2.0f * v, v * 2.0f);
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1.0f, 1.5f));
    v += Vector3::up();
    v *= 2.0f;
    EXPECT_EQ(v, Vector3(2.0f, 6.0f, 6.0f));
    v[2] = 9.0f;
    EXPECT_EQ(v[0], 2.0f);
    EXPECT_EQ(v.z, 9.0f);
    EXPECT_NE(v, Vector3(2.0f, 6.0f, 6.0f));
}

TEST(Vector3, BadIndexLogsAndFallsBackToX) {
    LogCapture log;
    const Vector3 v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v[3], 1.0f);
    EXPECT_TRUE(log.Contains("Vector3 index 3 is out of range (0..2)"));
}

TEST(Vector3, NormalizedGivesZeroForTinyVectors) {
    EXPECT_TRUE(Near(Vector3(3.0f, 0.0f, 4.0f).normalized(), {0.6f, 0.0f, 0.8f}));
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    Vector3 v(0.0f, -2.0f, 0.0f);
    v.Normalize();
    EXPECT_EQ(v, Vector3::down());
}

TEST(Vector3, CrossFollowsTheUsualFormula) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Dot({1.0f, 2.0f, 3.0f}, {4.0f, -5.0f, 6.0f}), 12.0f);
}

TEST(Vector3, AnglesInDegrees) {
    struct Case {
        Vector3 from, to;
        float angle;
    };
    const Case cases[] = {{Vector3::right(), Vector3::up(), 90.0f},
                          {Vector3::right(), Vector3::left(), 180.0f},
                          {{2.0f, 2.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, 0.0f},
                          {{1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, 45.0f},
                          {{1.0f, 0.0f, 0.0f}, {1.0f, 1e-3f, 0.0f}, 0.0572958f},  // acos would lose this
                          {Vector3::zero(), Vector3::up(), 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f) << c.from << c.to;

    // A positive turn about +y takes forward towards right.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90.0f, 1e-4f);
}

TEST(Vector3, MoveTowardsNeverOvershoots) {
    const Vector3 target(3.0f, 0.0f, 4.0f);  // 5 away
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), target, 1.0f), {0.6f, 0.0f, 0.8f}));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 5.0f), target);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 50.0f), target);
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1.0f), target);
    Vector3 walker;
    for (int i = 0; i < 20; ++i) walker = Vector3::MoveTowards(walker, target, 0.7f);
    EXPECT_EQ(walker, target);
}

TEST(Vector3, LerpClampsT) {
    const Vector3 a(0.0f, 0.0f, 0.0f);
    const Vector3 b(10.0f, -10.0f, 2.0f);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5.0f, -5.0f, 1.0f));
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20.0f, -20.0f, 4.0f));
}

TEST(Vector3, ProjectionsReflectionAndClamp) {
    const Vector3 v(2.0f, 3.0f, 4.0f);
    EXPECT_TRUE(Near(Vector3::Project(v, {0.0f, 5.0f, 0.0f}), {0.0f, 3.0f, 0.0f}));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::up()), {2.0f, 0.0f, 4.0f}));
    EXPECT_TRUE(Near(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up()), {1.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.0f, 0.0f, 10.0f}, 2.0f), {0.0f, 0.0f, 2.0f}));
    EXPECT_EQ(Vector3::ClampMagnitude(v, 100.0f), v);
    EXPECT_EQ(Vector3::Scale(v, {2.0f, 0.0f, -1.0f}), Vector3(4.0f, 0.0f, -4.0f));
    EXPECT_EQ(Vector3::Min(v, {3.0f, 1.0f, 4.0f}), Vector3(2.0f, 1.0f, 4.0f));
    EXPECT_EQ(Vector3::Max(v, {3.0f, 1.0f, 4.0f}), Vector3(3.0f, 3.0f, 4.0f));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3::zero(), {3.0f, 4.0f, 0.0f}), 5.0f);
}

TEST(Vector3, SmoothDampArrives) {
    Vector3 position;
    Vector3 velocity;
    const Vector3 target(5.0f, 0.0f, -5.0f);
    for (int frame = 0; frame < 600; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.5f, Mathf::Infinity, 1.0f / 60.0f);
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
}

TEST(Vector3, PrintsTwoDecimals) {
    EXPECT_EQ(Vector3(1.0f, -2.5f, 3.14159f).ToString(), "(1.00, -2.50, 3.14)");
    EXPECT_EQ(::testing::PrintToString(Vector3::up()), "(0.00, 1.00, 0.00)");
}

}  // namespace
}  // namespace engine
