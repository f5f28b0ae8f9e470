#pragma once

#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"
#include "reportengine/reportrun.h"

#include <QString>
#include <cstdint>

class GridModel;

// The frame every statistics query runs in, beside the history steps
// (historysteps.h): what it reads on the GUI thread as a run starts, the
// shape of its WHERE with every value bound, its no-data test and what a
// run's end shows.
//
// A query built on it:
//   prepare (GUI thread):  ReportFrameAsk ask = AskReportFrame(context);
//                          plus what else only the GUI thread may read
//   worker:                no statement unless ask.allowed; the statement is
//                          "SELECT ... FROM T " + FrameWhere(ask, kindTest,
//                          params) + "GROUP BY / ORDER BY ..."
//   fill (GUI thread):     ResetHistoryGrid, the rows, FinishStatisticsGrid,
//                          then NoticeWhenNoData
// and the screen, after every run: NoticeAfterReportRun(context, outcome).

// The filter values and the view right, read once as the run starts:
// nothing of them is read again on the worker.
struct ReportFrameAsk {
    bool allowed = false;  // one of the report's view rights is held (no rights: always)
    std::int64_t shop = 0; // the toolbar's shop; 0 or below every shop
    QString from;          // yyyy-mm-dd, both ends included
    QString to;
    bool operator==(const ReportFrameAsk &) const = default;
};

// On the GUI thread: the right asked now, the shop and dates of the
// context's filter.
ReportFrameAsk AskReportFrame(const ReportContext &context);

// "WHERE BR=? AND <kindTest> AND DT>=? AND DT<=? " with the shop key bound
// when it is above 0, else "WHERE <kindTest> AND DT>=? AND DT<=? "; the
// shop and the dates are appended to params in that order. kindTest holds
// no typed or stored text (a fixed test such as "CS=7").
QString FrameWhere(const ReportFrameAsk &ask, const QString &kindTest, SqlParams &params);

// Whether the grid holds no data row: nothing below its header rows.
bool HoldsNoDataRow(const GridModel &grid);

// The no-data notice when the grid holds no data row.
void NoticeWhenNoData(const ReportContext &context, const GridModel &grid);

// After a statistics fill: redrawn once and shown. Unlike the histories
// it leaves the grid's read-only switch as the layout set it.
void FinishStatisticsGrid(GridModel &grid);

// The grid a report's no-data test reads: the first shown (GridBG4 of the
// receipt histories and the turnover, GridBG1 of the others); GridBG1
// when none is shown.
GridModel &ReportMainGrid(const ReportGrids &grids);

// What every run ends with on the screen. A failed statement has shown the
// query message once and kept the grids' rows; when the main grid then
// holds no data row, the no-data notice follows. Other outcomes showed
// what they had to.
void NoticeAfterReportRun(const ReportContext &context, ReportRunOutcome outcome);
