/*
 * Helpers that let the math tests accept rounding error. Each returns an AssertionResult, so
 * wrapping it in EXPECT_TRUE prints the actual and expected values instead of just false. Values
 * are compared by what they mean, as positions, rotations or headings, so two different sets of
 * numbers for the same rotation or heading still match.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// Tolerant comparisons for computed values, with readable failure messages.
namespace engine::testing {

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-5f) {
    // The tolerance bounds the straight-line distance between the two, not each component by
    // itself. A NaN distance fails this comparison and so reports a failure.
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ", " << actual.z
                                         << "), expected " << expected << " within " << tolerance;
}

inline ::testing::AssertionResult Near(const Vector4& actual, const Vector4& expected,
                                       float tolerance = 1e-5f) {
    if (Vector4::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

// Same rotation (q and -q are equal here), within a tolerance in degrees.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float degrees = 0.01f) {
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << actual << ", expected " << expected << ": " << angle << " degrees apart";
}

// Angles equal modulo 360.
inline ::testing::AssertionResult SameAngle(float actual, float expected, float tolerance = 1e-3f) {
    // DeltaAngle wraps the difference, so 359.9999 and 0 count as 0.0001 apart, not almost 360.
    if (std::fabs(Mathf::DeltaAngle(actual, expected)) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << " degrees, expected " << expected;
}

}  // namespace engine::testing
