// The end window over the test ad panels: what a run shows and banks, and that a run's money is banked
// once and doubled at most once, whatever the order of clicks and ad results.
#include "game/battle/EndWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/DoubleMoney.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/framework/services/ServicesTest.h"

namespace {

using engine::Rect;
using engine::testing::MakeButton;
using engine::testing::MakeFill;
using engine::testing::MakeImage;
using engine::testing::MakeRect;

// Boots the services with test ads and saves held in memory, then builds the window by hand. Tests
// feed it a run, click through the ad panel and compare the balance, the label and the stored
// text.
class EndWindowTest : public Fenn::testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        AddAds();
        memory = AddSaves();
        // The window comes after the boot, because it uses the saves and ads that the boot makes
        // ready.
        ASSERT_TRUE(Boot({saves, ads}));
        Frames(2);
        BuildWindow();
    }

    void BuildWindow() {
        engine::Canvas* screen = engine::testing::MakeCanvas("Windows");
        // Below the ad panels, as in the game.
        screen->overrideSorting = true;
        screen->sortingOrder = -1;
        engine::RectTransform* root = MakeFill(screen->transform(), "End Window");
        end = root->gameObject()->AddComponent<EndWindow>();
        end->blackout = engine::Ref<engine::Image>(MakeImage(root, "Blackout", Rect(0, 0, 540, 960)));
        engine::RectTransform* body = MakeRect(root, "Window", Rect(20, 100, 500, 700));
        end->window = engine::Ref<engine::RectTransform>(body);
        // Makes a text on the window's body at the given height and returns it as the reference
        // type that the window's fields take.
        auto label = [&](const char* name, float y) {
            auto* text = MakeRect(body, name, Rect(20, y, 200, 60))->gameObject()->AddComponent<engine::Text>();
            return engine::Ref<engine::Text>(text);
        };
        end->daysText = label("Days", 0);
        end->killsText = label("Kills", 80);
        end->moneyText = label("Money", 160);
        x2 = MakeButton(body, "Double", Rect(100, 600, 300, 100));
        // The link goes both ways: the button's component calls the window, and the window shows
        // or hides the button's object.
        x2->gameObject()->AddComponent<DoubleMoney>()->endWindow = engine::Ref<EndWindow>(end);
        end->doubleMoney = engine::Ref<engine::GameObject>(x2->gameObject());
        end->buttons = {engine::Ref<engine::Button>(x2)};
        // Has to come last, once every reference is set.
        end->Initialize();
    }

    static int Banked() { return Fenn::Saves::Int[Fenn::Key_Save::money].Value(); }
    bool RewardPanelOpen() const { return testAds->_rewardPanel->activeSelf(); }

    EndWindow* end = nullptr;
    engine::Button* x2 = nullptr;
    Fenn::testing::MemorySaveService* memory = nullptr;
};

// The shown day is days + 1 and the run's money is killMoney + 10 * days. So 3 days with 40 from
// kills show "4" and bank 40 + 30 = 70. The best day becomes the shown day only if that is higher:
// 2 turns into 4, but 7 stays 7 when day 3 is reached.
struct RunCase {
    int days, kills, killMoney, bestBefore;
    const char* shownDay;
    int runMoney, bestAfter;
};

class EndWindowRuns : public EndWindowTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(EndWindowRuns, ShowTheDayReachedAndBankTheKillMoneyWithTenPerCompletedDay) {
    const RunCase& run = GetParam();
    // A balance that is not zero shows that the run's money is added to it and does not replace
    // it.
    Fenn::Saves::Int[Fenn::Key_Save::money].SetValue(100);
    Fenn::Saves::Int[Fenn::Key_Save::level].SetValue(run.bestBefore);
    end->LoadData(run.days, run.kills, run.killMoney);
    EXPECT_TRUE(end->IsOpen());
    EXPECT_EQ(end->daysText->text(), run.shownDay);
    EXPECT_EQ(end->killsText->text(), std::to_string(run.kills));
    EXPECT_EQ(end->moneyText->text(), std::to_string(run.runMoney));
    EXPECT_EQ(Banked(), 100 + run.runMoney);
    EXPECT_EQ(Fenn::Saves::Int[Fenn::Key_Save::level].Value(), run.bestAfter);
    // Committed with the banking, not at some later autosave.
    EXPECT_NE(memory->stored.find("money: " + std::to_string(100 + run.runMoney)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Runs, EndWindowRuns,
                         ::testing::Values(RunCase{0, 4, 25, 0, "1", 25, 1},  // fell on the first day
                                           RunCase{3, 10, 40, 2, "4", 70, 4},
                                           RunCase{2, 5, 0, 7, "3", 20, 7}));  // the best try stays

TEST_F(EndWindowTest, TheDoubleIsCountedOnTheLabelAndBankedOnceForOneWatchedAd) {
    end->LoadData(2, 3, 25);  // 45
    Step(1.0);
    Click(x2);
    ASSERT_TRUE(RewardPanelOpen());
    end->RequestDouble();  // a second request under the ad asks for nothing more
    Click(testAds->_acceptRewardButton.Get());
    // The second 45 is banked as soon as the reward is accepted, while the label still counts up.
    EXPECT_EQ(Banked(), 90);
    EXPECT_NE(memory->stored.find("money: 90"), std::string::npos);
    EXPECT_FALSE(x2->gameObject()->activeSelf());
    Step(0.5);
    // After half a second the label is strictly between 45 and 90; after 1.1 seconds it has to
    // show the full amount.
    const int halfway = std::stoi(end->moneyText->text());
    EXPECT_GT(halfway, 45);
    EXPECT_LT(halfway, 90);
    Step(0.6);
    EXPECT_EQ(end->moneyText->text(), "90");
    // The run has been doubled already, so a new request opens no panel and pays nothing.
    end->RequestDouble();
    EXPECT_FALSE(RewardPanelOpen());
    EXPECT_EQ(Banked(), 90);
}

TEST_F(EndWindowTest, ARewardThatArrivesAfterTheWindowClosedIsPaidOnceAndANewRunStartsFresh) {
    end->LoadData(1, 0, 40);  // 50
    Step(1.0);
    Click(x2);
    ASSERT_TRUE(RewardPanelOpen());
    end->ResetAll();  // the run reset got there first
    Click(testAds->_acceptRewardButton.Get());
    // The reward still belongs to the closed run: its 50 is paid a second time, giving 100, and
    // the window stays closed.
    EXPECT_EQ(Banked(), 100);
    EXPECT_FALSE(end->IsOpen());

    // The next run banks its own money and may be doubled once again.
    end->LoadData(0, 0, 10);
    EXPECT_EQ(Banked(), 110);
    EXPECT_TRUE(x2->gameObject()->activeSelf());
    Step(1.0);
    Click(x2);
    // Closing the ad without a reward pays nothing and leaves the button, so the player can try
    // again.
    Click(testAds->_notRewardedButton.Get());
    EXPECT_EQ(Banked(), 110);
    EXPECT_TRUE(x2->gameObject()->activeSelf());
}

TEST_F(EndWindowTest, ASecondReportOfTheSameFallBanksNothing) {
    end->LoadData(1, 2, 30);
    // The run is worth 30 + 10 = 40; if the repeat were banked too, the balance would be 80.
    end->LoadData(1, 2, 30);
    EXPECT_EQ(Banked(), 40);
}

}  // namespace
