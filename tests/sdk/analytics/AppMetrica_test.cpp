/*
 * Exercises the analytics component through the file it writes: events are reported into a memory
 * buffer, flushed, and read back as one JSON object per line. Flushes come from a direct call,
 * from stepped time, from quitting or from destroying the component. The fixture starts one
 * component per test, and tests about recovery destroy it and add another, because a torn last
 * line is repaired when a component starts. One test forks real processes and kills them in
 * mid-write.
 */
#include "sdk/analytics/AppMetrica.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/DataFolder.h"
#include "tests/common/EngineTest.h"

namespace {

// "2026-12-25T01:02:03.456Z": UTC in ISO 8601, to the millisecond.
bool IsUtcIsoTime(const std::string& text) {
    // A 'd' stands for a digit and other characters must match exactly. Only the form is checked,
    // so a month of 99 would pass.
    const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    // Equal lengths (24 characters) keep text[i] in range in the loop below.
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
            return false;
    return true;
}

class AppMetricaTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sdk = engine::GameObject::Create("Analytics")->AddComponent<AppMetrica>();
    }

    // Worked out afresh on each call, so it follows a test that switches the user data folder.
    std::filesystem::path file() const { return engine::UserDataFolder() / AppMetrica::FileName(); }

    // A missing file gives an empty list, while a broken line makes parse throw and fails the
    // test. The ordered JSON type keeps keys as written, which lets tests compare parameter order.
    std::vector<nlohmann::ordered_json> Lines() const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(file());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    AppMetrica* sdk = nullptr;
};

TEST_F(AppMetricaTest, AFlushAppendsOneLinePerEventWithTimeNameAndParametersInOrder) {
    ASSERT_EQ(AppMetrica::Instance(), sdk);
    sdk->ReportEvent("level_started", {{"level", "1"}, {"days since reg", "0"}});
    sdk->ReportEvent("odd \"name\"\n", {{"z", "line\nbreak"}, {"a", "back\\slash"}});
    EXPECT_FALSE(std::filesystem::exists(file())) << "nothing is written before a flush";
    sdk->SendEventsBuffer();
    sdk->ReportEvent("test_event", {});
    sdk->SendEventsBuffer();

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) EXPECT_TRUE(IsUtcIsoTime(line["time"].get<std::string>())) << line;
    EXPECT_EQ(lines[0]["name"], "level_started");
    EXPECT_EQ(lines[0]["parameters"].dump(), R"({"level":"1","days since reg":"0"})");
    EXPECT_EQ(lines[1]["name"], "odd \"name\"\n");
    EXPECT_EQ(lines[1]["parameters"].dump(), R"({"z":"line\nbreak","a":"back\\slash"})");
    EXPECT_EQ(lines[2]["parameters"], nlohmann::ordered_json::object());
    EXPECT_EQ(sdk->bufferedCount(), 0u);
}

TEST_F(AppMetricaTest, TheBufferGoesOutEveryThirtySecondsOfRealTimeAndAtQuit) {
    // With scaled time frozen, only a timer on real time can reach the flush.
    engine::Time::timeScale = 0.0f;
    sdk->ReportEvent("a", {});
    Step(29.0);
    EXPECT_FALSE(std::filesystem::exists(file()));
    // 29.0 + 1.5 = 30.5 seconds, just past the thirty-second interval.
    Step(1.5);
    EXPECT_EQ(Lines().size(), 1u);
    sdk->ReportEvent("b", {});
    engine::Application::RaiseQuit();
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(AppMetricaTest, AFileThatCannotBeWrittenKeepsTheEventsForTheNextFlush) {
    // A regular file sits at the folder's path, so nothing can be created beneath it.
    const auto blocked = scratchFolder() / "blocked";
    std::ofstream(blocked) << "a file where the data folder should be";
    engine::SetUserDataFolder(blocked);
    sdk->ReportEvent("kept", {{"n", "1"}});
    engine::LogCapture log;
    sdk->SendEventsBuffer();
    EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 1u);
    EXPECT_EQ(sdk->bufferedCount(), 1u);

    engine::SetUserDataFolder(scratchFolder() / "data");
    sdk->SendEventsBuffer();
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]["name"], "kept");
}

TEST_F(AppMetricaTest, AFullBufferDropsTheOldestEvents) {
    sdk->_maxBuffered = 2;
    for (const char* name : {"1", "2", "3"}) sdk->ReportEvent(name, {});
    sdk->SendEventsBuffer();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "2");
    EXPECT_EQ(lines[1]["name"], "3");
}

TEST_F(AppMetricaTest, AStartCutsOffALastLineThatAKillLeftHalfWritten) {
    // The fixture's component has already started, so it must go before the damaged file is laid
    // down for a new one to find.
    engine::Object::DestroyImmediate(sdk->gameObject());
    std::ofstream(file()) << R"({"time":"t","name":"whole","parameters":{}})"
                          << "\n"
                          << R"({"time":"t","na)";
    engine::LogCapture log;
    sdk = engine::GameObject::Create("Analytics")->AddComponent<AppMetrica>();
    EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 1u);
    sdk->ReportEvent("next", {});
    sdk->SendEventsBuffer();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "whole");
    EXPECT_EQ(lines[1]["name"], "next");
}

// A writer killed at random moments, over and over: after the next start every line reads whole.
TEST_F(AppMetricaTest, KillingTheWriterAtAnyMomentLeavesOnlyWholeLinesAfterTheNextStart) {
    // Twenty events of this size make over 60,000 bytes a flush, giving the kill a fair chance of
    // landing inside a write.
    const std::string payload(3000, 'x');
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this branch: it loops until killed, so it cannot run on into the
        // parent's checks.
        if (child == 0) {
            // Each run of the game starts its own component, as a restart would.
            auto* writer = engine::GameObject::Create("Writer")->AddComponent<AppMetrica>();
            for (int n = 0;; ++n) {
                for (int i = 0; i < 20; ++i)
                    writer->ReportEvent("e" + std::to_string(n), {{"payload", payload}});
                writer->SendEventsBuffer();
            }
        }
        // The delay grows from 2 ms in the first round to 18.5 ms in the twelfth, moving the point
        // of the kill.
        usleep(static_cast<useconds_t>(2000 + round * 1500));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting reaps the child, so its writes are over before the next round or the final
        // start.
        waitpid(child, &status, 0);
    }
    // Starting anew repairs the tail left by the last round, which no later child has done.
    engine::Object::DestroyImmediate(sdk->gameObject());
    sdk = engine::GameObject::Create("Analytics")->AddComponent<AppMetrica>();
    std::ifstream in(file());
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        // With exceptions off, a bad line comes back as discarded and can be reported by its
        // number.
        const auto event = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(event.is_discarded()) << "line " << lines << " is broken";
        EXPECT_EQ(event["parameters"]["payload"], payload);
    }
    // Without this, an empty file would pass the loop unchecked.
    EXPECT_GT(lines, 0);
}

TEST_F(AppMetricaTest, GoingAwayWritesWhatIsLeftAndClearsTheInstance) {
    sdk->ReportEvent("last", {});
    engine::Object::DestroyImmediate(sdk->gameObject());
    EXPECT_EQ(AppMetrica::Instance(), nullptr);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]["name"], "last");
}

}  // namespace
