/*
 * Checks named ticks that fire by real time and are found through a static map. Each tick keeps a
 * remaining wait; time spent lowers it, and once it is below zero the tick fires once and the wait
 * restarts at a full period. Initialize publishes the configured ticks under their keys, and
 * destroying the Repeater withdraws them. Frame lengths such as 0.25 are exact in binary, so the
 * tests can rely on a wait of precisely zero.
 */
#include "framework/core/Repeater.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "framework/core/Key_Repeat.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

class RepeaterTest : public testing::FrameworkTest {
protected:
    Repeater* MakeRepeater(const std::vector<std::pair<std::string, float>>& ticks) {
        auto* repeater = GlobalObjectNamed("Repeater")->AddComponent<Repeater>();
        // Filled before Initialize, which puts the ticks in the map. Find returns the address of
        // an element in this list, so growing the list afterwards could invalidate what listeners
        // hold.
        for (const auto& [key, period] : ticks) repeater->_handlers.emplace_back(key, period);
        repeater->Initialize();
        return repeater;
    }
};

TEST_F(RepeaterTest, TicksOnTheFirstFrameThenOncePerPeriodOfRealTime) {
    Repeater* repeater = MakeRepeater({{std::string(Key_Repeat::one_second), 1.0f}, {"half", 0.5f}});
    EXPECT_TRUE(repeater->initialized());
    int seconds = 0;
    int halves = 0;
    Repeater::Find(Key_Repeat::one_second)->onUpdate.Add([&] { ++seconds; });
    Repeater::Find("half")->onUpdate.Add([&] { ++halves; });

    driver.SetFrameSeconds(0.25);
    engine::Time::timeScale = 0.0f;  // real time: a paused game still ticks
    // The wait starts at zero, so the first 0.25 s takes it below zero and both ticks fire.
    Frames(1);
    EXPECT_EQ(seconds, 1);
    EXPECT_EQ(halves, 1);
    // Left 1 then 0.5 after the first tick; a tick fires once the wait drops below zero.
    Frames(4);
    EXPECT_EQ(seconds, 1) << "after exactly one period the wait is 0, not below";
    Frames(1);
    EXPECT_EQ(seconds, 2);
    EXPECT_EQ(halves, 2) << "a period of 0.5 s at 0.25 s frames ticks every third frame";
    // That makes 21 frames in all. The one-second tick fires on frames 1, 6, 11, 16 and 21, and
    // the half-second tick on 1, 4, 7, 10, 13, 16 and 19.
    Frames(15);
    EXPECT_EQ(seconds, 5);
    EXPECT_EQ(halves, 7);
}

TEST_F(RepeaterTest, AFrameLongerThanThePeriodGivesOneTickAndDropsTheSurplus) {
    MakeRepeater({{"tick", 1.0f}});
    int ticks = 0;
    Repeater::Find("tick")->onUpdate.Add([&] { ++ticks; });
    driver.SetFrameSeconds(3.5);
    // The second frame takes a wait of 1 down to -2.5, which gives one tick and a fresh wait of 1,
    // not two or three ticks.
    Frames(2);
    EXPECT_EQ(ticks, 2);
    driver.SetFrameSeconds(0.25);
    Frames(4);
    EXPECT_EQ(ticks, 2) << "the wait restarted at a whole period";
    Frames(1);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RepeaterTest, SpendTimeTicksOnceWhenTheWaitRunsOut) {
    Repeater::RepeatInfo info("manual", 2.0f);
    int ticks = 0;
    info.onUpdate.Add([&] { ++ticks; });
    info.SpendTime(0.0f);
    EXPECT_EQ(ticks, 0) << "a wait of exactly zero has not run out";
    info.SpendTime(0.5f);
    EXPECT_EQ(ticks, 1);
    // The wait is set to the period, not increased by it, so the overshoot of 0.5 is not carried
    // over.
    EXPECT_FLOAT_EQ(info._timeLeft, 2.0f);
    info.SpendTime(10.0f);
    EXPECT_EQ(ticks, 2) << "one tick however much time is spent";
    // This leaves 0.5 of the 2 seconds, so nothing fires.
    info.SpendTime(1.5f);
    EXPECT_EQ(ticks, 2);
}

TEST_F(RepeaterTest, ARepeatedKeyIsReportedAndTheFirstTickKeepsTheKey) {
    engine::LogCapture log;
    Repeater* repeater = MakeRepeater({{"tick", 1.0f}, {"tick", 5.0f}});
    EXPECT_TRUE(repeater->initialized()) << "a configuration error does not hold up the boot";
    // Comparing addresses shows that the map refers to the Repeater's own entry, not to a copy.
    EXPECT_EQ(Repeater::Find("tick"), &repeater->_handlers[0]);
    EXPECT_EQ(log.Texts(engine::LogType::Error),
              (std::vector<std::string>{
                  "Repeater: the tick \"tick\" is defined twice; listeners get the first one only."}));
    EXPECT_EQ(Repeater::Find("missing"), nullptr);
}

TEST_F(RepeaterTest, ADestroyedRepeaterTakesItsTicksOutOfTheMap) {
    Repeater* repeater = MakeRepeater({{"tick", 1.0f}});
    engine::Object::DestroyImmediate(repeater->gameObject());
    EXPECT_EQ(Repeater::Find("tick"), nullptr);
    // The map is static and points into the component, so entries left behind would refer to a
    // destroyed object.
    EXPECT_TRUE(Repeater::handlers.empty());
}

}  // namespace
}  // namespace Fenn
