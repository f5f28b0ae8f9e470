#pragma once

#include "reportengine/reportdefinition.h"

#include <vector>

// The members' rankings, absence, level statistics and goods. Each report is one row here; a handler that
// reaches the window or another subsystem is set where the reports are joined (reports/).
std::vector<ReportDefinition> MemberAnalysisReports();
