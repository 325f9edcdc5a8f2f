#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/tables/Table.h"

namespace Fenn {

// A sheet that cannot be loaded as it is. Its message names the sheet and, where it applies, the row
// and the column as the spreadsheet shows them (row 1 is the first line, columns by letter).
class SheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "localization_main, row 3, column B": a cell as the spreadsheet shows it, from 0-based indices.
std::string SheetPlace(std::string_view sheet, int row, int column);

// What a downloaded text must be before any loader sees it. The parser accepts any text at all, so a
// sign-in page or an empty export would otherwise load as a table without data and be written out.
class SheetCheck {
public:
    // Why the text and its parsed rows are not a CSV table with data, or the empty text when they are:
    // an empty body, a web page, a quote opened and never closed (the rest of the text would become one
    // cell), or a table without data rows.
    static std::string Problem(std::string_view text, const std::vector<std::vector<std::string>>& rows);
};

// Reads one sheet's data rows for a loader of texts and checks what such a loader relies on. Failures
// throw SheetError, so the load fails before anything is written; the small things it repairs or skips
// are gathered and logged once per sheet by ReportNotes, as warnings.
class SheetReader {
public:
    // firstRow: the first data row, 0-based; columns: how many columns from A the loader reads. Throws
    // when the header row has fewer columns or no data row is left.
    SheetReader(const Table& table, int firstRow, int columns);

    int firstRow() const { return firstRow_; }
    // One past the last data row: the empty row that a final line feed leaves is not a data row.
    int endRow() const { return endRow_; }

    // The row's key: false (noted) when it is empty, so the row is skipped; throws when an earlier row
    // has the same key, naming both rows.
    bool Key(int row, int column, std::string& key);
    // A text cell of a data row. A carriage return ending the row's last cell (CR LF line ends) is
    // removed and noted; any other control character but a line feed throws. Throws too when the row
    // has fewer cells than the loader reads.
    std::string Text(int row, int column);

    // Logs what was repaired or skipped, one line each, naming the sheet.
    void ReportNotes() const;

private:
    void CheckCells(int row) const;
    std::string Text(int row, int column, bool checkCells);

    const Table& table_;
    int firstRow_;
    int endRow_;
    int columns_;
    std::set<int> strippedRows_;
    std::vector<int> keylessRows_;
    std::map<std::string, int, std::less<>> keyRows_;  // every key read so far, with its row
};

}  // namespace Fenn
