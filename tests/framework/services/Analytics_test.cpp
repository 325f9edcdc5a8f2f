/*
 * Follows an event from the Analytics manager through the publisher service and the phone backend
 * into the device SDK's buffer, and from there into its file. The manager adds the days since the
 * first launch, which it works out from a stamp in the saves, so the saves have to boot first. The
 * buffer is written when it is flushed by hand or when an event listed as a flush key arrives. The
 * value formatting, the editor backend, the test buttons and the start of the social SDK are
 * checked on their own.
 */
#include "framework/services/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Locale.h"
#include "engine/prefs/DataFolder.h"
#include "framework/persistence/Key_Save.h"
#include "framework/services/analytics/AppMetrica_AnalyticsService.h"
#include "framework/services/analytics/Editor_AnalyticsService.h"
#include "framework/services/analytics/FacebookSDK.h"
#include "framework/services/analytics/PublisherAnalyticsService.h"
#include "framework/services/analytics/TestAnalytics_Button.h"
#include "framework/services/analytics/YandexMetrica_AnalyticsService.h"
#include "sdk/analytics/AppMetrica.h"
#include "sdk/publisher/HVSdkObject.h"
#include "sdk/social/FB.h"
#include "tests/framework/services/ServicesTest.h"

namespace Fenn {
namespace {

using Texts = YandexMetrica_AnalyticsService::TextParameters;

// An empty json stands for no JSON at all, which differs from an empty object.
struct JsonCase {
    Texts pairs;
    const char* json;
};

class ToJson : public ::testing::TestWithParam<JsonCase> {};

TEST_P(ToJson, WritesNumbersBooleansAndStringsWithoutBlanks) {
    EXPECT_EQ(YandexMetrica_AnalyticsService::ToJson(GetParam().pairs), GetParam().json);
}

// The value's text decides its type: "007" reads as the number 7, 3000000000 stays a number
// although it exceeds a 32-bit int, and "NaN" stays a string. A pair with an empty key or value is
// dropped, and if no pair is left the result is empty text rather than {}. Quotes, backslashes and
// line breaks are escaped.
INSTANTIATE_TEST_SUITE_P(
    Dictionaries, ToJson,
    ::testing::Values(JsonCase{{{"level", "3"}, {"name", "abc"}, {"ok", "True"}}, R"({"level":3,"name":"abc","ok":true})"},
                      JsonCase{{{"say", "a \"b\" c\\d"}}, R"({"say":"a \"b\" c\\d"})"},
                      JsonCase{{{"empty", ""}}, ""}, JsonCase{{}, ""},
                      JsonCase{{{"", "1"}, {"kept", "007"}, {"skipped", ""}}, R"({"kept":7})"},
                      JsonCase{{{"rate", "2.5"}, {"off", "FALSE"}, {"big", "3000000000"}}, R"({"rate":2.5,"off":false,"big":3000000000})"},
                      JsonCase{{{"line", "a\nb"}, {"nan", "NaN"}}, R"({"line":"a\u000ab","nan":"NaN"})"}));

TEST(GetValueString, ReadsNumbersInTheDevicesFormatAndWritesThemInvariant) {
    ASSERT_TRUE(engine::Locale::SetCurrent("ru-RU"));
    // Russian format uses a decimal comma, so "2,5" is a number and is written with a point, while
    // "2.5" is not a number there and comes out as quoted text.
    EXPECT_EQ(YandexMetrica_AnalyticsService::GetValueString("2,5"), "2.5");
    EXPECT_EQ(YandexMetrica_AnalyticsService::GetValueString("2.5"), "\"2.5\"");
    EXPECT_EQ(YandexMetrica_AnalyticsService::GetValueString("-12"), "-12");
    // The locale is set through a static call and would stay in force for later tests, so it is
    // put back. The checks above do not end the test when they fail, so this line is still
    // reached.
    ASSERT_TRUE(engine::Locale::SetCurrent("en-US"));
}

// The analytics manager over the phone backend, with the device SDK writing its file.
class AnalyticsTest : public testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        sdk = GlobalObjectNamed("AppMetrica SDK")->AddComponent<AppMetrica>();
        engine::GameObject* go = GlobalObjectNamed("Analytics");
        analytics = go->AddComponent<Analytics>();
        analytics->_debugLogs = true;
        // Only the publisher service is listed with the manager. It passes events on to the phone
        // backend through _analyticsService, so the backend itself must not be listed too, or
        // events would arrive twice.
        auto* publisher = engine::GameObject::Create("Publisher", go->transform())->AddComponent<PublisherAnalyticsService>();
        appMetrica = go->AddComponent<AppMetrica_AnalyticsService>();
        appMetrica->_sendBufferEventKeys = {"level_failed"};
        publisher->_analyticsService = appMetrica;
        analytics->_services.push_back(publisher);
    }
    // Kept apart from SetUp so that a test can send before the manager is ready, or add further
    // objects before the boot.
    void BootWithSaves() {
        AddSaves();
        ASSERT_TRUE(Boot({saves, analytics}));
    }
    // Gives an empty list while the file does not exist, which the tests read as nothing written
    // yet.
    std::vector<std::string> FileLines() const {
        std::ifstream file(engine::UserDataFolder() / AppMetrica::FileName());
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    AppMetrica* sdk = nullptr;
    Analytics* analytics = nullptr;
    AppMetrica_AnalyticsService* appMetrica = nullptr;
};

