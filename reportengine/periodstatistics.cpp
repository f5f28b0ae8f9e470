/*
 * Reads the takings per date, folds them into months where asked, and shows them as a table with a
 * chart strip. The ask is settled first and travels inside the query, so the worker needs neither
 * the screen nor the options. The worker rounds each day's receipts, joins the deposits by full
 * date, and only then folds and totals. The fill writes the table before the strip, because the
 * strip takes its labels and amounts from the table's cells.
 */
#include "reportengine/periodstatistics.h"

#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/reportfill.h"

#include <QHash>
#include <cmath>
#include <vector>

namespace {

namespace P = PeriodColumn;

// The daily deposit rows of the code table (members/dailydeposit.h).
constexpr std::int64_t DepositCodeType = 197;
// The strip: three hidden rows, then twelve rows merged round the chart in
// its last column.
constexpr int StripRows = 15;
constexpr int StripFirstChartRow = 3;
constexpr int StripRowHeight = 18;

// The brackets keep the OR together when the test is combined with other conditions in the WHERE
// clause.
QString kindTest(PeriodKinds kinds) {
    switch (kinds) {
    case PeriodKinds::Retail: return QStringLiteral("CS=7");
    case PeriodKinds::Wholesale: return QStringLiteral("CS=5");
    case PeriodKinds::Sales: break;
    }
    return QStringLiteral("(CS=5 OR CS=7)");
}

// One date's or one month's figures.
struct PeriodFigures {
    QString date; // yyyy-mm-dd, or yyyy-mm once folded by month
    double documents = 0;
    double quantity = 0;
    double due = 0;
    double received = 0; // the sum of the days' rounded amounts
    double deposit = 0;

