/*
 * Turns table text into checked values. Int and Float parse one cell with the invariant locale and
 * pass failures to Refuse, which throws with the position built by Where; RowEnd and Split find
 * where the data stops and cut up compound cells.
 */
#include "game/zombies/TableCells.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Locale.h"

namespace TableCells {

std::string Where(const Fenn::Table& table, int row, int column) {
    // The row is printed as its zero-based index and the column as a letter, so column 1 is B.
    return table.key() + ": row " + std::to_string(row) + ", cell " + static_cast<char>('A' + column);
}

void Refuse(const std::string& where, const std::string& problem) {
    throw std::runtime_error(where + ": " + problem);
}

std::int32_t Int(const Fenn::Table& table, int row, int column) {
    const std::string& text = table.Get(row, column);
    const auto value = engine::Locale::Invariant().TryParseInt(text);
    if (!value) Refuse(Where(table, row, column), "\"" + text + "\" is not a whole number");
    return *value;
}

float Float(const Fenn::Table& table, int row, int column) {
    const std::string& text = table.Get(row, column);
    const auto value = engine::Locale::Invariant().TryParseFloat(text);
    // Text that parses to infinity or NaN is refused too.
    if (!value || !std::isfinite(*value))
        Refuse(Where(table, row, column), "\"" + text + "\" is not a number");
    return *value;
}

int RowEnd(const Fenn::Table& table) {
    int end = table.rows();
    // Stops at 1, so row 0 is never trimmed. Blank rows between filled ones stay inside the range.
    while (end > 1) {
        const auto& row = table.cells()[static_cast<size_t>(end - 1)];
        bool blank = true;
        for (const std::string& cell : row)
            blank = blank && cell.find_first_not_of(" \t\r") == std::string::npos;
        if (!blank) break;
        --end;
    }
    return end;
}

std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t dash = text.find('-', start);
        pieces.emplace_back(
            text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        // The last piece is added before returning, so "1-2" gives two pieces and "4-" gives "4"
        // and an empty one.
        if (dash == std::string_view::npos) return pieces;
        start = dash + 1;
    }
}

}  // namespace TableCells
