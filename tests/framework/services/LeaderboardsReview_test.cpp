/*
 * Covers the leaderboard manager with its window, and the review request with its test and web
 * backends. The managers hand each call to a backend, and the test backends answer before the call
 * returns, so the tests can check results and the order of log lines directly. The web review
 * waits for the page instead: the tests call its HTML_ callbacks, and between opened and closed
 * the game is held by a StopAll entry in TimeQueue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "framework/core/TimeQueue.h"
#include "framework/services/leaderboards/LeaderboardWindow.h"
#include "framework/services/leaderboards/Leaderboards.h"
#include "framework/services/leaderboards/Test_LeaderboardService.h"
#include "framework/services/review/Review.h"
#include "framework/services/review/Test_ReviewService.h"
#include "framework/services/review/YG_Review.h"
#include "framework/services/review/YandexGames_ReviewService.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

class LeaderboardsTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::GameObject* go = GlobalObjectNamed("Leaderboards");
        leaderboards = go->AddComponent<Leaderboards>();
        leaderboards->_debugLogs = true;
        board = engine::GameObject::Create("Test", go->transform())->AddComponent<Test_LeaderboardService>();
        board->_useInBuild = true;
        board->_playerEntry = {"You", nullptr, 999, 4};
        board->_entries = {{"Ann", nullptr, 300, 1}, {"Bob", nullptr, 200, 2}};
        leaderboards->_services.push_back(board);
        ASSERT_TRUE(Boot({leaderboards}));
    }
    // Relies on the backend answering within the call. The -1 remains if no answer came, which
    // keeps that case apart from a real score of 0.
    int PlayerScore() {
        int score = -1;
        Leaderboards::GetPlayerEntry([&score](const LeaderboardEntry& entry) { score = entry.score; });
        return score;
    }
    Leaderboards* leaderboards = nullptr;
    Test_LeaderboardService* board = nullptr;
};

TEST_F(LeaderboardsTest, ThePlayersScoreIsTheLastOneSetAndZeroBefore) {
    // The entry was set up with 999, yet 0 is returned: the backend puts the last score set in
    // place of the configured one.
    EXPECT_EQ(PlayerScore(), 0);
    engine::LogCapture log;
    Leaderboards::SetScore(120);
    // A lower score on another board still replaces the 120, because the test backend keeps one
    // score for all boards and does not look for the highest.
    Leaderboards::SetScore(80, "weekly");
    EXPECT_EQ(PlayerScore(), 80);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Fenn Leaderboards: Set 120 to leaderboard main",
                                                     "Fenn Leaderboards: Set 80 to leaderboard weekly",
                                                     "Fenn Leaderboards: Get player entry",
                                                     "Fenn Leaderboards: On player entry received"}));
}

TEST_F(LeaderboardsTest, TheWindowRebuildsItsRowsFromNothingEachTimeItOpens) {
    // Builds the row in code. The Text sits on the row object itself, which is why names() can
    // find it with GetComponent on each child.
    const auto row = [] {
        engine::GameObject* go = engine::GameObject::Create("Row");
        auto* view = go->AddComponent<LeaderboardEntryRow>();
        view->_playerName = go->AddComponent<engine::Text>();
        return go;
    };
    engine::GameObject* windowObject = engine::GameObject::Create("Window");
    // Inactive before the window component is added, so that its template, content and player row
    // are set before it first opens.
    windowObject->SetActive(false);
    auto* window = windowObject->AddComponent<LeaderboardWindow>();
    window->_rowTemplate = engine::Prefab("Row", row);
    window->_content = engine::GameObject::Create("Content", windowObject->transform())->transform();
    window->_playerEntryRow = row()->GetComponent<LeaderboardEntryRow>();
    Leaderboards::SetScore(50);

    // Reads the rows in child order, so the comparison covers their order as well as their number.
    const auto names = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < window->_content->childCount(); ++i)
            shown.push_back(window->_content->GetChild(i)->GetComponent<engine::Text>()->text());
        return shown;
    };
    windowObject->SetActive(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bob"}));
    windowObject->SetActive(false);
    // Removes Bob while the window is closed. If the old rows were kept, the next opening would
    // show Ann, Bob, Ann.
    board->_entries.pop_back();
    windowObject->SetActive(true);
    EXPECT_EQ(names(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(window->_playerEntryRow->_playerName->text(), "You");
}

class ReviewTest : public testing::FrameworkTest {};

TEST_F(ReviewTest, TheTestBackendOpensAndClosesBeforeReturning) {
    engine::GameObject* go = GlobalObjectNamed("Review");
    auto* review = go->AddComponent<Review>();
    review->_debugLogs = true;
    auto* backend = go->AddComponent<Test_ReviewService>();
    backend->_useInBuild = true;
    review->_services.push_back(backend);
    ASSERT_TRUE(Boot({review}));
    engine::LogCapture log;
    Review::Request([] { engine::Debug::Log("opened"); }, [] { engine::Debug::Log("closed"); });
    // "Requested" comes last because the test backend has run both callbacks by the time the
    // manager logs.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"<color=#00B454>Editor mode: </color>Review opened.", "opened",
                                                     "<color=#00B454>Editor mode: </color>Review closed.", "closed",
                                                     "Fenn Review: Requested."}));
}

TEST_F(ReviewTest, TheWebDialogStopsTheGameFromOpenedToClosedOnly) {
    engine::GameObject* go = engine::GameObject::Create("YG");
    auto* page = go->AddComponent<YandexGames::YG_Review>();
    auto* backend = go->AddComponent<YandexGames_ReviewService>();
    std::vector<std::string> calls;
    backend->Request([&calls] { calls.push_back("opened"); }, [&calls] { calls.push_back("closed"); });
    page->HTML_OnReviewOpened();
    // A repeated opened adds no second StopAll and does not call back again. Otherwise one close
    // would leave the game stopped.
    page->HTML_OnReviewOpened();
    EXPECT_EQ(TimeQueue::timeChanges, std::vector<TimeQueue::TimeType>{TimeQueue::TimeType::StopAll});
    page->HTML_OnReviewClosed();
    // A repeated closed finds no open dialog, so it neither removes a stop nor calls back.
    page->HTML_OnReviewClosed();
    EXPECT_TRUE(TimeQueue::timeChanges.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(ReviewTest, ASecondWebRequestEndsTheOpenDialogAndGivesItsStopBack) {
    engine::GameObject* go = engine::GameObject::Create("YG");
    auto* page = go->AddComponent<YandexGames::YG_Review>();
    auto* backend = go->AddComponent<YandexGames_ReviewService>();
    std::vector<std::string> calls;
    backend->Request([&calls] { calls.push_back("opened 1"); }, [&calls] { calls.push_back("closed 1"); });
    page->HTML_OnReviewOpened();
    // The first dialog is still open, so this request ends it on the spot: "closed 1" runs and its
    // StopAll is removed before the page opens the second.
    backend->Request([&calls] { calls.push_back("opened 2"); }, [&calls] { calls.push_back("closed 2"); });
    EXPECT_TRUE(TimeQueue::timeChanges.empty());
    page->HTML_OnReviewOpened();
    EXPECT_EQ(TimeQueue::timeChanges, std::vector<TimeQueue::TimeType>{TimeQueue::TimeType::StopAll});
    page->HTML_OnReviewClosed();
    EXPECT_TRUE(TimeQueue::timeChanges.empty());
    // Every opened is matched by one closed, and the first pair is complete before the second
    // begins.
    EXPECT_EQ(calls, (std::vector<std::string>{"opened 1", "closed 1", "opened 2", "closed 2"}));
}

}  // namespace
}  // namespace Fenn
