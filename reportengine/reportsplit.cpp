/*
 * Works out how an upper and a lower report grid share the report area's height once the splitter
 * bar is dropped, and moves both grids there. ApplyReportSplit reads the grids' present places,
 * has the pair's split computed, places the grids and returns the bar's corrected top for the
 * caller.
 */
#include "reportengine/reportsplit.h"

#include "core/numbers.h"
#include "platform/gridmodel.h"
#include "reportengine/reportlayouts.h"

namespace {

// With upperTop 1000, frameHeight 8000 and the bar dropped at 7800, the upper height is first 6800
// and the lower 200. The lower lacks 400 of its 600, so the upper falls to 6400 and the bar goes
// to 7400. The lower minimum is applied last and so wins in a short frame.
ReportSplit split(const ReportSplitInput &in, int upperMinimum) {
    ReportSplit s;
    s.upperHeight = static_cast<int>(RoundHalfEven(in.barTop - in.upperTop));
    if (s.upperHeight < upperMinimum)
        s.upperHeight = upperMinimum;
    const auto lower = [&] { return static_cast<int>(RoundHalfEven(in.frameHeight - (in.upperTop + s.upperHeight))); };
    s.lowerHeight = lower();
    if (s.lowerHeight < LowerGridMinimum) {
        s.upperHeight -= LowerGridMinimum - s.lowerHeight;
        s.lowerHeight = lower();
    }
    s.barTop = in.upperTop + s.upperHeight;
    s.lowerTop = s.barTop + in.barHeight;
    return s;
}

} // namespace

ReportSplit SplitReceiptGrids(const ReportSplitInput &input) { return split(input, 900); }
ReportSplit SplitDocumentGrids(const ReportSplitInput &input) { return split(input, 525); }

int ApplyReportSplit(ReportSplitPair pair, const ReportGrids &grids, int barTop, int barHeight, int frameHeight) {
    if (pair == ReportSplitPair::None)
        return -1;
    GridModel &upper = grids[pair == ReportSplitPair::Receipts ? 4 : 1];
    GridModel &lower = grids[pair == ReportSplitPair::Receipts ? 5 : 2];
    const QRect upperPlace = GridTwips(upper);
    const ReportSplitInput input{barTop, barHeight, upperPlace.y(), frameHeight};
    const ReportSplit s = pair == ReportSplitPair::Receipts ? SplitReceiptGrids(input) : SplitDocumentGrids(input);
    // Redraw stays off while the grid is resized.
    upper.setRedraw(false);
    PlaceGrid(upper, upperPlace.x(), upperPlace.y(), upperPlace.width(), s.upperHeight);
    upper.setRedraw(true);
    upper.refresh();
    const QRect lowerPlace = GridTwips(lower);
    lower.setRedraw(false);
    // The lower grid reaches 15 twips below the area, under its border.
    PlaceGrid(lower, lowerPlace.x(), s.lowerTop, lowerPlace.width(), s.lowerHeight + 15);
    lower.setRedraw(true);
    lower.refresh();
    return s.barTop;
}
