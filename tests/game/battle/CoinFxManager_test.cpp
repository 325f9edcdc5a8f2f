/*
 * Plays coin flights from a real manager and compares the saved money with the number of coins
 * back in the pool. Money arrives in steps, so the tests move time forward and check the balance
 * during the flight and after it.
 */
#include "game/battle/CoinFxManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/SaveCreator.h"
#include "framework/persistence/Saves.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

class CoinFx : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetScreenSize(540, 960);
        Fenn::SaveCreator::Create(nullptr);
        engine::Canvas* canvas = engine::testing::MakeCanvas();
        engine::GameObject* go = engine::GameObject::Create("Coins");
        // Kept inactive until the canvas, counter and template are set, so that the manager does
        // not wake up without them.
        go->SetActive(false);
        coins = go->AddComponent<CoinFxManager>();
        coins->canvas = engine::Ref<engine::Canvas>(canvas);
        coins->targetCounter =
            engine::Ref<engine::RectTransform>(engine::testing::MakeRect(canvas->transform(), "Counter", engine::Rect(20, 20, 80, 80)));
        coins->coinTemplate = engine::Prefab("coin", [] {
            engine::GameObject* coin = engine::GameObject::Create("Coin");
            engine::testing::AddRect(coin);
            coin->AddComponent<engine::Image>();
            return coin;
        });
        go->SetActive(true);
    }
    static int Banked() { return Fenn::Saves::Int[Fenn::Key_Save::money].Value(); }

    CoinFxManager* coins = nullptr;
};

TEST_F(CoinFx, TheWholeAmountArrivesTheRemainderAtOnceAndTenWithEachCoin) {
    EXPECT_EQ(coins->pooled(), 20);
    // 105 is ten coins of 10 and a remainder of 5. The 5 is banked at once, and ten of the twenty
    // pooled coins leave.
    coins->PlayOverlay({270.0f, 480.0f, 0.0f}, 105);
    EXPECT_EQ(Banked(), 5);
    EXPECT_EQ(coins->pooled(), 10);
    // The first coin lands after its flight, the others one after another.
    Step(coins->flyTime + 0.02);
    // At least the 5 and the first coin's 10, but not yet everything.
    EXPECT_GE(Banked(), 15);
    EXPECT_LT(Banked(), 105);
    Step(1.0);
    EXPECT_EQ(Banked(), 105);
    EXPECT_EQ(coins->pooled(), 20);

    // More coins than the pool holds: new ones are made and kept.
    coins->Play({270.0f, 480.0f, 0.0f}, 250);
    Step(2.5);
    EXPECT_EQ(Banked(), 355);
    EXPECT_EQ(coins->pooled(), 25);
    // A zero amount changes nothing.
    coins->Play({0.0f, 0.0f, 0.0f}, 0);
    EXPECT_EQ(Banked(), 355);
}

TEST_F(CoinFx, ASecondManagerStandsDownForTheFirst) {
    engine::GameObject* other = engine::GameObject::Create("Other Coins");
    other->AddComponent<CoinFxManager>();
    // The frame lets the second manager's object be removed before the search for it.
    Frames(1);
    EXPECT_EQ(CoinFxManager::Instance->Get(), coins);
    EXPECT_EQ(engine::GameObject::Find("Other Coins"), nullptr);
}

}  // namespace
