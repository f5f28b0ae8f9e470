#pragma once

class GridModel;

// 应收应付's open receivables, payables and sundry items of this shop into
// openItems, newest first, with their summary row; the settlements of the
// chosen one emptied. Read through the report run, with its progress and
// 取消; the kinds shown follow the rights.
void QuerySettlements(GridModel &openItems, GridModel &settlements);

// The summary row at the foot of the open items, built again: for 应结,
// 已结 and 未结 the sum of the receivable rows (blue amounts) and of the
// payable rows (magenta), two lines a cell. A summary row already there is
// replaced; a list of its header alone is left untouched. Redraw is set to
// redrawAtStart while it works, and switched on with a repaint at the end
// when redrawAtEnd is true.
void AddSettlementTotals(GridModel &openItems, bool redrawAtStart, bool redrawAtEnd);
