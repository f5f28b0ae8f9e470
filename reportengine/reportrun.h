#pragma once

#include "reportengine/reportdefinition.h"
#include "reportengine/reportrunwindow.h"

#include <QString>
#include <functional>

// The one run of every report's query. It asks the right again on a
// re-run, checks the filter's dates, refuses a second start, then runs the
// query on a worker thread over its own read-only connection while the
// window takes no other input; past half a second the progress shows with
// 取消 (and Esc), which interrupts the statement. Only a complete result
// reaches the grids, filled on the GUI thread; otherwise they keep their
// rows.

enum class ReportRunOutcome {
    Filled,    // the rows are in the grids
    NoQuery,   // the report has no query yet: its grids stay as they are
    Refused,   // a re-run without the right: the grids back to their headers
    BadDate,   // a filter date that is no date
    Reversed,  // the from-date after the to-date
    Busy,      // another run is going on
    Cancelled, // 取消 or Esc
    TooMany,   // more rows than the grids may take
    Failed,    // the database failed
};

inline const QString BadDateHint = QStringLiteral("||请选择正确的日期");
inline const QString ReversedDatesHint = QStringLiteral("||开始日期不能晚于结束日期");
inline const QString CancelledHint = QStringLiteral("||查 询 已 取 消");
inline const QString TooManyRowsHint = QStringLiteral("||结果太多，请缩小日期范围");

// The progress shows once a run has taken this long.
constexpr int ReportProgressDelayMs = 500;

ReportRunOutcome RunReportQuery(const ReportContext &context, bool rerun);

// 取消: the running statement is interrupted; nothing while none runs.
void CancelReportQuery();
bool ReportQueryRunning();

// The file the runs read: the database the shared connection uses.
QString ReportDatabasePath();

// For the benchmark and tests: called on the worker thread once the run
// has ended (the connection closed), before the GUI thread learns of it.
void SetReportRunEndHook(std::function<void()> hook);
