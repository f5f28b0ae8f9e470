#pragma once

#include "reportengine/reportdefinition.h"

#include <vector>

// 已结算历史 and 未结算统计. Each report is one row here; a handler that reaches the window or another subsystem is
// set where the reports are joined (reports/).
std::vector<ReportDefinition> SettlementReports();

class GridModel;

// 应收应付's two lists are read and summed by the same queries as the
// settlement histories, and are written with them. Until then both calls
// leave the lists as they are: 应收应付 opens with its lists empty and a
// settlement adds no summary row.
// The open receivables and payables, and the lines of the chosen one.
void QuerySettlements(GridModel &openItems, GridModel &settlements);
// The summary row at the foot of the open items built again.
void AddSettlementTotals(GridModel &openItems, bool redrawAtStart, bool redrawAtEnd);
