#pragma once

#include "core/vocabulary.h"

#include <cstdint>

class GridModel;

// The one-row totals under a stock document's lines (row 0 of its totals
// grid), recomputed after every change of the lines. Money (values at tag
// price, amounts) is summed in double; quantities and stock are whole
// numbers, the running sum rounded after each addition. Only the cells a
// kind totals are written; the others keep their texts. A totals grid too
// small for its cells is grown to them.

// Purchase and wholesale: lines, stock, quantity, value at tag price, the
// average discount (amount over that value, "0.00") and the amount.
void UpdateTotals_PriceDocument(const GridModel &lines, GridModel &totals);
// Stock-in and stock-out: lines, stock, quantity (the received part of a
// received/expected text) and the value at tag price.
void UpdateTotals_StockMovement(const GridModel &lines, GridModel &totals);
// Stock-take: numbers every row, then sums the rows that carry a group's
// result: book stock, counted, their difference and its amount; the row
// count counts every row.
void UpdateTotals_PD(GridModel &lines, GridModel &totals);

// The worker of the kind; the till and the kinds without lines have none.
void UpdateDocumentTotals(DocumentKind kind, GridModel &lines, GridModel &totals);

// The same on the stock document screen of the kind, once it exists.
void UpdateDocumentTotals(DocumentKind kind);

// The shop's stock of every live product (shop 0 becomes this shop, and
// the caller's shop with it). With flag 1 it is written into the stock-take
// totals' product-stock cell. Answers the sum.
std::int64_t UpdateProductTotals_PD(int flag, std::int64_t &shop, GridModel *totals);
