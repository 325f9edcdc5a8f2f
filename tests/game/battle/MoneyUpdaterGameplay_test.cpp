/*
 * Checks two labels fed by one MoneyController: the shop's takes a new amount at once, while the
 * battle's counts towards it over time and swells as it counts. The fixture sets up the controller
 * before the labels, and the test then alternates money changes with time steps. It reads the
 * numbers back through Shown.
 */
#include "game/battle/MoneyUpdaterGameplay.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/battle/MoneyController.h"
#include "tests/common/EngineTest.h"

namespace {

class MoneyLabel : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        money = engine::GameObject::Create("Controllers")->AddComponent<MoneyController>();
        money->Initialize();
        battle = Label(false);
        shop = Label(true);
    }
    engine::Text* Label(bool inShop) {
        engine::GameObject* go = engine::GameObject::Create(inShop ? "Shop Money" : "Battle Money");
        // Inactive while it is put together, so the updater has its shop flag before activation
        // wakes it.
        go->SetActive(false);
        auto* text = go->AddComponent<engine::Text>();
        go->AddComponent<MoneyUpdaterGameplay>()->shop = inShop;
        go->SetActive(true);
        return text;
    }
    static int Shown(const engine::Text* label) { return std::stoi(label->text()); }

    MoneyController* money = nullptr;
    engine::Text* battle = nullptr;
    engine::Text* shop = nullptr;
};

TEST_F(MoneyLabel, TheShopJumpsWhileTheBattleCountsAndRestartsFromWhatItShows) {
    Step(0.6);
    EXPECT_EQ(Shown(battle), 100);
    engine::Time::timeScale = 0.0f;  // counted on real time: the shop's pause does not stop it

    money->AddMoney(100);
    EXPECT_EQ(Shown(shop), 200);
    Step(0.1);
    const int midway = Shown(battle);
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 200);
    EXPECT_GT(battle->transform()->localScale().x, 1.0f);

    money->RemoveMoney(150);  // during the count: a new count from the value shown
    EXPECT_EQ(Shown(shop), 50);
    Frames(1);
    // The target, 50, lies below the value shown, so a count resumed from there cannot rise above
    // midway; one restarted from 200 would.
    EXPECT_LE(Shown(battle), midway);
    Step(0.6);
    EXPECT_EQ(Shown(battle), 50);
    EXPECT_FLOAT_EQ(battle->transform()->localScale().x, 1.0f);
}

}  // namespace
