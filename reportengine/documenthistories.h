#pragma once

#include "reportengine/reportdefinition.h"

#include <vector>

// The stock documents' histories (盘点, 入库, 出库, 批发, 采购) and 商品库存数量跟踪. Each report is one row here; a handler
// that reaches the window or another subsystem is set where the reports are joined (reports/).
std::vector<ReportDefinition> DocumentHistoryReports();
