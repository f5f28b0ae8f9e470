/*
 * Sorts the open screen's grid for a numbered sort button. The screen supplies the sort rows,
 * SortRequestFor finds the one for the button, and SortListBy checks its right and grid before
 * sorting by the screen's own rule or by SortGridColumn.
 */
#include "toolbars/sortcommands.h"

#include "core/gridsetup.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "ui/screen.h"

std::optional<SortRequest> SortRequestFor(const std::vector<SortRow> &rows, int button) {
    for (const SortRow &row : rows)
        if (row.button == button)
            return row.request;
    return std::nullopt;
}

// With 20 rows and row 16 the last white one, the result is 4: three summary rows plus one.
int CountedBottomRows(const GridModel &grid) {
    for (int row = grid.rows() - 1; row >= 1; --row)
        if (grid.backColour(row, 2) == WhiteColour)
            return grid.rows() - row;
    return 0;
}

void SortListBy(Screen &screen, int button) {
    const std::optional<SortRequest> request = SortRequestFor(screen.sortRows(), button);
    if (!request)
        return;
    if (!request->right.isEmpty() && HasRight(request->right) <= 0)
        return;
    GridModel *grid = screen.sortGrid(request->grid);
    if (!grid)
        return;
    if (request->ownRule) {
        grid->setRedraw(false);
        screen.sortByOwnRule(request->column);
        grid->setRedraw(true);
        grid->refresh();
        return;
    }
    int bottom = request->summaryRows + 1;
    if (request->countedSummary) {
        // Replaces the fixed count; 0 means no data row, hence nothing to sort.
        bottom = CountedBottomRows(*grid);
        if (bottom == 0)
            return;
    }
    int marked = request->markedColumn;
    SortGridColumn(*grid, request->column, false, true, BlackColour, BlueColour, bottom, marked);
}