    // The date stays that of the row added to, so a month keeps its own text and the total gets
    // its label separately.
    void add(const PeriodFigures &other) {
        documents += other.documents;
        quantity += other.quantity;
        due += other.due;
        received += other.received;
        deposit += other.deposit;
    }
};

// The first deposit row of each date, in the code cache's order.
QHash<QString, double> readDeposits(const PeriodStatsAsk &ask, SqliteDatabase &db) {
    QHash<QString, double> deposits;
    // Dereferenced without a test: the statement exists only for an allowed ask, which
    // ReadPeriodStatistics checks before it calls here.
    const HistoryStatement s = *PeriodDepositsStatement(ask);
    db.forEachRow(s.sql, s.params, [&deposits](const SqlRow &r) {
        const QString date = StoredValueText(r, 0);
        // An insert alone would replace the earlier value, so the test is what lets the first row
        // in statement order win.
        if (!deposits.contains(date))
            deposits.insert(date, StoredNumber(r, 1));
    });
    return deposits;
}

std::vector<PeriodFigures> readDays(const PeriodStatsAsk &ask, SqliteDatabase &db) {
    std::vector<PeriodFigures> days;
    const HistoryStatement s = *PeriodTakingsStatement(ask);
    db.forEachRow(s.sql, s.params, [&](const SqlRow &r) {
        PeriodFigures day;
        day.date = StoredValueText(r, 0);
        day.documents = StoredNumber(r, 1);
        day.quantity = StoredNumber(r, 2);
        day.due = StoredNumber(r, 3);
        // Each day is rounded before any adding up. Under a rule to whole units, two days of 10.4
        // make 20 for the month, not 21. The amount due is left unrounded.
        day.received = Val(RoundAmount(FullNumberText(StoredNumber(r, 4)), ask.rounding));
        days.push_back(std::move(day));
    });
    return days;
}

// A month's days into its first day's row, under the month's text.
std::vector<PeriodFigures> folded(std::vector<PeriodFigures> days, StatsPeriod period) {
    // Only neighbouring rows are merged, which relies on the statement's ORDER BY DT. 2024-03-01,
    // 2024-03-09 and 2024-04-02 become 2024-03 and 2024-04, the first holding two days' sums.
    std::vector<PeriodFigures> rows;
    for (PeriodFigures &day : days) {
        if (period == StatsPeriod::Month)
            day.date = day.date.left(7);
        if (!rows.empty() && rows.back().date == day.date)
            rows.back().add(day);
        else
            rows.push_back(std::move(day));
    }
    return rows;
}

QString sumText(double value) { return value == 0 ? QString() : FullNumberText(value); }

// Both amounts lose their sign, so -180 received on -200 due gives the rate of 0.9, as 180 on 200
// would. For a month or the total the rate comes from the summed amounts, not from the daily
// rates.
QString discountText(const PeriodFigures &f) {
    return f.due == 0 ? QStringLiteral("1.00") : HistoryRateText(std::fabs(f.received) / std::fabs(f.due));
}

// The cells must stay in the order of PeriodColumn, from Number to Deposit.
ReportRow rowOf(const QString &number, const PeriodFigures &f, bool summary) {
    ReportRow row;
    row.cells << number << f.date << sumText(f.documents) << sumText(f.quantity) << sumText(f.due) << discountText(f)
              << sumText(f.received) << sumText(f.deposit);
    row.summary = summary;
    return row;
}

// The strip: one hidden column per data row with its label over its
// 实收, the last column a visible cell holding the chart of them.
void buildStrip(GridModel &strip, const GridModel &table, StatsPeriod period) {
    // Shrinking to one cell first drops the columns of an earlier run before the new size is set.
    strip.setRedraw(false);
    strip.setRows(1);
    strip.setCols(1);
    InitGrid(QStringLiteral("|"), strip, StripRowHeight, true, false, false);
    strip.setScrollBars(GridScrollBars::None);
    strip.setRows(StripRows);
    // The table's row count fits the strip's columns: header, three days and total make five, so
    // column 0 is spare, columns 1 to 3 hold the days and column 4 the chart.
    strip.setCols(table.rows());
    for (int r = 0; r < StripFirstChartRow; ++r)
        strip.setRowHeight(r, 0);
    strip.setColumnWidth(0, 0);
    const int dataRows = table.rows() - 2;
    for (int r = 1; r <= dataRows; ++r) {
        strip.setColumnWidth(r, 0);
        strip.setText(1, r, PeriodLabel(table.text(r, P::Date), period));
        strip.setText(2, r, table.text(r, P::Received));
    }
    const int last = strip.cols() - 1;
    // A table with only its header gives a single column, and then no chart is added.
    if (last >= 1) {
        strip.merge(StripFirstChartRow, last, StripRows - 1, last);
        strip.addChart(StripFirstChartRow, last);
        if (std::optional<GridChart> chart = strip.chart(StripFirstChartRow, last)) {
            // Rows 1 and 2 are the labels and the amounts; the range ends before the chart's own
            // column.
            chart->setDataRange(1, 1, 2, last - 1);
            chart->backColour = WhiteColour;
            chart->plotColour = MarkColour;
            chart->seriesColour = BlackColour;
            strip.setChart(*chart);
        }
    }
    FinishStatisticsGrid(strip);
}

} // namespace

// Retail screens, the monthly one included, have no case here and take the default. A new screen
// that is not retail by day needs its case here, in StatsPeriodOf, or in both.
PeriodKinds PeriodKindsOf(ScreenId id) {
    switch (id) {
    case ScreenId::DailyWholesaleStats:
    case ScreenId::WholesaleMonthlyStats: return PeriodKinds::Wholesale;
    case ScreenId::SalesDailyStats:
    case ScreenId::SalesMonthlyStats: return PeriodKinds::Sales;
    default: return PeriodKinds::Retail;
    }
}

StatsPeriod StatsPeriodOf(ScreenId id) {
    switch (id) {
    case ScreenId::RetailMonthlyStats:
    case ScreenId::WholesaleMonthlyStats:
    case ScreenId::SalesMonthlyStats: return StatsPeriod::Month;
    default: return StatsPeriod::Day;
    }
}

