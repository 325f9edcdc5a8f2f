/*
 * Turns a column index into its spreadsheet letter: 2 gives "C", while 26 gives "26".
 */
#include "framework/tables/Column.h"

namespace Fenn {

std::string ColumnName(int column) {
    if (column < ToIndex(Column::A) || column > ToIndex(Column::Z)) return std::to_string(column);
    return std::string(1, static_cast<char>('A' + column));
}

}  // namespace Fenn