TEST_F(AnalyticsTest, AnEventBeforeTheManagerIsReadyIsDroppedWithAWarning) {
    engine::LogCapture log;
    // SetUp has only built the objects and nothing has booted, so the event stops at the manager
    // and never reaches the SDK.
    Analytics::SendEvent("level_started");
    EXPECT_EQ(log.Texts(engine::LogType::Warning),
              std::vector<std::string>{"Fenn Analytics: Not initialized; event \"level_started\" dropped."});
    EXPECT_EQ(sdk->bufferedCount(), 0u);
}

TEST_F(AnalyticsTest, DaysSinceRegistrationIsAddedToACopyAndCountsWholeDays) {
    BootWithSaves();
    const AnalyticsParameters level = {{"level", 1}};
    AnalyticsParameters copy = level;
    engine::LogCapture log;
    Analytics::SendEvent("level_started", &copy);
    // The caller's parameters must come back as they were. The added days do not appear in the
    // manager's log line either, only in what is sent on.
    EXPECT_EQ(copy, level);
    EXPECT_EQ(log.Texts(engine::LogType::Log).back(), "Fenn Analytics: Event sent: level_started\nlevel: 1");

    // Moves the test clock by 2.9 days; the part of a day is cut off, so the second event carries
    // 2 and not 3.
    now = now.AddDays(2.9);
    Analytics::SendEvent("test_event");
    // Neither of these events is a flush key, so without this call the file would still be empty.
    sdk->SendEventsBuffer();
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("name":"level_started")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(R"("level":"1")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(R"("days since reg":"0")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"("days since reg":"2")"), std::string::npos) << lines[1];
}

TEST_F(AnalyticsTest, AFirstLaunchStampThatDoesNotReadLeavesTheDaysOut) {
    BootWithSaves();
    // This text is no date. The event must still go out, just without the parameter.
    Saves::String[Key_Save::first_time].SetValue("yesterday");
    Analytics::SendEvent("level_completed");
    sdk->SendEventsBuffer();
    ASSERT_EQ(FileLines().size(), 1u);
    EXPECT_EQ(FileLines()[0].find("days since reg"), std::string::npos);
}

TEST_F(AnalyticsTest, AFlushKeyWritesTheBufferAtOnce) {
    BootWithSaves();
    Analytics::SendEvent("level_completed");
    EXPECT_TRUE(FileLines().empty());
    const AnalyticsParameters level = {{"level", 4}};
    // This key is in _sendBufferEventKeys, so it writes itself together with the event already
    // waiting: two lines, and an empty buffer.
    Analytics::SendEvent("level_failed", &level);
    EXPECT_EQ(FileLines().size(), 2u);
    EXPECT_EQ(sdk->bufferedCount(), 0u);
}

TEST_F(AnalyticsTest, WithoutTheSdkTheEventIsDroppedButTheDeviceLogStillHasIt) {
    BootWithSaves();
    appMetrica->bLogEventsOnDevice = true;
    // Destroyed at once, so the SDK is already gone when the event is sent. The device log still
    // shows the added days, because they join the parameters before the backend looks for the SDK.
    engine::Object::DestroyImmediate(sdk->gameObject());
    engine::LogCapture log;
    Analytics::SendEvent("test_event");
    EXPECT_EQ(log.Texts(engine::LogType::Error), std::vector<std::string>{"YandexMetrica instance is null"});
    EXPECT_TRUE(log.Contains("Event: test_event and params: \ndays since reg: 0"));
}

