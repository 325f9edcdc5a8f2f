/*
 * Checks how elapsed real time is reported to listeners: once for the time since the saved stamp,
 * then one second for each tick of the Repeater. The fixture collects the reported seconds, and
 * the store's record supplies the earlier stamp. A test prepares the record, boots, and compares
 * the reported amounts with the stamp written back. The clock is the fixture's now, which a test
 * can move independently of the frames.
 */
#include "framework/core/RealTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Locale.h"
#include "framework/core/Key_Repeat.h"
#include "framework/core/Repeater.h"
#include "framework/persistence/Key_Save.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

using testing::MemorySaveService;

class RealTimeTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Subscribed before the boot, because the time away is reported during it and would
        // otherwise be missed.
        RealTime::onTimePassed->Add([this](float seconds) { passed.push_back(seconds); });
    }
    // The boot scene: the store holding record, a Repeater with the one-second tick, and RealTime.
    void BootWith(const std::string& record, bool realTimeInBootScene = true) {
        MemorySaveService* backend = AddSaves();
        // Filled before Boot, so the store finds this record when it is initialized.
        backend->stored = record;
        auto* repeater = GlobalObjectNamed("Repeater")->AddComponent<Repeater>();
        repeater->_handlers.emplace_back(std::string(Key_Repeat::one_second), 1.0f);
        if (realTimeInBootScene) GlobalObjectNamed("RealTime")->AddComponent<RealTime>();
        ASSERT_TRUE(Boot({saves, repeater}));
    }
    static std::string RecordWithLastTime(const std::string& lastTime) {
        // Mimics a stored record with a single entry: the key, a colon, the value and a closing
        // bar.
        return "\n\nlt: " + lastTime + " | \n";
    }
    static std::string LastTime() { return Saves::String[Key_Save::last_time].Value(); }

    std::vector<float> passed;
};

struct AwayCase {
    const char* name;
    std::string lastTime;  // empty: nothing stored, a first start
    float expected;
};

class RealTimeAway : public RealTimeTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(RealTimeAway, AtTheEndOfTheBootPassesTheTimeAwayFromTheSavedStamp) {
    const AwayCase& c = GetParam();
    BootWith(c.lastTime.empty() ? "" : RecordWithLastTime(c.lastTime));
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_FLOAT_EQ(passed[0], c.expected);
    // This holds for every case, so an unreadable or future stamp is replaced too and cannot spoil
    // the next start.
    EXPECT_EQ(LastTime(), "12/23/2026 9:05:07 AM") << "the stamp is now the current time";
}

// The clock stands at 9:05:07 on 23 December, so a stamp of 8:05:07 gives 3600 seconds. A later
// stamp gives 0 rather than a negative time, and text that cannot be read as a date, such as day
// 32, also gives 0.
INSTANTIATE_TEST_SUITE_P(
    Stamps, RealTimeAway,
    ::testing::Values(AwayCase{"OneHour", "12/23/2026 8:05:07 AM", 3600.0f},
                      AwayCase{"AWeek", "12/16/2026 9:05:07 AM", 7 * 86400.0f},
                      AwayCase{"InTheFutureAfterTheClockWasSetBack", "12/23/2026 10:05:07 AM", 0.0f},
                      AwayCase{"WrittenUnderAnotherLocale", "23.12.2026 8:05:07", 0.0f},
                      AwayCase{"Damaged", "12/32/2026 8:05:07 AM", 0.0f}, AwayCase{"FirstStart", "", 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RealTimeTest, AfterTheBootPassesOneSecondWithEveryTickAndKeepsTheStampCurrent) {
    driver.SetFrameSeconds(0.25);  // the one-second tick then fires every fifth frame
    BootWith(RecordWithLastTime("12/23/2026 9:04:07 AM"));
    ASSERT_EQ(passed, (std::vector<float>{60.0f}));

    // The clock jumps 75 seconds, yet the tick still reports 1: running time is counted in ticks,
    // not as a clock difference. The stamp does follow the clock, from 9:05:07 to 9:06:22.
    now = now.AddSeconds(75);
    Frames(5);
    EXPECT_EQ(passed, (std::vector<float>{60.0f, 1.0f}));
    EXPECT_EQ(LastTime(), "12/23/2026 9:06:22 AM");
    Frames(10);
    EXPECT_EQ(passed, (std::vector<float>{60.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(RealTimeTest, ARealTimeCreatedAfterTheBootActsAtOnce) {
    BootWith(RecordWithLastTime("12/23/2026 9:05:02 AM"), false);
    EXPECT_TRUE(passed.empty());
    // No frame runs before the check, so the report of 5 seconds, from 9:05:02 to 9:05:07, happens
    // within AddComponent.
    engine::GameObject::Create("LateRealTime")->AddComponent<RealTime>();
    EXPECT_EQ(passed, (std::vector<float>{5.0f}));
}

TEST_F(RealTimeTest, ReadsTheStampByTheCurrentLocale) {
    engine::Locale::SetCurrent("ru-RU");
    // The same text gives 0 under the default locale in the cases above; here it is read as one
    // hour ago and written back in the same form.
    BootWith(RecordWithLastTime("23.12.2026 8:05:07"));
    EXPECT_EQ(passed, (std::vector<float>{3600.0f}));
    EXPECT_EQ(LastTime(), "23.12.2026 9:05:07");
}

TEST_F(RealTimeTest, WithoutTheOneSecondTickOnlyTheTimeAwayIsPassed) {
    MemorySaveService* backend = AddSaves();
    backend->stored = RecordWithLastTime("12/23/2026 9:05:00 AM");
    GlobalObjectNamed("RealTime")->AddComponent<RealTime>();
    engine::LogCapture log;
    ASSERT_TRUE(Boot({saves}));
    // Three seconds of running add nothing to the 7 seconds away, from 9:05:00 to 9:05:07.
    Step(3.0);
    EXPECT_EQ(passed, (std::vector<float>{7.0f}));
    EXPECT_TRUE(log.Contains(
        "RealTime: the Repeater has no \"one_second\" tick; the time the game runs is not counted."));
}

}  // namespace
}  // namespace Fenn
