// Five days of the real game played through the pointer with traps: cards bought in the battle shop,
// dragged onto the grid, merged into equal traps, sold on the trash bin when they fit nowhere. After
// every shop, every drag phase and every day the money, the grid and the hand must agree.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Startup.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/HealthController.h"
#include "game/battle/LevelController.h"
#include "game/battle/MoneyController.h"
#include "game/menu/PopUpWindow.h"
#include "game/traps/BuyCardGameplay.h"
#include "game/traps/Card.h"
#include "game/traps/GridSystem.h"
#include "game/traps/HorizontalCardHolder.h"
#include "game/traps/ShopCard.h"
#include "game/traps/ShopWindow.h"
#include "game/traps/Trap.h"
#include "game/traps/TrapData.h"
#include "game/traps/TrapStats.h"
#include "sdk/publisher/HVAdPanel.h"
#include "sdk/publisher/HVAdsManager.h"
#include "sdk/publisher/HVManager.h"
#include "tests/common/EngineTest.h"
#include "tests/content/GameLaunch.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2Int;
using GameAssets::Scripts::Traps::Trap;

// Traps go from the middle of the wall's foot outwards, where the wave climbs first.
constexpr Vector2Int kFirstCell{4, 0};

class TrapDays : public testing::GameLaunchTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetScreenSize(540, 960);
        LaunchReturningPlayer();
        if (HasFatalFailure()) return;
        Frames(2);
        level = GameObject::Find("Controllers")->GetComponent<LevelController>();
        health = GameObject::Find("Controllers")->GetComponent<HealthController>();
        // The shop waits hidden among the windows.
        engine::Transform* windows = GameObject::Find("Windows")->transform();
        for (int i = 0; i < windows->childCount(); ++i) {
            if (auto* window = windows->GetChild(i)->gameObject()->GetComponent<ShopWindow>()) shop = window;
        }
        ASSERT_TRUE(level && health && shop);
    }

    // The hand and the grid wake with the battle's canvas, when a run starts.
    void StartRun() {
        Click(GameObject::Find("Menu Fight Button")->transform());
        Step(1.0);
        hand = HorizontalCardHolder::Instance->Get();
        grid = GridSystem::Instance->Get();
        ASSERT_TRUE(hand && grid);
    }

    // Interstitials come at their moments (the shop's close, say): watched to the end and closed, and
    // the no-ads offer that may follow turned down.
    void DismissAds() {
        const HV::HVAdsManager* ads = HV::HVManager::instance->adsManager.Get();
        for (int guard = 0; guard < 3; ++guard) {
            if (ads && ads->interstitialPanel && ads->interstitialPanel->panel->activeSelf()) {
                Step(ads->_interstitialSeconds + 1.0);
                Click(ads->interstitialPanel->closeButton.Get());
                Step(0.5);
            }
            GameObject* offer = GameObject::Find("No Ads Offer");
            if (offer && offer->GetComponent<GameAssets::Scripts::UI::PopUpWindow>()->IsOpen()) {
                Step(1.0);
                Click(offer->transform()->Find("Window/Close Button"));
                Step(0.5);
            }
        }
    }

    int Money() const { return MoneyController::Instance->Get()->GetMoney(); }

    // Buys every card it can pay for (the third purchase closes the shop), then closes it.
    void Shop() {
        ASSERT_TRUE(driver.RunUntil([this] { return shop->IsOpen() && !shop->IsGrowing(); }, 600));
        Step(0.5);
        for (bool bought = true; bought && shop->IsOpen();) {
            bought = false;
            for (const auto& card : shop->shopCards) {
                if (!card || card->Bought() || !card->buyCardGameplay) continue;
                BuyCardGameplay& buy = *card->buyCardGameplay;
                if (buy.ad || !buy.isEnoughMoney || buy.IsBusy()) continue;
                const int before = Money();
                const size_t held = hand->cards.size();
                Click(buy.transform());
                Step(0.5);
                // Paid once, for exactly its price, and the card is in the hand.
                EXPECT_EQ(Money(), before - buy.cost);
                EXPECT_EQ(hand->cards.size(), held + 1);
                bought = true;
                break;
            }
        }
        if (shop->IsOpen()) {
            Click(GameObject::Find("Shop Close Button")->transform());
            Step(0.5);
        }
        DismissAds();
        ASSERT_FALSE(shop->IsOpen());
    }

    void DragCardTo(Card* card, engine::Vector2 point) {
        const engine::Vector3 grab = card->transform()->position();
        Drag({grab.x, grab.y}, point);
        Frames(2);
        Step(0.3);
    }
    void DragCardOnto(Card* card, Vector2Int cell) {
        const engine::Vector3 p = hand->_camera->WorldToScreenPoint(grid->GetWorldPosition(cell));
        const engine::Vector3 lift = card->DragLift();
        DragCardTo(card, {p.x - lift.x, p.y - lift.y});
    }

    // Every card: merged into an equal trap, placed on the first free place, or sold for its refund.
    void PlayTheHand() {
        for (int guard = 0; guard < 20 && !hand->cards.empty(); ++guard) {
            Card* card = hand->cards.front().Get();
            ASSERT_NE(card, nullptr);
            const TrapData* type = card->SelectedTrap();
            const int money = Money();
            Trap* equal = nullptr;
            for (const auto& placed : hand->traps)
                if (placed && placed->CanMerge(type->index, card->GetGrade())) equal = placed.Get();
            Vector2Int cell;
            if (equal) {
                const int grade = equal->_grade;
                DragCardOnto(card, equal->_startCell);
                EXPECT_EQ(equal->_grade, grade + 1);
                ++merges;
            } else if (grid->TryFindNearestFreeArea(kFirstCell, type->shape, cell)) {
                DragCardOnto(card, cell);
                ++placements;
            } else {
                const int refund = card->Refund();
                GameObject* bin = GameObject::FindWithTag("TrashBin");
                ASSERT_NE(bin, nullptr);
                engine::Vector3 corners[4];
                dynamic_cast<engine::RectTransform*>(bin->transform())->GetWorldCorners(corners);
                DragCardTo(card, {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
                EXPECT_EQ(Money(), money + refund);
                ++sales;
                continue;
            }
            EXPECT_EQ(Money(), money);  // placing and merging are free
        }
        EXPECT_TRUE(hand->cards.empty());
    }

    // No cell taken by nothing, no trap without its cells, no two traps on one cell, no card adrift.
    void ExpectConsistent(const std::string& when) {
        SCOPED_TRACE(when);
        std::set<std::pair<int, int>> covered;
        for (const auto& placed : hand->traps) {
            if (!placed) continue;
            for (const Vector2Int& offset : placed->_cells) {
                const Vector2Int cell = placed->_startCell + offset;
                EXPECT_TRUE(grid->IsOccupied(cell))
                    << "a trap of type " << placed->index << " without its cell";
                EXPECT_TRUE(covered.insert({cell.x, cell.y}).second) << "two traps on one cell";
            }
        }
        for (int x = 0; x < grid->gridWidth; ++x)
            for (int y = 0; y < grid->gridHeight; ++y)
                if (grid->IsOccupied({x, y})) {
                    EXPECT_TRUE(covered.count({x, y})) << x << "," << y << " taken by nothing";
                }
        for (const auto& card : hand->cards) {
            ASSERT_TRUE(card);
            EXPECT_FALSE(card->isDragging);
        }
        EXPECT_GE(Money(), 0);
    }

    LevelController* level = nullptr;
    HealthController* health = nullptr;
    ShopWindow* shop = nullptr;
    HorizontalCardHolder* hand = nullptr;
    GridSystem* grid = nullptr;
    int placements = 0, merges = 0, sales = 0;
};

TEST_F(TrapDays, FiveDaysOfTrapsKeepMoneyGridAndHandInStepAndTheTrapsDealDamage) {
    StartRun();
    for (int day = 0; day < 5; ++day) {
        SCOPED_TRACE("day " + std::to_string(day + 1));
        Shop();
        ExpectConsistent("after the shop");
        PlayTheHand();
        ExpectConsistent("after the drags");
        const int money = Money();
        // The base holds: the test is about the traps, not about losing.
        health->health = 100000;
        Click(level->fightButton);
        ASSERT_TRUE(driver.RunUntil([this, day] { return level->Level() > day; }, 60 * 300));
        ExpectConsistent("after the wave");
        // A wave only pays: the loot of its zombies.
        EXPECT_GE(Money(), money);
    }
    EXPECT_GT(placements, 0);
    // The traps hurt the waves, and only types that stood on the grid are credited.
    EXPECT_GT(Fenn::TrapStats::TotalDamage(), 0.0f);
    for (int type = 1; type <= Fenn::TrapStats::maxType; ++type) {
        if (Fenn::TrapStats::DamageOfType(type) > 0.0f) {
            EXPECT_GT(Fenn::TrapStats::Placed(type), 0) << type;
        }
    }
    int placedCounted = 0, mergedCounted = 0, soldCounted = 0;
    for (int type = 1; type <= Fenn::TrapStats::maxType; ++type) {
        placedCounted += Fenn::TrapStats::Placed(type);
        mergedCounted += Fenn::TrapStats::Merged(type);
        soldCounted += Fenn::TrapStats::Sold(type);
    }
    // Every trap that came onto the grid was counted once.
    EXPECT_EQ(placedCounted, static_cast<int>(hand->traps.size()));
    EXPECT_EQ(mergedCounted, merges);
    EXPECT_EQ(soldCounted, sales);
}

}  // namespace
}  // namespace content
