/*
 * Drives an EnemySpawner through waves in simulated time and checks what it spawns, counts, pays
 * and gives back. StartSpawn takes a row of amounts and kind keys; zombies then appear at a fixed
 * spacing, and each one killed is cleared after a delay. The stage-end event is raised once the
 * row is used up and its zombies are cleared. ResetEnemies cuts a wave short and returns zombies
 * and models to be used again. Many steps are chosen to fall just before or just after one of
 * these delays.
 */
#include "game/zombies/EnemySpawner.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "tests/game/battle/BattleWorld.h"

namespace {

using battle_testing::BattleWorld;

class EnemySpawners : public BattleWorld {
protected:
    // Counts direct children of the spawner's parent, inactive ones included. A model worn by a
    // zombie hangs from that zombie instead and is not counted, which the reset tests rely on.
    int CountObjectsNamed(const char* name) const {
        int count = 0;
        for (int i = 0; i < spawner->parent->childCount(); ++i)
            count += spawner->parent->GetChild(i)->gameObject()->name == name;
        return count;
    }
};

// The row asks for three of kind "1" and one of kind "2". Turns give 1, 2, 1, and with "2" used up
// the last place goes to "1" again. Four zombies need only three gaps of 0.15 s, so all are out by
// 0.45 s.
TEST_F(EnemySpawners, TakesTheRowsKindsInTurnOneZombieEveryFifteenHundredths) {
    spawner->StartSpawn({1, {3, 1}, {"1", "2"}}, 0);
    Step(1.0);
    std::vector<int> tiers;
    for (const auto& zombie : spawner->zombies) tiers.push_back(zombie->Tier());
    EXPECT_EQ(tiers, (std::vector<int>{1, 2, 1, 1}));
    EXPECT_EQ(spawner->amount, 4);
    EXPECT_TRUE(spawner->IsSpawningDone());
}

// The first zombie comes at once and the second at 2 s, so there is one at 1.9 s and two at 2.1 s.
TEST_F(EnemySpawners, SpacesZombiesTwoSecondsApartDuringTheTutorial) {
    SetFlag(Fenn::Key_Save::tutorial, true);
    spawner->StartSpawn({1, {3}, {"0"}}, 0);
    Step(1.9);
    EXPECT_EQ(spawner->zombies.size(), 1u);
    Step(0.2);
    EXPECT_EQ(spawner->zombies.size(), 2u);
}

TEST_F(EnemySpawners, NeverSpawnsDenselyOnTheFirstDaysOrEveryFifth) {
    for (const int day : {0, 1, 5, 10, 15}) EXPECT_FALSE(EnemySpawner::IsDenseDay(day)) << day;
    for (const int day : {2, 3, 6, 11}) EXPECT_TRUE(EnemySpawner::IsDenseDay(day)) << day;
}

// Bosses have tier -1. The box is 2 high at size 1, so keys "4" and "5" give 4 and key "3" gives
// 2.
TEST_F(EnemySpawners, SizesTheBossesBox) {
    const struct {
        const char* key;
        int tier;
        float size;
    } cases[] = {{"4", -1, 2.0f}, {"5", -1, 2.0f}, {"3", 3, 1.0f}};
    for (const auto& c : cases) {
        Enemy* enemy = SpawnOne(c.key);
        EXPECT_EQ(enemy->Tier(), c.tier) << c.key;
        EXPECT_EQ(enemy->IsBoss(), c.tier == -1) << c.key;
        EXPECT_FLOAT_EQ(enemy->gameObject()->GetComponent<engine::BoxCollider>()->size().y, 2.0f * c.size)
            << c.key;
        spawner->ResetEnemies();
    }
    // A longer key that starts with a boss digit is a boss, with the small box.
    zombies->data.push_back({"41", 100, 1, 1, 1, {}, {ModelTemplate("big")}});
    Enemy* enemy = SpawnOne("41");
    EXPECT_TRUE(enemy->IsBoss());
    EXPECT_FLOAT_EQ(enemy->gameObject()->GetComponent<engine::BoxCollider>()->size().y, 2.0f);
}

// Tiers without a price, such as 0 and 7, pay nothing. The wave below has two of tier 1 and one
// boss, so it earns 2 + 2 + 10 = 14.
TEST_F(EnemySpawners, CountsEveryClearedZombieAndItsKillMoney) {
    const std::pair<int, int> money[] = {{-1, 10}, {0, 0}, {1, 2}, {2, 3}, {3, 5}, {7, 0}};
    for (const auto& [tier, amount] : money) EXPECT_EQ(EnemySpawner::KillMoney(tier), amount) << tier;

    int ends = 0;
    // The event belongs to the class, and the handler refers to a local count, so it must not be
    // raised after this test body has ended.
    EnemySpawner::onStageEnd->Add([&ends] { ++ends; });
    spawner->StartSpawn({1, {2, 1}, {"1", "4"}}, 0);
    // The third zombie appears at 0.3 s, so the whole row is out before the kills.
    Step(0.5);
    for (const auto& zombie : spawner->zombies) zombie->KillDebug();
    Step(1.5);
    EXPECT_EQ(ends, 0) << "cleared 1.6 s after death, not before";
    Step(0.2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(spawner->TotalKills, 3);
    EXPECT_EQ(spawner->TotalMoney, 2 + 2 + 10);
    EXPECT_EQ(spawner->amount, 0);
}

// An amount of zero is not enough to end a wave. At 1.8 s the first zombie is already cleared
// while the second is due only at 2 s.
TEST_F(EnemySpawners, EndsAWaveOnlyWhenItsWholeRowIsSpawnedAndGone) {
    SetFlag(Fenn::Key_Save::tutorial, true);
    int ends = 0;
    EnemySpawner::onStageEnd->Add([&ends] { ++ends; });
    spawner->StartSpawn({1, {2}, {"0"}}, 0);
    // The first zombie is cleared before the second one comes: the wave is not over.
    spawner->zombies[0]->KillDebug();
    Step(1.8);
    EXPECT_EQ(spawner->amount, 0);
    EXPECT_EQ(ends, 0);
    // A second start while the wave runs spawns nothing more.
    spawner->StartSpawn({1, {5}, {"0"}}, 0);
    Step(0.4);
    // Cleared zombies stay in the list, so index 1 is the second one. A size of 2 also shows that
    // the extra row of five was ignored.
    ASSERT_EQ(spawner->zombies.size(), 2u);
    spawner->zombies[1]->KillDebug();
    Step(2.0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(spawner->TotalKills, 2);
}

TEST_F(EnemySpawners, AKindItCannotFindIsLeftOutAndTheWaveStillEnds) {
    engine::LogCapture log;
    int ends = 0;
    EnemySpawner::onStageEnd->Add([&ends] { ++ends; });
    // The two of the unknown kind "9" are dropped and the single "0" still comes. If the dropped
    // ones counted as expected, the wave would wait for them forever.
    spawner->StartSpawn({1, {2, 1}, {"9", "0"}}, 0);
    Step(0.5);
    EXPECT_TRUE(log.Contains("EnemySpawner: no zombie kind has the key \"9\"; it is not spawned."));
    ASSERT_EQ(spawner->zombies.size(), 1u);
    spawner->zombies[0]->KillDebug();
    Step(2.0);
    EXPECT_EQ(ends, 1);

    spawner->StartSpawn({2, {1}, {"9"}}, 1);
    Step(0.1);
    EXPECT_EQ(ends, 2) << "a row with nothing to spawn ends at once";
}

// Three runs of four zombies must leave four objects and four models, not twelve, since each run
// reuses the last one's. The killed zombie is reset 0.5 s after death, well before it would be
// cleared at 1.6 s.
TEST_F(EnemySpawners, ResetSendsTheYardsZombiesAndModelsBackToTheirPools) {
    for (int run = 0; run < 3; ++run) {
        spawner->StartSpawn({1, {4}, {"0"}}, 0);
        Step(1.0);
        spawner->zombies[0]->KillDebug();  // one dies and is reset mid-fall
        Step(0.5);
        spawner->ResetEnemies();
        EXPECT_EQ(spawner->TotalKills, 0);
        EXPECT_EQ(spawner->amount, 0);
        EXPECT_FALSE(spawner->IsWaveRunning());
    }
    EXPECT_EQ(CountObjectsNamed("Zombie"), 4);
    EXPECT_EQ(CountObjectsNamed("model_0"), 4);
}

// A boss never falls as a ragdoll: its death hides its model until the body is cleared. A run reset
// in that time must still hand the hidden model back, or every such run leaves one behind for good.
TEST_F(EnemySpawners, ResetTakesBackAModelItsDeathHid) {
    for (int run = 0; run < 4; ++run) {
        spawner->StartSpawn({1, {1}, {"4"}}, 0);
        Step(0.2);
        Enemy* boss = spawner->zombies.at(0).Get();
        boss->KillDebug();
        Step(0.5);
        spawner->ResetEnemies();
        // One model after every run means the same one was handed back and worn again; a lost one
        // would make the spawner build another.
        EXPECT_EQ(CountObjectsNamed("model_4"), 1) << "run " << run;
    }
    // The model taken back is the one the next boss wears, shown again.
    spawner->StartSpawn({1, {1}, {"4"}}, 0);
    Step(0.2);
    const engine::Transform* body = spawner->zombies.at(0)->transform();
    ASSERT_EQ(CountObjectsNamed("model_4"), 0) << "worn, so no longer under the zombies' parent";
    int shown = 0;
    for (int i = 0; i < body->childCount(); ++i) {
        const engine::GameObject* part = body->GetChild(i)->gameObject();
        // Only a model that is switched on counts, because one still hidden by the last death
        // would leave the new boss invisible.
        shown += part->name == "model_4" && part->activeSelf();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(spawner->zombies.at(0)->effect->activeSelf()) << "the last death's effect went with it";
}

TEST_F(EnemySpawners, KillAllKillsTheLivingWithTheirLoot) {
    spawner->StartSpawn({1, {3}, {"0"}}, 0);
    Step(0.5);
    spawner->zombies[0]->KillDebug();
    // Read after the first kill, so the difference covers KillAll alone: the two still living pay
    // 5 each, and the one already dead pays nothing again.
    const int before = money->money;
    spawner->KillAll();
    EXPECT_EQ(money->money, before + 2 * 5);
    for (const auto& zombie : spawner->zombies) EXPECT_TRUE(zombie->IsDead());
}

}  // namespace
