/*
 * Checks that a handler component binds itself to the Button on its own object and turns taps into
 * OnClick calls. The test subclasses append a line to one shared list, and the tests compare that
 * list with the taps sent through a real canvas and event system. A frame has to run between
 * adding a handler and tapping, because the binding is made in the start step.
 */
#include "framework/core/ButtonHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace Fenn {
namespace {

// Outlives each test, so SetUp empties it; otherwise lines of an earlier test would show up in the
// next comparison.
std::vector<std::string> calls;

class CountingButton : public ButtonHandler {
protected:
    void OnClick() override { calls.push_back("click " + gameObject()->name); }
};

// Extends the start step the way the game's buttons do: the base first, then its own work.
class ExtendedButton : public ButtonHandler {
public:
    void Start() override {
        ButtonHandler::Start();
        // Read right after the base step has returned, so "yes" shows that the base binds the
        // click before the subclass does its own work.
        calls.push_back(std::string("start, bound: ") +
                        (button()->onClick.GetListenerCount() > 0 ? "yes" : "no"));
    }

protected:
    void OnClick() override { calls.push_back("extended click"); }
};

class ButtonHandlers : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        engine::testing::MakeEventSystem();
        canvas = engine::testing::MakeCanvas();
    }

    engine::Button* MakeButton(const std::string& name, const engine::Rect& r) {
        return engine::testing::MakeButton(canvas->transform(), name, r);
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(ButtonHandlers, EveryTapOnItsButtonCallsOnClickOnceAndOnlyThatButtons) {
    auto* left = MakeButton("Left", {0, 0, 200, 100})->gameObject()->AddComponent<CountingButton>();
    MakeButton("Right", {300, 0, 200, 100})->gameObject()->AddComponent<CountingButton>();
    Frames(1);
    EXPECT_EQ(left->button(), left->GetComponent<engine::Button>());

    // The canvas has scale 1, so (100, 50) is the middle of Left, which spans x 0 to 200, and
    // (400, 50) the middle of Right, spanning 300 to 500.
    TapAt({100, 50});
    TapAt({100, 50});
    TapAt({400, 50});
    EXPECT_EQ(calls, (std::vector<std::string>{"click Left", "click Left", "click Right"}));
}

TEST_F(ButtonHandlers, ASubclassExtendingTheStartStepFindsTheClickAlreadyBound) {
    MakeButton("Extended", {0, 0, 200, 100})->gameObject()->AddComponent<ExtendedButton>();
    Frames(1);
    TapAt({100, 50});
    EXPECT_EQ(calls, (std::vector<std::string>{"start, bound: yes", "extended click"}));
}

TEST_F(ButtonHandlers, ADestroyedHandlerNoLongerReactsToItsButton) {
    engine::Button* button = MakeButton("Button", {0, 0, 200, 100});
    auto* handler = button->gameObject()->AddComponent<CountingButton>();
    Frames(1);
    // Only the handler goes; the button stays on its object and can still be tapped. The frame
    // that follows lets the destruction take effect.
    engine::Object::Destroy(handler);
    Frames(1);
    TapAt({100, 50});
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonHandlers, WithoutAButtonOnItsObjectItSaysSoAndDoesNothing) {
    engine::LogCapture log;
    auto* handler = engine::GameObject::Create("Bare")->AddComponent<CountingButton>();
    Frames(2);
    EXPECT_EQ(handler->button(), nullptr);
    EXPECT_TRUE(log.Contains("ButtonHandler on 'Bare' has no Button on its object; its clicks do nothing."));
}

}  // namespace
}  // namespace Fenn
