/*
 * Checks planes stored as a unit normal and a distance, where the signed distance of a point is
 * its dot with the normal plus that distance. Side tests, projection and raycasts all rest on that
 * sign.
 */
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathAsserts.h"

namespace engine {
namespace {

using testing::Near;

TEST(Plane, DistancesAreSignedAlongTheNormal) {
    const Plane ground(Vector3(0.0f, 2.0f, 0.0f), Vector3(5.0f, 1.0f, -3.0f));  // y = 1, facing up
    EXPECT_EQ(ground.normal, Vector3::up());
    // The distance is minus the dot of normal and point, so y = 1 stores -1, and a point at y = 4
    // gets 4 - 1 = 3.
    EXPECT_FLOAT_EQ(ground.distance, -1.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0.0f, 4.0f, 0.0f}), 3.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0.0f, -1.0f, 9.0f}), -2.0f);
    EXPECT_TRUE(ground.GetSide({0.0f, 2.0f, 0.0f}));
    EXPECT_FALSE(ground.SameSide({0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(ground.ClosestPointOnPlane({3.0f, 7.0f, 2.0f}), {3.0f, 1.0f, 2.0f}));
    EXPECT_FLOAT_EQ(ground.flipped().GetDistanceToPoint({0.0f, 4.0f, 0.0f}), -3.0f);
}

TEST(Plane, ThreePointsUseCrossProductOrder) {
    // Right cross up is forward; swapping the last two points would turn the plane round.
    const Plane p(Vector3::zero(), Vector3::right(), Vector3::up());
    EXPECT_TRUE(Near(p.normal, Vector3::forward()));
    EXPECT_FLOAT_EQ(p.distance, 0.0f);
}

TEST(Plane, Raycast) {
    const Plane ground(Vector3::up(), Vector3::zero());
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    const Case cases[] = {
        {Ray({0.0f, 5.0f, 0.0f}, Vector3::down()), true, 5.0f},
        {Ray({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 1.0f}), true, 7.0710678f},
        {Ray({0.0f, -2.0f, 0.0f}, Vector3::up()), true, 2.0f},       // from below also hits
        {Ray({0.0f, 5.0f, 0.0f}, Vector3::up()), false, -5.0f},      // plane behind the ray
        {Ray({0.0f, 5.0f, 0.0f}, Vector3::forward()), false, 0.0f},  // parallel
    };
    for (const Case& c : cases) {
        // The odd start value shows that enter is written on a miss too: negative when the plane
        // lies behind, 0 when parallel. The slanted ray covers 5 * sqrt(2), about 7.071.
        float enter = 123.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.ray;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.ray;
    }
}

}  // namespace
}  // namespace engine
