/*
 * Checks how a rectangle's place and size follow from its anchors, pivot, size delta and anchored
 * position, and how these stay in step with the plain transform. Each test hangs children under
 * the fixture's parent, changes one side of that relation and reads the other back, mostly as
 * world corners. The corners are read straight after a change, with no frame or canvas update
 * between, so the layout must be current whenever it is asked for. The last test covers swapping a
 * plain transform for a rectangle.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/math/MathAsserts.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::Near;

// A 400 x 300 parent rectangle, pivot at its centre, standing at (1000, 500).
class RectTransforms : public testing::EngineTest {
protected:
    // With its pivot at the centre, the parent covers x 800..1200 and y 350..650; the expected
    // corners in the tests are worked out from these edges.
    void SetUp() override {
        EngineTest::SetUp();
        parent = testing::AddRect(GameObject::Create("Parent"));
        parent->SetSizeDelta({400, 300});
        parent->SetAnchoredPosition({1000, 500});
    }
    // Every call adds another sibling under the same parent. An untouched child is 100 x 100 with
    // its anchors and pivot at the parent's centre.
    RectTransform* MakeChild() { return testing::AddRect(GameObject::Create("Child", parent)); }

    RectTransform* parent = nullptr;
};

// The first five vectors are inputs: anchors and pivot are fractions, of the parent's and of the
// child's own rectangle. The size and the two corners are the expected results, the corners in
// world units.
struct Placement {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vector2 size;
    Vector3 bottomLeft, topRight;
};

TEST_F(RectTransforms, PlacesTheRectangleFromAnchorsPivotAndSize) {
    // The size is the span between the anchors plus sizeDelta, and anchoredPosition is the pivot's
    // offset from the anchors. For the stretched case that gives 400 - 20 = 380 by 300 - 40 = 260
    // around (1000, 500), so x 810..1190 and y 370..630. For the bottom strip, the height is 0 +
    // 80 and the pivot lies 10 above the parent's lower edge, so y 360..440.
    const Placement cases[] = {
        {"point anchors at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {100, 50},
         {960, 495, 0}, {1060, 545, 0}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {380, 260}, {810, 370, 0},
         {1190, 630, 0}},
        {"top-right corner, pivot there too", {1, 1}, {1, 1}, {1, 1}, {50, 30}, {-5, -5}, {50, 30}, {1145, 615, 0},
         {1195, 645, 0}},
        {"bottom strip stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 10}, {400, 80}, {800, 360, 0},
         {1200, 440, 0}},
        {"middle half, pivot bottom-left", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {0, 0}, {200, 150},
         {900, 425, 0}, {1100, 575, 0}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* child = MakeChild();
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);

        EXPECT_EQ(child->rect().size(), c.size);
        // For the top-right case, pivot (1, 1) and size 50 x 30 put the rectangle's lower-left
        // corner at local (-50, -30).
        EXPECT_EQ(child->rect().position(), -Vector2::Scale(c.pivot, c.size)) << "the pivot is the local origin";
        Vector3 corners[4];
        // The corners come clockwise from the lower left: lower-left, upper-left, upper-right,
        // lower-right.
        child->GetWorldCorners(corners);
        EXPECT_TRUE(Near(corners[0], c.bottomLeft));
        EXPECT_TRUE(Near(corners[1], {c.bottomLeft.x, c.topRight.y, 0}));
        EXPECT_TRUE(Near(corners[2], c.topRight));
        EXPECT_TRUE(Near(corners[3], {c.topRight.x, c.bottomLeft.y, 0}));
        EXPECT_TRUE(Near(Vector3(child->anchoredPosition()), Vector3(c.anchoredPosition)));
    }
}

TEST_F(RectTransforms, LocalCornersFollowThePivotAndWorldCornersTheParentScale) {
    RectTransform* child = MakeChild();
    child->SetSizeDelta({100, 40});
    child->SetPivot({0.25f, 1.0f});
    Vector3 local[4];
    // A quarter of the 100 width lies left of the pivot, hence x -25..75, and with the pivot on
    // the top edge the whole height lies below it, hence y -40..0.
    child->GetLocalCorners(local);
    EXPECT_TRUE(Near(local[0], {-25, -40, 0}));
    EXPECT_TRUE(Near(local[2], {75, 0, 0}));

    // The child's pivot sits on the parent's pivot at (1000, 500), so the scale leaves it in place
    // and only doubles the corner offsets: -25 becomes -50, -40 becomes -80 and 75 becomes 150.
    parent->SetLocalScale({2, 2, 1});
    Vector3 world[4];
    child->GetWorldCorners(world);
    EXPECT_TRUE(Near(world[0], {1000 - 50, 500 - 80, 0}));
    EXPECT_TRUE(Near(world[2], {1000 + 150, 500, 0}));
}

TEST_F(RectTransforms, OffsetsAreTheCornersRelativeToTheAnchors) {
    RectTransform* child = MakeChild();
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    // Each offset moves one corner and leaves the opposite one alone. The size delta is their
    // difference, (-30 - 10, -40 - 20), which takes the 400 x 300 anchor span down to 360 x 240.
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    EXPECT_EQ(child->sizeDelta(), Vector2(-40, -60));
    EXPECT_EQ(child->rect().size(), Vector2(360, 240));
    EXPECT_TRUE(Near(Vector3(child->offsetMin()), {10, 20, 0}));
    EXPECT_TRUE(Near(Vector3(child->offsetMax()), {-30, -40, 0}));
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    EXPECT_TRUE(Near(corners[0], {800 + 10, 350 + 20, 0}));
    EXPECT_TRUE(Near(corners[2], {1200 - 30, 650 - 40, 0}));
}

TEST_F(RectTransforms, ChildrenFollowWhenTheParentRectangleChanges) {
    RectTransform* corner = MakeChild();
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({50, 50});
    RectTransform* stretched = MakeChild();
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    stretched->SetSizeDelta({0, 0});
    RectTransform* grandchild = testing::AddRect(GameObject::Create("Grandchild", stretched));
    // Anchors and pivot all at the lower left make the grandchild's first corner coincide with
    // that of the stretched child, so it shows whether a change travels down two levels.
    grandchild->SetAnchorMin({0, 0});
    grandchild->SetAnchorMax({0, 0});
    grandchild->SetPivot({0, 0});

    // The parent grows evenly about its central pivot, to x 700..1300 and y 300..700.
    parent->SetSizeDelta({600, 400});

    Vector3 corners[4];
    corner->GetWorldCorners(corners);
    EXPECT_TRUE(Near(corners[2], {1300, 700, 0})) << "stays in the top-right corner";
    EXPECT_EQ(stretched->rect().size(), Vector2(600, 400));
    grandchild->GetWorldCorners(corners);
    EXPECT_TRUE(Near(corners[0], {700, 300, 0})) << "follows the stretched child's lower-left corner";

    parent->SetPivot({0, 0});  // the rectangle moves: its lower-left corner is now at (1000, 500)
    grandchild->GetWorldCorners(corners);
    EXPECT_TRUE(Near(corners[0], {1000, 500, 0}));
}

TEST_F(RectTransforms, MovingThroughTheTransformIsMovingTheAnchoredPosition) {
    RectTransform* child = MakeChild();
    // With the default anchors at the parent's centre, the anchored position is the distance from
    // (1000, 500).
    child->SetPosition({1100, 450, 0});
    EXPECT_TRUE(Near(Vector3(child->anchoredPosition()), {100, -50, 0}));
    child->SetAnchoredPosition({-20, 30});
    EXPECT_TRUE(Near(child->position(), {980, 530, 0}));
}

TEST_F(RectTransforms, ChangingAnchorsOrPivotKeepsTheAnchoredPosition) {
    RectTransform* child = MakeChild();
    child->SetAnchoredPosition({10, 10});
    // The anchored position is the value that is kept, so moving the anchors moves the child in
    // the world: its pivot goes from (1010, 510) to (810, 360).
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({0, 0});
    EXPECT_TRUE(Near(Vector3(child->anchoredPosition()), {10, 10, 0}));
    EXPECT_TRUE(Near(child->position(), {800 + 10, 350 + 10, 0})) << "now measured from the lower-left corner";
    child->SetPivot({0, 0});
    EXPECT_TRUE(Near(child->position(), {810, 360, 0})) << "the pivot keeps its place; the rectangle moves";
    Vector3 corners[4];
    // The pivot was the centre of the 100 x 100 rectangle, whose lower-left corner was then at
    // (760, 310); now that corner is the pivot itself.
    child->GetWorldCorners(corners);
    EXPECT_TRUE(Near(corners[0], {810, 360, 0}));
}

TEST_F(RectTransforms, ReparentingKeepsTheLayoutOrTheWorldPosition) {
    RectTransform* other = testing::AddRect(GameObject::Create("Other"));
    other->SetSizeDelta({100, 100});
    other->SetAnchoredPosition({200, 200});

    // Built at the root, then put under a parent keeping its local values: the anchored layout holds.
    RectTransform* placed = testing::AddRect(GameObject::Create("Placed"));
    placed->SetAnchorMin({1, 1});
    placed->SetAnchorMax({1, 1});
    placed->SetAnchoredPosition({-10, -10});
    // The parent's top-right corner is (1200, 650), and ten units in from it on both axes gives
    // (1190, 640).
    placed->SetParent(parent, false);
    EXPECT_TRUE(Near(Vector3(placed->anchoredPosition()), {-10, -10, 0}));
    EXPECT_TRUE(Near(placed->position(), {1190, 640, 0}));

    // Moved to another parent keeping its world position.
    placed->SetParent(other, true);
    EXPECT_TRUE(Near(placed->position(), {1190, 640, 0}));
    // The other parent covers 150..250 on both axes, so the anchors now sit at (250, 250) and the
    // anchored position must change for the world position to hold.
    EXPECT_TRUE(Near(Vector3(placed->anchoredPosition()), {1190 - 250, 640 - 250, 0}));

    // Moved through the plain transform just before a reparent that keeps its local values: the move
    // is part of the anchored position it carries over.
    placed->SetParent(nullptr, false);
    const Vector2 before = placed->anchoredPosition();
    placed->SetLocalPosition(placed->localPosition() + Vector3{5, 5, 0});
    placed->SetParent(parent, false);
    EXPECT_TRUE(Near(Vector3(placed->anchoredPosition()), Vector3(before + Vector2{5, 5})));
}

TEST_F(RectTransforms, SizeAndEdgeHelpers) {
    RectTransform* child = MakeChild();
    child->SetAnchorMin({0.5f, 0});
    child->SetAnchorMax({0.5f, 1});
    // The call sets the final size and works out the size delta from the anchors in use.
    // Vertically they span the parent's 300, so a height of 100 needs 100 - 300 = -200;
    // horizontally they coincide, so the delta is the width itself.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 70);
    EXPECT_EQ(child->rect().size(), Vector2(70, 100));
    EXPECT_EQ(child->sizeDelta(), Vector2(70, -200));

    struct Case {
        RectTransform::Edge edge;
        float inset, size;
        Vector3 bottomLeft, topRight;
    };
    // The inset is measured inwards from the named edge: for the right one, 1200 - 10 = 1190 is
    // the outer side and 1190 - 40 = 1150 the inner. The zeros belong to the axis that is not
    // compared.
    const Case cases[] = {
        {RectTransform::Edge::Left, 10, 40, {810, 0, 0}, {850, 0, 0}},
        {RectTransform::Edge::Right, 10, 40, {1150, 0, 0}, {1190, 0, 0}},
        {RectTransform::Edge::Bottom, 5, 20, {0, 355, 0}, {0, 375, 0}},
        {RectTransform::Edge::Top, 5, 20, {0, 625, 0}, {0, 645, 0}},
    };
    for (const Case& c : cases) {
        RectTransform* r = MakeChild();
        r->SetInsetAndSizeFromParentEdge(c.edge, c.inset, c.size);
        Vector3 corners[4];
        r->GetWorldCorners(corners);
        const bool horizontal = c.edge == RectTransform::Edge::Left || c.edge == RectTransform::Edge::Right;
        if (horizontal) {
            EXPECT_NEAR(corners[0].x, c.bottomLeft.x, 1e-3f);
            EXPECT_NEAR(corners[2].x, c.topRight.x, 1e-3f);
        } else {
            EXPECT_NEAR(corners[0].y, c.bottomLeft.y, 1e-3f);
            EXPECT_NEAR(corners[2].y, c.topRight.y, 1e-3f);
        }
    }
}

TEST_F(RectTransforms, AddingTheComponentKeepsChildrenAndPosition) {
    GameObject* go = GameObject::Create("Plain");
    go->transform()->SetLocalPosition({5, 6, 7});
    GameObject* kid = GameObject::Create("Kid", go->transform());
    // The new component takes the place of the object's transform, so go->transform() has to be
    // read again afterwards. The child was made beforehand so that there is one to carry over.
    auto* rt = go->AddComponent<RectTransform>();
    EXPECT_EQ(go->transform(), rt);
    EXPECT_EQ(go->GetComponent<RectTransform>(), rt);
    EXPECT_EQ(kid->transform()->parent(), rt);
    EXPECT_TRUE(Near(rt->localPosition(), {5, 6, 7}));
    EXPECT_EQ(rt->sizeDelta(), Vector2(100, 100)) << "a new rectangle is 100 x 100";
}

}  // namespace
}  // namespace engine
