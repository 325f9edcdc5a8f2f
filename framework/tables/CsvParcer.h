#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Fenn {

// The parser of a sheet's CSV export. Its grammar is deliberately small:
// - a double quote flips "inside quotes" and never reaches a cell, so a doubled quote inside a quoted
//   cell leaves nothing;
// - a line feed outside quotes ends a row, a comma outside quotes ends a cell; both are dropped;
// - everything else is kept as it is: carriage returns stay at the end of a row's last cell and no
//   blanks are trimmed;
// - the last row and the last cell are always added, so a text ending in a line feed has an empty last
//   row, and an empty row is one empty cell.
class CsvParcer {
public:
    using Row = std::vector<std::string>;

    static std::vector<Row> Parce(std::string_view csvData);
    static std::vector<std::string> SplitToRows(std::string_view csvData);
    static std::vector<std::string> SplitToWords(std::string_view csvRowData);
};

}  // namespace Fenn
