/*
 * Plays the battle's day cycle from a started run to a won day or a fallen base, and checks the
 * day count, its label, the base's health, the money and the logged events. WinDay repeats kill
 * and step until the day stops running, so the tests only prepare health or the roof's saved
 * values before it and read the results after. Count turns the captured log into a number, which
 * lets a test tell an event sent once from one sent twice.
 */
#include "game/battle/LevelController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "tests/game/battle/BattleWorld.h"

namespace {

using battle_testing::BattleWorld;

class RunFlow : public BattleWorld {
protected:
    // Plays the current day by killing its zombies as they come.
    void WinDay() {
        level->StartLevel();
        // Bounded at 200 steps of 0.1, so a day that does not end fails the checks after it
        // instead of hanging.
        for (int i = 0; i < 200 && level->IsDayRunning(); ++i) {
            spawner->KillAll();
            Step(0.1);
        }
        Step(1.0);  // the camera comes back
    }
    static int Count(const engine::LogCapture& log, const std::string& text) {
        int n = 0;
        for (const std::string& line : log.Texts()) n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(RunFlow, EachWonDayAdvancesTheLabelAndEverySecondOneHeals) {
    // Written before Initialize, so that the roof starts with this value; the heals of 2 below
    // rest on it.
    Fenn::Saves::Int[std::string(Fenn::Key_Save::roof) + "1"].SetValue(2);
    roof->Initialize();
    int levelEnds = 0;
    LevelController::onLevelEnd->Add([&levelEnds] { ++levelEnds; });
    level->StartGame();
    health->DecreaseHP(5);
    // From 10 - 5 = 5: day 2 gives 7, day 4 gives 9, and day 6 would give 11 but stops at the
    // maximum.
    const int expected[] = {5, 7, 7, 9, 9, 10};  // healed by 2 after days 2, 4, 6, never above 10
    for (int day = 0; day < 6; ++day) {
        WinDay();
        EXPECT_EQ(level->Level(), day + 1);
        // Level counts the days won and the label names the day to come, so after the first win
        // they read 1 and "2".
        EXPECT_EQ(level->daysText->text(), std::to_string(day + 2));
        EXPECT_EQ(health->health, expected[day]) << "after day " << day + 1;
    }
    EXPECT_EQ(levelEnds, 6);
    level->ResetLevel();
    EXPECT_EQ(level->daysText->text(), "1");
    EXPECT_EQ(level->Level(), 0);
}

TEST_F(RunFlow, TheRoofSetsTheBasesHealthAndTheStartMoney) {
    EXPECT_EQ(health->MaxHealth(), 10);
    EXPECT_EQ(money->money, 100);
    Fenn::Saves::Int[std::string(Fenn::Key_Save::roof) + "0"].SetValue(3);
    Fenn::Saves::Int[std::string(Fenn::Key_Save::roof) + "5"].SetValue(3);
    roof->Initialize();
    roof->valueUpdated.Invoke();  // a roof upgrade bought in the menu
    EXPECT_EQ(health->health, 13);
    EXPECT_EQ(roof->GetBonusValue(5), 15);
    // The start money is worked out on a reset: 100 plus the roof's bonus of 15 gives 115.
    money->ResetMoney();
    EXPECT_EQ(money->money, 115);
    EXPECT_TRUE(MoneyController::isEnoughMoney(115));
    EXPECT_FALSE(MoneyController::isEnoughMoney(116));
}

TEST_F(RunFlow, TheBaseFallsOnceAndNothingEndsTheRunAgain) {
    engine::LogCapture log;
    level->StartGame();
    level->StartLevel();
    health->DecreaseHP(4);
    EXPECT_FALSE(health->IsRunOver());
    health->DecreaseHP(6);
    health->DecreaseHP(3);  // a second zombie at the top in the same step
    EXPECT_TRUE(health->IsRunOver());
    EXPECT_EQ(health->health, 0);
    EXPECT_EQ(Count(log, "event \"level_failed\" dropped"), 1);
    EXPECT_FALSE(spawner->IsWaveRunning());

    // The zombies still in the yard are cleared, yet the day neither ends nor restarts.
    spawner->KillAll();
    Step(2.0);
    EXPECT_EQ(level->Level(), 0);
    EXPECT_EQ(Count(log, "event \"level_completed\" dropped"), 0);
    level->StartLevel();
    // The one start counted is the first StartLevel; the call after the fall must add none.
    EXPECT_EQ(Count(log, "event \"level_started\" dropped"), 1);

    // A new run starts whole.
    level->ResetLevel();
    level->StartGame();
    EXPECT_FALSE(health->IsRunOver());
    EXPECT_EQ(health->health, 10);
}

TEST_F(RunFlow, FightDuringAWaveStartsNoSecondDay) {
    engine::LogCapture log;
    level->StartGame();
    level->StartLevel();
    level->StartLevel();
    EXPECT_EQ(Count(log, "event \"level_started\" dropped"), 1);
    Step(0.5);
    EXPECT_EQ(spawner->zombies.size(), 1u);
}

}  // namespace
