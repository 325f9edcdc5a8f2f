// The roof upgrades through their page with the pointer, over the test ad panels and a save store in
// memory: prices, bonuses, paid and free levels, the rows built on first display, the house fittings,
// the notification dot, and saved levels read back in range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Text.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/HealthController.h"
#include "game/menu/LowerPanelChoiceHandler.h"
#include "game/menu/RoofDotListener.h"
#include "game/menu/RoofUpgradeContainer.h"
#include "game/menu/RoofUpgradeController.h"
#include "game/menu/RoofUpgradesPage.h"
#include "game/menu/UpgradeRoofButton.h"
#include "game/menu/UpgradeRoofObject.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/framework/services/ServicesTest.h"

namespace {

using engine::Rect;
using engine::testing::MakeButton;
using engine::testing::MakeImage;
using engine::testing::MakeRect;

// Fixture for the roof tests. SetUp leaves the services unbooted, because Start must first write
// the bank and the levels into the memory store; a test therefore calls Start before it touches
// roof, page, rows or dot. The vectors rows and buttons are filled by BuildRow in the order the
// page asks for its rows, so an upgrade's id is also its index in both.
class RoofUpgradeTest : public Fenn::testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        AddAds();
        memory = AddSaves();
    }

    // Boots with the bank and saved levels (roof_0.. in order), then builds the model, the page
    // (shown at once), a fitting bound to upgrade 2 and the dot.
    void Start(int money, const std::vector<int>& levels = {}) {
        // The stored record is a list of "key: value | " items closed by three newlines.
        // Start(450, {3}) stores "money: 450 | roof_0: 3 | " and then the newlines. Upgrades past
        // the end of the list get no item and begin at level 0. The text has to be in place before
        // Boot.
        std::string ints = "money: " + std::to_string(money) + " | ";
        for (size_t i = 0; i < levels.size(); ++i)
            ints += "roof_" + std::to_string(i) + ": " + std::to_string(levels[i]) + " | ";
        memory->stored = ints + "\n\n\n";
        ASSERT_TRUE(Boot({saves, ads}));
        Frames(2);

        roof = engine::GameObject::Create("Roof")->AddComponent<RoofUpgradeController>();
        // The two numbers are the first price and the step per level: upgrade 0 costs 100, 150,
        // 200 and so on. Linear gives the level itself as the bonus and MultiplyBy5 five times the
        // level, so level 3 gives 3 and 15. The prices in the tests below are worked out from this
        // table.
        roof->upgradesData = {{0, "Walls", "More health", "", 100, 50, BonusType::Linear},
                              {1, "Pay", "More money", "", 200, 100, BonusType::MultiplyBy5},
                              {2, "Freeze", "Slower zombies", "", 300, 300, BonusType::Linear}};
        roof->Initialize();

        engine::Canvas* screen = engine::testing::MakeCanvas("Menu");
        screen->overrideSorting = true;
        screen->sortingOrder = -1;
        engine::RectTransform* pageRoot = MakeRect(screen->transform(), "Roof Page", Rect(0, 0, 540, 960));
        page = pageRoot->gameObject()->AddComponent<RoofUpgradesPage>();
        page->roofUpgradeController = engine::Ref<RoofUpgradeController>(roof);
        page->parent = engine::Ref<engine::Transform>(pageRoot);
        // The factory goes through the fixture so that each row the page instantiates is also
        // recorded in rows and buttons. A second set of rows would show up as a larger count.
        page->rowTemplate = engine::Prefab("Row", [this] { return BuildRow(); });

        fitting = engine::GameObject::Create("Fitting")->AddComponent<UpgradeRoofObject>();
        fitting->roofUpgradeController = engine::Ref<RoofUpgradeController>(roof);
        fitting->id = 2;
        fitting->Initialize();

        dot = MakeRect(screen->transform(), "Dot", Rect(500, 900, 20, 20))->gameObject();
        // The listener sits on the dot's parent, not on the dot. The dot gets deactivated when
        // nothing can be bought, and a listener on the same object would be deactivated with it.
        auto* listener = dot->transform()
                             ->parent()
                             ->gameObject()
                             ->AddComponent<GameAssets::Scripts::UI::RoofDotListener>();
        listener->roofDot = engine::Ref<engine::GameObject>(dot);
        listener->roof = engine::Ref<RoofUpgradeController>(roof);
        Frames(1);
        page->Activate();
        Frames(1);
    }

    // One row, stacked under the last: name, level cells and its buy button with a price label.
    engine::GameObject* BuildRow() {
        // rows.size() is the count before this row is added, so the rows start at y 20, 220 and
        // 420. The button is 150 high within a step of 200, which keeps the buttons apart and lets
        // a click hit just one of them.
        const float y = 20.0f + 200.0f * static_cast<float>(rows.size());
        engine::GameObject* row = engine::GameObject::Create("Row");
        row->AddComponent<engine::RectTransform>();
        auto* container = row->AddComponent<RoofUpgradeContainer>();
        container->nameText =
            engine::Ref<engine::Text>(MakeRect(row->transform(), "Name", Rect(20, y, 200, 50))
                                          ->gameObject()
                                          ->AddComponent<engine::Text>());
        // Ten cells, one for each level up to the last; LitCells counts how many are filled.
        for (int i = 0; i < 10; ++i) {
            container->levelImages.push_back(engine::Ref<engine::Image>(
                MakeImage(row->transform(), "Cell", Rect(20 + 20 * i, y + 60, 16, 16))));
        }
        engine::Button* b = MakeButton(row->transform(), "Buy", Rect(300, y, 200, 150));
        // Only the check mark is handed to the handler here. Its text is left for the game code to
        // find, so the label must already be a child of the button when the handler is added.
        MakeRect(b->transform(), "Price", Rect(300, y, 200, 60))->gameObject()->AddComponent<engine::Text>();
        auto* handler = b->gameObject()->AddComponent<UpgradeRoofButton>();
        handler->checkMark = engine::Ref<engine::GameObject>(
            MakeRect(b->transform(), "Check", Rect(300, y, 40, 40))->gameObject());
        container->upgradeButton = engine::Ref<UpgradeRoofButton>(handler);
        rows.push_back(container);
        buttons.push_back(b);
        return row;
    }

    static int Banked() { return Fenn::Saves::Int[Fenn::Key_Save::money].Value(); }
    static void SetBank(int value) { Fenn::Saves::Int[Fenn::Key_Save::money].SetValue(value); }
    // Uses the id as an index without a check, so it holds only for ids 0 to 2 and only after
    // Start has shown the page.
    UpgradeRoofButton* Handler(int id) const { return rows[static_cast<size_t>(id)]->upgradeButton.Get(); }
    std::string Price(int id) const { return Handler(id)->text->text(); }
    // Pure red marks a price above the bank. The colour is compared exactly, so a changed shade in
    // the button needs the same change here.
    bool Red(int id) const { return Handler(id)->text->color() == engine::Color(1.0f, 0.0f, 0.0f, 1.0f); }
    // Counts the cells that have exactly the lit colour; each comparison adds 0 or 1.
    int LitCells(int id) const {
        int lit = 0;
        for (const auto& cell : rows[static_cast<size_t>(id)]->levelImages)
            lit += cell->color() == engine::Color(1.0f, 0.82f, 0.22f, 1.0f);
        return lit;
    }
    bool RewardPanelOpen() const { return testAds->_rewardPanel->activeSelf(); }
    // The appended " |" ends the value, so a search for "roof_0: 1" does not match a stored
    // "roof_0: 10".
    bool Stored(const std::string& item) const {
        return memory->stored.find(item + " |") != std::string::npos;
    }

    Fenn::testing::MemorySaveService* memory = nullptr;
    RoofUpgradeController* roof = nullptr;
    RoofUpgradesPage* page = nullptr;
    UpgradeRoofObject* fitting = nullptr;
    engine::GameObject* dot = nullptr;
    std::vector<RoofUpgradeContainer*> rows;
    std::vector<engine::Button*> buttons;
};

