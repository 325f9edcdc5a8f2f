#pragma once

#include <string>

namespace Fenn {

// Spreadsheet column letters as indices: loaders address cells by them (Column::B is the second).
enum class Column { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z };

constexpr int ToIndex(Column column) { return static_cast<int>(column); }

// The letter of a column index, or its number when it lies beyond Z (or below A).
std::string ColumnName(int column);

}  // namespace Fenn
