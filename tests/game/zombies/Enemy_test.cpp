/*
 * Runs zombies and their floating damage texts through a battle in stepped time and compares the
 * outcome with fixed numbers. An enemy test spawns a zombie by its type string, hurts it or lets
 * time pass with Step or RunUntil, then reads the enemy together with the fixture's shared money,
 * base health and spawner. Event handlers write into the test's local variables. The damage text
 * tests add a spawner to the same world and read the texts back from its children.
 */
#include "game/zombies/Enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/zombies/DamageTextSpawner.h"
#include "game/zombies/Health.h"
#include "tests/game/battle/BattleWorld.h"

namespace {

using battle_testing::BattleWorld;

TEST(EnemyMultiplier, GrowsWithTheDayFromEachTiersFirstDay) {
    // Growth is 6 % compounded per day past the tier's first day: tier 1 at level 2 gives 1.06 *
    // 1.06 = 1.1236. Tier 2 still gives 1.0 at level 4 and tier 3 at level 18. A negative tier
    // grows like one that starts on day 0, and tier 9 stays at 1.0 on day 10.
    const struct {
        int tier, level;
        float expected;
    } cases[] = {{0, 30, 1.0f}, {1, 0, 1.0f},  {1, 2, 1.1236f}, {-1, 1, 1.06f}, {2, 4, 1.0f},
                 {2, 5, 1.06f}, {3, 18, 1.0f}, {3, 19, 1.06f},  {9, 10, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Enemy::CalculateMultiplier(c.tier, c.level), c.expected, 1e-4f)
            << c.tier << "/" << c.level;
}

class Enemies : public BattleWorld {};

TEST_F(Enemies, WalkToTheWallClimbItAndHurtTheBaseAtTheTop) {
    std::vector<engine::Transform*> notices;
    // The event is static and shared by all enemies, so the handler keeps the transform to show
    // which one arrived.
    Enemy::onWall->Add([&notices](engine::Transform* t) { notices.push_back(t); });
    Enemy* enemy = SpawnOne("2");
    const float startZ = enemy->transform()->position().z;
    Step(1.0);
    EXPECT_GT(enemy->transform()->position().z, startZ + 0.9f);
    ASSERT_TRUE(driver.RunUntil([enemy] { return enemy->IsOnWall(); }, 60 * 20));
    // The notice comes a little after IsOnWall turns true; this wait covers the gap and shows that
    // it is sent once.
    Step(0.3);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], enemy->transform());
    const float climbY = enemy->transform()->position().y;
    Step(1.0);
    // Climbing runs at a tenth of the walking speed, so one second gains moveSpeed * 0.1 in
    // height.
    EXPECT_NEAR(enemy->transform()->position().y - climbY, enemy->moveSpeed() * 0.1f, 0.03f);

    ASSERT_TRUE(driver.RunUntil([enemy] { return enemy->IsDead(); }, 60 * 60));
    EXPECT_EQ(health->health, 10 - 3);
    EXPECT_EQ(money->money, 100) << "no loot for a zombie that got through";
    Step(1.7);
    EXPECT_EQ(spawner->TotalKills, 1);
}

TEST_F(Enemies, AZombieKilledOnTheWallBeforeTheNoticeIsNoNews) {
    int notices = 0;
    Enemy::onWall->Add([&notices](engine::Transform*) { ++notices; });
    Enemy* enemy = SpawnOne("0");
    ASSERT_TRUE(driver.RunUntil([enemy] { return enemy->IsOnWall(); }, 60 * 20));
    // Killed inside the gap between reaching the wall and the notice, which must then be dropped.
    enemy->TakeDamage(100.0f);
    Step(0.5);
    EXPECT_EQ(notices, 0);
}

