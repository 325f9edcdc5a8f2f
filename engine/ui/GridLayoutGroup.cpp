/*
 * Arranges child rectangles in a grid of equal cells. The two Calculate methods report the width
 * and height the grid asks for, and the two Set methods size and place the children. The order
 * matters: with no fixed count, the number of rows follows from the width already given to this
 * object, so the horizontal passes come before the vertical input. Placement on both axes waits
 * for SetLayoutVertical, because a grid filled by columns may need the height to know how many
 * cells one column takes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

}  // namespace

int GridLayoutGroup::CellsThatFit(int axis, float room) const {
    const float step = cellSize[axis] + spacing[axis];
    if (step <= 0.0f) return INT_MAX;
    // A run of cells takes one step each, less one spacing, so one spacing is added before
    // dividing. With room 310, padding 20, cell 90 and spacing 10 this is 300.001 / 100, so 3 fit;
    // the small surplus keeps rounding from losing a cell that fits exactly. At least one cell is
    // reported even when none fits.
    return std::max(1, static_cast<int>(std::floor((room - Padding(axis) + spacing[axis] + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren_.size());
    const int n = std::max(1, constraintCount);
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = n;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, n);
    } else {
        // Close to a square: 7 children give a root of about 2.65 and so 3 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float step = cellSize.x + spacing.x;
    // The last column has no spacing after it: 3 columns of 90 with spacing 10 and padding 20 make
    // 20 + 300 - 10 = 310.
    SetLayoutInputForAxis(padding.horizontal() + step * static_cast<float>(minColumns) - spacing.x,
                          padding.horizontal() + step * static_cast<float>(preferredColumns) - spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren_.size());
    const int n = std::max(1, constraintCount);
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, n);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = n;
    } else {
        const RectTransform* rt = rectTransform();
        minRows = CeilDiv(count, CellsThatFit(0, rt ? rt->size().x : 0.0f));
    }
    const float space = padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Sizes now; positions once the height is known.
    for (RectTransform* child : rectChildren_) {
        child->SetAnchorMin({0.0f, 1.0f});
        child->SetAnchorMax({0.0f, 1.0f});
        child->SetSizeDelta(cellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const int count = static_cast<int>(rectChildren_.size());
    // std::clamp below needs an upper bound of at least 1.
    if (count == 0) return;
    const int n = std::max(1, constraintCount);
    int columns = 1;
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = n;
        rows = std::max(1, CeilDiv(count, columns));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = n;
        columns = std::max(1, CeilDiv(count, rows));
    } else {
        columns = CellsThatFit(0, rt->size().x);
        rows = CellsThatFit(1, rt->size().y);
    }
    const bool byRows = startAxis == Axis::Horizontal;
    const int perLine = byRows ? columns : rows;
    int usedColumns = 0;
    int usedRows = 0;
    if (byRows) {
        // Columns that stay empty do not count: 2 children where 5 fit use 2 columns, so the start
        // offset is worked out for the filled block.
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, perLine));
    } else {
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
    }
    const Vector2 required{static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
                           static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // With 3 per line filled by rows, child 3 lands in column 0 of row 1; counted from the
        // right, 3 - 1 - 0 puts it in column 2.
        int column = byRows ? i % perLine : i / perLine;
        int row = byRows ? i / perLine : i % perLine;
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        RectTransform* child = rectChildren_[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(column), cellSize.x, 1.0f);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y, 1.0f);
    }
}

}  // namespace engine
