#pragma once

#include "reportengine/reportdefinition.h"

#include <QString>
#include <functional>
#include <vector>

// Every report as one row: its page button, its toolbar, its sort rows and
// whether the search bar serves it.

// The page's buttons are numbered 0 to 36; seven numbers belong to no report
// and stay hidden.
constexpr int ReportButtonCount = 37;
constexpr int ReportButtonHeight = 600;

const std::vector<ReportDefinition> &ReportDefinitions();
const ReportDefinition *FindReportDefinition(ScreenId id);
const ReportDefinition *ReportOfButton(int index);
bool IsUnusedReportButton(int index);

// The histories and rankings whose search bar shows with them.
bool ReportUsesSearchBar(ScreenId id);
