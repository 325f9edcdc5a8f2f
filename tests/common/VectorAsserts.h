#pragma once

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace engine::testing {

// Componentwise closeness of a computed vector, naming the component that is off.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of " << actual << ", expected " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of " << actual << ", expected " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z of " << actual << ", expected " << expected;
}

}  // namespace engine::testing
