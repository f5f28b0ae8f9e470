/*
 * Splits the shop's takings over months and member levels and shows them as a matrix with summary
 * rows. An ask is settled first and captured by the query, the worker then adds each document to
 * one bucket of month sums, and the fill names the levels and builds the totals. Reader and fill
 * agree by row position alone: the levels in the ask's order, then other members, then non-members
 * last. Month columns agree because ask, layout and fill derive their labels from the same filter
 * range.
 */
#include "reportengine/memberlevelstats.h"

#include "caches/codecache.h"
#include "core/notices.h"
#include "core/optionrows.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/monthmatrix.h"
#include "reportengine/reportlayouts.h"

namespace {

const MatrixShape LevelMatrix{QStringLiteral("L0.12"), QStringLiteral("10.07"), 0, 0};

MatrixRow categoryRow(const QString &name, const MonthSums &sums) {
    MatrixRow row;
    row.name = name;
    row.sums = sums;
    return row;
}

} // namespace

std::vector<std::int64_t> MemberLevelKeys() { return MatrixCategoryKeys(MemberClassCodeType); }

MemberLevelStatsAsk AskMemberLevelStats(const ReportContext &context, std::int64_t shopId) {
    MemberLevelStatsAsk ask;
    ask.frame = AskReportFrame(context);
    ask.frame.shop = shopId;
    ask.months = MatrixMonthLabels(context.filter.from, context.filter.to);
    ask.levels = MemberLevelKeys();
    return ask;
}

std::optional<HistoryStatement> MemberLevelStatsStatement(const MemberLevelStatsAsk &ask) {
    if (!ask.frame.allowed || ask.levels.empty())
        return std::nullopt;
    HistoryStatement s;
    // The reader addresses these columns by position: 1 is DT, 2 KH, 3 KS and 4 SS, so a change to
    // the list must be carried into ReadMemberLevelStats.
    s.sql = QStringLiteral("SELECT ID,DT,KH,KS,SS FROM CGLS ") +
            FrameWhere(ask.frame, QStringLiteral("(CS=5 OR CS=7)"), s.params) + QStringLiteral("ORDER BY KH,ID");
    return s;
}

ReportRows ReadMemberLevelStats(const MemberLevelStatsAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    const std::optional<HistoryStatement> statement = MemberLevelStatsStatement(ask);
    if (!statement)
        return rows;
    // levels[i] collects for ask.levels[i]; the two vectors must keep the same length and order.
    std::vector<MonthSums> levels(ask.levels.size(), MonthSums{});
    MonthSums others{};
    MonthSums nonMembers{};
    std::int64_t read = 0;
    db.forEachRow(statement->sql, statement->params, [&](const SqlRow &r) {
        // Counted before the month test, so documents that match no month label still yield a
        // matrix of zeros instead of an empty result.
        ++read;
        const int month = MatrixMonthOf(ask.months, StoredValueText(r, 1));
        if (month < 0)
            return;
        const std::int64_t member = RoundHalfEven(StoredNumber(r, 2));
        const double paid = StoredNumber(r, 4);
        if (member == 0) {
            AddToMonth(nonMembers, month, paid);
            return;
        }
        const std::int64_t level = RoundHalfEven(StoredNumber(r, 3));
        // With ask.levels {1, 3}, member 12 of level 3 adds to levels[1]. Level 9 matches nothing
        // and falls through to others, as does a negative member key or a level of 0.
        if (member > 0 && level > 0)
            for (std::size_t i = 0; i < ask.levels.size(); ++i)
                if (ask.levels[i] == level) {
                    AddToMonth(levels[i], month, paid);
                    return;
                }
        AddToMonth(others, month, paid);
    });
    if (read == 0)
        return rows;
    for (std::size_t i = 0; i < levels.size(); ++i)
        rows.add(MatrixSumsRow(QString::number(ask.levels[i]), levels[i]));
    // Both rows carry an empty key, so their order is what tells them apart in the fill.
    rows.add(MatrixSumsRow(QString(), others));
    rows.add(MatrixSumsRow(QString(), nonMembers));
    return rows;
}

void LayOutMemberLevelStats(const ReportContext &context, ReportLayoutContext &area) {
    GridModel &grid = area.grids[1];
    PlaceGrid(grid, -15, -15, area.width + 30, area.height + 30);
    LayOutMonthMatrix(grid, LevelMatrix, MatrixMonthLabels(context.filter.from, context.filter.to));
    FinishStatisticsGrid(grid);
}

ReportQuery QueryMemberLevelStats(const ReportContext &context) {
    const MemberLevelStatsAsk ask = AskMemberLevelStats(context, Startup().ThisShopId);
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadMemberLevelStats(ask, db); };
}

void FillMemberLevelStats(const ReportContext &context, const ReportRows &rows) {
    GridModel &grid = context.grids[1];
    const QStringList months = MatrixMonthLabels(context.filter.from, context.filter.to);
    const std::vector<ReportRow> &read = rows.rows();
    // The reader returns either no row or the levels plus two, so fewer than two means nothing was
    // read. The test also keeps the unsigned subtraction below from wrapping round.
    if (read.size() < 2) {
        LayOutMonthMatrix(grid, LevelMatrix, months);
        FinishStatisticsGrid(grid);
        // Without a level nothing was asked: the header alone says so.
        if (!MemberLevelKeys().empty())
            context.notice(NoticeNoData, NoHistoryDataText);
        return;
    }
    std::vector<MatrixRow> matrix;
    // One running total serves both summary rows. Levels of 100 and 50 with others of 20 give 170
    // for all members; non-members of 30 then bring the grand total to 200.
    MonthSums total{};
    const std::size_t levelCount = read.size() - 2;
    for (std::size_t i = 0; i < levelCount; ++i) {
        MatrixRow row = categoryRow(
            QStringLiteral(" ") + Get_ZLK1Name(MemberClassCodeType, read[i].cells.value(0).toLongLong()), MatrixSumsOf(read[i]));
        AddMonthSums(total, row.sums);
        matrix.push_back(std::move(row));
    }
    MatrixRow others = categoryRow(QStringLiteral(" （其它会员）"), MatrixSumsOf(read[levelCount]));
    // Hiding concerns the display; the sums go into the total either way.
    others.hiddenWhenZero = true;
    AddMonthSums(total, others.sums);
    matrix.push_back(std::move(others));
    // categoryRow copies the sums, so adding the non-members afterwards leaves this row unchanged.
    matrix.push_back(categoryRow(QStringLiteral("【全部会员】"), total));
    MatrixRow nonMembers = categoryRow(QStringLiteral("【非 会 员】"), MatrixSumsOf(read[levelCount + 1]));
    AddMonthSums(total, nonMembers.sums);
    matrix.push_back(std::move(nonMembers));
    matrix.push_back(categoryRow(QStringLiteral(" 合计"), total));
    FillMonthMatrix(grid, LevelMatrix, months, matrix);
    FinishStatisticsGrid(grid);
}
