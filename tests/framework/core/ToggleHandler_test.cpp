/*
 * Checks that a ToggleHandler puts its start value into the Toggle on its own object and passes
 * later changes to OnSwitch. A recording subclass supplies the start value and keeps what was
 * reported. The handler does its setup in the first frame, so each test runs one before it looks.
 */
#include "framework/core/ToggleHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace Fenn {
namespace {

// Appends each reported state, so a test can compare both the number and the order of the OnSwitch
// calls.
class RecordingToggle : public ToggleHandler {
public:
    bool start = false;
    std::vector<bool> switches;

protected:
    bool startValue() const override { return start; }
    void OnSwitch(bool isOn) override { switches.push_back(isOn); }
};

class ToggleHandlers : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::testing::MakeEventSystem();
        canvas = engine::testing::MakeCanvas();
    }

    // A switch at (0, 0)-(200, 100) in the given scene state.
    RecordingToggle* MakeToggle(bool sceneState, bool startValue) {
        auto* go = engine::testing::MakeImage(canvas->transform(), "Switch", {0, 0, 200, 100})->gameObject();
        // The scene state is set silently and before the handler exists, so it cannot show up as a
        // switch.
        go->AddComponent<engine::Toggle>()->SetIsOnWithoutNotify(sceneState);
        auto* handler = go->AddComponent<RecordingToggle>();
        // Must be set before the next frame, when the handler asks for its start value.
        handler->start = startValue;
        return handler;
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(ToggleHandlers, StartSetsTheStartValueAndReportsItOnlyWhenItDiffersFromTheScene) {
    struct Case {
        bool sceneState;
        bool startValue;
        std::vector<bool> switchesAtStart;
    };
    const std::vector<Case> cases = {
        {true, false, {false}},
        {false, true, {true}},
        {true, true, {}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("scene ") + (c.sceneState ? "on" : "off") + ", start " +
                     (c.startValue ? "on" : "off"));
        RecordingToggle* handler = MakeToggle(c.sceneState, c.startValue);
        Frames(1);
        ASSERT_NE(handler->toggle(), nullptr);
        EXPECT_EQ(handler->toggle()->isOn(), c.startValue);
        EXPECT_EQ(handler->switches, c.switchesAtStart);
        // The extra frame lets the old switch go before the next case builds one in the same
        // place.
        engine::Object::Destroy(handler->gameObject());
        Frames(1);
    }
}

TEST_F(ToggleHandlers, EachTapReportsTheNewState) {
    RecordingToggle* handler = MakeToggle(true, true);
    Frames(1);
    // (100, 50) is the middle of the switch. Scene and start are both on, so the start reports
    // nothing and the two taps alone give off, then on.
    TapAt({100, 50});
    TapAt({100, 50});
    EXPECT_EQ(handler->switches, (std::vector<bool>{false, true}));
}

TEST_F(ToggleHandlers, WithoutASwitchOnItsObjectItSaysSo) {
    engine::LogCapture log;
    auto* handler = engine::GameObject::Create("Bare")->AddComponent<RecordingToggle>();
    Frames(1);
    EXPECT_EQ(handler->toggle(), nullptr);
    EXPECT_TRUE(log.Contains("ToggleHandler on 'Bare' has no Toggle on its object; it does nothing."));
}

}  // namespace
}  // namespace Fenn
