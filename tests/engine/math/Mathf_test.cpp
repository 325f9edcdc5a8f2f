/*
 * Fixes the edge behaviour of the scalar helpers: rounding ties, saturation, wrapping angles,
 * clamped interpolation and damped motion. Most tests are tables or single calls with hand-worked
 * results. The stepping functions are also run repeatedly, feeding each result back in, because
 * arriving exactly and not overshooting only show over several calls.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(Mathf, RoundGoesHalfToEven) {
    struct Case {
        float value;
        float rounded;
    };
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. The last entry is the largest
    // float below one half: adding 0.5 and flooring would round the sum to 1 and give the wrong
    // answer.
    const Case cases[] = {{0.5f, 0.0f},       {1.5f, 2.0f},    {2.5f, 2.0f},   {3.5f, 4.0f},
                          {-0.5f, 0.0f},      {-1.5f, -2.0f},  {-2.5f, -2.0f}, {2.49f, 2.0f},
                          {2.51f, 3.0f},      {-2.51f, -3.0f}, {7.0f, 7.0f},   {8388607.5f, 8388608.0f},
                          {0.49999997f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded)) << c.value;
    }
}

TEST(Mathf, IntConversionsFloorCeilAndSaturate) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
    // Values beyond the int range stop at its limits and NaN becomes 0. A plain cast of such
    // values is undefined behaviour in C++.
    EXPECT_EQ(Mathf::FloorToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    const Case cases[] = {{0.0f, 10.0f, 3.0f, 3.0f}, {0.0f, 10.0f, 20.0f, 10.0f},
                          {10.0f, 0.0f, 3.0f, 7.0f}, {10.0f, 0.0f, 11.0f, 0.0f},
                          {5.0f, 5.0f, 1.0f, 5.0f},  {-1.0f, -1.5f, 0.25f, -1.25f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
    }
    // Repeated steps arrive exactly and stay.
    float value = 0.0f;
    // Three steps reach about 0.9; the fourth has less than 0.3 left and lands on the target
    // itself, which is why the check below can be exact.
    for (int i = 0; i < 10; ++i) value = Mathf::MoveTowards(value, 1.0f, 0.3f);
    EXPECT_EQ(value, 1.0f);
}

TEST(Mathf, AnglesTakeTheShortWayRound) {
    struct Case {
        float from, to, delta;
    };
    // 190 is reached sooner by going back 170. An exact half turn could go either way and comes
    // out as +180, both from 0 to 180 and from -90 to 90.
    const Case cases[] = {{0.0f, 190.0f, -170.0f}, {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},
                          {0.0f, 180.0f, 180.0f},  {720.0f, 5.0f, 5.0f},    {-90.0f, 90.0f, 180.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.from, c.to), c.delta) << c.from << "->" << c.to;

    // The short way from 350 to 10 is +20, and half of it is added to 350. The result is not
    // wrapped back, so callers can get 360 or more.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);  // t clamped to 1
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // Once the step covers the gap, the target comes back as it was given: 10, not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(Mathf, RepeatAndPingPongWrap) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // The result stays at or above 0 and below the length, also for negative input: -1 wraps to 2,
    // and 3 wraps to 0.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(3.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.0f, 3.0f), 1.0f);
    // 4 is 1 past the top at 3 and so comes back down to 2. The full cycle is 6 long, so 7 reads
    // like 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7.0f, 3.0f), 1.0f);
}

TEST(Mathf, LerpClampsAndInverseLerpHandlesEqualEnds) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.5f), 0.75f);
    // The ends may run downwards: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends would divide by zero, so 0 is returned instead.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625 of the way to 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
}

TEST(Mathf, ApproximatelyIsRelativeWithATinyFloor) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the values: a gap of 0.5 passes at a million, while 0.00001 fails
    // at one.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 4.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
}

TEST(Mathf, MinMaxOfLists) {
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 2.0f}), 3.0f);
    EXPECT_EQ(Mathf::Max({}), 0.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-2.0f, -1.0f, 1.0f), -1.0f);
}

TEST(Mathf, SmoothDampSettlesWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        // The velocity is updated by the call and must be kept between frames. 300 frames of 1/60
        // make 5 seconds, long enough to settle with a smooth time of 0.3.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        highest = Mathf::Max(highest, value);
    }
    EXPECT_LE(highest, 10.0f);
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // maxSpeed caps the approach: at most maxSpeed * smoothTime of the gap is pursued.
    velocity = 0.0f;
    const float capped = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 1.0f, 0.5f);
    EXPECT_GT(capped, 0.0f);
    EXPECT_LE(capped, 0.1f);
}

}  // namespace
}  // namespace engine
