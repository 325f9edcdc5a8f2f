/*
 * Turns table cells into numbers: a cell without a value gives -1, text that parses gives its
 * number, and other text is logged and gives 0. Both readers fetch the cell through Table::Get, so
 * an index outside the table throws instead of giving one of these fallbacks.
 */
#include "framework/tables/Table_Extensions.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Locale.h"

namespace Fenn {

namespace {

constexpr int noValue = -1;

// The empty test must come first, since front() on an empty string is undefined. "-5" counts as no
// value, just like "-".
bool HasNoValue(const std::string& cell) { return cell.empty() || cell.front() == '-'; }

// The row as the spreadsheet shows it (index 0 is row 1).
void LogParseError(const Table& table, std::string_view kind, const std::string& cell, int row, int column) {
    engine::Debug::LogError("Table " + table.key() + ": Error parse " + std::string(kind) + " " + cell +
                            ", " + fmt::format("row - {0}, column - {1}.", row + 1, ColumnName(column)));
}

}  // namespace

float Table_Extensions::GetFloat(const Table& table, int row, int column) {
    const std::string& cell = table.Get(row, column);
    if (HasNoValue(cell)) return noValue;
    if (const auto value = engine::Locale::EnUs().TryParseFloat(cell, engine::NumberStyle::Any))
        return *value;
    LogParseError(table, "Float", cell, row, column);
    return 0.0f;
}

int Table_Extensions::GetInt(const Table& table, int row, int column) {
    const std::string& cell = table.Get(row, column);
    if (HasNoValue(cell)) return noValue;
    if (const auto value = engine::Locale::EnUs().TryParseInt(cell, engine::NumberStyle::Any)) return *value;
    LogParseError(table, "Int", cell, row, column);
    return 0;
}

}  // namespace Fenn
