/*
 * Sums sales per employee and month and shows them as a table with a chart below. The ask is taken
 * from the filter first and copied into the query, which reads day sums and folds them into month
 * rows. BuildEmployeeStatsGrid has to run before FillEmployeeStats: it lists the employees and
 * leaves in state.dataRows the row where the fill cuts the table and later writes the totals. The
 * fill matches query rows to table rows by the employee's key text and the month, then has
 * ChartEmployeeRow draw the totals row, as a click does for other rows.
 */
#include "reportengine/employeestats.h"

#include "caches/employeecache.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportqueryframe.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

namespace C = EmployeeStatsColumn;
namespace F = EmployeeTakingField;

// The key column has width 0: it is not seen, but the fill reads its text to find each employee's
// amounts.
const QString EmployeeColumnsLayout = QStringLiteral("| 00040 行号 | C0000 YGK1 | C0060 员工 ");
constexpr int TableRowHeight = 24;
constexpr int StripRowHeight = 18;
constexpr int StripHeight = 4500; // twips

// "yyyy-mm-", as the month of a stamp date DT is compared.
QString monthKey(const QString &day) { return day.left(8); }

// A month cell: the amount rounded to whole units, halves to even; empty
// for 0.
QString wholeAmountText(double amount) {
    // The rounded value is tested, so 0.4 leaves the cell empty too; 2.5 shows 2 and 3.5 shows 4.
    const std::int64_t whole = RoundHalfEven(amount);
    return whole == 0 ? QString() : NumberText(whole);
}

// The table over the strip, both across the report area.
void place(ReportLayoutContext &area) {
    // With a height of 9000 the table runs from -15 to 4530 and the strip from 4515 to 9015. They
    // overlap by 15, and both reach 15 beyond the area at the sides.
    PlaceGrid(area.grids[1], -15, -15, area.width + 30, area.height - StripHeight + 45);
    PlaceGrid(area.grids[6], -15, area.height - StripHeight + 15, area.width + 30, StripHeight);
}

void finish(GridModel &grid, bool shown) {
    grid.setRedraw(true);
    grid.refresh();
    grid.setVisible(shown);
}

bool listed(const EmployeeCacheEntry &e, std::int64_t shop) {
    // For shop 3 an SSBR of 3 or 0 passes and 5 does not.
    return e.KD > 0 && e.BDTY == 0 && (shop == 0 || e.SSBR == 0 || e.SSBR == shop);
}

// The employee columns and one column per month, the rows kept.
void layOutMonths(GridModel &table, const QStringList &months) {
    QString layout = EmployeeColumnsLayout;
    for (const QString &month : months)
        layout += QStringLiteral("| I0060 %1 ").arg(month);
    // Cutting back to columns 0 to 3 drops the months of an earlier range with their amounts,
    // while the key texts the fill needs stay.
    table.setCols(C::FirstMonth);
    InitGrid(layout, table, TableRowHeight, false, false, false);
    table.setScrollBars(GridScrollBars::Both);
    table.setReadOnly(true);
}

} // namespace

EmployeeTakingsAsk AskEmployeeTakings(const QStringList &rights, const ReportFilter &filter) {
    EmployeeTakingsAsk ask;
    ask.allowed = HoldsAnyRight(rights);
    ask.shop = filter.shop;
    ask.from = HistoryDayText(filter.from);
    ask.to = HistoryDayText(filter.to);
    return ask;
}

std::optional<HistoryStatement> EmployeeTakingsStatement(const EmployeeTakingsAsk &ask) {
    if (!ask.allowed || ask.shop < 0)
        return std::nullopt;
    // The ORDER BY is needed by ReadEmployeeTakings, which compares a row only with the sum before
    // it.
    HistoryStatement s;
    // Wholesale (5) and retail sales (7).
    s.sql = QStringLiteral("SELECT YG,DT,SUM(SS) FROM CGLS ") +
            FrameWhere({ask.allowed, ask.shop, ask.from, ask.to}, QStringLiteral("(CS=5 OR CS=7)"), s.params) +
            QStringLiteral("GROUP BY YG,DT ORDER BY YG,DT");
    return s;
}

