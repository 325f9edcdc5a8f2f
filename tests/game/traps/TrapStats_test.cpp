// The run's trap counters: damage per type and grade, placements, merges and sales, cleared per run.
#include "game/traps/TrapStats.h"

#include <gtest/gtest.h>

#include "tests/common/EngineTest.h"

namespace {

using Fenn::TrapStats;

// TrapStats is called through the class and not an object, so its counters outlast a single test
// body. The exact totals below hold only when each test begins with every counter at zero.
class TrapStatsTest : public engine::testing::EngineTest {};

// Type 2 collects 10 + 5.5 = 15.5 in grade 0 and 40 in grade 2, so its type sum is 55.5. Type 7
// adds 3, which makes the total 58.5. Grade 1 of type 2 must stay at zero, or a hit has leaked
// into a neighbouring slot.
TEST_F(TrapStatsTest, DamageAddsUpPerGradeAndPerType) {
    TrapStats::AddDamage(2, 0, 10.0f);
    TrapStats::AddDamage(2, 0, 5.5f);
    TrapStats::AddDamage(2, 2, 40.0f);
    TrapStats::AddDamage(7, 1, 3.0f);
    EXPECT_FLOAT_EQ(TrapStats::DamageOf(2, 0), 15.5f);
    EXPECT_FLOAT_EQ(TrapStats::DamageOf(2, 1), 0.0f);
    EXPECT_FLOAT_EQ(TrapStats::DamageOf(2, 2), 40.0f);
    EXPECT_FLOAT_EQ(TrapStats::DamageOfType(2), 55.5f);
    EXPECT_FLOAT_EQ(TrapStats::DamageOfType(7), 3.0f);
    EXPECT_FLOAT_EQ(TrapStats::TotalDamage(), 58.5f);
}

// The bad values sit just past each edge: types 0 and maxType + 1, grades -1 and 3. A negative
// amount is dropped even for a valid type and grade.
TEST_F(TrapStatsTest, OutOfRangeTypesGradesAndAmountsCountNowhere) {
    TrapStats::AddDamage(0, 0, 10.0f);
    TrapStats::AddDamage(TrapStats::maxType + 1, 0, 10.0f);
    TrapStats::AddDamage(-3, 1, 10.0f);
    TrapStats::AddDamage(2, 3, 10.0f);
    TrapStats::AddDamage(2, -1, 10.0f);
    TrapStats::AddDamage(2, 0, -10.0f);
    TrapStats::CountPlaced(0);
    TrapStats::CountSold(TrapStats::maxType + 1);
    EXPECT_FLOAT_EQ(TrapStats::TotalDamage(), 0.0f);
    // Reads are bounded like writes: an index outside the range gives zero.
    EXPECT_EQ(TrapStats::Placed(0), 0);
    EXPECT_EQ(TrapStats::Sold(TrapStats::maxType + 1), 0);
    EXPECT_FLOAT_EQ(TrapStats::DamageOf(2, 5), 0.0f);
}

TEST_F(TrapStatsTest, CountsAreKeptApartAndTheRunResetClearsEverything) {
    TrapStats::CountPlaced(3);
    TrapStats::CountPlaced(3);
    TrapStats::CountMerged(3);
    TrapStats::CountSold(4);
    TrapStats::AddDamage(3, 1, 8.0f);
    // A merge does not lower the placed count, which stays at 2.
    EXPECT_EQ(TrapStats::Placed(3), 2);
    EXPECT_EQ(TrapStats::Merged(3), 1);
    EXPECT_EQ(TrapStats::Sold(3), 0);
    EXPECT_EQ(TrapStats::Sold(4), 1);
    TrapStats::ResetRun();
    EXPECT_EQ(TrapStats::Placed(3), 0);
    EXPECT_EQ(TrapStats::Merged(3), 0);
    EXPECT_EQ(TrapStats::Sold(4), 0);
    EXPECT_FLOAT_EQ(TrapStats::TotalDamage(), 0.0f);
}

}  // namespace
