/*
 * Checks how table cells turn into numbers. Each test builds a small table in memory, reads a cell
 * as float or int, and compares the result with the errors logged meanwhile. Bad text is logged
 * and read as 0, while a cell outside the table throws.
 */
#include "framework/tables/Table_Extensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Locale.h"
#include "tests/common/EngineTest.h"

namespace Fenn {
namespace {

// A failing read is expected to return 0 and log exactly one error; a read that does not fail must
// log none.
struct CellCase {
    std::string cell;
    float asFloat;
    int asInt;
    bool floatFails;
    bool intFails;
};

class Table_Extensions : public engine::testing::EngineTest {
protected:
    // Row 0 the titles, row 1 the cell under test in column B.
    static Table WithCell(const std::string& cell) {
        Table table("Levels", "doc", "0");
        table.SetCells({{"number", "value"}, {"1", cell}});
        return table;
    }
};

TEST_F(Table_Extensions, ReadsCellsLenientlyWithUsConventions) {
    // A device locale with comma decimals must not change how cells read.
    engine::Locale::SetCurrent("ru-RU");
    // Empty, "-" and negative cells all read as -1, so "-3" is not -3. Commas are dropped as group
    // separators, which makes "2,5" 25. An int must be whole: "3.0" gives 3, but "3.5" logs an
    // error and gives 0.
    const CellCase cases[] = {
        {"", -1.0f, -1, false, false},          {"-", -1.0f, -1, false, false},
        {"-3", -1.0f, -1, false, false},        {"2.5", 2.5f, 0, false, true},
        {"1,000", 1000.0f, 1000, false, false}, {" 7 ", 7.0f, 7, false, false},
        {"3.5", 3.5f, 0, false, true},          {"3.0", 3.0f, 3, false, false},
        {"1e3", 1000.0f, 1000, false, false},   {"abc", 0.0f, 0, true, true},
        {"2,5", 25.0f, 25, false, false},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE("cell \"" + c.cell + "\"");
        const Table table = WithCell(c.cell);
        engine::LogCapture log;
        EXPECT_FLOAT_EQ(Fenn::Table_Extensions::GetFloat(table, 1, Column::B), c.asFloat);
        EXPECT_EQ(log.Texts(engine::LogType::Error).size(), c.floatFails ? 1u : 0u);
        // Drops the float read's error, so the next count covers the int read alone.
        log.Clear();
        EXPECT_EQ(Fenn::Table_Extensions::GetInt(table, 1, Column::B), c.asInt);
        EXPECT_EQ(log.Texts(engine::LogType::Error).size(), c.intFails ? 1u : 0u);
    }
}

TEST_F(Table_Extensions, ParseErrorsNameTheTableTextRowAndColumnLetter) {
    const Table table = WithCell("abc");
    engine::LogCapture log;
    Fenn::Table_Extensions::GetFloat(table, 1, Column::B);
    // The plain index 1 is column B, so both errors name the same cell.
    Fenn::Table_Extensions::GetInt(table, 1, 1);
    // Rows as the spreadsheet shows them: index 1 is its second line.
    EXPECT_EQ(log.Texts(engine::LogType::Error),
              (std::vector<std::string>{"Table Levels: Error parse Float abc, row - 2, column - B.",
                                        "Table Levels: Error parse Int abc, row - 2, column - B."}));
}

TEST_F(Table_Extensions, ColumnsBeyondZAreNamedByTheirNumber) {
    Table table("Wide", "doc", "0");
    // 28 cells make 27 the last index, past Z at 25. The message shows that index unchanged, while
    // the row is still counted from one.
    std::vector<std::string> row(28, "x");
    table.SetCells({row, row});
    engine::LogCapture log;
    Fenn::Table_Extensions::GetInt(table, 1, 27);
    EXPECT_TRUE(log.Contains("Table Wide: Error parse Int x, row - 2, column - 27."));
}

TEST_F(Table_Extensions, ACellBeyondTheRowIsAProgrammingError) {
    Table table("Zombie", "doc", "0");
    table.SetCells({{"key", "hp"}, {"0"}});
    // Row 1 has a single cell, so column B is missing there; the table has two rows, so row 2 is
    // missing altogether.
    EXPECT_THROW(Fenn::Table_Extensions::GetFloat(table, 1, Column::B), std::out_of_range);
    EXPECT_THROW(Fenn::Table_Extensions::GetInt(table, 2, Column::A), std::out_of_range);
}

}  // namespace
}  // namespace Fenn
