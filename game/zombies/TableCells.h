#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/tables/Table.h"

// Reading and checking the cells of the battle's tables. Every refusal throws std::runtime_error with
// one message naming the table, the row and the cell, so the loader stops before it touches its data.
namespace TableCells {

// "Levels: row 3, cell B"
std::string Where(const Fenn::Table& table, int row, int column);

// The cell as a whole number (US English conventions); throws naming the cell otherwise.
std::int32_t Int(const Fenn::Table& table, int row, int column);
// The cell as a number; throws naming the cell otherwise.
float Float(const Fenn::Table& table, int row, int column);

// One past the last row holding any text: blank rows at the end of a sheet (a final line break, a
// sheet's empty tail) are not data.
int RowEnd(const Fenn::Table& table);

// The cell's pieces between '-' (an empty cell gives one empty piece).
std::vector<std::string> Split(std::string_view text);

[[noreturn]] void Refuse(const std::string& where, const std::string& problem);

}  // namespace TableCells
