/*
 * Fixes the rotation conventions of Quaternion and how it behaves at the awkward spots: poles,
 * parallel or zero vectors, opposite directions and the double cover, where q and -q are one
 * rotation. Most checks rotate a known vector and look at where it lands, or compare rotations by
 * angle, because raw components may differ for equal rotations. The conventions come first, and
 * later tests use Euler and AngleAxis as their yardstick.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "tests/engine/math/MathAsserts.h"

namespace engine {
namespace {

using testing::Near;
using testing::SameAngle;
using testing::SameRotation;

// One rotation, a vector to turn and where it should end up.
struct Turn {
    Quaternion rotation;
    Vector3 input;
    Vector3 expected;
};

// Positive yaw takes forward to right and positive pitch takes forward down. Axes need no unit
// length: a half turn about (1, 1, 0) swaps x and y, so right becomes up.
TEST(Quaternion, PositiveAnglesFollowTheLeftHandedWorld) {
    const Turn turns[] = {
        {Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::forward(), Vector3::right()},
        {Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::forward(), Vector3::down()},
        {Quaternion::Euler(0.0f, 0.0f, 90.0f), Vector3::right(), Vector3::up()},
        {Quaternion::AngleAxis(90.0f, Vector3::up()), Vector3::right(), Vector3::back()},
        {Quaternion::AngleAxis(-90.0f, Vector3::right()), Vector3::forward(), Vector3::up()},
        {Quaternion::AngleAxis(180.0f, {1.0f, 1.0f, 0.0f}), Vector3::right(), Vector3::up()},
        {Quaternion::identity(), {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
    };
    for (const Turn& t : turns) EXPECT_TRUE(Near(t.rotation * t.input, t.expected)) << t.rotation;
}

// For Euler(90, 0, 90) the z turn takes right to up and the x turn then takes up to forward. With
// x first, right would stay put and the z turn would leave it at up.
TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Each case gives a different answer under any other order.
    const Turn turns[] = {
        {Quaternion::Euler(90.0f, 90.0f, 0.0f), Vector3::forward(), Vector3::down()},
        {Quaternion::Euler(0.0f, 90.0f, 90.0f), Vector3::up(), Vector3::forward()},
        {Quaternion::Euler(90.0f, 0.0f, 90.0f), Vector3::right(), Vector3::forward()},
        {Quaternion::Euler({90.0f, 0.0f, 90.0f}), Vector3::right(), Vector3::forward()},
    };
    for (const Turn& t : turns) EXPECT_TRUE(Near(t.rotation * t.input, t.expected)) << t.rotation;
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Read-back gives one form per rotation, not the angles put in: -30 becomes 330 and 400
    // becomes 40. A pitch of 120 is past the pole, so it returns as 60 with yaw and roll both
    // turned by 180.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{350.0f, 200.0f, 5.0f}, {350.0f, 200.0f, 5.0f}},
        {{0.0f, 270.0f, 0.0f}, {0.0f, 270.0f, 0.0f}},
        {{80.0f, 300.0f, 170.0f}, {80.0f, 300.0f, 170.0f}},
        {{-30.0f, -90.0f, 400.0f}, {330.0f, 270.0f, 40.0f}},
        {{0.0f, 359.9f, 0.0f}, {0.0f, 359.9f, 0.0f}},
        {{120.0f, 0.0f, 0.0f}, {60.0f, 180.0f, 180.0f}},
        {{0.0f, 0.0f, -0.0001f}, {0.0f, 0.0f, 359.9999f}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(e[axis], 0.0f) << c.in;
            // The bound is strict because adding 360 to a tiny negative angle can round to 360
            // itself in float.
            EXPECT_LT(e[axis], 360.0f) << c.in;
            EXPECT_TRUE(SameAngle(e[axis], c.out[axis], 2e-3f)) << "axis " << axis << " of " << c.in;
        }
    }
}

TEST(Quaternion, EulerAnglesRebuildAnyRotation) {
    // A fixed seed repeats the same 500 rotations on each run, so a failure can be reproduced.
    Random::InitState(7);
    for (int i = 0; i < 500; ++i) {
        const Quaternion q = Random::rotation();
        // Rotations are compared rather than angles, since different Euler triples can describe
        // the same turn.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 0.05f)) << q;
    }
}

TEST(Quaternion, EulerAnglesAtThePolesPutTheTurnInY) {
    for (float x : {90.0f, -90.0f}) {
        // At a pitch of 90 or -90, yaw and roll turn about the same line and only their
        // combination is left. Here that is 30 - 20 = 10 at +90 and 30 + 20 = 50 at -90, all
        // reported in y with z exactly 0.
        const Quaternion q = Quaternion::Euler(x, 30.0f, 20.0f);
        const Vector3 e = q.eulerAngles();
        EXPECT_TRUE(SameAngle(e.x, x, 0.05f)) << e;
        EXPECT_EQ(e.z, 0.0f);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05f)) << e;
    }
}

TEST(Quaternion, LookRotationTurnsForwardAndKeepsUp) {
    // The last direction points almost straight down. Its small z part still fixes a heading, so
    // it does not fall into the parallel case covered by LookRotationEdgeCases.
    const Vector3 directions[] = {Vector3::forward(), Vector3::right(),     Vector3::back(),
                                  {1.0f, 2.0f, 3.0f}, {-4.0f, -1.0f, 0.5f}, {0.0f, -1.0f, 0.01f}};
    for (const Vector3& direction : directions) {
        const Quaternion q = Quaternion::LookRotation(direction);
        EXPECT_TRUE(Near(q * Vector3::forward(), direction.normalized())) << direction;
        // No roll: right stays level and up stays on the upper side.
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f) << direction;
        EXPECT_GT((q * Vector3::up()).y, 0.0f) << direction;
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity()));
}

TEST(Quaternion, LookRotationHonoursACustomUp) {
    const Quaternion q = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(Near(q * Vector3::forward(), Vector3::forward()));
    // The given up is perpendicular to forward here, so the rotated up can match it fully.
    EXPECT_TRUE(Near(q * Vector3::up(), Vector3::right()));
}

TEST(Quaternion, LookRotationEdgeCases) {
    // Up parallel to forward: the shortest turn onto the direction (pitching up keeps right level).
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up()) * Vector3::right(), Vector3::right()));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), Vector3::down()));
    const Vector3 slanted(1.0f, 2.0f, 3.0f);
    // Up is parallel to forward but not equal to it, so the case has to be found by direction and
    // not by comparing the vectors.
    const Quaternion q = Quaternion::LookRotation(slanted, slanted * 2.0f);
    // Normalising a zero cross product would give NaN or a broken length; a unit result shows the
    // fallback was used.
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(q * Vector3::forward(), slanted.normalized()));
    LogCapture log;
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_EQ(log.Count("Quaternion::LookRotation: the forward vector is zero; using the identity"), 1);
}

TEST(Quaternion, FromToRotationCarriesOneOntoTheOther) {
    // Inputs need no unit length. For opposite vectors the cross product is zero and many half
    // turns are equally short, so the test only asks where the first vector lands, not which axis
    // was taken.
    const std::pair<Vector3, Vector3> pairs[] = {{Vector3::right(), Vector3::up()},
                                                 {{1.0f, 2.0f, 3.0f}, {-3.0f, 0.5f, 2.0f}},
                                                 {Vector3::forward(), Vector3::back()},
                                                 {Vector3::right(), Vector3::left()},
                                                 {Vector3::up(), Vector3::up()}};
    for (const auto& [from, to] : pairs) {
        EXPECT_TRUE(Near(Quaternion::FromToRotation(from, to) * from.normalized(), to.normalized()))
            << from << to;
    }
    // A zero vector has no direction to turn from, so nothing is rotated.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(Quaternion, CompositionAppliesRightOperandFirst) {
    const Quaternion a = Quaternion::Euler(10.0f, 50.0f, -20.0f);
    const Quaternion b = Quaternion::AngleAxis(75.0f, {1.0f, -2.0f, 0.5f});
    const Vector3 v(0.3f, -1.0f, 2.0f);
    // This is why a parent rotation goes on the left of a child's: b acts on the vector first,
    // then a.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity()));
    EXPECT_TRUE(Near(Quaternion::Inverse(b) * (b * v), v));
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::Euler(0.0f, 30.0f, 0.0f), Quaternion::Euler(0.0f, 100.0f, 0.0f)), 70.0f,
        1e-3f);
    const Quaternion q = Quaternion::Euler(20.0f, 40.0f, 60.0f);
    // Negating all four components leaves the rotation the same, so the angle must be 0 and not
    // 360.
    EXPECT_NEAR(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(180.0f, Vector3::up())),
                180.0f, 1e-3f);
}

TEST(Quaternion, SlerpClampsT) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    struct Case {
        float t;
        float yaw;
    };
    // Expected yaw is 90 times t, with t held to 0..1: 0.25 gives 22.5, and 3 stops at 90.
    const Case cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f},  {0.25f, 22.5f},
                          {0.5f, 45.0f}, {1.0f, 90.0f}, {3.0f, 90.0f}};
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, c.t), Quaternion::Euler(0.0f, c.yaw, 0.0f))) << c.t;
    }
    // Without the clamp the same turn carries on past either end: 2 * 90 = 180, and -0.5 * 90 =
    // -45.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0.0f, 180.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, -0.5f), Quaternion::Euler(0.0f, -45.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 5.0f), b));
    // By symmetry a straight blend matches the slerp halfway; at other values of t the two can
    // differ, so only this one is compared.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f)));
}

TEST(Quaternion, InterpolationTakesTheShortWay) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Quaternion negated(-b.x, -b.y, -b.z, -b.w);  // the same rotation, the other hemisphere
    // The dot of the two is negative, so one sign has to be flipped before blending. Otherwise the
    // path would run the long way, 270 degrees backwards, and halfway would be -135 instead of 45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negated, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f)));
}

TEST(Quaternion, RotateTowardsStepsWithoutOvershoot) {
    const Quaternion target = Quaternion::Euler(0.0f, 100.0f, 0.0f);
    Quaternion q = Quaternion::identity();
    q = Quaternion::RotateTowards(q, target, 30.0f);
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0.0f, 30.0f, 0.0f)));
    // From 30 the steps go to 60 and 90, then the last 10 degrees are less than a step and the
    // target is reached; the other two calls must leave it there.
    for (int i = 0; i < 5; ++i) q = Quaternion::RotateTowards(q, target, 30.0f);
    EXPECT_EQ(q, target);
}

TEST(Quaternion, AngleAxisRoundTrips) {
    // The axis has length 5 and comes back as a unit vector: 3 / 5 = 0.6 and 4 / 5 = 0.8.
    const Quaternion q = Quaternion::AngleAxis(120.0f, {0.0f, 3.0f, 4.0f});
    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, {0.0f, 0.6f, 0.8f}));
    // A zero axis cannot be normalised, so the angle is dropped and the identity returned.
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, NormalizeAndEquality) {
    // Zero length cannot be scaled to 1, so this falls back to the identity.
    EXPECT_EQ(Quaternion::Normalize({0.0f, 0.0f, 0.0f, 0.0f}), Quaternion::identity());
    const Quaternion q = Quaternion::Normalize({1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    Quaternion r(0.0f, 0.0f, 0.0f, 2.0f);
    // The member form changes the quaternion in place, while the static one above returns its
    // result.
    r.Normalize();
    EXPECT_EQ(r.w, 1.0f);
    // Near-equal within the dot tolerance, but a visible difference is not.
    EXPECT_EQ(Quaternion::Euler(0.0f, 10.0f, 0.0f), Quaternion::Euler(0.0f, 10.0001f, 0.0f));
    // Half a degree apart gives a dot of cos(0.25 degrees), only about 0.0000095 below 1, so
    // widening the equality tolerance to that size would break this check.
    EXPECT_NE(Quaternion::Euler(0.0f, 10.0f, 0.0f), Quaternion::Euler(0.0f, 10.5f, 0.0f));
    EXPECT_EQ(Quaternion(), Quaternion::identity());
}

}  // namespace
}  // namespace engine
