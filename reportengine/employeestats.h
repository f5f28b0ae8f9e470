#pragma once

#include "platform/sqlitedb.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct ReportLayoutContext;

// 员工收银统计: what each employee took in (the paid amounts of the
// wholesale and retail sales under the employee's key) per calendar month
// of the filter's range, one row per employee, a 合计 row, and the chart
// strip GridBG6 charting one row at a time. The layout lists the
// employees; the right, the shop and the dates are settled on the GUI
// thread, the sums read and folded by month on the report's worker, the
// grid filled and charted on the GUI thread.

// GridBG1's columns; the months follow from FirstMonth on.
namespace EmployeeStatsColumn {
constexpr int Number = 1, Key = 2, Name = 3, FirstMonth = 4;
} // namespace EmployeeStatsColumn

// The worker's rows: one per employee and month, the amount unrounded.
namespace EmployeeTakingField {
constexpr int Employee = 0, Month = 1, Amount = 2, Count = 3;
} // namespace EmployeeTakingField

inline const QString EmployeeStatsTotalCaption = QStringLiteral("合计");

struct EmployeeTakingsAsk {
    bool allowed = false;  // the report's view right
    std::int64_t shop = 0; // the documents' shop BR; 0 every shop
    QString from;          // yyyy-mm-dd, both ends included
    QString to;
    bool operator==(const EmployeeTakingsAsk &) const = default;
};

// On the GUI thread: the view right and the filter's shop and dates.
EmployeeTakingsAsk AskEmployeeTakings(const QStringList &rights, const ReportFilter &filter);

// The sums per employee and day; none without the right or with a shop
// key below 0.
std::optional<HistoryStatement> EmployeeTakingsStatement(const EmployeeTakingsAsk &ask);

// On the worker: the day sums folded into one row per employee and month
// (the month as the first eight characters of DT, "yyyy-mm-"), in the
// statement's order; no cache read.
ReportRows ReadEmployeeTakings(const EmployeeTakingsAsk &ask, SqliteDatabase &db);

// The report row's prepare: the ask settled now, read on the worker.
ReportQuery QueryEmployeeRetailStats(const ReportContext &context);

// The captions of the month columns from the month of from to the month of
// to, "yyyy-mm"; none when from's month lies after to's.
QStringList EmployeeStatsMonths(const QDate &from, const QDate &to);

// The report row's layout: BuildEmployeeStatsGrid with the area's mode.
void ShowEmployeeRetailStats(const ReportContext &context, ReportLayoutContext &area);

// Places GridBG1 over the chart strip GridBG6. Mode 0 also lays both out
// afresh and lists the employees in service, in the cache's order, whose
// shop is the given one or every shop (SSBR 0); shop 0 lists them all.
// The state keeps where the employee rows end. Mode 1 only places them.
void BuildEmployeeStatsGrid(ReportLayoutContext &area, ReportState &state, std::int64_t shop);

// On the GUI thread: the rows after the employees' (an earlier 合计) go,
// the month columns of the filter's range replace the earlier ones, each
// employee's amounts and the 合计 row (sums of the unrounded amounts) are
// written rounded to whole units, halves to even, a 0 left empty; the 合计
// row is marked, made active and charted.
void FillEmployeeStats(const ReportContext &context, const ReportRows &rows);

// Copies the header and the row of the table into the strip and charts
// that row's month cells over their captions (an empty or non-numeric cell
// as 0). A row outside the data rows (the header) leaves the strip as it
// was.
void ChartEmployeeRow(const GridModel &table, int row, GridModel &strip);

// GridBG1's click: the clicked row charted.
void ClickEmployeeStats(const ReportContext &context, int row, int col);
