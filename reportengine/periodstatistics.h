#pragma once

#include "platform/sqlitedb.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"
#include "reportengine/reportqueryframe.h"

#include <QString>
#include <optional>

// The period statistics (零售, 批发 and 销售 by day and by month): for every
// date or month of the range with documents the number of documents, the
// quantity, the amount due, the discount rate, the amount received and
// the deposit; a 合计 row; the amounts received as a chart in the strip
// GridBG6. The right, the shop, the dates and the rounding rule are read
// on the GUI thread; the worker reads CGLS and the deposit rows of ZLK1
// with every value bound and hands up the finished rows.

enum class PeriodKinds { Retail, Wholesale, Sales }; // CS 7, CS 5, both
enum class StatsPeriod { Day = 8, Month = 10 };

// The kinds and the period of one of the six reports (any other: retail
// by day).
PeriodKinds PeriodKindsOf(ScreenId id);
StatsPeriod StatsPeriodOf(ScreenId id);

struct PeriodStatsAsk {
    ReportFrameAsk frame;
    PeriodKinds kinds = PeriodKinds::Retail;
    StatsPeriod period = StatsPeriod::Day;
    QString rounding; // the shop's rule for 实收, as the run starts
    bool operator==(const PeriodStatsAsk &) const = default;
};

PeriodStatsAsk AskPeriodStatistics(const ReportContext &context);

// The documents of each date and the deposits of the range; none without
// the right.
std::optional<HistoryStatement> PeriodTakingsStatement(const PeriodStatsAsk &ask);
std::optional<HistoryStatement> PeriodDepositsStatement(const PeriodStatsAsk &ask);

// GridBG1's columns.
namespace PeriodColumn {
constexpr int Number = 1, Date = 2, Documents = 3, Quantity = 4, Due = 5, Discount = 6, Received = 7, Deposit = 8,
              Count = 8;
} // namespace PeriodColumn

// On the worker: one row per date (Day) or month (Month) with documents,
// in date order, then the 合计 row (a summary row) when there is one;
// cells from column 1, zeros in the sums shown empty. No cache is read.
ReportRows ReadPeriodStatistics(const PeriodStatsAsk &ask, SqliteDatabase &db);

// The strip's label of a row's 日期: "5日" for 2024-03-05, "3月" for 2024-03.
QString PeriodLabel(const QString &shownDate, StatsPeriod period);

// The report rows' prepare and fill: GridBG1 filled and coloured, the strip
// GridBG6 rebuilt with its chart, the no-data notice without a data row.
ReportQuery QueryPeriodStatistics(const ReportContext &context);
void FillPeriodStatistics(const ReportContext &context, const ReportRows &rows);
