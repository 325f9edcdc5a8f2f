/*
 * Pins down the axis-aligned box arithmetic and the ray that is cast against it. Most tests start
 * from the same box, which fills 0 to 2 on each axis, so expected values can be worked out by
 * hand. The box counts as closed: points on a face, touching boxes and grazing rays are all inside
 * or hit. Results that are exact in float are compared with EXPECT_EQ, and only ray distances get
 * a tolerance.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathAsserts.h"

namespace engine {
namespace {

using testing::Near;

// A 2 x 2 x 2 box centred on (1, 1, 1): corners at the origin and (2, 2, 2).
Bounds UnitBox() { return Bounds({1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}); }

TEST(Bounds, ConstructsFromCenterAndSize) {
    const Bounds b = UnitBox();
    EXPECT_EQ(b.extents, Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(b.size(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(b.min(), Vector3::zero());
    EXPECT_EQ(b.max(), Vector3(2.0f, 2.0f, 2.0f));
    Bounds c;
    // Centre is the midpoint and extents are half the span: on x, (-1 + 3) / 2 = 1 and (3 - -1) /
    // 2 = 2. Equal ends on z give a flat box with zero extent.
    c.SetMinMax({-1.0f, 0.0f, 2.0f}, {3.0f, 1.0f, 2.0f});
    EXPECT_EQ(c.center, Vector3(1.0f, 0.5f, 2.0f));
    EXPECT_EQ(c.extents, Vector3(2.0f, 0.5f, 0.0f));
    c.SetSize({2.0f, 2.0f, 2.0f});
    EXPECT_EQ(c.extents, Vector3::one());
    // The amount is added to the full size, not to the extents: size 2 becomes 4, so each face
    // moves out by 1.
    c.Expand(2.0f);
    EXPECT_EQ(c.size(), Vector3(4.0f, 4.0f, 4.0f));
}

TEST(Bounds, ContainsIsInclusive) {
    const Bounds b = UnitBox();
    struct Case {
        Vector3 point;
        bool inside;
    };
    const Case cases[] = {{{1.0f, 1.0f, 1.0f}, true},    {{0.0f, 0.0f, 0.0f}, true},
                          {{2.0f, 2.0f, 2.0f}, true},    {{2.0f, 1.0f, 0.0f}, true},
                          {{2.001f, 1.0f, 1.0f}, false}, {{1.0f, -0.001f, 1.0f}, false},
                          {{1.0f, 1.0f, 3.0f}, false}};
    for (const Case& c : cases) EXPECT_EQ(b.Contains(c.point), c.inside) << c.point;
}

TEST(Bounds, IntersectsCountsTouching) {
    const Bounds b = UnitBox();
    EXPECT_TRUE(b.Intersects(Bounds({3.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f})));   // shared face
    EXPECT_TRUE(b.Intersects(Bounds({-1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f})));  // the face on the low side
    EXPECT_TRUE(Bounds({-1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}).Intersects(b));
    EXPECT_TRUE(b.Intersects(Bounds({3.0f, 3.0f, 3.0f}, {2.0f, 2.0f, 2.0f})));  // shared corner
    EXPECT_TRUE(b.Intersects(Bounds({1.0f, 1.0f, 1.0f}, {0.1f, 0.1f, 0.1f})));  // inside
    // This box starts at x = 3.01 - 1 = 2.01, just past the face at 2.
    EXPECT_FALSE(b.Intersects(Bounds({3.01f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f})));
    EXPECT_FALSE(b.Intersects(Bounds({1.0f, -2.0f, 1.0f}, {2.0f, 2.0f, 2.0f})));
}

TEST(Bounds, EncapsulateGrowsToFit) {
    Bounds b = UnitBox();
    b.Encapsulate(Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(b, UnitBox());
    b.Encapsulate(Vector3(-2.0f, 1.0f, 5.0f));
    EXPECT_EQ(b.min(), Vector3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.max(), Vector3(2.0f, 2.0f, 5.0f));
    // The added box spans -0.5 to 0.5 on x and z and 9.5 to 10.5 on y, so only the top on y and
    // the low side on z have to move.
    b.Encapsulate(Bounds({0.0f, 10.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(b.max(), Vector3(2.0f, 10.5f, 5.0f));
    EXPECT_EQ(b.min(), Vector3(-2.0f, 0.0f, -0.5f));
}

TEST(Bounds, ClosestPointAndDistance) {
    const Bounds b = UnitBox();
    EXPECT_EQ(b.ClosestPoint({1.0f, 1.5f, 0.5f}), Vector3(1.0f, 1.5f, 0.5f));
    EXPECT_EQ(b.ClosestPoint({5.0f, 1.0f, -1.0f}), Vector3(2.0f, 1.0f, 0.0f));
    // The closest point is (2, 1, 0), leaving an offset of (3, 0, -1): 9 + 0 + 1 = 10.
    EXPECT_EQ(b.SqrDistance({5.0f, 1.0f, -1.0f}), 10.0f);
    EXPECT_EQ(b.SqrDistance({1.0f, 1.0f, 1.0f}), 0.0f);
}

TEST(Bounds, IntersectRay) {
    const Bounds b = UnitBox();
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    // Distances are measured along the unit direction, so the second ray travels 3 from x = -3 to
    // the face at 0 although it was given length 2. The last ray climbs 2 for each 1 across and is
    // already at y = 2 when x = -0.25, so it misses.
    const Case cases[] = {
        {Ray({1.0f, 1.0f, -5.0f}, Vector3::forward()), true, 5.0f},
        {Ray({-3.0f, 1.0f, 1.0f}, {2.0f, 0.0f, 0.0f}), true, 3.0f},       // direction gets normalised
        {Ray({1.0f, 1.0f, 1.0f}, Vector3::up()), true, 0.0f},             // from inside
        {Ray({1.0f, 1.0f, -5.0f}, Vector3::back()), false, 0.0f},         // pointing away
        {Ray({1.0f, 3.0f, -5.0f}, Vector3::forward()), false, 0.0f},      // parallel, above
        {Ray({1.0f, 2.0f, -5.0f}, Vector3::forward()), true, 5.0f},       // grazing the top face
        {Ray({-1.0f, -1.0f, 1.0f}, {1.0f, 1.0f, 0.0f}), true, 1.41421f},  // through the edge
        {Ray({-1.0f, 0.5f, 1.0f}, {1.0f, 2.0f, 0.0f}), false, 0.0f},      // passes by the corner
    };
    for (const Case& c : cases) {
        float distance = -1.0f;
        EXPECT_EQ(b.IntersectRay(c.ray, &distance), c.hit) << c.ray;
        // The distance is only compared on a hit; what a miss leaves there is not fixed by this
        // test.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << c.ray;
        }
    }
    EXPECT_TRUE(b.IntersectRay(Ray({1.0f, 1.0f, -5.0f}, Vector3::forward())));  // distance optional
}

TEST(Ray, NormalisesAndWalks) {
    const Ray ray({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
    EXPECT_EQ(ray.direction, Vector3::forward());
    EXPECT_EQ(ray.GetPoint(2.5f), Vector3(1.0f, 0.0f, 2.5f));
    // A zero direction stays zero instead of turning into NaN through a division by its length.
    EXPECT_EQ(Ray(Vector3::zero(), Vector3::zero()).direction, Vector3::zero());
}

}  // namespace
}  // namespace engine
