/*
 * Feeds mouse and touch input to an event system and compares the handler calls with an expected
 * log. Input is set first and a frame is run after it; during that frame the system finds the
 * graphic under the pointer, walks up its parents to a handler and calls it. Recorder and
 * PressOnly append lines to a log owned by the fixture, so the order across several objects can be
 * checked as one list. Recorder also keeps a few values from the event data for closer checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Takes every pointer event and writes it down as "<name> <event>".
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnPointerDown(PointerEventData& e) override {
        Write("down");
        // Copied out because the tests look at it after the frame, when the event data is no
        // longer at hand.
        pressPosition = e.pressPosition;
    }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData& e) override {
        Write("click");
        clickCount = e.clickCount;
    }
    void OnInitializePotentialDrag(PointerEventData&) override { Write("potential"); }
    void OnBeginDrag(PointerEventData&) override { Write("begin"); }
    void OnDrag(PointerEventData& e) override {
        Write("drag");
        // Overwritten by each drag event, so it holds the movement of the latest one, not the sum
        // since the press.
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Write("end"); }
    void OnDrop(PointerEventData&) override { Write("drop"); }

    // Not owned; MakeRecorder points it at the fixture's log. While it is null, Write records
    // nothing, but the values above are still stored.
    Log* log = nullptr;
    Vector2 pressPosition;
    Vector2 lastDelta;
    int clickCount = 0;

private:
    void Write(const char* what) {
        if (log) log->push_back(gameObject()->name + " " + what);
    }
};

// Only presses and clicks: a button-like target.
class PressOnly : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { log->push_back(gameObject()->name + " down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(gameObject()->name + " up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(gameObject()->name + " click"); }
    // Not owned, and must be set before the first event arrives, since the handlers use it without
    // a null check.
    Log* log = nullptr;
};

// Notes the frame of the first click seen by Update.
class UpdateProbe : public Behaviour {
public:
    // Adds one entry per Update, so the last entry is the click count as the latest frame's Update
    // saw it.
    void Update() override { clicksSeenInUpdate.push_back(*clicks); }
    // Points at a counter in the test body; it must be set before the next frame runs and must
    // outlive the probe's updates.
    const int* clicks = nullptr;
    std::vector<int> clicksSeenInUpdate;
};

// Gives each test one event system, one canvas and an empty log. The log belongs to the fixture,
// so it can still be read after a recorder has been destroyed.
class EventSystems : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        system = testing::MakeEventSystem();
        canvas = testing::MakeCanvas();
    }
    Recorder* MakeRecorder(const std::string& name, const Rect& r, Transform* parent = nullptr) {
        // The image is what the pointer can hit; the recorder sits on the same object, so the walk
        // up from the hit finds it at once. Without a parent the image goes straight under the
        // canvas.
        Image* image = testing::MakeImage(parent ? parent : canvas->transform(), name, r);
        auto* recorder = image->gameObject()->AddComponent<Recorder>();
        recorder->log = &log;
        return recorder;
    }

    EventSystem* system = nullptr;
    Canvas* canvas = nullptr;
    Log log;
};

TEST_F(EventSystems, ATapIsDownUpClick) {
    Recorder* target = MakeRecorder("A", {100, 100, 200, 200});
    // Parks the pointer outside A, which covers 100 to 300, so that "A enter" in the log comes
    // from the tap itself.
    PointerMove({10, 10});
    Frames(1);
    TapAt({200, 200});
    EXPECT_EQ(log, (Log{"A enter", "A down", "A potential", "A up", "A click"}));
    EXPECT_EQ(target->pressPosition, Vector2(200, 200));
    EXPECT_TRUE(system->IsPointerOverGameObject());
    PointerMove({10, 10});
    Frames(1);
    EXPECT_EQ(log.back(), "A exit");
    EXPECT_FALSE(system->IsPointerOverGameObject());
}

// Distance is measured from the press at (100, 100), not from the previous frame, and must be more
// than 10 px. The three moves give about 7.1, exactly 10 and about 14.1, so the third one starts
// the drag.
TEST_F(EventSystems, ADragStartsBeyondTheThresholdAndCancelsTheClick) {
    Recorder* target = MakeRecorder("A", {0, 0, 540, 960});
    PointerDown({100, 100});
    Frames(1);
    PointerMove({105, 105});  // about 7 px: not a drag yet
    Frames(1);
    PointerMove({106, 108});  // exactly 10 px: still not beyond it
    Frames(1);
    EXPECT_EQ(log, (Log{"A enter", "A down", "A potential"}));
    PointerMove({110, 110});  // about 14 px
    Frames(1);
    EXPECT_EQ(log, (Log{"A enter", "A down", "A potential", "A begin", "A drag"}));
    // From (106, 108) to (110, 110) is (4, 2). The distance covered before the threshold was
    // passed is not added to the first drag event.
    EXPECT_EQ(target->lastDelta, Vector2(4, 2)) << "the move of the frame the drag began in";
    PointerMove({150, 110});
    Frames(1);
    PointerUp({150, 110});
    Frames(1);
    EXPECT_EQ(log, (Log{"A enter", "A down", "A potential", "A begin", "A drag", "A drag", "A up", "A drop", "A end"}))
        << "the drag target took the press too: up, drop on what is below, end; no click";
}

TEST_F(EventSystems, ASmallWobbleIsStillAClick) {
    MakeRecorder("A", {0, 0, 540, 960});
    PointerDown({100, 100});
    Frames(1);
    // An offset of (6, 4) is about 7.2 px, under the threshold of 10, so the press stays a click.
    PointerMove({106, 104});
    Frames(1);
    PointerUp({106, 104});
    Frames(1);
    EXPECT_EQ(log.back(), "A click");
}

TEST_F(EventSystems, HandlersAreFoundByWalkingUpFromTheHitGraphic) {
    // Drag handler on the outer panel, presses on the middle one, the hit is the inner image.
    Recorder* outer = MakeRecorder("Outer", {0, 0, 540, 960});
    // Takes Outer's own image out of the hit test, so whatever Outer receives must have come by
    // walking up from Inner.
    outer->GetComponent<Image>()->raycastTarget = false;
    RectTransform* middle = testing::MakeRect(outer->transform(), "Middle", {100, 100, 300, 300});
    middle->gameObject()->AddComponent<PressOnly>()->log = &log;
    testing::MakeImage(middle, "Inner", {0, 0, 300, 300});

    // Four steps of 45 px each, so the first one already passes the threshold and there are four
    // drag events. The release at (200, 380) is still over Inner, and the walk up from there finds
    // Outer for the drop.
    Drag({200, 200}, {200, 380}, 4);
    // Middle gets its "up" between the begin and the first drag because another object takes over
    // the pointer. That early release is why no click follows when the pointer is really let go.
    EXPECT_EQ(log, (Log{"Outer enter", "Middle down", "Outer potential", "Outer begin", "Middle up", "Outer drag",
                        "Outer drag", "Outer drag", "Outer drag", "Outer drop", "Outer end"}))
        << "the drag goes to the outer panel, which cancels the press on the middle one";
}

TEST_F(EventSystems, EnterAndExitFollowTheChainOfObjectsUnderThePointer) {
    Recorder* panel = MakeRecorder("Panel", {0, 0, 300, 300});
    MakeRecorder("Left", {0, 0, 100, 100}, panel->transform());
    MakeRecorder("Right", {200, 0, 100, 100}, panel->transform());
    PointerMove({50, 50});
    Frames(1);
    PointerMove({250, 50});
    Frames(1);
    PointerMove({500, 500});
    Frames(1);
    // Events run from the innermost object outwards. Panel is in both chains when the pointer goes
    // from Left to Right, so it gets one enter and one exit over the whole path.
    EXPECT_EQ(log, (Log{"Left enter", "Panel enter", "Left exit", "Right enter", "Right exit", "Panel exit"}))
        << "moving between children does not leave the shared parent";
}

TEST_F(EventSystems, AClickIsHandledBeforeUpdateInTheSameFrame) {
    int clicks = 0;
    Button* button = testing::MakeButton(canvas->transform(), "Button", {0, 0, 200, 200});
    button->onClick.AddListener([&] { ++clicks; });
    auto* probe = GameObject::Create("Probe")->AddComponent<UpdateProbe>();
    probe->clicks = &clicks;
    Frames(1);
    TapAt({100, 100});
    // The last entry was written in the frame of the release. If input were routed after Update,
    // it would still be 0.
    EXPECT_EQ(probe->clicksSeenInUpdate.back(), 1) << "the release frame's Update sees the click";
}

TEST_F(EventSystems, TouchesRouteLikeTheMouseAndOnlyHoverWhileDown) {
    Recorder* target = MakeRecorder("A", {0, 0, 300, 300});
    driver.TouchBegin(3, {100, 100});
    Frames(1);
    driver.TouchMove(3, {100, 160});
    Frames(1);
    driver.TouchEnd(3, {100, 160});
    Frames(1);
    // The 60 px move starts a drag, so there is no click. A touch leaves nothing hovering when it
    // ends, hence the closing "A exit", which a mouse release does not cause.
    EXPECT_EQ(log, (Log{"A enter", "A down", "A potential", "A begin", "A drag", "A up", "A drop", "A end", "A exit"}));
    EXPECT_EQ(target->lastDelta, Vector2(0, 60));

    log.clear();
    // Begin and end are both queued before a single frame runs. Neither may be lost or merged, so
    // the complete sequence has to come out of that one frame.
    driver.TouchBegin(4, {50, 50});
    driver.TouchEnd(4, {50, 50});
    Frames(1);
    EXPECT_EQ(log, (Log{"A enter", "A down", "A potential", "A up", "A click", "A exit"})) << "a tap within one frame";
}

TEST_F(EventSystems, QuickSecondTapCountsAsADoubleClick) {
    Recorder* target = MakeRecorder("A", {0, 0, 300, 300});
    TapAt({100, 100});
    EXPECT_EQ(target->clickCount, 1);
    TapAt({100, 100});
    EXPECT_EQ(target->clickCount, 2);
    // Lets enough time pass to break the series; the next tap starts counting at 1 again instead
    // of going on to 3.
    Step(0.5);
    TapAt({100, 100});
    EXPECT_EQ(target->clickCount, 1);
}

TEST_F(EventSystems, AnObjectDestroyedDuringThePressGetsNothingMore) {
    Recorder* target = MakeRecorder("A", {0, 0, 300, 300});
    PointerDown({100, 100});
    Frames(1);
    // The frame after this lets the destruction take effect while the pointer is still down. From
    // here on target must not be used; the check reads the fixture's log alone.
    Object::Destroy(target->gameObject());
    Frames(1);
    PointerUp({100, 100});
    Frames(1);
    // Not even an exit or an up is sent for the lost object.
    EXPECT_EQ(log, (Log{"A enter", "A down", "A potential"}));
}

TEST_F(EventSystems, OnlyTheFirstEnabledEventSystemRoutes) {
    MakeRecorder("A", {0, 0, 300, 300});
    EventSystem* second = testing::MakeEventSystem();
    EXPECT_EQ(EventSystem::current(), system);
    // The first system loses its place by being disabled, the second one below by its object being
    // made inactive; either way it stops counting as enabled.
    system->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), second);
    TapAt({100, 100});
    EXPECT_EQ(log.back(), "A click") << "the second one took over";
    second->gameObject()->SetActive(false);
    // Emptied so that the check below sees the second tap alone.
    log.clear();
    TapAt({100, 100});
    EXPECT_TRUE(log.empty()) << "no event system, no routing";
}

}  // namespace
}  // namespace engine