TEST_F(RoofUpgradeTest, ThePageBuildsOneRowPerUpgradeOnceAndShowsNamesAndPrices) {
    Start(0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->nameText->text(), "Pay");
    EXPECT_EQ(Price(0), "100");
    EXPECT_EQ(Price(2), "300");
    page->Activate();  // shown again: no second set of rows
    EXPECT_EQ(rows.size(), 3u);
}

TEST_F(RoofUpgradeTest, PricesRiseByTheStepToTheLastLevelWhereTheButtonShowsItsCheckMark) {
    // The ten levels cost 100 to 550, together 3250. The bank therefore stays far above the next
    // price, and no free offer takes the place of a price during the loop.
    Start(100000);
    for (int level = 0; level < 10; ++level) {
        EXPECT_EQ(Price(0), std::to_string(100 + 50 * level));
        const int before = Banked();
        Click(buttons[0]);
        EXPECT_EQ(Banked(), before - (100 + 50 * level));
    }
    EXPECT_EQ(roof->GetCurrentLevel(0), 10);
    EXPECT_EQ(LitCells(0), 10);
    EXPECT_TRUE(Handler(0)->checkMark->activeSelf());
    EXPECT_FALSE(Handler(0)->text->gameObject()->activeSelf());
    EXPECT_FALSE(buttons[0]->IsInteractable());
    const int bank = Banked();
    roof->UpgradeById(0);  // past the last level: logged, nothing spent
    EXPECT_EQ(Banked(), bank);
    EXPECT_EQ(roof->GetCurrentLevel(0), 10);
}

