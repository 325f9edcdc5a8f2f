/*
 * Checks a rectangle built from a corner and a size: its derived edges, the setters that resize or
 * move it, and the containment and overlap tests, whose optional flag admits negative sizes.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Rect, EdgesAndDerivedValues) {
    const Rect r(1.0f, 2.0f, 4.0f, 6.0f);
    EXPECT_EQ(r.xMin(), 1.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.center(), Vector2(3.0f, 5.0f));
    EXPECT_EQ(r.size(), Vector2(4.0f, 6.0f));
    EXPECT_EQ(r.min(), r.position());
    EXPECT_EQ(r.max(), Vector2(5.0f, 8.0f));
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 8.0f), r);
}

TEST(Rect, EdgeSettersKeepTheOppositeEdge) {
    Rect r(1.0f, 2.0f, 4.0f, 6.0f);
    // The right edge stays at 5, so moving the left from 1 to 0 widens the rectangle from 4 to 5.
    r.SetXMin(0.0f);
    EXPECT_EQ(r, Rect(0.0f, 2.0f, 5.0f, 6.0f));
    r.SetYMin(4.0f);
    EXPECT_EQ(r, Rect(0.0f, 4.0f, 5.0f, 4.0f));
    r.SetXMax(10.0f);
    r.SetYMax(5.0f);
    EXPECT_EQ(r, Rect(0.0f, 4.0f, 10.0f, 1.0f));
    // Unlike the edge setters, this keeps the size: the corner lands at 0 - 10/2 = -5 and 0 - 1/2
    // = -0.5.
    r.SetCenter({0.0f, 0.0f});
    EXPECT_EQ(r, Rect(-5.0f, -0.5f, 10.0f, 1.0f));
}

TEST(Rect, ContainsMinEdgesButNotMaxEdges) {
    const Rect r(0.0f, 0.0f, 2.0f, 1.0f);
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {{{0.0f, 0.0f}, true},  {{1.0f, 0.5f}, true},  {{1.999f, 0.999f}, true},
                          {{2.0f, 0.5f}, false}, {{1.0f, 1.0f}, false}, {{-0.001f, 0.5f}, false},
                          {{2.0f, 1.0f}, false}, {{0.0f, 0.999f}, true}};
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point;

    // The same area as r, given from its far corner: xMin is 2 and xMax 0, so no point passes
    // until the flag allows inverted edges.
    const Rect flipped(2.0f, 1.0f, -2.0f, -1.0f);
    EXPECT_FALSE(flipped.Contains({1.0f, 0.5f}));
    EXPECT_TRUE(flipped.Contains({1.0f, 0.5f}, true));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect r(0.0f, 0.0f, 2.0f, 2.0f);
    EXPECT_TRUE(r.Overlaps({1.0f, 1.0f, 2.0f, 2.0f}));
    EXPECT_TRUE(r.Overlaps({0.5f, 0.5f, 0.5f, 0.5f}));   // inside
    EXPECT_FALSE(r.Overlaps({2.0f, 0.0f, 1.0f, 2.0f}));  // touching edge
    EXPECT_FALSE(r.Overlaps({2.0f, 2.0f, 1.0f, 1.0f}));  // touching corner
    EXPECT_FALSE(r.Overlaps({0.0f, 3.0f, 2.0f, 1.0f}));
    // Width -2 from x = 3 reaches back to 1, inside r, but this counts only with the flag.
    EXPECT_FALSE(r.Overlaps({3.0f, 1.0f, -2.0f, 0.5f}));
    EXPECT_TRUE(r.Overlaps({3.0f, 1.0f, -2.0f, 0.5f}, true));
}

}  // namespace
}  // namespace engine