PeriodStatsAsk AskPeriodStatistics(const ReportContext &context) {
    PeriodStatsAsk ask;
    ask.frame = AskReportFrame(context);
    ask.kinds = PeriodKindsOf(context.definition.id);
    ask.period = StatsPeriodOf(context.definition.id);
    // Copied into the ask so that a change of the option during a run cannot mix two rounding
    // rules in one result.
    ask.rounding = CurrentOptions().roundingText();
    return ask;
}

std::optional<HistoryStatement> PeriodTakingsStatement(const PeriodStatsAsk &ask) {
    if (!ask.frame.allowed)
        return std::nullopt;
    HistoryStatement s;
    // FrameWhere is handed the parameter list while the text is built, so its placeholders and
    // values belong together. readDays reads the five columns by position, so their order must not
    // change alone.
    s.sql = QStringLiteral("SELECT DT,COUNT(*),SUM(SL),SUM(YS),SUM(SS) FROM CGLS ") +
            FrameWhere(ask.frame, kindTest(ask.kinds), s.params) + QStringLiteral("GROUP BY DT ORDER BY DT");
    return s;
}

std::optional<HistoryStatement> PeriodDepositsStatement(const PeriodStatsAsk &ask) {
    if (!ask.frame.allowed)
        return std::nullopt;
    // Live rows only (TDX 0 and above), as the code cache loads them.
    return HistoryStatement{QStringLiteral("SELECT DT,N1 FROM ZLK1 WHERE Z0=? AND TDX>=? AND DT>=? AND DT<=? "
                                           "ORDER BY PX,ID,N2,N1"),
                            {BoundWhole(DepositCodeType), BoundWhole(0), ask.frame.from, ask.frame.to}};
}

ReportRows ReadPeriodStatistics(const PeriodStatsAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    if (!ask.frame.allowed)
        return rows;
    std::vector<PeriodFigures> days = readDays(ask, db);
    // Without documents the deposits are not read, and there is no total row either.
    if (days.empty())
        return rows;
    const QHash<QString, double> deposits = readDeposits(ask, db);
    // This has to come before the folding, since the deposits are keyed by full date and "2024-03"
    // would find none. A day without a deposit gets 0, and a deposit on a day without documents is
    // not counted.
    for (PeriodFigures &day : days)
        day.deposit = deposits.value(day.date);
    PeriodFigures total;
    int number = 0;
    for (const PeriodFigures &f : folded(std::move(days), ask.period)) {
        total.add(f);
        rows.add(rowOf(QString::number(++number), f, false));
    }
    total.date = QStringLiteral("合计");
    // The total row carries the number of the last row, which is the count of days or months above
    // it.
    rows.add(rowOf(QString::number(number), total, true));
    return rows;
}

QString PeriodLabel(const QString &shownDate, StatsPeriod period) {
    // Going through a number drops the leading zero: "03" becomes 3.
    if (period == StatsPeriod::Month)
        return QString::number(ValWhole(shownDate.mid(5, 2))) + QStringLiteral("月");
    return QString::number(ValWhole(shownDate.right(2))) + QStringLiteral("日");
}

ReportQuery QueryPeriodStatistics(const ReportContext &context) {
    const PeriodStatsAsk ask = AskPeriodStatistics(context);
    // The ask is captured by copy and the context passed in is ignored, so a filter changed after
    // the start does not affect this run.
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadPeriodStatistics(ask, db); };
}

void FillPeriodStatistics(const ReportContext &context, const ReportRows &rows) {
    GridModel &table = context.grids[1];
    ResetHistoryGrid(table, 1);
    FillReportRows(table, rows.rows(1));
    // The rows end with the 合计 row when there are any.
    const int dataRows = std::max(0, table.rows() - 2);
    context.state.dataRows = dataRows;
    if (dataRows > 0) {
        table.setBackColour(1, P::Received, dataRows, P::Deposit, WhiteColour);
        // Unlike the white background, the blue text runs on through the total row.
        table.setForeColour(1, P::Received, table.rows() - 1, P::Received, BlueColour);
    }
    buildStrip(context.grids[6], table, StatsPeriodOf(context.definition.id));
    FinishStatisticsGrid(table);
    NoticeWhenNoData(context, table);
}
