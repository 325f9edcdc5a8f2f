// The battle shop over the test ad panels: cards bought through their buttons, once each, the
// remaining card offered for an ad, the bonus card, grades and prices, the reroll's price and the
// closing interstitial.
#include "game/traps/ShopWindow.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/LevelController.h"
#include "game/battle/LevelsDatabase.h"
#include "game/battle/MoneyController.h"
#include "game/menu/ResetButton.h"
#include "game/traps/BuyCardGameplay.h"
#include "game/traps/Card.h"
#include "game/traps/HorizontalCardHolder.h"
#include "game/traps/RefreshShopButton.h"
#include "game/traps/ShopCard.h"
#include "game/traps/ShopWavePreview.h"
#include "game/traps/TrapDataDatabase.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/framework/services/ServicesTest.h"
#include "tests/game/traps/TrapFixtures.h"

namespace {

using engine::Rect;
using engine::testing::MakeButton;
using engine::testing::MakeFill;
using engine::testing::MakeImage;
using engine::testing::MakeRect;
using GameAssets::Scripts::Shop::ShopCard;

// Fixture for the shop tests. The controllers and a three-slot window are built by hand and wired
// to one small catalogue, so a test can pick the offer, the money and the day, then play through
// real button clicks and read the hand, the labels and the ad panels.
class ShopWindowTest : public Fenn::testing::ServicesTest {
protected:
    // The order matters: the services boot before a save value is written, the catalogue is filled
    // before the controllers take it, and the controllers exist before the window refers to them.
    void SetUp() override {
        ServicesTest::SetUp();
        AddAds();
        AddSaves();
        ASSERT_TRUE(Boot({saves, ads}));
        Frames(2);
        Fenn::Saves::Bool[Fenn::Key_Save::tutorial].SetValue(false);
        catalogue = std::make_shared<TrapDataDatabase>();
        std::string error;
        ASSERT_TRUE(catalogue->FromJson(engine::testing::SmallCatalogue(), error)) << error;
        // The ids are joined by "a", so types 1 to 5 are unlocked and type 6 stays locked.
        catalogue->Initialize("1a2a3a4a5");
        BuildControllers();
        BuildWindow();
    }

    void BuildControllers() {
        engine::GameObject* go = engine::GameObject::Create("Controllers");
        money = go->AddComponent<MoneyController>();
        // The static instance is pointed at this test's own component, so purchases change the
        // same money the test reads.
        MoneyController::Instance = engine::Ref<MoneyController>(money);
        level = go->AddComponent<LevelController>();
        hand = go->AddComponent<HorizontalCardHolder>();
        // The hand and the shop controller share one catalogue, so both look a trap up among the
        // same records.
        hand->trapDatabase = catalogue;
        controller = go->AddComponent<ShopController>();
        controller->trapDataDatabase = catalogue;
        controller->levelController = engine::Ref<LevelController>(level);
    }

