/*
 * Turns sums per category and month into a grid with a chart at its foot. A report takes its
 * labels from the date range, finds each stored date's place among them, adds the amount there and
 * hands the sums from worker to grid as rows of text. The filling code drops empty months, writes
 * the categories and charts the last one, the total. Row 0 holds the labels, row 1 the charted
 * copy, categories start at row 2 and the chart row comes last; the row arithmetic relies on this.
 */
#include "reportengine/monthmatrix.h"

#include "caches/codecache.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"

#include <algorithm>

namespace {

constexpr int HeaderHeight = 24;
// The chart row stops short of the grid's foot so that no scroll bar shows.
constexpr int ChartRowMargin = 4;

// Two months give column 0, the name in column 1, the months in 2 and 3 and the hidden column 4,
// so the last month sits at cols() - 2.
QString layoutOf(const MatrixShape &shape, int months) {
    QString layout = QStringLiteral("| ") + shape.nameColumn + u' ';
    for (int m = 0; m < months; ++m)
        layout += QStringLiteral("| ") + shape.monthColumn + u' ';
    // The piece after the closing bar is empty: the hidden last column.
    return layout + u'|';
}

// The header and the hidden row 1 under the shown months' labels.
void layOut(GridModel &grid, const MatrixShape &shape, const QStringList &shownLabels) {
    // Cutting the grid to its header first drops the old rows, so row 1 starts afresh. Redraw is
    // still off on return; after a fill with rows ChartActiveMatrixRow turns it on again.
    grid.setRedraw(false);
    grid.setRows(1);
    grid.setRows(2);
    InitGrid(layoutOf(shape, static_cast<int>(shownLabels.size())), grid, HeaderHeight, false, false, false);
    // A header cell that an earlier, wider layout labelled keeps no text.
    for (int c = 1; c < grid.cols(); ++c)
        grid.setText(0, c, c >= 2 ? shownLabels.value(c - 2) : QString());
    grid.setRowHeight(1, 0);
}

} // namespace

ReportFilter MonthMatrixOpeningFilter(const QDate &today, std::int64_t shop, const QString &shopName) {
    ReportFilter filter;
    // 2024-03-15 goes back to 2023-04-15 and then to 2023-04-01, which makes twelve calendar
    // months with the current one.
    const QDate back = today.addMonths(-(MatrixMonths - 1));
    filter.from = QDate(back.year(), back.month(), 1);
    filter.to = today;
    filter.shop = shop;
    filter.shopName = shopName;
    return filter;
}

std::vector<std::int64_t> MatrixCategoryKeys(std::int64_t codeType) {
    std::vector<std::int64_t> keys;
    const CodeCache &codes = Codes();
    for (int i = 1; i <= codes.count(); ++i)
        if (codes[i].Z0 == codeType)
            keys.push_back(codes[i].K1);
    return keys;
}

QStringList MatrixMonthLabels(const QDate &from, const QDate &to) {
    QStringList labels;
    if (!from.isValid() || !to.isValid())
        return labels;
    // Both ends move to the 1st so that the day does not count: 2024-01-31 to 2024-02-01 gives two
    // labels. Of a longer range the earliest twelve months are kept.
    QDate month(from.year(), from.month(), 1);
    const QDate last(to.year(), to.month(), 1);
    while (month <= last && labels.size() < MatrixMonths) {
        labels << month.toString(QStringLiteral("yyyy-MM"));
        month = month.addMonths(1);
    }
    return labels;
}

// The text is compared by its first seven characters, so "2024-03-05" looks for "2024-03". The -1
// may go straight into AddToMonth, which ignores it.
int MatrixMonthOf(const QStringList &labels, QStringView day) {
    const QStringView month = day.left(7);
    for (int m = static_cast<int>(labels.size()) - 1; m >= 0; --m)
        if (labels[m] == month)
            return m;
    return -1;
}

void AddToMonth(MonthSums &sums, int month, double amount) {
    if (month < 0 || month >= MatrixMonths)
        return;
    std::int64_t &sum = sums[static_cast<std::size_t>(month)];
    // Rounding at every step makes the sum depend on the single amounts: 0.5 added three times to
    // 0 leaves 0, not 2.
    sum = RoundHalfEven(static_cast<double>(sum) + amount);
}

void AddMonthSums(MonthSums &total, const MonthSums &part) {
    for (std::size_t m = 0; m < total.size(); ++m)
        total[m] += part[m];
}

ReportRow MatrixSumsRow(const QString &first, const MonthSums &sums) {
    ReportRow row;
    row.cells << first;
    for (const std::int64_t sum : sums)
        row.cells << QString::number(sum);
    return row;
}

