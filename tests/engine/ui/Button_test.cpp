/*
 * Sends simulated presses, releases and moves to a button and checks when its listeners run and
 * how its image is tinted. The fixture builds an event system, a canvas and one button whose first
 * listener counts clicks. Tests then change what lies between the pointer and the button, such as
 * groups, covers and active flags, and tap the same point again. The click counter keeps running
 * through a test, so each expected number includes the earlier taps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// A 540 x 960 overlay canvas with a button at (100, 100)-(300, 200).
class Buttons : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing::MakeEventSystem();
        canvas = testing::MakeCanvas();
        button = testing::MakeButton(canvas->transform(), "Button", {100, 100, 200, 100});
        button->onClick.AddListener([this] { ++clicks; });
    }

    Canvas* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    // The centre of the button, whose rectangle is given as x, y, width and height.
    const Vector2 onButton{200, 150};
};

TEST_F(Buttons, AClickRunsEveryListenerOnceInOrderIncludingOneRemovedDuringIt) {
    std::vector<std::string> calls;
    // Declared ahead of the listeners because the first one needs the id, which is known only once
    // the third has been added.
    HandlerId third = 0;
    button->onClick.AddListener([&] {
        calls.push_back("first");
        button->onClick.RemoveListener(third);
    });
    button->onClick.AddListener([&] { calls.push_back("second"); });
    third = button->onClick.AddListener([&] { calls.push_back("third"); });

    // The removal happens while the click is being delivered. The third listener still runs this
    // time, and the change takes effect from the next click.
    Click(button);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(clicks, 1);

    calls.clear();
    TapAt(onButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "removed from the next click on";
}

TEST_F(Buttons, AClickNeedsThePressAndTheReleaseOnTheButton) {
    PointerDown(onButton);
    Frames(1);
    EXPECT_EQ(clicks, 0) << "nothing on the press";
    // This point is outside the button, whose right edge is at x = 300.
    PointerUp({400, 600});
    Frames(1);
    EXPECT_EQ(clicks, 0) << "released elsewhere";

    PointerDown({400, 600});
    Frames(1);
    PointerUp(onButton);
    Frames(1);
    EXPECT_EQ(clicks, 0) << "pressed elsewhere";

    // No frame passes between the two events, so both must be handled in the same frame, in order,
    // without losing the click.
    PointerDown(onButton);
    PointerUp(onButton);
    Frames(1);
    EXPECT_EQ(clicks, 1) << "press and release within one frame";
}

TEST_F(Buttons, ANonInteractableButtonOrOneUnderANonInteractableGroupGetsNothing) {
    button->SetInteractable(false);
    TapAt(onButton);
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);

    GameObject* panel = testing::MakeFill(canvas->transform(), "Panel")->gameObject();
    // The button has to stay under `onButton` after the move, because the taps below aim at the
    // same point.
    button->transform()->SetParent(panel->transform(), false);
    auto* group = panel->AddComponent<CanvasGroup>();
    // The button's own flag is true again here, so the group above it is the only thing holding
    // the click back.
    group->interactable = false;
    TapAt(onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsInteractable());

    // A group that ignores its parents decides for itself.
    auto* own = button->gameObject()->AddComponent<CanvasGroup>();
    own->ignoreParentGroups = true;
    TapAt(onButton);
    EXPECT_EQ(clicks, 1);

    // With its own group switched off, the button falls under the panel's group again, which is
    // still non-interactable.
    own->SetEnabled(false);
    TapAt(onButton);
    EXPECT_EQ(clicks, 1) << "a disabled group has no say";
    group->interactable = true;
    TapAt(onButton);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, ATransparentImageOnTopBlocksUnlessItsGroupLetsTouchesThrough) {
    // Covers the whole canvas and is created after the button, so it lies on top of it.
    Image* cover = testing::MakeImage(canvas->transform(), "Cover", {0, 0, 540, 960});
    cover->SetColor(Color::clear());
    TapAt(onButton);
    EXPECT_EQ(clicks, 0) << "alpha 0 still catches the touch";

    auto* group = cover->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    TapAt(onButton);
    EXPECT_EQ(clicks, 1);

    // Blocking is switched back on so that the image's own flag is the only thing letting this tap
    // through.
    group->blocksRaycasts = true;
    cover->raycastTarget = false;
    TapAt(onButton);
    EXPECT_EQ(clicks, 2);

    cover->raycastTarget = true;
    cover->gameObject()->SetActive(false);
    TapAt(onButton);
    EXPECT_EQ(clicks, 3) << "an inactive cover is not there";
}

TEST_F(Buttons, AnInactiveButtonLetsTheTapReachWhatIsBelow) {
    Button* below = testing::MakeButton(canvas->transform(), "Below", {0, 0, 540, 960});
    // Moves the large button behind the fixture's button, which would otherwise be covered by it.
    below->transform()->SetAsFirstSibling();
    int belowClicks = 0;
    below->onClick.AddListener([&] { ++belowClicks; });

    TapAt(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(belowClicks, 0);

    button->gameObject()->SetActive(false);
    TapAt(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(belowClicks, 1);

    button->gameObject()->SetActive(true);
    // Unlike an inactive button, a disabled one keeps its place in the hit test, so the tap goes
    // neither to it nor to the button below.
    button->SetInteractable(false);
    TapAt(onButton);
    EXPECT_EQ(belowClicks, 1) << "a non-interactable button still catches the touch";
}

TEST_F(Buttons, TintsItsGraphicForEachState) {
    auto* image = button->GetComponent<Image>();
    ASSERT_EQ(button->targetGraphic.Get(), image);
    // A colour other than white, so that the image's own colour, the tint and their product can be
    // told apart.
    image->SetColor({1, 0.5f, 0, 1});
    const ColorBlock colors = button->colors;

    PointerMove(onButton);
    // Longer than the fade, so the tint has arrived exactly and can be compared for equality.
    Step(0.2);
    EXPECT_EQ(image->tint(), colors.highlightedColor) << "the mouse is over it";

    PointerDown(onButton);
    Step(0.2);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->tint(), colors.pressedColor);
    EXPECT_EQ(image->color(), Color(1, 0.5f, 0, 1)) << "the game's colour is left alone";
    EXPECT_EQ(image->drawColor(), Color(1, 0.5f, 0, 1) * colors.pressedColor);

    PointerUp(onButton);
    Step(0.2);
    // The pointer is still over the button after the release, so it returns to highlighted, not to
    // normal.
    EXPECT_EQ(image->tint(), colors.highlightedColor);

    button->SetInteractable(false);
    Step(0.2);
    EXPECT_EQ(image->tint(), colors.disabledColor);

    // The pointer leaves before the button is enabled again; otherwise it would come back
    // highlighted.
    PointerMove({500, 900});
    button->SetInteractable(true);
    Step(0.2);
    EXPECT_EQ(image->tint(), colors.normalColor);
}

TEST_F(Buttons, TheTintFadesOverTheFadeDurationOnRealTime) {
    auto* image = button->GetComponent<Image>();
    Time::timeScale = 0.0f;
    button->SetInteractable(false);
    // About halfway through the fade. The two bounds below require a tint strictly between the
    // full and the disabled colour.
    Frames(3);  // 0.05 s of a 0.1 s fade
    const Color disabled = button->colors.disabledColor;
    EXPECT_GT(image->tint().r, disabled.r + 0.01f);
    EXPECT_LT(image->tint().r, 1.0f - 0.01f);
    // Seven frames in all, about 0.117 s, which is past the end of the fade.
    Frames(4);
    EXPECT_EQ(image->tint(), disabled) << "done on real time while the game is paused";
}

}  // namespace
}  // namespace engine
