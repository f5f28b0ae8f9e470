#pragma once

class GridModel;

// The open receivables and payables, and the lines of the chosen one.
// Not read yet: 应收应付's lists are to be filled by the same queries as
// the settlement histories (reportengine/settlements.cpp); until then the
// call leaves both lists as they are and 应收应付 opens with them empty.
void QuerySettlements(GridModel &openItems, GridModel &settlements);

// The summary row at the foot of the open items, built again: for 应结,
// 已结 and 未结 the sum of the receivable rows (blue amounts) and of the
// payable rows (magenta), two lines a cell. A summary row already there is
// replaced; a list of its header alone is left untouched. Redraw is set to
// redrawAtStart while it works, and switched on with a repaint at the end
// when redrawAtEnd is true.
void AddSettlementTotals(GridModel &openItems, bool redrawAtStart, bool redrawAtEnd);