TEST_F(RoofUpgradeTest, ExactlyThePriceIsAffordableAndTheLevelIsCommittedWithTheBank) {
    // 100 is exactly the first price of upgrade 0 and below the 200 of upgrade 1, so one purchase
    // is possible and the dot is lit. After it the bank is 0 and the dot goes out.
    Start(100);
    EXPECT_FALSE(Red(0));
    EXPECT_TRUE(Red(1));
    EXPECT_TRUE(dot->activeSelf());
    Click(buttons[0]);
    EXPECT_EQ(Banked(), 0);
    EXPECT_EQ(roof->GetCurrentLevel(0), 1);
    EXPECT_EQ(roof->GetBonusValue(0), 1);
    // Money and level must both be in the record after the purchase. With only one of them stored,
    // a restart would lose the level or give the money back.
    EXPECT_TRUE(Stored("money: 0"));
    EXPECT_TRUE(Stored("roof_0: 1"));
    EXPECT_FALSE(dot->activeSelf());
    Click(buttons[1]);  // without the money: nothing
    EXPECT_EQ(roof->GetCurrentLevel(1), 0);
    EXPECT_EQ(Banked(), 0);
}

// One saved number and what it has to become. Levels are held to 0 to 10 on reading, so -4 counts
// as 0 and 99 as 10, and the bonuses follow the held level: 99 gives 10 and 50.
struct SavedCase {
    int stored;
    int level;
    int bonusLinear;  // upgrade 0
    int bonusTimes5;  // upgrade 1
};

class RoofSavedLevels : public RoofUpgradeTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(RoofSavedLevels, AreReadInRangeAndGiveTheirBonusesAndPrices) {
    const SavedCase& c = GetParam();
    Start(0, {c.stored, c.stored, c.stored});
    EXPECT_EQ(roof->GetCurrentLevel(0), c.level);
    EXPECT_EQ(roof->GetBonusValue(0), c.bonusLinear);
    EXPECT_EQ(roof->GetBonusValue(1), c.bonusTimes5);
    // The price never falls below its first value. Taken as it stands, a level of -4 would make it
    // 200 - 4 * 100 = -200, and buying would add money.
    EXPECT_GE(roof->GetUpgradeCost(1), 200);
    EXPECT_EQ(LitCells(1), c.level);
}

INSTANTIATE_TEST_SUITE_P(Levels, RoofSavedLevels,
                         ::testing::Values(SavedCase{3, 3, 3, 15}, SavedCase{-4, 0, 0, 0},
                                           SavedCase{99, 10, 10, 50}));

// Deleting the saves (a developer button) starts the roof over: the next purchase is level 1 again and
// the record never gets the old levels back.
TEST_F(RoofUpgradeTest, DeletedSavesStartTheLevelsOverAndTheNextPurchaseIsTheFirstLevel) {
    Start(100000, {3, 2});
    ASSERT_EQ(roof->GetCurrentLevel(0), 3);
    Fenn::Saves::Delete();
    // The levels held by the running controller must drop too, not just the stored ones; otherwise
    // the next purchase would continue from level 3 and store 4.
    EXPECT_EQ(roof->GetCurrentLevel(0), 0);
    EXPECT_EQ(roof->GetBonusValue(1), 0);
    Fenn::Saves::Int[Fenn::Key_Save::money].SetValue(1000);
    roof->UpgradeById(0);
    EXPECT_EQ(roof->GetCurrentLevel(0), 1);
    // A purchase of upgrade 0 must not write back the level 2 that upgrade 1 had before the
    // deletion.
    EXPECT_EQ(roof->GetCurrentLevel(1), 0);
    EXPECT_TRUE(Stored("roof_0: 1"));
    EXPECT_FALSE(Stored("roof_1: 2"));
}

TEST_F(RoofUpgradeTest, UnknownIdsGiveNothingAndSpendNothing) {
    // The bank covers the first price of each upgrade, so an unchanged 1000 shows that the unknown
    // id was turned down, not that money was short.
    Start(1000);
    EXPECT_EQ(roof->GetBonusValue(7), 0);
    EXPECT_EQ(roof->GetUpgradeCost(7), 0);
    roof->UpgradeById(7);
    EXPECT_EQ(Banked(), 1000);
}

