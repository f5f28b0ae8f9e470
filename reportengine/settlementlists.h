#pragma once

class GridModel;

// 应收应付's two lists are read and summed by the same queries as the
// settlement histories (reportengine/settlements.cpp), and are written with
// them. Until then both calls leave the lists as they are: 应收应付 opens
// with its lists empty and a settlement adds no summary row.

// The open receivables and payables, and the lines of the chosen one.
void QuerySettlements(GridModel &openItems, GridModel &settlements);
// The summary row at the foot of the open items built again.
void AddSettlementTotals(GridModel &openItems, bool redrawAtStart, bool redrawAtEnd);
