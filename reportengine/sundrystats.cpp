/*
 * Turns sundry documents into a month matrix in two steps that meet in a flat list of rows.
 * AskSundryStats first settles the right, the months and the kinds, and the query keeps a copy of
 * them for ReadSundryStats, which adds each matching document to one kind and one month. The rows
 * carry no direction: the first half are receipts and the second half payments, so ReadSundryStats
 * and FillSundryStats must agree on that order. The fill then adds names, section totals and the
 * closing difference.
 */
#include "reportengine/sundrystats.h"

#include "caches/codecache.h"
#include "core/notices.h"
#include "core/numbers.h"
#include "platform/gridmodel.h"
#include "platform/gridtypes.h"
#include "reportengine/monthmatrix.h"
#include "reportengine/reportlayouts.h"

#include <cstdlib>

namespace {

// The receipts heading decides, with 合计, which months stay.
const MatrixShape SundryMatrix{QStringLiteral("L0.14"), QStringLiteral("R0.07"), 0, 258};

// The values FS is compared with; they also become the Tags of the two section headings.
constexpr std::int64_t ReceiptDirection = 1;
constexpr std::int64_t PaymentDirection = 2;

// A relayout widens the shown columns by these shares of the grid's width.
constexpr double RelayoutNameShare = 0.15;
constexpr double RelayoutMonthShare = 0.07;

// A section: its heading (Tag the direction), then every kind's row with
// the kind's name on the right and its key as the Tag.
MonthSums appendSection(std::vector<MatrixRow> &matrix, const QString &heading, std::int64_t direction,
                        const std::vector<ReportRow> &kinds) {
    MatrixRow head;
    head.name = heading;
    head.tag = QString::number(direction);
    // The heading goes in before its kinds, but its sums are known only after them. An index is
    // kept instead of a reference because later push_backs may move the vector's elements.
    const std::size_t headIndex = matrix.size();
    matrix.push_back(std::move(head));
    MonthSums total{};
    for (const ReportRow &kind : kinds) {
        MatrixRow row;
        const std::int64_t key = kind.cells.value(0).toLongLong();
        row.name = Get_ZLK1Name(SundryKindCodeType, key);
        row.sums = MatrixSumsOf(kind);
        row.tag = QString::number(key);
        row.nameAlignment = GridAlign::RightCenter;
        AddMonthSums(total, row.sums);
        matrix.push_back(std::move(row));
    }
    matrix[headIndex].sums = total;
    return total;
}

} // namespace

SundryStatsAsk AskSundryStats(const ReportContext &context) {
    SundryStatsAsk ask;
    ask.frame = AskReportFrame(context);
    ask.months = MatrixMonthLabels(context.filter.from, context.filter.to);
    ask.kinds = MatrixCategoryKeys(SundryKindCodeType);
    return ask;
}

std::optional<HistoryStatement> SundryStatsStatement(const SundryStatsAsk &ask) {
    // Without a kind no document could match a row, so the table is not queried at all.
    if (!ask.frame.allowed || ask.kinds.empty())
        return std::nullopt;
    HistoryStatement s;
    // The callback in ReadSundryStats reads these columns by position: 0 date, 1 direction, 2
    // kind, 3 amount.
    s.sql = QStringLiteral("SELECT DT,FS,KS,SS FROM CGLS ") + FrameWhere(ask.frame, QStringLiteral("CS=8"), s.params) +
            QStringLiteral("ORDER BY ID");
    return s;
}

