#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"

namespace engine {
namespace {

TEST(Vector4, ConvertsWithVector3AndIndexes) {
    const Vector4 direction = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(direction, Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_EQ(static_cast<Vector3>(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Vector4(1.0f, 2.0f, 3.0f, 4.0f)[3], 4.0f);
    EXPECT_EQ(Vector4::Dot({1.0f, 2.0f, 3.0f, 4.0f}, Vector4::one()), 10.0f);
    EXPECT_FLOAT_EQ(Vector4(0.0f, 0.0f, 3.0f, 4.0f).normalized().w, 0.8f);
    LogCapture log;
    EXPECT_EQ(Vector4(1.0f, 2.0f, 3.0f, 4.0f)[4], 1.0f);
    EXPECT_TRUE(log.Contains("Vector4 index 4 is out of range (0..3)"));
}

}  // namespace
}  // namespace engine
