/*
 * Checks which trap types the shop puts into its three slots, depending on money, the tutorial
 * flag, the unlocked types and the day's tier odds. The fixture connects a small catalogue, the
 * odds and the controllers to one shop. Offers are random, so the offer tests gather the types
 * seen per slot over many refills and compare whole sets.
 */
#include "game/traps/ShopController.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/persistence/Key_Save.h"
#include "framework/persistence/SaveCreator.h"
#include "framework/persistence/Saves.h"
#include "game/battle/LevelController.h"
#include "game/battle/MoneyController.h"
#include "game/traps/TrapDataDatabase.h"
#include "game/zombies/TierProbabilitiesDatabase.h"
#include "tests/common/EngineTest.h"
#include "tests/game/traps/TrapFixtures.h"

namespace {

class Shop : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Fenn::SaveCreator::Create(nullptr);
        Fenn::Saves::Bool[Fenn::Key_Save::tutorial].SetValue(false);
        auto catalogue = std::make_shared<TrapDataDatabase>();
        std::string error;
        // A fatal failure here ends SetUp and GoogleTest skips the test body, so no test runs
        // without a loaded catalogue.
        ASSERT_TRUE(catalogue->FromJson(engine::testing::SmallCatalogue(), error)) << error;
        catalogue->Initialize("1a2a3a4a5");
        odds = std::make_shared<TierProbabilitiesDatabase>();
        odds->data.assign(6, Probability{34, 33, 33});
        engine::GameObject* go = engine::GameObject::Create("Controllers");
        money = go->AddComponent<MoneyController>();
        MoneyController::Instance = engine::Ref<MoneyController>(money);
        level = go->AddComponent<LevelController>();
        shop = go->AddComponent<ShopController>();
        shop->trapDataDatabase = catalogue;
        shop->database = odds;
        shop->levelController = engine::Ref<LevelController>(level);
    }

    // The types of each slot over many offers.
    std::array<std::set<int>, 3> Offers(int runs = 300) {
        // Sets drop repeats, so comparing them checks both that every expected type turns up and
        // that no other one does.
        std::array<std::set<int>, 3> seen;
        for (int i = 0; i < runs; ++i) {
            shop->SetData();
            int mines = 0;
            for (int slot = 0; slot < 3; ++slot) {
                seen[slot].insert(shop->trapDataEntries[slot]->index);
                mines += shop->trapDataEntries[slot]->index == 1;
            }
            EXPECT_LE(mines, 1) << "two mines in one offer";
        }
        return seen;
    }

    // Shared with the shop, so editing data here changes the odds the shop uses.
    std::shared_ptr<TierProbabilitiesDatabase> odds;
    MoneyController* money = nullptr;
    LevelController* level = nullptr;
    ShopController* shop = nullptr;
};

TEST_F(Shop, OffersTheMineAndACheapTypeWhenMoneyIsShortAndNeverTwoMines) {
    struct Case {
        int money;
        std::set<int> slot0, slot1, slot2;
    };
    // At 30 slot 0 is sure to be the mine, type 1, so slot 2 can't show it as well; at 60 slot 0
    // is open and slot 2 may hold the mine, while slot 1 stays at types 2 and 4.
    const Case cases[] = {
        {30, {1}, {2, 4}, {2, 3, 4, 5}},
        {60, {1, 2, 3, 4, 5}, {2, 4}, {1, 2, 3, 4, 5}},
        {150, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        money->money = c.money;
        const auto seen = Offers();
        EXPECT_EQ(seen[0], c.slot0) << c.money;
        EXPECT_EQ(seen[1], c.slot1) << c.money;
        EXPECT_EQ(seen[2], c.slot2) << c.money;
    }
}

// Deleting the saves (a developer button) locks again what was bought, so the shop stops offering it.
TEST_F(Shop, DeletedSavesLockAgainTheTypesThatWereBought) {
    shop->Initialize();
    const TrapData* bought = shop->trapDataDatabase->GetTrapData(5);
    ASSERT_TRUE(bought);
    Fenn::Saves::String[Fenn::Key_Save::unlocked].SetValue("1a2a3a4a5a6");
    shop->trapDataDatabase->Initialize();
    ASSERT_TRUE(shop->trapDataDatabase->IsUnlocked(*bought));
    Fenn::Saves::Delete();  // back to the start list, which does not hold type 5
    // No Initialize call follows Delete, so the database has to pick up the deletion itself; the
    // pointer must stay valid throughout.
    EXPECT_FALSE(shop->trapDataDatabase->IsUnlocked(*bought));
    EXPECT_EQ(shop->trapDataDatabase->unlockedTraps.size(), 5u);
}

TEST_F(Shop, TheTutorialOffersItsTypeTwiceAndATierZeroTypeOtherThanTheMine) {
    Fenn::Saves::Bool[Fenn::Key_Save::tutorial].SetValue(true);
    // Outside the tutorial, 30 already forces the mine into slot 0; here type 6 is expected there
    // even at 0.
    money->money = 0;
    const auto seen = Offers();
    EXPECT_EQ(seen[0], std::set<int>{6});
    EXPECT_EQ(seen[1], std::set<int>{6});
    EXPECT_EQ(seen[2], (std::set<int>{2, 3}));
}

TEST_F(Shop, TheSlotsTierFollowsTheDaysOddsAndAnEmptyTierFallsBackToTierZero) {
    money->money = 500;
    odds->data.assign(6, Probability{0, 0, 100});
    // Only entry 1 favours tier 1, so using another entry for level 1 would show up as tier 2.
    odds->data[1] = Probability{0, 100, 0};
    level->level = 1;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(shop->CalculateTier(), 1);
    EXPECT_EQ(Offers()[2], std::set<int>{4});
    // Level 7 is past the six entries, 0 to 5, yet tier 2 is expected; wrapping round to entry 1
    // would give type 4.
    level->level = 7;
    EXPECT_EQ(Offers()[2], std::set<int>{5});
    shop->trapDataDatabase->Initialize("");  // no tier-2 type unlocked
    EXPECT_EQ(Offers()[0], (std::set<int>{1, 2, 3}));
}

}  // namespace
