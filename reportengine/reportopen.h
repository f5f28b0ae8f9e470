#pragma once

#include "reportengine/reportlayouts.h"
#include "reportengine/reportrun.h"

// A report opened on grid models of the caller's own: what its screen does
// as it opens, with the report area's measures given instead of read from a
// window. The screen uses the pieces; the golden cases and the benchmarks
// run whole reports this way.

// The report area a layout is given, twips.
struct ReportAreaMeasures {
    int width = 0;
    int height = 0;
    int splitterHeight = 0; // the splitter bar's image
    int tabWidth = 1200;
    int tabHeight = 375;
};

// The report as it opens: its grids hidden, its state afresh. False, with
// the no-right notice, when the operator may not view it.
bool StartReport(const ReportContext &context);

// The report's layout with the mode on those measures, the cost right and
// the spec and model options as they stand now; what it leaves besides the
// grids comes back for the area to apply.
ReportChrome LayOutReport(const ReportContext &context, int mode, const ReportAreaMeasures &area);

// Started, laid out as it opens and run once over the context's filter;
// Refused (nothing laid out) without the view right.
ReportRunOutcome OpenReportOnGrids(const ReportContext &context, const ReportAreaMeasures &area);