ReportRows ReadEmployeeTakings(const EmployeeTakingsAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    const std::optional<HistoryStatement> statement = EmployeeTakingsStatement(ask);
    if (!statement)
        return rows;
    struct Sum {
        QString employee, month;
        double amount = 0;
    };
    // Days of 100 and 50.5 in one month followed by 20 in the next give two sums, 150.5 and 20.
    std::vector<Sum> sums;
    db.forEachRow(statement->sql, statement->params, [&sums](const SqlRow &r) {
        const QString employee = StoredValueText(r, 0);
        const QString month = monthKey(StoredValueText(r, 1));
        const double amount = StoredNumber(r, 2);
        // The days of one employee and month come together: they add up.
        if (!sums.empty() && sums.back().employee == employee && sums.back().month == month)
            sums.back().amount += amount;
        else
            sums.push_back({employee, month, amount});
    });
    for (const Sum &s : sums) {
        // Every digit, so that the fill adds what was stored.
        rows.add({{s.employee, s.month, QString::number(s.amount, 'g', 17)}});
    }
    return rows;
}

ReportQuery QueryEmployeeRetailStats(const ReportContext &context) {
    const EmployeeTakingsAsk ask = AskEmployeeTakings(context.definition.viewRights, context.filter);
    // The ask is captured by value and the context argument is ignored, so a later change of the
    // filter does not reach a query already prepared.
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadEmployeeTakings(ask, db); };
}

QStringList EmployeeStatsMonths(const QDate &from, const QDate &to) {
    QStringList months;
    if (!from.isValid() || !to.isValid())
        return months;
    // Both ends are moved to the first of their month, so that whole months are compared: from 31
    // January to 1 March gives January, February and March.
    const QDate last(to.year(), to.month(), 1);
    for (QDate m(from.year(), from.month(), 1); m <= last; m = m.addMonths(1))
        months << m.toString(QStringLiteral("yyyy-MM"));
    return months;
}

void ShowEmployeeRetailStats(const ReportContext &context, ReportLayoutContext &area) {
    BuildEmployeeStatsGrid(area, context.state, context.filter.shop);
}

void BuildEmployeeStatsGrid(ReportLayoutContext &area, ReportState &state, std::int64_t shop) {
    GridModel &table = area.grids[1];
    GridModel &strip = area.grids[6];
    // Redrawing is off from here on both grids; each way out has to pass them through finish to
    // turn it on again.
    table.setRedraw(false);
    strip.setRedraw(false);
    place(area);
    if (area.mode == 1) {
        // Passing the current visibility keeps a hidden grid hidden when only the places change.
        finish(table, table.visible());
        finish(strip, strip.visible());
        return;
    }
    table.setRows(1);
    table.setFixedRows(1);
    table.setCols(1);
    InitGrid(EmployeeColumnsLayout, table, TableRowHeight, false, false, false);
    table.setReadOnly(true);
    std::vector<QStringList> employees;
    const EmployeeCache &cache = Employees();
    // The cache is counted from 1. The empty first text is the row number, which the fill writes
    // later.
    for (int i = 1; i <= cache.count(); ++i)
        if (listed(cache[i], shop))
            employees.push_back({QString(), QString::number(cache[i].K1), cache[i].NAME});
    table.appendRows(std::move(employees));
    // One past the last employee: with 12 employees the header makes it 13, so they sit in rows 1
    // to 12 and the totals go to row 13.
    state.dataRows = table.rows();
    finish(table, true);

    strip.setRows(1);
    InitGrid(QString(), strip, StripRowHeight, false, false, false);
    strip.setRows(3);
    finish(strip, true);
}