    void BuildWindow() {
        engine::Canvas* screen = engine::testing::MakeCanvas("Windows");
        screen->overrideSorting = true;
        // An order of -1 sorts this canvas behind any canvas at 0 or above.
        screen->sortingOrder = -1;
        engine::RectTransform* root = MakeFill(screen->transform(), "Shop Window");
        shop = root->gameObject()->AddComponent<ShopWindow>();
        shop->blackout = engine::Ref<engine::Image>(MakeImage(root, "Blackout", Rect(0, 0, 540, 960)));
        engine::RectTransform* body = MakeRect(root, "Window", Rect(0, 100, 540, 700));
        shop->window = engine::Ref<engine::RectTransform>(body);
        shop->levelController = engine::Ref<LevelController>(level);
        // With no chance of a bonus card each slot shows the trap it was given; the bonus test
        // raises this to 1.
        shop->goldChance = 0.0f;
        for (int slot = 0; slot < 3; ++slot) {
            // The slots start at x 20, 190 and 360 and are 160 wide, so they never overlap and the
            // last one ends at 520 of 540. A click on a button therefore reaches one card.
            engine::RectTransform* face = MakeRect(body, "Card", Rect(20 + 170 * slot, 100, 160, 400));
            auto* card = face->gameObject()->AddComponent<ShopCard>();
            // The name is the first text created under the card. The bonus test relies on this
            // when it takes the card's first child text as the name.
            card->nameText = engine::Ref<engine::Text>(Label(face, "Name", 0));
            card->damageText = engine::Ref<engine::Text>(Label(face, "Damage", 60));
            buy[slot] = MakeButton(face, "Buy", Rect(0, 300, 160, 100));
            auto* buyer = buy[slot]->gameObject()->AddComponent<BuyCardGameplay>();
            buyer->shopCard = engine::Ref<ShopCard>(card);
            buyer->shopWindow = engine::Ref<ShopWindow>(shop);
            buyer->costText = engine::Ref<engine::Text>(Label(buy[slot]->transform(), "Cost", 0));
            // Card and buyer point at each other, so both links have to be set before the window
            // is initialized.
            card->buyCardGameplay = engine::Ref<BuyCardGameplay>(buyer);
            shop->shopCards[slot] = engine::Ref<ShopCard>(card);
        }
        reroll = MakeButton(body, "Reroll", Rect(200, 600, 140, 80));
        auto* refresh = reroll->gameObject()->AddComponent<RefreshShopButton>();
        refresh->shopController = engine::Ref<ShopController>(controller);
        rerollButton = refresh;
        controller->popUpWindow = engine::Ref<ShopWindow>(shop);
        // Initialize comes after every slot and button is wired, and ResetAll then leaves the shop
        // closed for the test to open.
        shop->Initialize();
        shop->ResetAll();
        Frames(2);
    }

    engine::Text* Label(engine::Transform* parent, const char* name, float y) {
        return MakeRect(parent, name, Rect(0, y, 160, 50))->gameObject()->AddComponent<engine::Text>();
    }

    // Opens the shop on the given types and lets the cards grow in.
    void Open(std::array<int, 3> types) {
        // The offer is filled by type id, not by position in the catalogue, and goes straight to
        // the window, so the controller's own draw plays no part.
        ShopController::Offer offer{};
        for (int slot = 0; slot < 3; ++slot) offer[slot] = catalogue->GetTrapData(types[slot]);
        shop->LoadData(offer);
        Step(1.0);
    }

    // Packs each card in hand as type id times ten plus grade, in hand order: type 3 at grade 0
    // reads 30, at grade 1 it would read 31. This is unambiguous while grades stay below ten.
    std::vector<int> Hand() const {
        std::vector<int> ids;
        for (const auto& card : hand->cards)
            ids.push_back(card->SelectedTrap()->index * 10 + card->GetGrade());
        return ids;
    }
    std::string CostText(int slot) const { return buy[slot]->GetComponentInChildren<engine::Text>()->text(); }
    bool RewardPanelOpen() const { return testAds->_rewardPanel->activeSelf(); }
    bool InterPanelOpen() const { return testAds->_interPanel->activeSelf(); }

