#include "engine/math/Vector3Int.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/core/Debug.h"

namespace engine {
namespace {

TEST(Vector3Int, ArithmeticAndConversion) {
    const Vector3Int a(1, 2, 3);
    EXPECT_EQ(a + Vector3Int::one(), Vector3Int(2, 3, 4));
    EXPECT_EQ(a - Vector3Int::up(), Vector3Int(1, 1, 3));
    EXPECT_EQ(a * 2, Vector3Int(2, 4, 6));
    EXPECT_EQ(-a, Vector3Int(-1, -2, -3));
    EXPECT_EQ(Vector3Int(2, 2), Vector3Int(2, 2, 0));
    const Vector3 v = a;
    EXPECT_EQ(v, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Vector3Int(0, 3, 4).magnitude(), 5.0f);
    EXPECT_EQ(a.ToString(), "(1, 2, 3)");
}

TEST(Vector3Int, CellsFromFloatPositions) {
    EXPECT_EQ(Vector3Int::FloorToInt({-0.5f, 1.9f, 2.0f}), Vector3Int(-1, 1, 2));
    EXPECT_EQ(Vector3Int::CeilToInt({-0.5f, 1.1f, 2.0f}), Vector3Int(0, 2, 2));
    EXPECT_EQ(Vector3Int::RoundToInt({2.5f, 3.5f, -0.6f}), Vector3Int(2, 4, -1));
}

TEST(Vector3Int, HashesDistinctCellsApart) {
    std::unordered_set<Vector3Int> cells;
    for (int x = -5; x <= 5; ++x) {
        for (int y = -5; y <= 5; ++y) {
            for (int z = -5; z <= 5; ++z) cells.insert({x, y, z});
        }
    }
    EXPECT_EQ(cells.size(), 11u * 11u * 11u);
    EXPECT_EQ(cells.count({5, -5, 0}), 1u);
    EXPECT_EQ(cells.count({6, 0, 0}), 0u);
}

TEST(Vector3Int, BadIndexLogs) {
    LogCapture log;
    const Vector3Int v(4, 5, 6);
    EXPECT_EQ(v[2], 6);
    EXPECT_EQ(v[3], 4);
    EXPECT_TRUE(log.Contains("Vector3Int index 3 is out of range (0..2)"));
}

}  // namespace
}  // namespace engine
