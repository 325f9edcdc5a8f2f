/*
 * Checks a counter that shows how many frames fell into each second of real time. The tests set
 * the length of a frame and the counter's own fields, then run an exact number of frames and read
 * the label.
 */
#include "framework/core/FPS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "tests/common/EngineTest.h"

namespace Fenn {
namespace {

class FPSCounter : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("FPS");
        label = go->AddComponent<engine::Text>();
        fps = go->AddComponent<FPS>();
        fps->_text = label;
    }

    engine::Text* label = nullptr;
    FPS* fps = nullptr;
};

TEST_F(FPSCounter, ShowsTheFramesOfEachSecondOfRealTimeOncePerSecond) {
    // Frame lengths exact in binary, so the second ends on a known frame.
    struct Case {
        double frameSeconds;
        std::string perSecond;
        int framesPerRefresh;
    };
    // A refresh needs the time left to be passed, not just used up: eight frames of 0.125 make
    // exactly one second, and the ninth closes it, hence "9".
    const std::vector<Case> cases = {{0.125, "9", 9}, {0.25, "5", 5}, {0.5, "3", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameSeconds);
        driver.SetFrameSeconds(c.frameSeconds);
        fps->_frameCount = 0;
        // With no time left, the very next frame closes a second and shows "1", which gives each
        // case the same starting point.
        fps->_tickTimeLeft = 0.0f;
        label->SetText("");

        Frames(1);
        EXPECT_EQ(label->text(), "1") << "the count starts with the first frame's second over";
        // A marker the counter would never write, so any early refresh is noticed.
        label->SetText("-");
        Frames(c.framesPerRefresh - 1);
        EXPECT_EQ(label->text(), "-") << "nothing shown before the second is over";
        Frames(1);
        EXPECT_EQ(label->text(), c.perSecond);
    }
}

TEST_F(FPSCounter, CountsRealTimeWhileTheGameIsPausedOrSlowed) {
    driver.SetFrameSeconds(0.25);
    for (const float scale : {0.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        engine::Time::timeScale = scale;
        fps->_frameCount = 0;
        fps->_tickTimeLeft = 1.0f;
        Frames(5);
        EXPECT_EQ(label->text(), "5");
    }
}

TEST_F(FPSCounter, WithoutALabelItSaysSoOnceAndKeepsCounting) {
    engine::LogCapture log;
    fps->_text = nullptr;
    driver.SetFrameSeconds(0.5);
    // At 0.5 seconds a frame, seconds close on frames 1, 4 and 7. The missing label is met three
    // times but logged once, and the count is back at 0.
    Frames(7);
    EXPECT_EQ(log.Count("FPS on 'FPS' has no label to show the frame rate in."), 1);
    EXPECT_EQ(fps->_frameCount, 0) << "the seventh frame closed a second";
}

}  // namespace
}  // namespace Fenn