    std::shared_ptr<TrapDataDatabase> catalogue;
    MoneyController* money = nullptr;
    LevelController* level = nullptr;
    HorizontalCardHolder* hand = nullptr;
    ShopController* controller = nullptr;
    ShopWindow* shop = nullptr;
    std::array<engine::Button*, 3> buy{};
    engine::Button* reroll = nullptr;
    RefreshShopButton* rerollButton = nullptr;
};

TEST_F(ShopWindowTest, ACardIsPaidOnceGoesToTheHandAndTheThirdPurchaseClosesTheShop) {
    money->money = 200;
    int opened = 0, closed = 0;
    ShopWindow::onShopOpen->Add([&] { ++opened; });
    ShopWindow::onShopClose->Add([&] { ++closed; });
    Open({2, 3, 4});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(CostText(1), "60");
    Click(buy[1]);
    buy[1]->Press();  // a press that still lands during the card's shrink
    Step(0.5);
    Click(buy[1]);  // after it
    // Only one of the three presses pays: 200 - 60 = 140.
    EXPECT_EQ(money->money, 140);
    EXPECT_EQ(Hand(), (std::vector<int>{30}));
    Click(buy[0]);
    Step(0.5);
    EXPECT_TRUE(shop->IsOpen());
    Click(buy[2]);
    // Types 2 and 4 cost 25 and 40, so 140 drops to 75. The hand keeps the order of buying, not
    // the order of the slots.
    EXPECT_EQ(money->money, 75);
    EXPECT_EQ(Hand(), (std::vector<int>{30, 20, 40}));
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_EQ(closed, 1);
}

TEST_F(ShopWindowTest, ACardThePlayerCannotAffordIsRedAndCannotBeBought) {
    // Type 5 costs 140, so 50 is too little.
    money->money = 50;
    Open({5, 2, 1});
    EXPECT_EQ(buy[0]->GetComponentInChildren<engine::Text>()->color(), engine::Color(1, 0, 0, 1));
    Click(buy[0]);
    EXPECT_EQ(money->money, 50);
    EXPECT_TRUE(Hand().empty());
    // The 150 now covers the price of 140, and the label must turn green without the shop being
    // opened again.
    money->AddMoney(100);
    EXPECT_EQ(buy[0]->GetComponentInChildren<engine::Text>()->color(), engine::Color(0, 1, 0, 1));
}

TEST_F(ShopWindowTest, AfterTwoPurchasesTheLastCardIsFreeForAnAdWhenHalfItsPriceExceedsTheMoney) {
    money->money = 100;
    Open({3, 2, 5});
    Click(buy[0]);
    Click(buy[1]);
    // 100 - 60 - 25 leaves 15. Half of the last card's 140 is 70, which exceeds 15, so the price
    // gives way to the ad offer.
    EXPECT_EQ(money->money, 15);
    EXPECT_EQ(CostText(2), "Free");
    Click(buy[2]);
    ASSERT_TRUE(RewardPanelOpen());
    buy[2]->Press();  // while the ad is pending
    // Declining must leave the card unsold and the shop open. The panel staying closed also shows
    // that the extra press did not queue a second ad.
    Click(testAds->_notRewardedButton.Get());
    EXPECT_FALSE(RewardPanelOpen());
    EXPECT_TRUE(shop->IsOpen());
    Click(buy[2]);
    ASSERT_TRUE(RewardPanelOpen());
    Click(testAds->_acceptRewardButton.Get());
    EXPECT_EQ(Hand(), (std::vector<int>{30, 20, 50}));
    // The card won by the ad counts as the third purchase and closes the shop, but takes no money.
    EXPECT_EQ(money->money, 15);
    EXPECT_FALSE(shop->IsOpen());

    // A remaining mine is never offered for an ad.
    money->money = 90;
    // 90 - 60 - 25 leaves 5, and half the mine's price is 15, so the money rule alone would make
    // it free. The label must still show the full 30.
    Open({3, 2, 1});
    Click(buy[0]);
    Click(buy[1]);
    EXPECT_EQ(CostText(2), "30");
}

TEST_F(ShopWindowTest, TheBonusCardPaysTwoHundredForAWatchedAdAndCountsAsAPurchase) {
    shop->goldChance = 1.0f;
    money->money = 10;
    Open({2, 2, 2});
    int bonus = -1;
    // The bonus slot is not fixed in advance, so it is searched for. The assertion that follows
    // guards the array accesses, which -1 would put out of range.
    for (int slot = 0; slot < 3; ++slot)
        if (shop->shopCards[slot]->IsGold()) bonus = slot;
    ASSERT_NE(bonus, -1);
    EXPECT_EQ(shop->shopCards[bonus]->GetComponentInChildren<engine::Text>()->text(), "BONUS");
    Click(buy[bonus]);
    Click(testAds->_acceptRewardButton.Get());
    EXPECT_EQ(money->money, 210);
    // The purchase is counted although the hand stays empty, so the hand's size does not tell how
    // many cards were bought.
    EXPECT_EQ(shop->boughtCards, 1);
    EXPECT_TRUE(Hand().empty());
    // The next opening's trap card in that slot gives the trap, not money.
    shop->goldChance = 0.0f;
    shop->ResetAll();
    // All slots get type 2, so the former bonus slot must read "Type 2" whichever one it was.
    Open({2, 2, 2});
    EXPECT_EQ(shop->shopCards[bonus]->GetComponentInChildren<engine::Text>()->text(), "Type 2");
}

TEST_F(ShopWindowTest, GradeOneCardsComeWithTheDaysAndCostThreeTimesTheMineNeverGrows) {
    struct Case {
        int level;
        float low, high;
    };
    for (const Case& c : {Case{0, 0.0f, 0.0f}, Case{10, 0.25f, 0.35f}, Case{40, 0.65f, 0.75f}}) {
        int ones = 0;
        // Adding up the results counts the grade ones, since a grade is 0 or 1 here. With 2000
        // draws at a share near 0.3 or 0.7 the spread is about 0.01, so a band of 0.05 either side
        // leaves chance failures very unlikely.
        for (int i = 0; i < 2000; ++i) ones += shop->GetRandomGradeByLevel(c.level);
        EXPECT_GE(ones / 2000.0f, c.low) << c.level;
        EXPECT_LE(ones / 2000.0f, c.high) << c.level;
    }
    // At level 40 about seven cards in ten are grade one, so thirty openings without any are
    // practically impossible. The level is also even, so closing brings up no interstitial.
    level->level = 40;
    bool sawGradeOne = false;
    for (int i = 0; i < 30; ++i) {
        Open({4, 1, 4});
        EXPECT_EQ(shop->shopCards[1]->Cost(), 30);
        const int cost = shop->shopCards[0]->Cost();
        // Type 4 costs 40 at grade 0 and 3 x 40 = 120 at grade 1, while the mine in the middle
        // slot stays at 30.
        EXPECT_TRUE(cost == 40 || cost == 120) << cost;
        sawGradeOne |= cost == 120;
        shop->ResetAll();
    }
    EXPECT_TRUE(sawGradeOne);
}

TEST_F(ShopWindowTest, RerollsCostTenMoreEachTimeThroughTheRunAndTenAgainAfterAReset) {
    money->money = 100;
    controller->trapDataDatabase = catalogue;
    controller->Appear();
    Step(1.0);
    Click(reroll);
    Click(reroll);  // while the new cards grow in
    // The first reroll costs 10, and the click during the growth is ignored: 100 - 10 = 90. The
    // next one costs 20 and leaves 70.
    EXPECT_EQ(money->money, 90);
    Step(1.0);
    Click(reroll);
    Step(1.0);
    EXPECT_EQ(money->money, 70);
    EXPECT_EQ(rerollButton->cost, 30);
    // With 20 in hand and a price of 30 the click must change nothing.
    money->money = 20;
    Click(reroll);
    EXPECT_EQ(money->money, 20);
    ResetButton::OnReset->Invoke();
    EXPECT_EQ(rerollButton->cost, 10);
}

TEST_F(ShopWindowTest, ClosingOnOddDaysFromTheThirdShowsTheInterstitialOncePerOpening) {
    // The reroll price climbs across the openings, 10 + 20 + 30 + 40 = 100, so 500 pays for all
    // four.
    money->money = 500;
    for (int day : {2, 3, 4, 5}) {
        level->level = day;
        Open({2, 2, 2});
        // A reroll loads new cards within the same opening and must not affect whether closing
        // shows the ad.
        Click(reroll);
        Step(1.0);
        shop->ResetAll();
        EXPECT_EQ(InterPanelOpen(), day == 3 || day == 5) << day;
        // The panel is closed before the next day, otherwise an ad from day 3 would still be seen
        // on day 4.
        if (InterPanelOpen()) Click(testAds->_closeInterButton.Get());
        Frames(2);
    }
}

TEST(ShopCardPower, ThePowerLineReadsAsAPlayerExpectsWithAtMostOneDecimal) {
    struct Case {
        float damage, attackSpeed;
        const char* text;
    };
    // The figure is damage divided by attack speed: 8 / 1.2 = 6.67 reads 6.7, and whole results
    // lose their decimal. A speed of 0 shows the damage itself instead of dividing by it.
    const Case cases[] = {
        {8.0f, 1.2f, "Power: 6.7"}, {25.0f, 2.0f, "Power: 12.5"}, {10.0f, 0.5f, "Power: 20"},
        {0.0f, 1.0f, "Power: 0"},   {9.0f, 1.5f, "Power: 6"},     {150.0f, 0.0f, "Power: 150"},
    };
    for (const Case& c : cases) {
        TrapData trap;
        trap.damage = {c.damage};
        trap.attackSpeed = c.attackSpeed;
        EXPECT_EQ(GameAssets::Scripts::Shop::ShopCard::PowerText(trap, 0), c.text)
            << c.damage << "/" << c.attackSpeed;
    }
}

TEST_F(ShopWindowTest, TheShopShowsTheNextDaysZombiesPerTierAndWarnsOfABoss) {
    auto days = std::make_shared<LevelsDatabase>();
    // Each record holds a day number, the counts and the zombie keys, with counts and keys matched
    // by position. The level counts from 0, so level 1 reads the record numbered 2, where "0" and
    // "0b" add up to 5 + 1 = 6 in tier 0.
    days->data = {{1, {6}, {"0"}}, {2, {5, 2, 1}, {"0", "1", "0b"}}, {3, {4, 3, 1}, {"1", "3", "4"}}};
    level->levelsDatabase = days;
    auto* preview = MakeRect(shop->window.Get(), "Preview", Rect(0, 0, 540, 80))
                        ->gameObject()
                        ->AddComponent<ShopWavePreview>();
    preview->levelController = engine::Ref<LevelController>(level);
    for (std::size_t t = 0; t < ShopWavePreview::tiers; ++t) {
        engine::GameObject* group = engine::GameObject::Create("Tier", preview->transform());
        preview->tierGroups[t] = engine::Ref<engine::GameObject>(group);
        // The count's text sits on the group object itself, so hiding an empty tier hides its
        // number too.
        preview->tierCounts[t] = engine::Ref<engine::Text>(group->AddComponent<engine::Text>());
    }
    preview->bossWarning =
        engine::Ref<engine::GameObject>(engine::GameObject::Create("Boss", preview->transform()));
    // The window must know the preview before Open, because loading an offer is what refreshes it.
    shop->wavePreview = engine::Ref<ShopWavePreview>(preview);

    struct Case {
        int day;
        std::array<int, 4> perTier;
        bool boss;
    };
    // Kinds of one tier add up; a boss key counts as no tier.
    const Case cases[] = {{0, {6, 0, 0, 0}, false}, {1, {6, 2, 0, 0}, false}, {2, {0, 4, 0, 3}, true}};
    for (const Case& c : cases) {
        level->level = c.day;
        Open({2, 3, 4});
        for (std::size_t t = 0; t < ShopWavePreview::tiers; ++t) {
            EXPECT_EQ(preview->Shown().perTier[t], c.perTier[t]) << "day " << c.day << " tier " << t;
            EXPECT_EQ(preview->tierGroups[t]->activeSelf(), c.perTier[t] > 0)
                << "day " << c.day << " tier " << t;
        }
        EXPECT_EQ(preview->bossWarning->activeSelf(), c.boss) << "day " << c.day;
        shop->ResetAll();
        Step(0.5);
    }
    // The last case had four zombies in tier 1, written with a multiplication sign in front.
    EXPECT_EQ(preview->tierCounts[1]->text(), "\u00d74");
}

}  // namespace
