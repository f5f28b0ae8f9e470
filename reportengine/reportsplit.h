#pragma once

#include "core/vocabulary.h"
#include "reportengine/reportdefinition.h"

// The splitter bar between an upper and a lower report grid: where the
// bar was dropped shares the report area's height between them anew.
// Lengths in twips inside FrmBG.
struct ReportSplitInput {
    int barTop = 0;       // where the bar was dropped
    int barHeight = 0;
    int upperTop = 0;
    int frameHeight = 0;  // FrmBG
};

struct ReportSplit {
    int upperHeight = 0;
    int barTop = 0;
    int lowerTop = 0;
    int lowerHeight = 0; // the share below the bar; the grid is 15 higher
    bool operator==(const ReportSplit &) const = default;
};

// The lower grid keeps at least this much.
constexpr int LowerGridMinimum = 600;

// GridBG4 over GridBG5 (the receipt histories): the upper grid at least 900.
ReportSplit SplitReceiptGrids(const ReportSplitInput &input);
// GridBG1 over GridBG2 (the document histories): the upper grid at least 525.
ReportSplit SplitDocumentGrids(const ReportSplitInput &input);

// Re-shares the pair's grids after the bar was dropped at barTop; the
// bar's new top, or -1 for a report without a bar.
int ApplyReportSplit(ReportSplitPair pair, const ReportGrids &grids, int barTop, int barHeight, int frameHeight);
