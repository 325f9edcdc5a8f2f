// Pointer routing, hit tests, scrolling and layout must not allocate in steady state.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/alloc/CountingAllocator.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

// Measures from the parent's lower left corner: anchors and pivot are all zero, so x and y place
// the rectangle's own lower left corner.
RectTransform* Place(Transform* parent, const char* name, float x, float y, float w, float h) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return rt;
}

class UiAllocation : public testing::EngineTest {};

TEST_F(UiAllocation, TapsDragsScrollingAndLayoutAllocateNothingPerFrame) {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    // The buttons' listeners hold this local by reference, so no click may arrive after the test
    // body has returned.
    int clicks = 0;
    for (int i = 0; i < 60; ++i) {
        // The remainders scatter the panels without a random generator: panel 7 lands at x 959 %
        // 900 = 59 and y 1000 + 1757 % 800 = 1157. They start at y 1000, above the scroll view's
        // top at 900, and overlap one another, so a hit test has stacked graphics to sort out.
        RectTransform* panel = Place(root->transform(), "Panel", float((i * 137) % 900), float(1000 + (i * 251) % 800), 180, 220);
        panel->gameObject()->AddComponent<Image>();
        Place(panel, "Label", 0, 0, 180, 40)->gameObject()->AddComponent<Text>()->SetText("Label");
        RectTransform* b = Place(panel, "Button", 20, 60, 140, 60);
        b->gameObject()->AddComponent<Image>();
        b->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    }
    RectTransform* view = Place(root->transform(), "Scroll View", 0, 0, 1080, 900);
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = Place(view, "Content", 0, 0, 1080, 100);
    // Hangs the content from the view's top edge at the view's full width. Its height of 3000
    // against the view's 900 leaves 2100 units to scroll.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 3000});
    content->SetAnchoredPosition({0, 0});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The rows ask for 20 * 140 = 2800 of the 3000 units; without this they would be stretched
    // over the rest.
    column->childForceExpandHeight = false;
    for (int i = 0; i < 20; ++i) {
        RectTransform* row = Place(content, "Row", 0, 0, 1, 1);
        row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(140);
        row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        Place(row, "Icon", 0, 0, 1, 1)->gameObject()->AddComponent<Image>();
        RectTransform* buy = Place(row, "Buy", 0, 0, 1, 1);
        buy->gameObject()->AddComponent<Image>();
        buy->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    }
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    // An empty listener is enough to make the scroll's change event call something while
    // allocations are counted.
    scroll->onValueChanged.AddListener([](Vector2) {});

    auto play = [&](int rounds) {
        for (int i = 0; i < rounds; ++i) {
            // The tap points repeat after 5 * 7 = 35 rounds, so the 40 warm-up rounds visit each
            // of them before the count begins.
            TapAt({60 + float(i % 5) * 90, 600 + float(i % 7) * 40});
            // The first drag raises y by 50, 110, 170 or 230 in turn and the second lowers it by
            // 300 in half as many steps, so the content is pulled both ways at different speeds.
            Drag({270, 100}, {270, 100 + float(50 + i % 4 * 60)}, 6);
            Drag({270, 400}, {270, 100}, 3);
            PointerMove({float(i * 13 % 540), float(i * 29 % 960)});
            Frames(3);
        }
    };
    const long start = testing::AllocationCount();
    play(40);  // warm-up: lists reach their sizes
    // Without this check, a counter that never moved would also give the zero expected below.
    EXPECT_GT(testing::AllocationCount() - start, 0) << "the counter counts";
    const long before = testing::AllocationCount();
    play(200);
    EXPECT_EQ(testing::AllocationCount() - before, 0) << "allocations over 200 rounds of taps and drags";
    // Shows that taps reached buttons, since taps that missed them all would leave the click path
    // out of the measurement.
    EXPECT_GT(clicks, 0);
}

}  // namespace
}  // namespace engine