TEST_F(RoofUpgradeTest, TheFreezeBonusStopsWhereTheFrozenSpeedWouldReachZero) {
    Start(0, {0, 0, 10});
    roof->upgradesData[2].bonusType = BonusType::MultiplyBy5;
    roof->upgradesData.push_back(
        {RoofUpgradeController::deepFreezeId, "Deep", "", "", 1, 1, BonusType::MultiplyBy5});
    // Level 20 at five per level would give 100, and 0.7 - 100 / 100 is -0.3, a speed below zero.
    // The cap has to keep the bonus under 70, which the last check tests with the same formula.
    roof->upgradeLevels[RoofUpgradeController::deepFreezeId] = 20;  // past what a clamped record gives
    EXPECT_EQ(roof->GetBonusValue(RoofUpgradeController::deepFreezeId),
              RoofUpgradeController::maxDeepFreezeBonus);
    EXPECT_GT(0.7f - static_cast<float>(roof->GetBonusValue(RoofUpgradeController::deepFreezeId)) / 100.0f,
              0.0f);
}

TEST_F(RoofUpgradeTest, AFreeLevelForOneWatchedAdAndNoNewOfferUntilThePageIsSwitched) {
    Start(200 + 250, {3});  // level 3 costs 250, leaving 200 < 300
    Click(buttons[0]);
    EXPECT_EQ(roof->GetCurrentLevel(0), 4);
    EXPECT_EQ(Banked(), 200);
    EXPECT_EQ(Price(0), "Free");

    Click(buttons[0]);
    ASSERT_TRUE(RewardPanelOpen());
    Click(buttons[0]);  // a second click under the ad asks for nothing more
    Click(testAds->_acceptRewardButton.Get());
    // The ad gives exactly one level and leaves the bank alone, although the button was clicked
    // twice. The next price is shown again: 100 + 5 * 50 = 350.
    EXPECT_EQ(roof->GetCurrentLevel(0), 5);
    EXPECT_EQ(Banked(), 200);
    EXPECT_TRUE(Stored("roof_0: 5"));
    EXPECT_EQ(Price(0), "350");

    SetBank(400);
    Click(buttons[0]);  // 350 leaves 50 < 400, but the offer was used
    EXPECT_EQ(roof->GetCurrentLevel(0), 6);
    EXPECT_FALSE(roof->AdOffered());
    EXPECT_EQ(Price(0), "400");

    // Switching the page makes a new offer possible. The 400 then buys level 7 and leaves 0
    // against a next price of 450, so the button turns free again.
    LowerPanelChoiceHandler::SwitchedPage->Invoke();
    SetBank(400);
    Click(buttons[0]);
    EXPECT_EQ(Price(0), "Free");
    // Withdrawn under the ad: the late reward grants nothing.
    Click(buttons[0]);
    LowerPanelChoiceHandler::SwitchedPage->Invoke();
    Click(testAds->_acceptRewardButton.Get());
    EXPECT_EQ(roof->GetCurrentLevel(0), 7);
}

TEST_F(RoofUpgradeTest, ABoughtWallLevelGivesTheBaseItsNewMaximumAtOnce) {
    Start(100000, {2, 0, 0});
    auto* controllers = engine::GameObject::Create("Battle");
    auto* health = controllers->AddComponent<HealthController>();
    // Initialize comes after Start because the starting health already includes the saved wall
    // level: base plus 2. The purchase then has to reach the controller without a second
    // Initialize.
    health->Initialize();
    EXPECT_EQ(health->health, HealthController::baseHealth + 2);
    Click(buttons[0]);
    EXPECT_EQ(health->health, HealthController::baseHealth + 3);
}

TEST_F(RoofUpgradeTest, TheTenthLevelNeverBecomesAFreeOffer) {
    // 550 is the price of the tenth level, 100 + 9 * 50. The bank drops to 0, which at a lower
    // level would bring the free offer, but there is no eleventh level to give.
    Start(550, {9});
    Click(buttons[0]);
    EXPECT_EQ(roof->GetCurrentLevel(0), 10);
    EXPECT_FALSE(roof->AdOffered());
    EXPECT_TRUE(Handler(0)->checkMark->activeSelf());
}

TEST_F(RoofUpgradeTest, TheHouseFittingAppearsWithTheFirstLevelOfItsUpgrade) {
    // 300 is just the first price of upgrade 2, the one the fitting is bound to. The fitting is
    // inactive at the time of the purchase, so it must react to the purchase without relying on
    // its own frame updates.
    Start(300);
    EXPECT_FALSE(fitting->gameObject()->activeSelf());
    Click(buttons[2]);
    EXPECT_TRUE(fitting->gameObject()->activeSelf());
}

}  // namespace
