#pragma once

#include "framework/tables/Column.h"
#include "framework/tables/Table.h"

namespace Fenn {

// Lenient number readers for loaders. Cells are read with US English conventions whatever the device's
// locale: blanks around, a sign, "." for decimals, "," between digit groups, an exponent, parentheses
// and the currency sign are all accepted.
//
// An empty cell, or one that starts with a minus sign (a lone "-" marks a cell without a value), reads
// -1; negative numbers therefore cannot be given this way. A cell that is not a number logs an error
// naming the table, the text, the row and the column, and reads 0.
class Table_Extensions {
public:
    static float GetFloat(const Table& table, int row, int column);
    static float GetFloat(const Table& table, int row, Column column) {
        return GetFloat(table, row, ToIndex(column));
    }
    // Also fails, with the same error, on a number that has a fraction ("3.5").
    static int GetInt(const Table& table, int row, int column);
    static int GetInt(const Table& table, int row, Column column) {
        return GetInt(table, row, ToIndex(column));
    }
};

}  // namespace Fenn
