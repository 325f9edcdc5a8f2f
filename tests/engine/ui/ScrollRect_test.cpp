/*
 * Checks a clamped, vertical scroll list driven by simulated touches and by code. Pointer calls
 * only take effect as frames are run, and the scroll rect reports a change of the content's
 * position from LateUpdate, so the tests run frames between an action and its check. Reports
 * collect in the fixture's events and eventFrames, and the probe object records when in the frame
 * they arrived. Single tests then switch on inertia or elastic movement.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Remembers the frame of its LateUpdate and the events seen by its Update.
class Probe : public Behaviour {
public:
    // A report sent in LateUpdate is not yet counted here, so this number trails events.size() by
    // one in a frame that moved the content.
    void Update() override { eventsAtUpdate = events->size(); }
    void LateUpdate() override { lateFrame = Time::frameCount(); }
    const std::vector<Vector2>* events = nullptr;
    size_t eventsAtUpdate = 0;
    int lateFrame = -1;
};

// A vertical list: a 300 x 400 window at (100, 200) on the screen over 1000 units of content whose
// top starts at the window's top.
class ScrollRects : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing::MakeEventSystem();
        Canvas* canvas = testing::MakeCanvas();
        probe = GameObject::Create("Probe")->AddComponent<Probe>();
        // Set before the first frame runs, because the probe's Update reads through this pointer.
        probe->events = &events;

        RectTransform* view = testing::MakeRect(canvas->transform(), "Scroll View", {100, 200, 300, 400});
        RectTransform* viewport = testing::MakeFill(view, "Viewport");
        viewport->gameObject()->AddComponent<Image>();
        viewport->gameObject()->AddComponent<RectMask2D>();
        content = testing::AddRect(GameObject::Create("Content", viewport));
        // Pinned by its top edge to the window's top, the content has an anchoredPosition.y equal
        // to the distance scrolled: 0 at the top, 1000 - 400 = 600 at the bottom.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        // A button in the top row.
        button = testing::MakeButton(content, "Row", {0, 900, 300, 100});
        button->onClick.AddListener([this] { ++clicks; });

        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->viewport = viewport;
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        scroll->onValueChanged.AddListener([this](Vector2 p) {
            events.push_back(p);
            eventFrames.push_back(Time::frameCount());
        });
        // Let the first frame settle the layout, then forget whatever it reported, so that the
        // tests count from zero.
        Frames(1);
        events.clear();
        eventFrames.clear();
    }

    Probe* probe = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> events;
    std::vector<int> eventFrames;
    int clicks = 0;
};

TEST_F(ScrollRects, NormalizedPositionIsOneAtTheTopAndZeroAtTheBottom) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    content->SetAnchoredPosition({0, 600});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    // The position runs from 1 down to 0 over the 600 units of travel: 1 - 150 / 600 = 0.75.
    content->SetAnchoredPosition({0, 150});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 300.0f, 1e-3f);
    scroll->SetNormalizedPosition({0.3f, 0.0f});
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
}

TEST_F(ScrollRects, ADragScrollsAndReportsInLateUpdate) {
    // The finger goes up 200: the content follows it up.
    PointerDown({250, 300});
    // The press gets a frame of its own, so the four moves that follow match four reports.
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
        PointerMove({250, 300.0f + 50.0f * static_cast<float>(i)});
        Frames(1);
    }
    EXPECT_NEAR(content->anchoredPosition().y, 200.0f, 1e-3f);
    ASSERT_EQ(events.size(), 4u) << "one report per frame the content moved";
    EXPECT_NEAR(events.back().y, 1.0f - 200.0f / 600.0f, 1e-4f);
    // Three reports had arrived by the last Update and the fourth came after it.
    EXPECT_EQ(probe->eventsAtUpdate, 3u) << "the last move was reported after Update";
    EXPECT_EQ(eventFrames.back(), probe->lateFrame) << "in the LateUpdate of its frame";
    PointerUp({250, 500});
    Frames(1);

    // The finger travels 700, more than the 600 the content can.
    Drag({250, 300}, {250, 1000}, 4);
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f) << "clamped at the bottom of the content";
    EXPECT_NEAR(events.back().y, 0.0f, 1e-4f);
    const size_t count = events.size();
    Frames(3);
    EXPECT_EQ(events.size(), count) << "nothing moves, nothing is reported";
}

TEST_F(ScrollRects, MovingTheContentByCodeIsReportedToo) {
    // The content moves at once, but the listener hears of it only when the next frame runs.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_TRUE(events.empty()) << "not at once";
    Frames(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(events[0].y, 0.0f, 1e-4f);
}

TEST_F(ScrollRects, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    // The row covers y 500..600 on the screen, so the press lands on the button before the drag
    // takes over.
    const Vector2 onRow{250, 580};
    Drag(onRow, {250, 700}, 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition().y, 120.0f, 1e-3f);
    EXPECT_NE(button->currentSelectionState(), Selectable::SelectionState::Pressed) << "the press was let go";

    // The drag left the row at y 620..720; put it back under the finger before tapping.
    content->SetAnchoredPosition({0, 0});
    TapAt(onRow);
    EXPECT_EQ(clicks, 1) << "a tap still clicks";
}

TEST_F(ScrollRects, OutsideTheViewportTheListTakesNoTouch) {
    content->SetAnchoredPosition({0, 300});  // the button row is now above the window, clipped
    Frames(1);
    TapAt({250, 700});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRects, InertiaKeepsGlidingOnRealTimeUntilStopped) {
    scroll->inertia = true;
    // Scaled time stands still from here on, so the glide can only be driven by unscaled time.
    Time::timeScale = 0.0f;
    PointerDown({250, 300});
    Frames(1);
    for (int i = 1; i <= 5; ++i) {
        PointerMove({250, 300.0f + 20.0f * static_cast<float>(i)});
        Frames(1);
    }
    PointerUp({250, 400});
    Frames(1);
    // Taken a frame after the finger has left, so any further movement comes from inertia alone.
    const float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0.0f);
    Frames(10);
    const float glided = content->anchoredPosition().y;
    EXPECT_GT(glided, released + 5.0f) << "still moving with the game paused";
    EXPECT_LT(scroll->velocity().y, 600.0f) << "slowing down";

    scroll->StopMovement();
    Frames(2);
    // Not a single step may follow the stop, hence the comparison with the place read before it.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, glided);

    // A touch catches a gliding list.
    scroll->SetVelocity({0, 500});
    Frames(1);
    PointerDown({250, 300});
    Frames(1);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(ScrollRects, ElasticContentStretchesPastTheEdgeAndComesBack) {
    // Inertia stays off as set up by the fixture, so the return to the edge must not depend on it.
    scroll->movementType = ScrollRect::MovementType::Elastic;
    PointerDown({250, 500});
    Frames(1);
    PointerMove({250, 400});  // pulling the top of the content down, 100 past the edge
    Frames(1);
    const float stretched = content->anchoredPosition().y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -100.0f) << "less than the finger moved";
    PointerUp({250, 400});
    // Time for the content to spring back. It may still be up to half a unit away, which is less
    // than 0.001 of the 600 units of travel.
    Step(1.0);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
