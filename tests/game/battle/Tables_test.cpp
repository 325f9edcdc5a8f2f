/*
 * Loads the day, zombie and probability tables from sheets built in memory, and checks how rows
 * are read, which are refused and how an index past the end cycles back. The helpers make good
 * sheets; a test then spoils a cell or cuts rows off and compares the error text. After a refusal
 * the tests look at the old data again, since a failed load must leave the last good table in
 * place.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/battle/LevelsDatabase.h"
#include "game/zombies/TierProbabilitiesDatabase.h"
#include "game/zombies/ZombieDatabase.h"

namespace {

using Cells = std::vector<std::vector<std::string>>;

Fenn::Table Sheet(const std::string& key, Cells cells) {
    Fenn::Table table(key, "doc", "0");
    table.SetCells(std::move(cells));
    return table;
}

Cells ZombieCells() {
    return {{"Key", "HP", "Damage", "Speed", "Loot"},
            {"0", "30", "1", "1.3", "5"},
            {"1", "70", "1", "1.1", "8"},
            {"4", "1500", "5", "0.7", "60"},
            {"end", "", "", "", ""}};
}

// Days 1..count, each one zombie "0" but day 5 "6-1" of "0-4".
Cells LevelCells(int count) {
    Cells cells{{"Day", "Amount", "Tier"}};
    for (int day = 1; day <= count; ++day) {
        // Day 5 pairs amounts with kinds by position: six of kind "0" and one of kind "4".
        cells.push_back({std::to_string(day), day == 5 ? "6-1" : "1", day == 5 ? "0-4" : "0"});
    }
    return cells;
}

// Loads the day table from the sheets; the message of a refusal, or "" when it loaded.
std::string LoadLevels(LevelsDatabase& levels, const Cells& days) {
    // The map holds pointers to the tables, so both need names that live until LoadData has
    // returned.
    const Fenn::Table zombies = Sheet("Zombie", ZombieCells());
    const Fenn::Table table = Sheet("Levels", days);
    const Fenn::TableMap tables{{"Zombie", &zombies}, {"Levels", &table}};
    try {
        levels.LoadData(tables);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(LevelsDatabase, ReadsEachRowsAmountsAndKindsAndSkipsTheSheetsBlankTail) {
    LevelsDatabase levels;
    Cells cells = LevelCells(30);
    cells.push_back({""});
    ASSERT_EQ(LoadLevels(levels, cells), "");
    ASSERT_EQ(levels.data.size(), 30u);
    // One less than the 30 rows: this is the last day's index, not the number of days.
    EXPECT_EQ(levels.LevelCount(), 29);
    const LevelData& day5 = levels.data[4];
    EXPECT_EQ(day5.number, 5);
    EXPECT_EQ(day5.amount, (std::vector<std::int32_t>{6, 1}));
    EXPECT_EQ(day5.tier, (std::vector<std::string>{"0", "4"}));
}

TEST(LevelsDatabase, PlaysTheFirstTwentySixDaysOnceThenCyclesTheRest) {
    LevelsDatabase levels;
    ASSERT_EQ(LoadLevels(levels, LevelCells(30)), "");
    // With 30 rows, rows 27 to 30 form a cycle of four. Index 30 gives (30 - 26) % 4 = 0, so row
    // 27; index 31 gives row 28; index 34 gives 8 % 4 = 0, row 27 again.
    const std::pair<int, int> cases[] = {{0, 1}, {25, 26}, {26, 27}, {29, 30}, {30, 27}, {31, 28}, {34, 27}};
    for (const auto& [index, row] : cases)
        EXPECT_EQ(levels.GetLevelData(index).number, row) << "day index " << index;
}

TEST(LevelsDatabase, RefusesABadTableByTableRowAndCellAndKeepsWhatItHeld) {
    struct Case {
        int row;
        std::vector<std::string> cells;
        const char* message;
    };
    // The header is row 0, so the row in a message equals the index into the cells. In row 6 the
    // dash is taken as the separator: "-1" splits into an empty part and "1", which is why the
    // message quotes an empty text.
    const Case cases[] = {
        {3, {"3", "2-1", "0"}, "Levels: row 3, cell B: 2 amounts for 1 zombie kinds; they must pair up"},
        {4, {"4", "x", "0"}, "Levels: row 4, cell B: \"x\" is not a whole number"},
        {6, {"6", "-1", "0"}, "Levels: row 6, cell B: \"\" is not a whole number"},
        {7, {"7", "0", "0"}, "Levels: row 7, cell B: the day needs at least one zombie"},
        {8, {"8", "2", "9"}, "Levels: row 8, cell C: \"9\" is no key of the table Zombie"},
    };
    LevelsDatabase levels;
    ASSERT_EQ(LoadLevels(levels, LevelCells(27)), "");
    for (const Case& c : cases) {
        // A fresh copy for each case, so that only one row is bad at a time.
        Cells cells = LevelCells(27);
        cells[static_cast<size_t>(c.row)] = c.cells;
        EXPECT_EQ(LoadLevels(levels, cells), c.message);
        EXPECT_EQ(levels.data.size(), 27u);
        EXPECT_EQ(levels.data[4].amount, (std::vector<std::int32_t>{6, 1})) << "the last good table stays";
    }
    // Fewer than 27 days would leave the cycle empty.
    EXPECT_EQ(LoadLevels(levels, LevelCells(26)), "Levels: it needs at least 27 data rows, not 26");
    EXPECT_EQ(levels.data.size(), 27u);
}

TEST(LevelsDatabase, ItsFileIsCheckedByTheSameRules) {
    LevelsDatabase levels;
    ASSERT_EQ(LoadLevels(levels, LevelCells(27)), "");
    Fenn::DataAsset::Json json = levels.ToJson();
    LevelsDatabase copy;
    std::string error;
    ASSERT_TRUE(copy.FromJson(json, error)) << error;
    EXPECT_EQ(copy.GetLevelData(4).tier, levels.GetLevelData(4).tier);

    // Index 2 is day 3, which has a single amount, so a second kind breaks the pairing.
    json["data"][2]["tier"] = Fenn::DataAsset::Json::array({"0", "1"});
    EXPECT_FALSE(copy.FromJson(json, error));
    EXPECT_EQ(error, "day 3: 1 amounts for 2 zombie kinds; they must pair up");
    EXPECT_EQ(copy.data[2].tier.size(), 1u);

    ZombieDatabase zombies;
    ZombieData kind;
    kind.key = "0";
    zombies.data.push_back(kind);
    // The keys are checked against the zombie table in a call of their own. This one holds only
    // "0", so day 5 with its "4" is the one reported.
    EXPECT_FALSE(levels.CheckKeys(zombies, error));
    EXPECT_EQ(error,
              "levels_database: day 5 names the zombie key \"4\", which zombie_database does not hold");
}

TEST(ZombieDatabase, LeavesOutTheLastRowAndKeepsEachKindsModels) {
    ZombieDatabase database;
    const Fenn::Table sheet = Sheet("Zombie", ZombieCells());
    database.LoadData({{"Zombie", &sheet}});
    ASSERT_EQ(database.data.size(), 3u);
    EXPECT_EQ(database.data[2].key, "4");
    EXPECT_FLOAT_EQ(database.data[0].speed, 1.3f);
    EXPECT_EQ(database.data[1].loot, 8);

    // The sheet has no column for models, so a reload that rebuilt the rows from the cells alone
    // would lose these names.
    database.data[1].modelNames = {"zombie_1"};
    database.LoadData({{"Zombie", &sheet}});
    EXPECT_EQ(database.data[1].modelNames, std::vector<std::string>{"zombie_1"});
    // Spaces around the key are ignored in the lookup.
    ASSERT_NE(database.GetZombieDataByKey(" 1 "), nullptr);
    EXPECT_EQ(database.GetZombieDataByKey(" 1 ")->key, "1");
    EXPECT_EQ(database.GetZombieDataByKey("end"), nullptr);

    Cells bad = ZombieCells();
    bad[2][0] = "x";
    const Fenn::Table badSheet = Sheet("Zombie", bad);
    // Caught by hand rather than with EXPECT_THROW, because the message is compared too;
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        database.LoadData({{"Zombie", &badSheet}});
        ADD_FAILURE() << "a key without its tier digit was read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Zombie: row 2, cell A: the key \"x\" must start with its tier digit, 0 to 5");
    }
    EXPECT_EQ(database.data[1].key, "1");
}

TEST(TierProbabilitiesDatabase, UsesTheFirstFiveRowsOnceThenCyclesTheRest) {
    Cells cells{{"Stage", "Tier1", "Tier2", "Tier3"}};
    // The first chance drops by 10 a row, so its value tells which row was picked: index i holds
    // 100 - 10 * i.
    for (int i = 0; i < 8; ++i)
        cells.push_back({std::to_string(i + 1), std::to_string(100 - i * 10), "0", "0"});
    const Fenn::Table sheet = Sheet("Probabilities", cells);
    TierProbabilitiesDatabase odds;
    odds.LoadData({{"Probabilities", &sheet}});
    EXPECT_EQ(odds.GetProbability(4).tier1, 60);
    EXPECT_EQ(odds.GetProbability(7).tier1, 30);
    // Index 8 is past the eight rows: 5 + (8 - 5) % 3 = 5, whose value is 100 - 50 = 50.
    EXPECT_EQ(odds.GetProbability(8).tier1, 50);

    // The header and five data rows remain, which leaves no row to cycle through, so the load must
    // throw and the eight old rows stay.
    cells.resize(6);
    const Fenn::Table shortSheet = Sheet("Probabilities", cells);
    EXPECT_THROW(odds.LoadData({{"Probabilities", &shortSheet}}), std::runtime_error);
    EXPECT_EQ(odds.data.size(), 8u);
}

}  // namespace
