/*
 * Checks integer grid vectors: arithmetic, conversion to and from float vectors, and hashing with
 * negative coordinates.
 */
#include "engine/math/Vector2Int.h"

#include <gtest/gtest.h>

#include <unordered_map>

namespace engine {
namespace {

TEST(Vector2Int, GridArithmetic) {
    const Vector2Int cell(3, -2);
    EXPECT_EQ(cell + Vector2Int::right(), Vector2Int(4, -2));
    EXPECT_EQ(cell * Vector2Int(2, 3), Vector2Int(6, -6));
    EXPECT_EQ(Vector2Int::Max(cell, Vector2Int::zero()), Vector2Int(3, 0));
    EXPECT_EQ(Vector2Int::FloorToInt({-0.1f, 2.9f}), Vector2Int(-1, 2));
    // Halves go to the even neighbour, so 0.5 drops to 0 while 1.5 rises to 2.
    EXPECT_EQ(Vector2Int::RoundToInt({0.5f, 1.5f}), Vector2Int(0, 2));
    const Vector2 v = cell;
    EXPECT_EQ(v, Vector2(3.0f, -2.0f));
    EXPECT_FLOAT_EQ(Vector2Int::Distance({0, 0}, {3, 4}), 5.0f);
}

TEST(Vector2Int, WorksAsAMapKey) {
    std::unordered_map<Vector2Int, int> tiles;
    for (int x = -20; x < 20; ++x) {
        for (int y = -20; y < 20; ++y) tiles[{x, y}] = x * 100 + y;
    }
    // 40 by 40 cells; fewer would mean distinct cells had compared equal.
    EXPECT_EQ(tiles.size(), 1600u);
    EXPECT_EQ(tiles.at({-7, 13}), -687);
}

}  // namespace
}  // namespace engine
