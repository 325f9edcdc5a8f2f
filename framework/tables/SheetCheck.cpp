/*
 * Checks sheets before their content is used and words each finding by its place in the
 * spreadsheet. Problem judges a text and its parsed rows as a whole, while SheetReader reads a
 * table cell by cell. The reader throws SheetError for what must stop the reading and collects
 * milder findings, skipped rows and stripped carriage returns, until ReportNotes logs them. Rows
 * and columns count from 0 in the code and take the sheet's numbering only in messages.
 */
#include "framework/tables/SheetCheck.h"

#include <fmt/format.h>

#include <optional>

#include "engine/core/Debug.h"

namespace Fenn {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Row 4 and column 2 read "row 5, column C".
std::string CellPlace(int row, int column) {
    return fmt::format("row {}, column {}", row + 1, ColumnName(column));
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A sign-in or error page that the service answers with 200 instead of the export.
bool IsWebPage(std::string_view text) {
    // These three bytes are the UTF-8 byte order mark; left in place, it would hide the "<" behind
    // it.
    size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    // A sheet's first title may also start with "<", so one of the tags below is required as well.
    if (start >= text.size() || text[start] != '<') return false;
    std::string head;
    for (const char c : text.substr(start, 1024)) head.push_back(Lower(c));
    for (const char* tag : {"<!doctype html", "<html", "<head", "<body"})
        if (head.find(tag) != std::string::npos) return true;
    return false;
}

// The line counts every line feed, the row only those outside quotes, so the two part once a
// quoted cell spans lines.
struct OpenQuote {
    int line = 1;
    int row = 0;
    int column = 0;
};

// Follows the parser's quote flag through the text; where it is still set at the end, the quote that
// set it last.
std::optional<OpenQuote> FindOpenQuote(std::string_view text) {
    bool inside = false;
    OpenQuote at;
    OpenQuote open;
    for (const char c : text) {
        if (c == '"') {
            inside = !inside;
            if (inside) open = at;
        } else if (c == '\n') {
            ++at.line;
            if (!inside) {
                ++at.row;
                at.column = 0;
            }
        } else if (c == ',' && !inside) {
            ++at.column;
        }
    }
    if (inside) return open;
    return std::nullopt;
}

bool IsEmptyRow(const std::vector<std::string>& row) { return row.size() == 1 && row[0].empty(); }

// Rows less the empty one a final line feed leaves.
int DataEnd(const Rows& rows) {
    const int end = static_cast<int>(rows.size());
    // The size is tested first because back() on an empty vector is undefined. One row at most is
    // dropped: of two empty rows at the end, one still counts.
    return end > 0 && IsEmptyRow(rows.back()) ? end - 1 : end;
}

// A line feed is allowed because a quoted cell may span lines. Tabs are refused, while bytes from
// 0x80 up pass, as UTF-8 needs them.
bool IsControl(unsigned char c) { return (c < 0x20 && c != '\n') || c == 0x7f; }

std::string RowList(const std::vector<int>& rows) {
    constexpr size_t kShown = 10;
    std::string text = rows.size() == 1 ? "row " : "rows ";
    for (size_t i = 0; i < rows.size() && i < kShown; ++i)
        text += (i ? ", " : "") + std::to_string(rows[i] + 1);
    // Thirteen rows give ten numbers and then "and 3 more".
    if (rows.size() > kShown) text += fmt::format(" and {} more", rows.size() - kShown);
    return text;
}

}  // namespace

std::string SheetPlace(std::string_view sheet, int row, int column) {
    return std::string(sheet) + ", " + CellPlace(row, column);
}

std::string SheetCheck::Problem(std::string_view text, const Rows& rows) {
    if (text.empty()) return "the sheet is empty (0 bytes): nothing to load";
    if (IsWebPage(text)) {
        return "the answer is a web page, not CSV (a sign-in page?): share the sheet for anyone with the "
               "link "
               "and check its address";
    }
    // Tested before the row count, since an open quote swallows the rows after it and the sheet
    // could then seem to have no data.
    if (const auto open = FindOpenQuote(text)) {
        return fmt::format(
            "{}: the quote opened here (line {} of the text) is never closed, so the rest of "
            "the sheet would be one cell; close it",
            CellPlace(open->row, open->column), open->line);
    }
    // A title row with a final line feed parses to two rows, of which DataEnd counts one.
    if (DataEnd(rows) < 2)
        return "it has no data rows: row 1 holds the column titles and nothing is under it";
    return {};
}

SheetReader::SheetReader(const Table& table, int firstRow, int columns)
    : table_(table), firstRow_(firstRow), endRow_(DataEnd(table.cells())), columns_(columns) {
    if (table.columns() < columns) {
        throw SheetError(fmt::format("{}: the header row has {} columns; columns A to {} are read",
                                     table.key(), table.columns(), ColumnName(columns - 1)));
    }
    // endRow_ is one past the last data row: titles and one data row give 2, which passes for a
    // firstRow of 1.
    if (endRow_ <= firstRow) {
        throw SheetError(
            fmt::format("{}: it has no data rows; they start at row {}", table.key(), firstRow + 1));
    }
}

void SheetReader::CheckCells(int row) const {
    const int cells = static_cast<int>(table_.cells()[static_cast<size_t>(row)].size());
    // Longer rows pass; the cells beyond columns_ are not required.
    if (cells >= columns_) return;
    throw SheetError(fmt::format("{}, row {}: it has {} {}; columns A to {} are read (a comma missing?)",
                                 table_.key(), row + 1, cells, cells == 1 ? "cell" : "cells",
                                 ColumnName(columns_ - 1)));
}

bool SheetReader::Key(int row, int column, std::string& key) {
    const auto& cells = table_.cells()[static_cast<size_t>(row)];
    const bool hasCell = column < static_cast<int>(cells.size());
    // Read without the cell count check, so a short row without a key, such as a blank spacer, is
    // skipped instead of refused. A short row with a key throws once Text reads another of its
    // cells.
    std::string text = hasCell ? Text(row, column, false) : std::string();
    if (text.empty()) {
        keylessRows_.push_back(row);
        return false;
    }
    // Call Key once per row: a second call for a keyed row finds the first call's entry and
    // throws.
    const auto [found, added] = keyRows_.try_emplace(text, row);
    if (!added) {
        throw SheetError(fmt::format("{}: the key \"{}\" is already on row {}; give every key once",
                                     SheetPlace(table_.key(), row, column), text, found->second + 1));
    }
    key = std::move(text);
    return true;
}

std::string SheetReader::Text(int row, int column) { return Text(row, column, true); }

std::string SheetReader::Text(int row, int column, bool checkCells) {
    if (checkCells) CheckCells(row);
    const auto& cells = table_.cells()[static_cast<size_t>(row)];
    std::string text = cells[static_cast<size_t>(column)];
    // Only the last cell can carry the carriage return of a CR LF line end. It is removed before
    // the control character test, which would refuse it and still refuses one found elsewhere.
    if (column + 1 == static_cast<int>(cells.size()) && !text.empty() && text.back() == '\r') {
        text.pop_back();
        strippedRows_.insert(row);
    }
    for (const char c : text) {
        if (!IsControl(static_cast<unsigned char>(c))) continue;
        throw SheetError(fmt::format("{}: the text holds a control character (code {}); remove it",
                                     SheetPlace(table_.key(), row, column), static_cast<int>(c)));
    }
    return text;
}

// Call it after the last read: it logs what Key and Text have gathered so far and clears nothing,
// so a second call repeats the warnings.
void SheetReader::ReportNotes() const {
    if (!strippedRows_.empty()) {
        engine::Debug::LogWarning(fmt::format(
            "{}: {} {} ended in a carriage return (CR LF line ends); it was removed from the last cell",
            table_.key(), strippedRows_.size(), strippedRows_.size() == 1 ? "row" : "rows"));
    }
    if (!keylessRows_.empty()) {
        engine::Debug::LogWarning(fmt::format(
            "{}: {} {} no key and {} skipped", table_.key(), RowList(keylessRows_),
            keylessRows_.size() == 1 ? "has" : "have", keylessRows_.size() == 1 ? "was" : "were"));
    }
}

}  // namespace Fenn
