/*
 * Steps the active row through rows 1 to last, row 0 meaning none: with three entries, Down from 3
 * gives 1.
 */
#include "dialogs/listselection.h"

#include "platform/gridmodel.h"

void MoveListSelection(GridModel &list, int step) {
    const int last = list.rows() - 1;
    if (last < 1)
        return;
    const int row = list.activeRow();
    int next = row;
    if (step < 0) {
        if (row == 1)
            next = last;
        else if (row > 1)
            next = row - 1;
    } else {
        next = row >= last ? 1 : row + 1;
    }
    list.setActiveCell(next, 1);
}