TEST_F(AnalyticsTest, OnlyTheThreeLevelEventsReachThePublisherSdk) {
    HV::BuildPublisherSdk(GlobalObjectNamed("Publisher SDK")->transform());
    BootWithSaves();
    engine::LogCapture log;
    const AnalyticsParameters level = {{"level", 3}};
    // A level given as text counts as well if it reads as a whole number; "4" is reported as level
    // 4.
    const AnalyticsParameters textLevel = {{"level", std::string("4")}};
    Analytics::SendEvent("level_started", &level);
    Analytics::SendEvent("level_started", &textLevel);
    Analytics::SendEvent("level_completed", &level);
    Analytics::SendEvent("level_failed", &level);
    Analytics::SendEvent("test_counter", &level);
    Analytics::SendEvent("level_started");
    std::vector<std::string> sdkLines;
    // Looking for the prefix at position 0 only makes this a "starts with" test and leaves out the
    // manager's own lines.
    for (const std::string& line : log.Texts())
        if (line.rfind("HV SDK: Game", 0) == 0) sdkLines.push_back(line);
    EXPECT_EQ(sdkLines, (std::vector<std::string>{"HV SDK: Game started, level 3.", "HV SDK: Game started, level 4.",
                                                  "HV SDK: Game finished, level complete, score 0.",
                                                  "HV SDK: Game finished, level failed, score 0."}));
    EXPECT_EQ(log.Texts(engine::LogType::Warning),
              std::vector<std::string>{"PublisherAnalyticsService: \"level_started\" without a whole-number \"level\"."});
    // The two left are test_counter and the level_started without a level: what the publisher SDK
    // does not take is still passed on to the phone backend.
    EXPECT_EQ(sdk->bufferedCount(), 2u);  // the flush key wrote the first four
}

TEST_F(AnalyticsTest, TheTestButtonsSendTheirEvents) {
    BootWithSaves();
    Saves::Int[Key_Save::test_count].SetValue(5);
    auto* eventButton = engine::testing::MakeButton(canvas->transform(), "Event", engine::Rect(50, 100, 200, 80));
    eventButton->gameObject()->AddComponent<TestAnalytics_Button>();
    auto* counterButton = engine::testing::MakeButton(canvas->transform(), "Counter", engine::Rect(50, 300, 200, 80));
    // The other button keeps its default type and sends the plain event. This one sends the saved
    // test_count as the value, here 5.
    counterButton->gameObject()->AddComponent<TestAnalytics_Button>()->_testType = TestAnalytics_Button::TestType::Counter;
    Frames(1);
    engine::LogCapture log;
    Click(eventButton);
    Click(counterButton);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Fenn Analytics: Event sent: test_event",
                                                     "Fenn Analytics: Event sent: test_counter\nvalue: 5"}));
}

TEST_F(AnalyticsTest, TheEditorBackendOnlyLogs) {
    auto* editor = GlobalObjectNamed("Editor")->AddComponent<Editor_AnalyticsService>();
    engine::LogCapture log;
    const AnalyticsParameters parameters = {{"rate", 0.5f}, {"ok", true}, {"who", std::string("me")}};
    // Called directly, without the manager, so no days are added and the line shows just the three
    // values as text.
    editor->SendEvent("e", &parameters);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"<color=#00B454>Editor mode: </color>Event sent: e\nrate: 0.5\nok: True\nwho: me"});
}

TEST_F(AnalyticsTest, TheSocialSdksFailedStartIsLogged) {
    FB::SetInitFails(true);
    engine::LogCapture log;
    GlobalObjectNamed("Facebook")->AddComponent<FacebookSDK>();
    EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
    EXPECT_EQ(FB::activations(), 0);
    // The switch is static. Clearing it lets the second start succeed and keeps the failure from
    // reaching later tests.
    FB::SetInitFails(false);
    GlobalObjectNamed("Facebook again")->AddComponent<FacebookSDK>();
    EXPECT_EQ(FB::activations(), 1);
}

}  // namespace
}  // namespace Fenn
