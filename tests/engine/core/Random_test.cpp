/*
 * Pins down the shared random stream at three levels: raw 32-bit outputs against known numbers,
 * their mapping to float and int ranges, and the spread of points and rotations built on them. The
 * stream is static state common to the whole process, so each test sets it with InitState or
 * SetState before it draws. With fixed seeds the statistical tests judge the same samples on each
 * run, so a new seed, or a change in how many raw values a call consumes, gives them different
 * samples to judge.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

// Advances the shared stream by count, so some tests call it just to move the stream on and drop
// the result.
std::vector<uint32_t> Draw(int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::NextUInt());
    return values;
}

TEST(Random, GeneratorMatchesTheReferenceSequence) {
    // The published xoshiro128** outputs for the state {1, 2, 3, 4}: pins the generator itself.
    Random::SetState({{1u, 2u, 3u, 4u}});
    // By hand: s[1] = 2 gives 2 * 5 = 10, rotated left by 7 is 1280, times 9 is 11520. The state
    // step then leaves s[1] at 0, hence the second output of 0.
    EXPECT_EQ(Draw(6), (std::vector<uint32_t>{11520u, 0u, 5927040u, 70819200u, 2031721883u, 1637235492u}));
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(42);
    const auto first = Draw(100);
    Random::InitState(42);
    EXPECT_EQ(Draw(100), first);
    Random::InitState(43);
    EXPECT_NE(Draw(100), first);
}

TEST(Random, StateSavesAndRestoresAStream) {
    Random::InitState(9);
    Draw(10);
    const Random::State saved = Random::GetState();
    const float a = Random::Range(0.0f, 100.0f);
    const int b = Random::Range(0, 1000);
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0.0f, 100.0f), a);
    EXPECT_EQ(Random::Range(0, 1000), b);

    LogCapture log;
    // xoshiro maps an all-zero state to itself and would put out zeros for ever, so the running
    // stream must stay in place.
    Random::SetState({{0u, 0u, 0u, 0u}});
    EXPECT_TRUE(log.Contains("Random::SetState: an all-zero state is not a valid generator state; ignored"));
    EXPECT_NE(Draw(4), (std::vector<uint32_t>{0u, 0u, 0u, 0u}));
}

TEST(Random, ResetReseedsWithTheDefaultSeed) {
    Random::InitState(Random::kDefaultSeed);
    const auto expected = Draw(20);
    // Moves the stream away from the expected sequence, so that the match below can only come from
    // the reset.
    Random::InitState(1234);
    Draw(3);
    ProcessState::ResetAll();
    EXPECT_EQ(Draw(20), expected);
}

TEST(Random, FloatEndsAreExactlyReachable) {
    // The first output is rotl(s[1] * 5, 7) * 9: s[1] = 0 gives the lowest raw value and
    // 0x831C71C7 the highest.
    Random::SetState({{1u, 0u, 3u, 4u}});
    EXPECT_EQ(Random::value(), 0.0f);
    // 0x831C71C7 * 5 wraps to 0x8F8E38E3, rotated left by 7 is 0xC71C71C7, and times 9 wraps to
    // 0xFFFFFFFF.
    Random::SetState({{1u, 0x831C71C7u, 3u, 4u}});
    EXPECT_EQ(Random::value(), 1.0f);
    Random::SetState({{1u, 0x831C71C7u, 3u, 4u}});
    // Compared exactly on purpose: interpolating as min + (max - min) * t can miss max by a
    // rounding step even at t = 1.
    EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.7f);
    Random::SetState({{1u, 0u, 3u, 4u}});
    EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.1f);
}

TEST(Random, IntRangeExcludesMaxAndHitsEveryValue) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(Random::Range(7, 8), 7);
        // The span is 2^32 - 1, which does not fit an int, so a plain signed max - min would
        // overflow here.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(Random, IntRangeGivesMinWhenEmpty) {
    Random::InitState(1);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, IntRangeIsEven) {
    Random::InitState(3);
    int counts[6] = {};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[Random::Range(0, 6)];
    // 10000 hits are expected per value and 500 either way are allowed; the standard deviation of
    // an even draw is about 91.
    for (int count : counts) EXPECT_NEAR(count, draws / 6, draws / 6 * 0.05);
}

TEST(Random, FloatRangeHoldsItsBoundsAndReachesMax) {
    Random::InitState(2);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::fmin(lowest, v);
        highest = std::fmax(highest, v);
        const float r = Random::Range(-2.5f, 7.25f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 7.25f);
        // Swapped ends are accepted for floats and still give a value between the two, unlike the
        // int overload, which returns its first argument.
        const float reversed = Random::Range(5.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 5.0f);
    }
    // Of 20000 even draws about 20 fall below 0.001 and about 20 above 0.999.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    // Between two neighbouring floats both ends come up: max is a real outcome, not an open end.
    const float min = 1.0f;
    const float max = std::nextafter(1.0f, 2.0f);
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Random::Range(min, max));
    EXPECT_EQ(seen, (std::set<float>{min, max}));
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, InsideUnitCircleIsUniformInTheDisc) {
    Random::InitState(11);
    const int draws = 40000;
    int innerHalf = 0;  // radius below 0.5 holds a quarter of the area
    int quadrants[4] = {};
    double sumX = 0.0;
    double sumY = 0.0;
    double sumXX = 0.0;  // E[x^2] = E[y^2] = 1/4 over the disc
    double sumYY = 0.0;
    float reach = 0.0f;
    for (int i = 0; i < draws; ++i) {
        const Vector2 p = Random::insideUnitCircle();
        ASSERT_LE(p.sqrMagnitude(), 1.0f);
        // Drawing the radius evenly, without a square root, would put half the points in here and
        // bring the mean of x * x down to about 1/6.
        if (p.sqrMagnitude() < 0.25f) ++innerHalf;
        // x adds 1 and y adds 2 when not negative, so a point with x < 0 and y >= 0 counts in
        // quadrant 2.
        ++quadrants[(p.x >= 0.0f ? 1 : 0) + (p.y >= 0.0f ? 2 : 0)];
        sumX += p.x;
        sumY += p.y;
        sumXX += p.x * p.x;
        sumYY += p.y * p.y;
        reach = std::fmax(reach, std::fmax(std::fabs(p.x), std::fabs(p.y)));
    }
    EXPECT_NEAR(innerHalf / double(draws), 0.25, 0.02);
    for (int count : quadrants) EXPECT_NEAR(count / double(draws), 0.25, 0.02);
    EXPECT_NEAR(sumX / draws, 0.0, 0.02);
    EXPECT_NEAR(sumY / draws, 0.0, 0.02);
    EXPECT_NEAR(sumXX / draws, 0.25, 0.01);
    EXPECT_NEAR(sumYY / draws, 0.25, 0.01);
    EXPECT_GT(reach, 0.99f);
}

TEST(Random, SpheresAndRotations) {
    Random::InitState(5);
    Vector3 meanOn;
    int innerHalf = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const Vector3 inside = Random::insideUnitSphere();
        ASSERT_LE(inside.sqrMagnitude(), 1.0f);
        if (inside.sqrMagnitude() < 0.25f) ++innerHalf;  // an eighth of the volume
        const Vector3 on = Random::onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        // Opposite directions cancel in the mean, so an even cover ends near zero while a lean to
        // one side leaves a clear length.
        meanOn += on / float(draws);
        const Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(innerHalf / double(draws), 0.125, 0.015);
    EXPECT_LT(meanOn.magnitude(), 0.03f);
    // Rotated forward vectors cover the sphere evenly too.
    Vector3 meanForward;
    for (int i = 0; i < draws; ++i) meanForward += Random::rotation() * Vector3::forward() / float(draws);
    EXPECT_LT(meanForward.magnitude(), 0.03f);
}

}  // namespace
}  // namespace engine
