/*
 * Pins down how CSV text is split into rows and cells, including the places where the parser
 * differs from usual CSV rules. Each case runs the whole parse, while the last test looks at its
 * two stages, rows first and then cells.
 */
#include "framework/tables/CsvParcer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Fenn {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct CsvCase {
    // Used as the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string csv;
    Rows expected;
};

class CsvGrammar : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvGrammar, ParsesToTheExpectedCells) {
    EXPECT_EQ(CsvParcer::Parce(GetParam().csv), GetParam().expected);
}

// A quote only switches quoting on or off and is itself dropped, so a doubled quote switches twice
// and leaves no character. Rows split at the line feed alone, which is why a carriage return stays
// in the cell.
INSTANTIATE_TEST_SUITE_P(
    CsvParcer, CsvGrammar,
    ::testing::Values(
        CsvCase{"QuotedComma", "a,\"b,c\",d", {{"a", "b,c", "d"}}},
        CsvCase{"QuotedLineFeed", "key,\"two\nlines\"\nnext,row", {{"key", "two\nlines"}, {"next", "row"}}},
        CsvCase{"TrailingLineFeedGivesAnEmptyLastRow", "a,b\n", {{"a", "b"}, {""}}},
        CsvCase{"CrLfLeavesTheCarriageReturnInTheLastCell",
                "a,b\r\nc,d\r\ne,f",
                {{"a", "b\r"}, {"c", "d\r"}, {"e", "f"}}},
        CsvCase{"DoubledQuotesLeaveNothing", "\"He said \"\"hi\"\"\"", {{"He said hi"}}},
        CsvCase{"QuotesVanishOutsideQuotedCellsToo", "x\"y\",z", {{"xy", "z"}}},
        CsvCase{"EmptyTextIsOneEmptyCell", "", {{""}}},
        CsvCase{"TrailingCommaGivesAnEmptyLastCell", "a,\n,b", {{"a", ""}, {"", "b"}}},
        CsvCase{"BlanksAreKept", " a , b ", {{" a ", " b "}}},
        CsvCase{"Utf8PassesThrough",
                "ключ,\"Привет, мир\",Merhaba çalışkan",
                {{"ключ", "Привет, мир", "Merhaba çalışkan"}}},
        CsvCase{"UnclosedQuoteRunsToTheEnd", "a,\"b\nc,d", {{"a", "b\nc,d"}}}),
    [](const ::testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

TEST(CsvParcer, SplitToRowsKeepsQuotesForTheCellSplit) {
    // The row stage must leave the quotes in, or the cell stage could not tell a quoted comma from
    // a separator.
    EXPECT_EQ(CsvParcer::SplitToRows("a,\"b\nc\"\nd"), (std::vector<std::string>{"a,\"b\nc\"", "d"}));
    EXPECT_EQ(CsvParcer::SplitToWords("a,\"b\nc\""), (std::vector<std::string>{"a", "b\nc"}));
}

}  // namespace
}  // namespace Fenn
