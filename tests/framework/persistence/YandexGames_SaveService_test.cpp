/*
 * Checks the web save backend by playing the part of the page: the tests call the HTML_ callbacks
 * of YG_Saves themselves and watch what the backend and the Saves store do. A boot needs two
 * answers in a fixed order, first that the player is ready and then the record, and the backend
 * asks for the record only in between, at a timed check. A commit waits in the same way for the
 * page's answer, which becomes the result given to its callback.
 */
#include "framework/persistence/YandexGames_SaveService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/YG_Saves.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

using YandexGames::YG_Saves;

// The web backend as it would run on the web platform.
class WebSaveService : public YandexGames_SaveService {
public:
    // Without this override the backend reports false here, and the boot stops with "No supported
    // service" before any page callback matters.
    bool supported() const override { return true; }
};

class YandexGamesSaveServiceTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        page = GlobalObjectNamed("YandexGames")->AddComponent<YG_Saves>();
    }
    // The store over the web backend, with the boot started.
    WebSaveService* StartBoot() {
        // Only starts the boot and does not wait for it, because loading cannot finish until the
        // page has answered.
        auto* backend = AddSaves<WebSaveService>(true);
        engine::BuildScope scene;
        engine::GameObject::Create("Startup")->AddComponent<Startup>()->_initializables = {saves};
        return backend;
    }
    // Boots through the page: player ready, then the record delivered.
    WebSaveService* BootThroughThePage(const std::string& record) {
        WebSaveService* backend = StartBoot();
        page->HTML_OnPlayerInitChecked(1);
        // Steps past the 0.1 s check at which the backend asks for the record. A record delivered
        // before that finds no receiver and is lost.
        Step(0.15);
        page->HTML_OnSavesReceived(record);
        EXPECT_TRUE(driver.RunUntil([] { return Startup::loaded(); }, 5));
        return backend;
    }

    YG_Saves* page = nullptr;
};

TEST_F(YandexGamesSaveServiceTest, IsNotSupportedOnThisPlatform) {
    auto* backend = AddSaves<YandexGames_SaveService>();
    EXPECT_FALSE(backend->supported());
    engine::LogCapture log;
    EXPECT_FALSE(Boot({saves}, 10));
    EXPECT_TRUE(log.Contains("Exception in Awake of 'Startup': Fenn Saves: No supported service."));
}

TEST_F(YandexGamesSaveServiceTest, WaitsForThePlayerThenForTheRecord) {
    WebSaveService* backend = StartBoot();
    // Zero means the player is not ready. A whole second covers several checks, and none of them
    // may move the backend on.
    page->HTML_OnPlayerInitChecked(0);
    Step(1.0);
    EXPECT_FALSE(YG_Saves::available());
    EXPECT_FALSE(backend->initialized());

    page->HTML_OnPlayerInitChecked(7);  // any non-zero flag is true
    EXPECT_TRUE(YG_Saves::available());
    page->HTML_OnSavesReceived("money: 1 | \n\n\n");
    EXPECT_FALSE(backend->initialized()) << "the record is asked for only at the next 0.1 s check";

    Step(0.15);
    EXPECT_FALSE(backend->initialized()) << "ready only once the page has delivered the record";
    // The callback completes the initialization itself, so no step is needed before the next
    // check. The value 42, not the early 1, is what the store loads.
    page->HTML_OnSavesReceived("money: 42 | \n\n\n");
    EXPECT_TRUE(backend->initialized());
    EXPECT_EQ(backend->GetData(), "money: 42 | \n\n\n");
    EXPECT_TRUE(driver.RunUntil([] { return Startup::loaded(); }, 5));
    EXPECT_EQ(Saves::Int[Key_Save::money].Value(), 42);
}

TEST_F(YandexGamesSaveServiceTest, ALaterRecordFromThePageIsIgnored) {
    BootThroughThePage("money: 42 | \n\n\n");
    Saves::Int[Key_Save::money].SetValue(50);
    engine::LogCapture log;
    // The backend's request was used up by the first record, so this one has no receiver and does
    // not even log.
    page->HTML_OnSavesReceived("money: 1 | \n\n\n");
    EXPECT_EQ(Saves::Int[Key_Save::money].Value(), 50)
        << "the store is not reloaded over what the game changed";
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(YandexGamesSaveServiceTest, RefusesARecordThatCannotBeOneAndKeepsWaiting) {
    WebSaveService* backend = StartBoot();
    page->HTML_OnPlayerInitChecked(1);
    Step(0.15);
    engine::LogCapture log;
    // The explicit length keeps the text from ending at the zero byte: 8 characters, the zero, 3
    // for the separator, 3 line breaks and the literal's own terminator make 16.
    page->HTML_OnSavesReceived(std::string("money: 1\0 | \n\n\n", 16));
    page->HTML_OnSavesReceived(std::string(YG_Saves::maxSavesDataSize + 1, 'x'));
    EXPECT_FALSE(backend->initialized());
    EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 2u);
    EXPECT_TRUE(
        log.Contains("YG_Saves: refused a record from the page (16 bytes; at most 1048576, no zero bytes); "
                     "still waiting for the record."));

    // A refusal leaves the receiver waiting, so the next acceptable record still completes the
    // start.
    page->HTML_OnSavesReceived("money: 3 | \n\n\n");
    EXPECT_TRUE(backend->initialized());
}

TEST_F(YandexGamesSaveServiceTest, ACommitReportsThePagesAnswerOnce) {
    // An empty record is a valid answer too, and the boot completes with it.
    BootThroughThePage("");
    std::vector<bool> answers;
    engine::LogCapture log;

    Saves::Commit([&](bool success) { answers.push_back(success); });
    EXPECT_TRUE(answers.empty()) << "the answer comes from the page, later";
    page->HTML_OnSavesSent(1);
    page->HTML_OnSavesSent(1);  // a repeated answer finds no send waiting
    EXPECT_EQ(answers, (std::vector<bool>{true}));

    Saves::Commit([&](bool success) { answers.push_back(success); });
    page->HTML_OnSavesSent(0);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"Fenn Saves: Saves commited.", "Fenn Saves: Saves not commited."}));
}

TEST_F(YandexGamesSaveServiceTest, PageCallbacksWithNothingWaitingDoNothing) {
    // Each receiver adds a different amount, so the sum tells which ones ran: 1 means the second
    // request only, 11 would mean both.
    int received = 0;
    page->HTML_OnSavesSent(1);
    page->HTML_OnSavesReceived("money: 1 | \n\n\n");

    // A newer request replaces the receiver of the earlier one.
    YG_Saves::RequestSaves([&](const std::string&) { received += 10; });
    YG_Saves::RequestSaves([&](const std::string&) { received += 1; });
    page->HTML_OnSavesReceived("\n\n\n");
    EXPECT_EQ(received, 1);

    // A receiver owned by a destroyed object never runs.
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    // The third argument ties the callback to an object's life, and the answer below comes after
    // that object is gone.
    YG_Saves::SendSaves(
        "\n\n\n", [&](bool) { received += 100; }, owner);
    engine::Object::DestroyImmediate(owner);
    page->HTML_OnSavesSent(1);
    EXPECT_EQ(received, 1);
}

}  // namespace
}  // namespace Fenn
