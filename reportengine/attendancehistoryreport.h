#pragma once

#include "reportengine/reportdefinition.h"

// 考勤历史's row (reportengine/attendancehistory.cpp): its query and fill
// are the report's own functions there.
ReportDefinition AttendanceHistoryReport();
