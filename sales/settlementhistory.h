#pragma once

// 应收应付's list commands and the settlement lines of an open item: 结算
// on the chosen row, a click on the open items, and 结算历史's click, each
// over the lists handed in.

#include "core/documentrows.h"
#include "core/unitofwork.h"
#include "ui/settlementrequest.h"

#include <functional>

class GridModel;

// Where the source list keeps the number, class and amount to settle: the
// open items of 应收应付 (3, 4, 6), or 结算历史's list, three further right.
enum class SettlementSource { OpenItems, History };

// The settlement lines of the source's active row, oldest first, with
// their running totals; the lines list is only its header when the row
// names no known class or has no settlement.
void ShowSettlementHistory(GridModel &source, GridModel &lines, SettlementSource from);

// A click on the open items: a document row shows its lines, any other
// row (the header, the summary row) leaves the lines list empty.
void GridSF1_Click(GridModel &openItems, GridModel &settlements);

// 结算 on the active open item: refused with a hint on the header, the
// summary row or no row, and without the right of the item's class;
// otherwise the dialog, then the summary row and the item's lines again.
using SettlementDialog = std::function<SaveResult<SavedDocument>(const SettlementRequest &request)>;
void SettleSelectedRow(GridModel &openItems, GridModel &settlements, const SettlementDialog &dialog);

// The right that settling an open item of that class needs; "" for none.
QString SettleRightOf(const QString &kindText);
