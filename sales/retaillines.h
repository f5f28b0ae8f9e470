#pragma once

#include "core/retailline.h"
#include "sales/retailledger.h"

class GridModel;

// Writing the till's lines. The lines paid in money come first; while a
// points or gift-money line exists, one separator row (no 款名, its cells
// merged, as high as the free space) follows them and the points and
// gift-money lines stand below it at the grid's foot.

constexpr int RetailRowHeight = 38; // pixels

// Writes a priced product as a new line (row 0), directly below the last
// line paid in money, or over the given row, numbers the lines and sets
// the line's fonts. A points or gift-money row written over keeps its kind
// and is charged at the tag price. With a ledger the numbering and sums of
// a new line are kept from the last scan where they stay equal to a full
// recompute.
void AddLine_GridLS(GridModel &lines, const RetailLineWrite &line, RetailLedger *ledger = nullptr);

// Numbers the lines 1 to n in grid order, gives every filled row (the
// caption row too) the line height and the separator the height left over,
// merged across, then selects row 1 and the given row. Answers the shape it
// found.
RetailRowsShape Renumber_GridLS(GridModel &lines, int row);

// Font sizes of a line (row 0: the active row): 10.5 for the number and the
// product, 14 for the figures.
void SetFonts_GridLS(GridModel &lines, int row);
