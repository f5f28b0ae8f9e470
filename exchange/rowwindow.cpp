/*
 * Turns typed row numbers and a click into changes of the grid's row count and row heights, where
 * a height of 0 hides a row.
 */
#include "exchange/rowwindow.h"

#include "core/numbers.h"
#include "platform/gridmodel.h"

#include <algorithm>
#include <cmath>

namespace {

// A row number as typed: its leading number, rounded, within 0 .. most.
int rowNumber(const QString &typed) {
    const double value = Val(typed);
    if (!std::isfinite(value) || value <= 0)
        return 0;
    // The cut at 1e9 comes before the rounding so that a huge entry still fits the integer types.
    return static_cast<int>(std::min<std::int64_t>(RoundHalfEven(std::min(value, 1e9)), MostImportRows));
}

} // namespace

int ApplyEndRow(GridModel &grid, const QString &typed) {
    const int end = rowNumber(typed);
    grid.setRows(end + 1);
    return end;
}

void ApplyStartRow(GridModel &grid, const QString &typed) {
    // Start row 5 hides rows 1 to 4; 0 or 1 hides nothing.
    const int last = std::min(rowNumber(typed) - 1, grid.rows() - 1);
    for (int r = 1; r <= last; ++r)
        grid.setRowHeight(r, 0);
}

bool HideRowOnClick(GridModel &grid, int row, int col) {
    if (row < 1 || col != 1 || row >= grid.rows())
        return false;
    const QString text = grid.text(row, col);
    if (text.trimmed().isEmpty() || Val(text) != 1)
        return false;
    grid.setRowHeight(row, 0);
    return true;
}
