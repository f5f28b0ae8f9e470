#pragma once

#include "reportengine/reportdefinition.h"

#include <vector>

// The period statistics, the rankings, 员工收银统计, the turnover by day and month, 杂费收付统计 and 库存结构. Each report
// is one row here; a handler that reaches the window or another subsystem is set where the reports are
// joined (reports/).
std::vector<ReportDefinition> StatisticsReports();