MonthSums MatrixSumsOf(const ReportRow &row) {
    MonthSums sums{};
    // Cell 0 is the key, so month m is in cell m + 1. A missing or unreadable cell counts as 0.
    for (int m = 0; m < MatrixMonths; ++m)
        sums[static_cast<std::size_t>(m)] = row.cells.value(m + 1).toLongLong();
    return sums;
}

void LayOutMonthMatrix(GridModel &grid, const MatrixShape &shape, const QStringList &labels) {
    layOut(grid, shape, labels.mid(0, MatrixMonths));
}

void FillMonthMatrix(GridModel &grid, const MatrixShape &shape, const QStringList &labels,
                     const std::vector<MatrixRow> &rows) {
    const int months = std::min(static_cast<int>(labels.size()), MatrixMonths);
    if (rows.empty()) {
        layOut(grid, shape, labels.mid(0, months));
        return;
    }
    // An index outside the rows falls to the nearest one. The clamp needs at least one row, hence
    // the return above.
    const MatrixRow &deciding = rows[static_cast<std::size_t>(std::clamp(shape.decidingRow, 0, static_cast<int>(rows.size()) - 1))];
    std::vector<int> kept;
    QStringList shownLabels;
    for (int m = 0; m < months; ++m) {
        const auto i = static_cast<std::size_t>(m);
        // Deciding sums of 0, 5, 0 and totals of 0, 5, 3 keep the months 1 and 2. The indexes
        // refer to the full sums, not to the shown columns.
        if (deciding.sums[i] != 0 || rows.back().sums[i] != 0) {
            kept.push_back(m);
            shownLabels << labels[m];
        }
    }
    layOut(grid, shape, shownLabels);

    std::vector<QStringList> texts;
    texts.reserve(rows.size());
    for (const MatrixRow &row : rows) {
        QStringList cells{row.name};
        for (const int m : kept)
            cells << QString::number(row.sums[static_cast<std::size_t>(m)]);
        texts.push_back(std::move(cells));
    }
    grid.appendRows(std::move(texts));
    const int first = 2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = first + static_cast<int>(i);
        if (!rows[i].tag.isEmpty())
            grid.setTag(r, 1, rows[i].tag);
        if (rows[i].nameAlignment >= 0)
            grid.setAlignment(r, 1, rows[i].nameAlignment);
        if (rows[i].hiddenWhenZero &&
            std::all_of(kept.begin(), kept.end(), [&](int m) { return rows[i].sums[static_cast<std::size_t>(m)] == 0; }))
            grid.setRowHeight(r, 0);
    }
    // Taken before the chart row is added, while the total is still the last row.
    const int total = grid.rows() - 1;
    grid.setBackColour(total, 1, total, grid.cols() - 1, MarkColour);
    grid.setActiveCell(total, 1);
    grid.selectRange(total, 1, total, grid.cols() - 1);

    grid.addItem(QString());
    const int chartRow = grid.rows() - 1;
    grid.merge(chartRow, 1, chartRow, grid.cols() - 1);
    int height = shape.chartHeight;
    if (height <= 0) {
        // Hidden rows must already have height 0 here. A grid 400 high with a header of 24 and ten
        // rows of 20 leaves 172 after the margin.
        height = grid.height();
        for (int r = 0; r < chartRow; ++r)
            height -= grid.rowHeight(r);
        height = std::max(0, height - ChartRowMargin);
    }
    grid.setRowHeight(chartRow, height);
    grid.addChart(chartRow, 1);
    ChartActiveMatrixRow(grid);
}

void ChartActiveMatrixRow(GridModel &grid) {
    const int r = grid.activeRow();
    if (r <= 0 || r >= grid.rows() - 1)
        return;
    grid.setRedraw(false);
    // The chart reads row 1, so charting another row only means replacing these texts. The hidden
    // last column is left out.
    for (int c = 1; c <= grid.cols() - 2; ++c)
        grid.setText(1, c, grid.text(r, c));
    if (std::optional<GridChart> chart = grid.chart(grid.rows() - 1, 1)) {
        chart->setDataRange(0, 1, 1, grid.cols() - 2);
        chart->captionColumn = true;
        chart->backColour = WhiteColour;
        chart->plotColour = MarkColour;
        chart->seriesColour = BlackColour;
        chart->seriesName = QStringLiteral("名称");
        grid.setChart(*chart);
    }
    grid.setRedraw(true);
    grid.refresh();
}
