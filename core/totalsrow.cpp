/*
 * Blanks the totals row from column 1 on; a grid without rows stays untouched.
 */
#include "core/totalsrow.h"

#include "platform/gridmodel.h"

void ClearTotalsRow(GridModel &totals) {
    if (totals.rows() < 1)
        return;
    for (int c = 1; c < totals.cols(); ++c) {
        totals.setTag(0, c, QString());
        totals.setText(0, c, QString());
    }
}
