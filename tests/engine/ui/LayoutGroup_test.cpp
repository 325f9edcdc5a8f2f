/*
 * Arranges children with column, row and grid layouts and checks where they end up on screen. A
 * test builds a parent with a layout component, adds children through Child or Sized, then runs a
 * frame so the pending layout is carried out, and compares the result through Placed. One test
 * forces the rebuild instead, and the last one asks for preferred sizes without any layout. The y
 * axis points up, so a column is filled from its top edge towards lower y values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Screen-space bounds of a rectangle: (xMin, yMin, xMax, yMax).
Rect Bounds(const RectTransform* rt) {
    // Corner 0 is the lower left and corner 2 the upper right, which is enough as long as the
    // rectangle is not rotated. World units equal screen pixels on the canvas used here.
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

::testing::AssertionResult Placed(const RectTransform* rt, Rect expected) {
    const Rect got = Bounds(rt);
    // Sizes come from float sums and divisions, so each value may be off by less than this.
    const float e = 1e-3f;
    if (std::fabs(got.x - expected.x) < e && std::fabs(got.y - expected.y) < e &&
        std::fabs(got.width - expected.width) < e && std::fabs(got.height - expected.height) < e)
        return ::testing::AssertionSuccess();
    // Returning a result instead of a bool lets a failed check print the object's name and both
    // rectangles.
    return ::testing::AssertionFailure() << rt->gameObject()->name << " at " << got << ", expected " << expected;
}

class LayoutGroups : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = testing::MakeCanvas();
    }
    RectTransform* Child(RectTransform* parent, const char* name, Vector2 size) {
        // Starts in the parent's lower left corner, a place where a layout filling from the top
        // would rarely leave it, so a layout that did not run shows up.
        return testing::MakeRect(parent, name, {0, 0, size.x, size.y});
    }
    // A value of -1 means the element has no opinion on that size. The rectangle itself starts at
    // 1 x 1, so any larger size seen later was given by the layout.
    RectTransform* Sized(RectTransform* parent, const char* name, Vector2 preferred, Vector2 flexible = {-1, -1}) {
        RectTransform* rt = Child(parent, name, {1, 1});
        auto* element = rt->gameObject()->AddComponent<LayoutElement>();
        element->SetPreferredWidth(preferred.x);
        element->SetPreferredHeight(preferred.y);
        element->SetFlexibleWidth(flexible.x);
        element->SetFlexibleHeight(flexible.y);
        return rt;
    }

    Canvas* canvas = nullptr;
};

TEST_F(LayoutGroups, AColumnPlacesItsChildrenByPaddingSpacingAndAlignment) {
    struct Case {
        const char* what;
        TextAnchor alignment;
        Rect first, second, third;
    };
    // A 200 x 500 column at the origin, padding left 10, right 10, top 20; spacing 5; children keep
    // their own sizes (50 x 40, 80 x 60, 30 x 20). Content height 150, so 350 to spare.
    const Case cases[] = {
        {"upper left", TextAnchor::UpperLeft, {10, 440, 50, 40}, {10, 375, 80, 60}, {10, 350, 30, 20}},
        {"middle centre", TextAnchor::MiddleCenter, {75, 265, 50, 40}, {60, 200, 80, 60}, {85, 175, 30, 20}},
        {"lower right", TextAnchor::LowerRight, {140, 90, 50, 40}, {110, 25, 80, 60}, {160, 0, 30, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* column = testing::MakeRect(canvas->transform(), "Column", {0, 0, 200, 500});
        auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        // The order is left, right, top, bottom.
        group->padding = {10, 10, 20, 0};
        group->spacing = 5;
        group->childAlignment = c.alignment;
        // Without control the group moves the children but leaves their sizes alone; without
        // forced expansion it does not spread the spare room between them.
        group->childControlWidth = group->childControlHeight = false;
        group->childForceExpandWidth = group->childForceExpandHeight = false;
        RectTransform* a = Child(column, "A", {50, 40});
        RectTransform* b = Child(column, "B", {80, 60});
        RectTransform* d = Child(column, "C", {30, 20});
        Frames(1);
        // Upper left: A's top is at 500 - 20 = 480, so it starts at 440, B at 440 - 5 - 60 = 375
        // and C at 375 - 5 - 20 = 350. The middle case moves them all down by half the spare 350,
        // the lower one by all of it. Across, A is centred in the 180 between the paddings: 10 +
        // (180 - 50) / 2 = 75.
        EXPECT_TRUE(Placed(a, c.first));
        EXPECT_TRUE(Placed(b, c.second));
        EXPECT_TRUE(Placed(d, c.third));
        EXPECT_FLOAT_EQ(group->preferredHeight(), 150.0f);
        // The widest child counts, not the sum: 10 + 80 + 10.
        EXPECT_FLOAT_EQ(group->preferredWidth(), 100.0f);
        // Removed at once rather than at the end of a frame, so the next case starts without this
        // column.
        Object::DestroyImmediate(column->gameObject());
    }
}

TEST_F(LayoutGroups, ControlledChildrenTakeTheirPreferredSizesAndShareTheRest) {
    RectTransform* row = testing::MakeRect(canvas->transform(), "Row", {0, 0, 500, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->padding = {5, 5, 0, 0};
    group->spacing = 10;
    group->childAlignment = TextAnchor::MiddleLeft;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    RectTransform* a = Sized(row, "A", {100, 40});
    RectTransform* b = Sized(row, "B", {50, 40});
    Frames(1);
    // Height 40 is centred in 100, giving y = 30. B starts after the padding, A and the spacing: 5
    // + 100 + 10 = 115.
    EXPECT_TRUE(Placed(a, {5, 30, 100, 40}));
    EXPECT_TRUE(Placed(b, {115, 30, 50, 40}));

    // A flexible child takes what is left: 500 - 10 padding - 10 spacing - 100 = 380.
    b->GetComponent<LayoutElement>()->SetFlexibleWidth(1);
    Frames(1);
    EXPECT_TRUE(Placed(b, {115, 30, 380, 40}));

    // Forced expansion shares the spare 330 equally; heights fill the row.
    b->GetComponent<LayoutElement>()->SetFlexibleWidth(-1);
    group->childForceExpandWidth = group->childForceExpandHeight = true;
    Frames(1);
    // Each gets 165 of the spare 330: A becomes 100 + 165 = 265 and B 50 + 165 = 215, starting at
    // 5 + 265 + 10 = 280.
    EXPECT_TRUE(Placed(a, {5, 0, 265, 100}));
    EXPECT_TRUE(Placed(b, {280, 0, 215, 100}));

    // Too little room: sizes go from min (0 here) towards preferred by the same fraction, here half
    // way: 95 = 20 of padding and spacing + half of 150.
    row->SetSizeDelta({95, 100});
    group->childForceExpandWidth = false;
    Frames(1);
    // 75 is left for a wish of 150, so A gets 50 and B 25. The height is still 100 because only
    // the expansion in width was turned off.
    EXPECT_TRUE(Placed(a, {5, 0, 50, 100}));
    EXPECT_TRUE(Placed(b, {65, 0, 25, 100}));
}

TEST_F(LayoutGroups, InactiveAndIgnoredChildrenAreSkipped) {
    RectTransform* column = testing::MakeRect(canvas->transform(), "Column", {0, 0, 100, 300});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    RectTransform* a = Child(column, "A", {100, 50});
    RectTransform* hidden = Child(column, "Hidden", {100, 50});
    RectTransform* free = Child(column, "Free", {10, 10});
    RectTransform* b = Child(column, "B", {100, 50});
    hidden->gameObject()->SetActive(false);
    // Taken out of the layout, so the group neither moves Free nor reserves a slot for it, and the
    // position set next survives the frame.
    free->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    free->SetAnchoredPosition({70, 70});
    Frames(1);
    EXPECT_TRUE(Placed(a, {0, 250, 100, 50}));
    EXPECT_TRUE(Placed(b, {0, 200, 100, 50})) << "right below A";
    EXPECT_TRUE(Placed(free, {70, 70, 10, 10})) << "left where it was put";

    // Activation alone is enough to have the column arranged again in the next frame. Hidden
    // returns to its place between A and B by sibling order and pushes B down by 50.
    hidden->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Placed(hidden, {0, 200, 100, 50}));
    EXPECT_TRUE(Placed(b, {0, 150, 100, 50}));
}

TEST_F(LayoutGroups, ForceRebuildArrangesAtOnce) {
    RectTransform* column = testing::MakeRect(canvas->transform(), "Column", {0, 0, 100, 300});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Height control and expansion are off but the width settings keep their defaults, so the
    // children stay 50 high and are widened from 20 to 100.
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    RectTransform* a = Child(column, "A", {20, 50});
    RectTransform* b = Child(column, "B", {20, 50});
    EXPECT_TRUE(Placed(b, {0, 0, 20, 50})) << "nothing moved yet";
    // No frame has run up to here, which is why B was still at the origin; this call arranges the
    // column before it returns.
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_TRUE(Placed(a, {0, 250, 100, 50})) << "width controlled and expanded";
    EXPECT_TRUE(Placed(b, {0, 200, 100, 50}));
}

TEST_F(LayoutGroups, AFitterGrowsAListWithItsRows) {
    RectTransform* content = testing::MakeRect(canvas->transform(), "Content", {0, 0, 300, 10});
    // With the pivot at the upper left, a change of height moves the lower edge.
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 900});  // the top edge stays at 900 as it grows
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = {0, 0, 10, 10};
    group->spacing = 4;
    group->childForceExpandHeight = false;
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    // Only the height is fitted. The group supplies the preferred height from its rows and the
    // fitter applies it to the same rectangle, replacing the initial 10.
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Sized(content, "Row 1", {-1, 100});
    Sized(content, "Row 2", {-1, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(content->rect().height, 10 + 100 + 4 + 100 + 10);
    EXPECT_FLOAT_EQ(content->rect().width, 300) << "horizontal left alone";

    RectTransform* third = Sized(content, "Row 3", {-1, 60});
    Frames(1);
    // The third row adds its 60 and one more spacing of 4 to the earlier 224.
    EXPECT_FLOAT_EQ(content->rect().height, 288);
    // The new row starts at y = 622 and is as wide as the list, because the group controls the
    // width.
    EXPECT_TRUE(Placed(third, {0, 900 - 10 - 100 - 4 - 100 - 4 - 60, 300, 60}));
}

TEST_F(LayoutGroups, NestedLayoutsSettleInOnePass) {
    RectTransform* column = testing::MakeRect(canvas->transform(), "Column", {0, 0, 200, 200});
    auto* outer = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    outer->spacing = 0;
    RectTransform* row = Child(column, "Row", {1, 1});
    auto* inner = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    inner->spacing = 20;
    RectTransform* left = Child(row, "Left", {1, 1});
    RectTransform* right = Child(row, "Right", {1, 1});
    Child(column, "Spacer", {1, 1});
    // The row starts at 1 x 1, so the inner group can give correct widths only after the outer one
    // has sized the row. One frame must do both, in that order.
    Frames(1);
    // Row and Spacer share the column's 200 equally, and Row, as first child, gets the upper half.
    EXPECT_TRUE(Placed(row, {0, 100, 200, 100}));
    // The row's 200 less the spacing of 20 leaves 180, so 90 each; Right starts at 90 + 20 = 110.
    EXPECT_TRUE(Placed(left, {0, 100, 90, 100}));
    EXPECT_TRUE(Placed(right, {110, 100, 90, 100}));
}

TEST_F(LayoutGroups, AGridFillsRowsFromItsStartCorner) {
    RectTransform* grid = testing::MakeRect(canvas->transform(), "Grid", {0, 0, 330, 300});
    auto* group = grid->gameObject()->AddComponent<GridLayoutGroup>();
    group->cellSize = {100, 50};
    group->spacing = {10, 10};
    group->padding = {5, 5, 5, 5};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Child(grid, "Cell", {1, 1}));
    Frames(1);
    // Three columns fit: (330 - 10 + 10) / 110.
    EXPECT_TRUE(Placed(cells[0], {5, 245, 100, 50}));
    // A step is cell plus spacing, 110 across and 60 down: the third cell starts at 5 + 2 * 110 =
    // 225, and the fourth opens a second row at 245 - 60 = 185.
    EXPECT_TRUE(Placed(cells[2], {225, 245, 100, 50}));
    EXPECT_TRUE(Placed(cells[3], {5, 185, 100, 50}));
    // Five cells in three columns make two rows, 120 with padding and spacing.
    EXPECT_FLOAT_EQ(group->minHeight(), 5 + 50 + 10 + 50 + 5);

    group->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    group->constraintCount = 2;
    group->startCorner = GridLayoutGroup::Corner::UpperRight;
    group->childAlignment = TextAnchor::UpperCenter;
    Frames(1);
    // Two columns 210 wide, centred in 330: starting at 5 + (330 - 220) / 2 = 60.
    EXPECT_TRUE(Placed(cells[0], {170, 245, 100, 50}));
    EXPECT_TRUE(Placed(cells[1], {60, 245, 100, 50}));
    EXPECT_TRUE(Placed(cells[4], {170, 125, 100, 50}));
}

TEST_F(LayoutGroups, TheHighestPriorityElementDecidesTheSize) {
    RectTransform* rt = Child(canvas->rectTransform(), "Box", {10, 10});
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(Sprite::Create("box", {64, 32}));
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 64.0f) << "an image prefers its sprite's size";
    auto* element = rt->gameObject()->AddComponent<LayoutElement>();
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 64.0f) << "no opinion: the image still decides";
    // Once the element states a width, its 20 replaces the image's 64, but its own minimum of 30
    // then lifts the result to 30.
    element->SetPreferredWidth(20);
    element->SetMinWidth(30);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 30.0f) << "preferred never below min";
    // A disabled element is left out of the decision, and the image's sprite width applies again.
    element->SetEnabled(false);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 64.0f);
}

}  // namespace
}  // namespace engine