ReportRows ReadSundryStats(const SundryStatsAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    const std::optional<HistoryStatement> statement = SundryStatsStatement(ask);
    if (!statement)
        return rows;
    std::vector<MonthSums> receipts(ask.kinds.size(), MonthSums{});
    std::vector<MonthSums> payments(ask.kinds.size(), MonthSums{});
    std::int64_t read = 0;
    db.forEachRow(statement->sql, statement->params, [&](const SqlRow &r) {
        // Counted before the month, direction and kind are checked. Documents that match nothing
        // therefore still give rows of zeros, and an empty result means that the statement
        // returned no document.
        ++read;
        const int month = MatrixMonthOf(ask.months, StoredValueText(r, 0));
        // Leaves the callback for this document only; the reading goes on with the next one.
        if (month < 0)
            return;
        // A direction or kind that is no number reads as 0 and so matches none.
        const std::int64_t direction = RoundHalfEven(StoredNumber(r, 1));
        std::vector<MonthSums> *section = direction == ReceiptDirection   ? &receipts
                                          : direction == PaymentDirection ? &payments
                                                                          : nullptr;
        if (!section)
            return;
        const std::int64_t kind = RoundHalfEven(StoredNumber(r, 2));
        for (std::size_t i = 0; i < ask.kinds.size(); ++i)
            if (ask.kinds[i] == kind) {
                AddToMonth((*section)[i], month, StoredNumber(r, 3));
                return;
            }
    });
    if (read == 0)
        return rows;
    // Both sections list the kinds in the same order, zeros included. Three kinds give six rows: 0
    // to 2 receipts, 3 to 5 payments.
    for (const std::vector<MonthSums> *section : {&receipts, &payments})
        for (std::size_t i = 0; i < ask.kinds.size(); ++i)
            rows.add(MatrixSumsRow(QString::number(ask.kinds[i]), (*section)[i]));
    return rows;
}

void LayOutSundryStats(const ReportContext &context, ReportLayoutContext &area) {
    GridModel &grid = area.grids[1];
    grid.setRedraw(false);
    PlaceGrid(grid, -15, -15, area.width + 30, area.height + 30);
    if (area.mode == 1) {
        // Twips become pixels at 15 to the pixel, so a width of 15000 gives 1000 pixels: 150 for
        // the name column and 70 for each other column widened here.
        const double pixels = GridTwips(grid).width() / 15.0;
        // Column 0 and the last column keep their widths.
        for (int c = 1; c <= grid.cols() - 2; ++c)
            grid.setColumnWidth(
                c, static_cast<int>(RoundHalfEven(pixels * (c == 1 ? RelayoutNameShare : RelayoutMonthShare))));
        FinishStatisticsGrid(grid);
        return;
    }
    LayOutMonthMatrix(grid, SundryMatrix, MatrixMonthLabels(context.filter.from, context.filter.to));
    FinishStatisticsGrid(grid);
}

ReportQuery QuerySundryStats(const ReportContext &context) {
    const SundryStatsAsk ask = AskSundryStats(context);
    // The ask is captured by value and the context parameter is ignored, so the worker depends on
    // nothing that may change on the GUI thread.
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadSundryStats(ask, db); };
}

void FillSundryStats(const ReportContext &context, const ReportRows &rows) {
    GridModel &grid = context.grids[1];
    const QStringList months = MatrixMonthLabels(context.filter.from, context.filter.to);
    const std::vector<ReportRow> &read = rows.rows();
    if (read.empty()) {
        LayOutMonthMatrix(grid, SundryMatrix, months);
        FinishStatisticsGrid(grid);
        context.notice(NoticeNoData, NoHistoryDataText);
        return;
    }
    // The row count is even, two rows per kind, so the middle is where the payments begin.
    const auto half = static_cast<std::ptrdiff_t>(read.size() / 2);
    std::vector<MatrixRow> matrix;
    const MonthSums received =
        appendSection(matrix, QStringLiteral("杂费收款"), ReceiptDirection, {read.begin(), read.begin() + half});
    const MonthSums paid =
        appendSection(matrix, QStringLiteral("杂费付款"), PaymentDirection, {read.begin() + half, read.end()});
    // Payments may be stored negative: the magnitudes are set against each other.
    MatrixRow total;
    total.name = QStringLiteral("合计");
    // With 500 received and -120 paid, the month shows 500 - 120 = 380.
    for (std::size_t m = 0; m < total.sums.size(); ++m)
        total.sums[m] = std::abs(received[m]) - std::abs(paid[m]);
    matrix.push_back(std::move(total));
    FillMonthMatrix(grid, SundryMatrix, months, matrix);
    FinishStatisticsGrid(grid);
}