void FillEmployeeStats(const ReportContext &context, const ReportRows &rows) {
    GridModel &table = context.grids[1];
    table.setRedraw(false);
    // An earlier 合计 row goes: the employee rows stay as laid out.
    const int totalsRow = std::max(1, context.state.dataRows);
    table.setRows(totalsRow);
    const QStringList months = EmployeeStatsMonths(context.filter.from, context.filter.to);
    layOutMonths(table, months);

    // The first sum of each employee and month counts.
    std::map<std::pair<QString, QString>, double> amounts;
    for (const ReportRow &row : rows.rows(1))
        amounts.try_emplace({row.cells[F::Employee], row.cells[F::Month]}, Val(row.cells[F::Amount]));

    std::vector<double> totals(static_cast<std::size_t>(months.size()), 0.0);
    for (int r = 1; r < totalsRow; ++r) {
        table.setText(r, C::Number, NumberText(r));
        const QString employee = table.text(r, C::Key);
        for (int m = 0; m < months.size(); ++m) {
            // The worker's month text ends in a dash and the caption does not, so the dash is
            // added for the match.
            const auto found = amounts.find({employee, months[m] + u'-'});
            const double amount = found == amounts.end() ? 0 : found->second;
            // Unrounded amounts are added, so the total can differ from the sum of the cells
            // shown: three employees with 0.4 each have empty cells, yet the total of 1.2 shows 1.
            // Only employees with a row in the table are added.
            totals[static_cast<std::size_t>(m)] += amount;
            table.setText(r, C::FirstMonth + m, wholeAmountText(amount));
        }
    }
    table.setRows(totalsRow + 1);
    table.setText(totalsRow, C::Name, EmployeeStatsTotalCaption);
    for (int m = 0; m < months.size(); ++m)
        table.setText(totalsRow, C::FirstMonth + m, wholeAmountText(totals[static_cast<std::size_t>(m)]));
    table.setBackColour(totalsRow, 1, totalsRow, table.cols() - 1, MarkColour);
    table.setActiveCell(totalsRow, C::Name);
    // Comes after the totals are written, because the chart is drawn from copies of the table's
    // texts.
    ChartEmployeeRow(table, totalsRow, context.grids[6]);
    table.setRedraw(true);
    table.refresh();
}

void ChartEmployeeRow(const GridModel &table, int row, GridModel &strip) {
    if (row < 1 || row >= table.rows())
        return;
    strip.setRedraw(false);
    InitGrid(QStringLiteral("|||"), strip, StripRowHeight, true, false, false);
    strip.setReadOnly(false);
    strip.setScrollBars(GridScrollBars::Both);
    // The old rows go, and with them the old chart and its merged cell.
    strip.setRows(1);
    strip.setRows(3);
    const int cols = table.cols();
    strip.setCols(cols);
    // Rows 0 and 1 only hold the chart's captions and values, so they get no height; row 2 shows
    // the chart.
    strip.setRowHeight(0, 0);
    strip.setRowHeight(1, 0);
    strip.setColumnWidth(0, 0);
    for (int c = 1; c < cols; ++c) {
        strip.setText(0, c, table.text(0, c));
        // Going through Val turns an empty month into 0, so the series has no gap. The name column
        // becomes a number as well, but the chart's data range starts at FirstMonth.
        strip.setText(1, c, NumberText(Val(table.text(row, c))));
    }
    // The chart row fills the strip (its height in pixels) but for a margin.
    strip.setRowHeight(2, strip.height() - 4);
    if (cols > 1) {
        strip.merge(2, C::Name, 2, cols - 1);
        strip.addChart(2, C::Name);
        // The chart comes as a copy, so the changes below count only once setChart hands it back.
        if (std::optional<GridChart> chart = strip.chart(2, C::Name)) {
            chart->setDataRange(0, C::FirstMonth, 1, cols - 1);
            chart->seriesName = table.text(row, C::Name);
            chart->backColour = MarkColour;
            chart->plotColour = WhiteColour;
            chart->seriesColour = BlackColour;
            strip.setChart(*chart);
        }
    }
    strip.setRedraw(true);
    strip.refresh();
    strip.setVisible(true);
}

void ClickEmployeeStats(const ReportContext &context, int row, int) {
    // A click on the header is turned away by the row check there; a click on the totals row
    // charts the totals.
    ChartEmployeeRow(context.grids[1], row, context.grids[6]);
}
