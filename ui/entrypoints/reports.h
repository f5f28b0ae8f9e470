#pragma once

#include "ui/entrypoint.h"

// Report centre, histories and statistics.
struct ReportEntryPoints {
    // A report button: opens its report (-1 runs the open report again).
    EntryPoint<void(int index)> Command2_Click;
    // The report area hidden with every report grid (another screen opens).
    EntryPoint<void()> HideReportArea;
    // The report area placed again and the open report laid out for it.
    EntryPoint<void()> RelayoutReport;

    template <typename Visitor> void visit(Visitor &&v) {
        v("Command2_Click", Command2_Click);
        v("HideReportArea", HideReportArea);
        v("RelayoutReport", RelayoutReport);
    }
};

// The one set of them, set by the subsystem's Register function.
ReportEntryPoints &ReportsEntry();
