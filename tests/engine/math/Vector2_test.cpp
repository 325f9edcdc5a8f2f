#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"

namespace engine {
namespace {

TEST(Vector2, SignedAngleIsCounterClockwisePositive) {
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::up(), Vector2::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle({1.0f, 1.0f}, {-1.0f, -1.0f}), 180.0f, 1e-4f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
}

TEST(Vector2, LengthsAndSteps) {
    const Vector2 v(3.0f, 4.0f);
    EXPECT_EQ(v.magnitude(), 5.0f);
    EXPECT_EQ(v.sqrMagnitude(), 25.0f);
    EXPECT_EQ(Vector2(0.0f, 5e-6f).normalized(), Vector2::zero());
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), v, 10.0f), v);
    EXPECT_FLOAT_EQ(Vector2::MoveTowards(Vector2::zero(), v, 2.5f).magnitude(), 2.5f);
    EXPECT_EQ(Vector2::ClampMagnitude(v * 2.0f, 5.0f), v);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
    EXPECT_EQ(Vector2::Reflect({1.0f, -1.0f}, Vector2::up()), Vector2(1.0f, 1.0f));
    EXPECT_EQ(Vector2::Lerp(Vector2::zero(), v, 3.0f), v);
    EXPECT_EQ(v.ToString(), "(3.00, 4.00)");
}

TEST(Vector2, BadIndexLogs) {
    LogCapture log;
    Vector2 v(1.0f, 2.0f);
    v[-1] = 7.0f;
    EXPECT_EQ(v.x, 7.0f);
    EXPECT_TRUE(log.Contains("Vector2 index -1 is out of range (0..1)"));
}

}  // namespace
}  // namespace engine