TEST_F(Enemies, DieOnceWithTheirLootAndComeBackClearedForTheNextSpawn) {
    Enemy* enemy = SpawnOne("1");
    int deaths = 0;
    enemy->onDeath.Add([&deaths](Enemy*) { ++deaths; });
    // 69 points leave this zombie alive and the 70th kills it. The extra hit and the explicit Die
    // must neither pay again nor raise onDeath twice: money goes from 100 to 108 once.
    enemy->TakeDamage(69.0f);
    EXPECT_FALSE(enemy->IsDead());
    enemy->TakeDamage(1.0f);
    enemy->TakeDamage(50.0f);
    enemy->Die(true);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_EQ(money->money, 108);
    Step(1.7);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(enemy->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_FALSE(enemy->IsRagdollActive());
    // The pool hands the same body out again, fully reset.
    Enemy* again = SpawnOne("0");
    EXPECT_EQ(again, enemy);
    EXPECT_FALSE(again->IsDead());
    EXPECT_FLOAT_EQ(again->health()->CurrentHP(), 30.0f);
}

TEST_F(Enemies, BossesNeverFallAsRagdolls) {
    // Repeated so that a ragdoll appearing in just some boss deaths would still be caught.
    for (int i = 0; i < 20; ++i) {
        Enemy* boss = SpawnOne("4");
        boss->KillDebug();
        EXPECT_FALSE(boss->IsRagdollActive());
        EXPECT_TRUE(boss->effect->activeSelf());
        EXPECT_FALSE(boss->IsBoss()) << "no longer a boss once dead";
        spawner->ResetEnemies();
    }
}

TEST_F(Enemies, FreezingSlowsOnceAndWearsOffAfterThreeSeconds) {
    Enemy* enemy = SpawnOne("0");
    const float speed = enemy->moveSpeed();
    enemy->Freeze();
    enemy->Freeze();
    // Two freezes give 0.7 of the speed, not 0.7 * 0.7 = 0.49.
    EXPECT_FLOAT_EQ(enemy->moveSpeed(), speed * 0.7f);
    // The saved value is written before Initialize so that the roof can pick it up; the next
    // freeze then uses 0.7 - 0.1 = 0.6.
    Fenn::Saves::Int[std::string(Fenn::Key_Save::roof) + "3"].SetValue(10);
    roof->Initialize();
    Step(3.1);
    EXPECT_FLOAT_EQ(enemy->moveSpeed(), speed);
    enemy->Freeze();
    EXPECT_FLOAT_EQ(enemy->moveSpeed(), speed * 0.6f) << "the deep-freeze roof takes points off the factor";
}

TEST_F(Enemies, BurnInThreeEqualTicksAndIgnoreASecondFire) {
    Enemy* enemy = SpawnOne("3");
    const float hp = enemy->health()->CurrentHP();
    // 30 damage is split into three ticks of 10, the first dealt at once, before any Step. Had the
    // second fire counted, its ticks would be 100 each.
    enemy->SetOnFire(30.0f);
    enemy->SetOnFire(300.0f);
    EXPECT_FLOAT_EQ(enemy->health()->CurrentHP(), hp - 10.0f);
    // The extra 0.05 s puts each check just after a tick is due instead of on its edge.
    Step(1.05);
    EXPECT_FLOAT_EQ(enemy->health()->CurrentHP(), hp - 20.0f);
    Step(1.0);
    EXPECT_FLOAT_EQ(enemy->health()->CurrentHP(), hp - 30.0f);
    Step(1.0);
    EXPECT_FLOAT_EQ(enemy->health()->CurrentHP(), hp - 30.0f);
    EXPECT_FALSE(enemy->IsOnFire());
}

class DamageTexts : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        engine::GameObject* go = engine::GameObject::Create("DamageTextSpawner");
        texts = go->AddComponent<Utils::DamageTextSpawner>();
        texts->textTemplate = engine::Prefab("Text", [] {
            engine::GameObject* text = engine::GameObject::Create("Text");
            text->AddComponent<engine::RectTransform>();
            text->AddComponent<engine::Text>();
            return text;
        });
        // Kept small so that three texts already exceed it.
        texts->_maxPool = 2;
    }
    // Texts returned to the pool stay as inactive children, so just the active ones count as
    // shown.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (int i = 0; i < texts->transform()->childCount(); ++i) {
            engine::GameObject* child = texts->transform()->GetChild(i)->gameObject();
            if (child->activeSelf()) shown.push_back(child->GetComponent<engine::Text>()->text());
        }
        return shown;
    }
    Utils::DamageTextSpawner* texts = nullptr;
};

TEST_F(DamageTexts, ShowWholeNumbersWithAMinusRiseAndGoBackToThePool) {
    for (const float amount : {12.6f, 0.4f, -7.5f}) Utils::DamageTextSpawner::Spawn(amount, {0, 0, 0});
    // The sign of the amount is dropped and its size rounded, then a minus is put in front: 12.6
    // gives -13, 0.4 gives -0 and -7.5 gives -8.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-13", "-0", "-8"}));
    const float startY = texts->transform()->GetChild(0)->position().y;
    Step(0.6);
    EXPECT_GT(texts->transform()->GetChild(0)->position().y, startY + 0.5f);
    Step(0.8);
    EXPECT_TRUE(Shown().empty());
    // All three are kept, although the limit is 2.
    EXPECT_EQ(texts->pooled(), 3);
    // Reused from the pool: no new text object.
    Utils::DamageTextSpawner::Spawn(5.0f, {0, 0, 0});
    EXPECT_EQ(texts->transform()->childCount(), 3);
}

TEST_F(DamageTexts, SayWhenThePoolIsOutgrownOrThereIsNoSpawner) {
    engine::LogCapture log;
    for (int i = 0; i < 6; ++i) Utils::DamageTextSpawner::Spawn(1.0f, {0, 0, 0});
    EXPECT_EQ(Shown().size(), 6u) << "a crowd past the pool still sees every hit";
    EXPECT_EQ(log.Count("DamageTextSpawner: reached maxPool, instantiating extra object."), 1)
        << "said once, not for every extra text";
    // Spawn is static and can be called with no spawner left; it must then log a message.
    engine::Object::DestroyImmediate(texts->gameObject());
    Utils::DamageTextSpawner::Spawn(1.0f, {0, 0, 0});
    EXPECT_TRUE(log.Contains("DamageTextSpawner: экземпляр не найден в сцене."));
}

}  // namespace
