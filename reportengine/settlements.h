#pragma once

#include "reportengine/reportdefinition.h"

#include <vector>

// 已结算历史 and 未结算统计. Each report is one row here; a handler that reaches the window or another subsystem is
// set where the reports are joined (reports/).
std::vector<ReportDefinition> SettlementReports();
