/*
 * Splits CSV text in two passes, first into rows and then each row into cells. Both passes track
 * quotes with a flag of their own, so a line feed or comma inside quotes stays text. For a,"b,c"
 * and a line feed, the first pass gives that row and an empty one; the second gives the cells a
 * and b,c, then one empty cell.
 */
#include "framework/tables/CsvParcer.h"

namespace Fenn {

std::vector<CsvParcer::Row> CsvParcer::Parce(std::string_view csvData) {
    std::vector<Row> rows;
    for (const std::string& row : SplitToRows(csvData)) rows.push_back(SplitToWords(row));
    return rows;
}

std::vector<std::string> CsvParcer::SplitToRows(std::string_view csvData) {
    std::vector<std::string> rows;
    std::string current;
    bool insideQuotes = false;
    for (const char c : csvData) {
        if (c == '"') insideQuotes = !insideQuotes;
        if (c == '\n' && !insideQuotes) {
            rows.push_back(std::move(current));
            // A moved-from string holds an unspecified value, so it is cleared before the next row
            // is collected.
            current.clear();
            continue;
        }
        // The quotes stay here: the cell split needs them to see quoted commas.
        current.push_back(c);
    }
    rows.push_back(std::move(current));
    return rows;
}

std::vector<std::string> CsvParcer::SplitToWords(std::string_view csvRowData) {
    std::vector<std::string> cells;
    std::string current;
    // Starting outside quotes fits rows from SplitToRows, which cuts only where its flag is off.
    bool insideQuotes = false;
    for (const char c : csvRowData) {
        if (c == '"') {
            insideQuotes = !insideQuotes;
            continue;
        }
        if (c == ',' && !insideQuotes) {
            cells.push_back(std::move(current));
            current.clear();
            continue;
        }
        current.push_back(c);
    }
    cells.push_back(std::move(current));
    return cells;
}

}  // namespace Fenn
