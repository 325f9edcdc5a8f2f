/*
 * Compares Easing::Evaluate with values worked out by hand, at points inside the curves and at
 * both ends. A table covers the sample points, one test varies the overshoot argument of the back
 * curves, and a last loop runs through the enum. Evaluate takes what it needs as arguments, so no
 * engine fixture is involved.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(Easing, CurvesMatchTheirFormulasAtSamplePoints) {
    // OutQuad at 0.25 is 1 - 0.75^2 = 0.4375. The In bounces mirror the Out ones: InBounce(0.2) =
    // 1 - OutBounce(0.8) = 0.06, and InOutBounce(0.25) is half of InBounce(0.5).
    const EasePoint points[] = {
        {Ease::Linear, 0.25f, 0.25f},           {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.25f, 0.4375f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},       {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},          {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutCubic, 0.25f, 0.578125f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},     {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},        {Ease::OutQuart, 0.25f, 0.68359375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},    {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InSine, 0.5f, 0.29289322f},      {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},  {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},      {Ease::OutBack, 0.75f, 1.0641365f},
        {Ease::InOutBack, 0.25f, -0.0996818f},  {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},     {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutBounce, 0.95f, 0.98453125f},  {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBounce, 0.2f, 0.06f},          {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.75f, 0.8828125f}, {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const EasePoint& p : points) {
        EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 2e-6f)
            << "ease #" << static_cast<int>(p.ease) << " at t = " << p.t;
    }
}

TEST(Easing, BackCurvesUseTheGivenOvershoot) {
    // u = t - 1 = -0.5: u^2 ((s + 1) u + s) + 1 with s = 1.2.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 1.2f), 1.025f, 1e-6f);
    // InBack mirrors OutBack, so this is 1 - 1.025.
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 1.2f), -0.025f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);  // no overshoot: OutCubic
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop counts through the integer values, so it relies on the Ease values being contiguous
    // from Linear to OutElastic. A curve added after OutElastic would be skipped.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutElastic); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << "ease #" << e;
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << "ease #" << e;
    }
}

}  // namespace
}  // namespace engine
