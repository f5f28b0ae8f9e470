#pragma once

class GridModel;

// Empties the one-row totals under a stock document's lines: every cell of
// row 0 but the first loses its Tag and its text.
void ClearTotalsRow(GridModel &totals);
