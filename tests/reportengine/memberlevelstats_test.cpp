/*
 * Checks the report of paid amounts by member level and month, from its helpers up to the finished
 * grid with its chart. The first tests fix the month range, the rounding and the SQL on their own.
 * The fixture then writes a year of documents, takes the opening filter for today, and lets run
 * lay out, prepare, query and fill as the engine does. The documents are chosen so that each month
 * settles one question, such as whether a shop, a kind or a level counts.
 */
#include "core/clock.h"
#include "core/notices.h"
#include "core/optionrows.h"
#include "platform/gridmodel.h"
#include "reportengine/memberanalyses.h"
#include "reportengine/memberlevelstats.h"
#include "reportengine/monthmatrix.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportrun.h"
#include "tests/reportengine/boundparams.h"
#include "tests/staff/stafffixture.h"

#include <array>
#include <gtest/gtest.h>

namespace {

// The range starts on the first day of the month eleven months back, so 2026-01-20 gives
// 2025-02-01. Working from the first of the month also keeps a 31st from slipping into a wrong
// month.
TEST(MonthMatrixRangeTest, TheOpeningRangeHoldsTwelveMonthsEndingToday) {
    struct Case {
        QDate today;
        QDate from;
        const char *firstLabel;
        const char *lastLabel;
    };
    const Case cases[] = {
        {QDate(2026, 1, 20), QDate(2025, 2, 1), "2025-02", "2026-01"},
        {QDate(2026, 11, 30), QDate(2025, 12, 1), "2025-12", "2026-11"},
        {QDate(2026, 12, 1), QDate(2026, 1, 1), "2026-01", "2026-12"},
        {QDate(2024, 3, 31), QDate(2023, 4, 1), "2023-04", "2024-03"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.today.toString(Qt::ISODate).toStdString());
        const ReportFilter filter = MonthMatrixOpeningFilter(k.today, 11000000, QStringLiteral("本店"));
        EXPECT_EQ(filter.from, k.from);
        EXPECT_EQ(filter.to, k.today);
        EXPECT_EQ(filter.shop, 11000000);
        const QStringList labels = MatrixMonthLabels(filter.from, filter.to);
        ASSERT_EQ(labels.size(), 12);
        EXPECT_EQ(labels.first(), QString::fromUtf8(k.firstLabel));
        EXPECT_EQ(labels.last(), QString::fromUtf8(k.lastLabel));
    }
}

TEST(MonthMatrixRangeTest, NeverMoreThanTwelveMonthsAndNoneBackwards) {
    // The cap keeps the earliest twelve months: a range from 2024-01 to 2026-06 stops at 2024-12.
    EXPECT_EQ(MatrixMonthLabels(QDate(2024, 1, 31), QDate(2026, 6, 1)).size(), 12);
    EXPECT_EQ(MatrixMonthLabels(QDate(2024, 1, 31), QDate(2026, 6, 1)).last(), QStringLiteral("2024-12"));
    // Only year and month are compared. The 31st to the 1st of the same May is still one month,
    // while June to May is backwards and gives none.
    EXPECT_EQ(MatrixMonthLabels(QDate(2024, 5, 31), QDate(2024, 5, 1)), QStringList{QStringLiteral("2024-05")});
    EXPECT_TRUE(MatrixMonthLabels(QDate(2024, 6, 1), QDate(2024, 5, 31)).isEmpty());
    EXPECT_TRUE(MatrixMonthLabels(QDate(), QDate(2024, 5, 31)).isEmpty());

    const QStringList labels = MatrixMonthLabels(QDate(2025, 12, 1), QDate(2026, 2, 3));
    EXPECT_EQ(MatrixMonthOf(labels, u"2025-12-01"), 0);
    // The lookup goes by month alone, so 02-28 is found although the range ends on 02-03. A month
    // outside the labels, or empty text, gives -1.
    EXPECT_EQ(MatrixMonthOf(labels, u"2026-02-28"), 2);
    EXPECT_EQ(MatrixMonthOf(labels, u"2026-03-01"), -1);
    EXPECT_EQ(MatrixMonthOf(labels, u""), -1);
}

// The running sum is rounded after each amount, not once at the end. 10.5 becomes 10, then 10 +
// 0.5 = 10.5 becomes 10 again, where a single rounding would give 11. In the same way three times
// 0.5 stays 0.
TEST(MonthMatrixSumTest, EveryAdditionRoundsHalvesToEven) {
    struct Case {
        std::vector<double> amounts;
        std::int64_t sum;
    };
    const Case cases[] = {{{10.5, 0.5}, 10}, {{11.5}, 12}, {{0.5, 0.5, 0.5}, 0}, {{-2.5, 1}, -1}, {{99.4, 0.4}, 99}};
    for (const Case &k : cases) {
        MonthSums sums{};
        for (const double a : k.amounts)
            AddToMonth(sums, 3, a);
        EXPECT_EQ(sums[3], k.sum) << k.amounts.front();
    }
}

// A shop key of 0 means all shops and drops the BR condition. The levels never enter the SQL, but
// without a single one there is nothing to group by and no statement is made.
TEST(MemberLevelStatsStatementTest, ThisShopTheRightAndALevelDecide) {
    const char *const every = "SELECT ID,DT,KH,KS,SS FROM CGLS WHERE (CS=5 OR CS=7) AND DT>=? AND DT<=? ORDER BY KH,ID";
    const char *const oneShop =
        "SELECT ID,DT,KH,KS,SS FROM CGLS WHERE BR=? AND (CS=5 OR CS=7) AND DT>=? AND DT<=? ORDER BY KH,ID";
    struct Case {
        bool allowed;
        std::int64_t shop;
        std::vector<std::int64_t> levels;
        const char *sql; // nullptr: no statement
        const char *params;
    };
    const Case cases[] = {
        {true, 11000000, {7}, oneShop, "11000000,2026-01-01,2026-12-16"},
        {true, 0, {7, 8}, every, "2026-01-01,2026-12-16"},
        {false, 11000000, {7}, nullptr, ""},
        {true, 11000000, {}, nullptr, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.allowed << ' ' << k.shop << ' ' << k.levels.size());
        MemberLevelStatsAsk ask;
        ask.frame = {k.allowed, k.shop, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-16")};
        ask.levels = k.levels;
        const std::optional<HistoryStatement> s = MemberLevelStatsStatement(ask);
        ASSERT_EQ(s.has_value(), k.sql != nullptr);
        if (!s)
            continue;
        EXPECT_EQ(s->sql, QString::fromUtf8(k.sql));
        EXPECT_EQ(paramsText(s->params), QString::fromUtf8(k.params));
    }
}

constexpr std::int64_t Here = 11000000;
constexpr std::int64_t There = 12000000;

// Two levels (金卡 first in the code table's order) and a year of sales
// and wholesale in this shop and another; the report's own row, laid out
// and run on plain models with today at 2026-12-16.
class MemberLevelStatsTest : public StaffFixture {
protected:
    // The kept levels are deleted before the two are added, so the grid has exactly these rows and
    // gold comes first. That position matters, since the first level takes part in deciding which
    // months stay.
    void SetUp() override {
        StaffFixture::SetUp();
        sql(QStringLiteral("DELETE FROM CGLS"));
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=?"), {whole(MemberClassCodeType)});
        gold = addCode(MemberClassCodeType, QStringLiteral("金卡"));
        silver = addCode(MemberClassCodeType, QStringLiteral("银卡"));
        reload();
        // (shop, day, kind, member, level, paid)
        document(Here, "2026-01-01", 7, 20000001, silver, 11.5); // the from-date: the first month
        document(Here, "2026-03-05", 7, 20000002, gold, 10.5);
        document(Here, "2026-03-06", 7, 20000002, gold, 0.5);     // 10.5 then 0.5: 10
        document(Here, "2026-05-09", 7, 20000003, 999, 7);        // a level no longer kept
        document(Here, "2026-07-01", 5, 20000002, gold, 20);      // wholesale counts
        document(Here, "2026-08-01", 6, 20000002, gold, 900);     // a purchase does not
        document(There, "2026-09-01", 7, 20000002, gold, 30);     // another shop
        document(Here, "2026-10-02", 7, 20000002, gold, 5);       // 合计 0, the first level not
        document(Here, "2026-10-03", 7, 0, 0, -5);
        document(Here, "2026-11-02", 7, 20000001, silver, 3);     // 合计 and the first level 0
        document(Here, "2026-11-03", 7, 0, 0, -3);
        document(Here, "2026-12-16", 7, 0, gold, 100);            // today, without a member
        CloseDB();
        for (std::size_t i = 0; i < models.size(); ++i)
            grids.grids[i] = &models[i];
        for (const ReportDefinition &d : MemberAnalysisReports())
            if (d.id == ScreenId::MemberLevelStats)
                definition = d;
        // With today at 2026-12-16 the filter runs from 2026-01-01, so the first document lies
        // right on its lower edge and the last on its upper one.
        filter = ReportOpeningFilter(definition, Today(), Here, QStringLiteral("本店"), {});
    }

    void document(std::int64_t shop, const char *day, int kind, std::int64_t member, std::int64_t level,
                  double paid) {
        // The ids rise with each insert, so within a member the query returns the documents in the
        // order in which SetUp writes them.
        sql(QStringLiteral("INSERT INTO CGLS (ID,BR,DT,CS,KH,KS,SS) VALUES (?,?,?,?,?,?,?)"),
            {whole(++id), whole(shop), QString::fromUtf8(day), whole(kind), whole(member), whole(level), paid});
    }

    ReportContext context() { return {definition, filter, grids, state, sink}; }
    // Laid out and run as the engine does: prepared here, read over a
    // read-only connection of its own, filled here.
    void run(std::int64_t shop = Here) {
        // The shop is set before prepare because the report follows this value: run(0) counts all
        // shops although the filter was made for this one. It is set back at the end.
        EditStartup().ThisShopId = shop;
        ReportLayoutContext area;
        area.grids = grids;
        area.width = 15000;
        area.height = 9000;
        // The layout is made anew for each run, since the fill takes out the columns of empty
        // months.
        definition.layout(context(), area);
        const ReportQuery query = definition.prepare(context());
        SqliteDatabase db;
        db.open(ReportDatabasePath(), SqliteDatabase::OpenMode::ReadOnly);
        definition.fill(context(), query(context(), db));
        EditStartup().ThisShopId = Here;
    }
    // Each row's columns 1 to the last month joined by "|".
    QStringList shown() const {
        QStringList out;
        for (int r = 0; r < grid().rows(); ++r) {
            QStringList cells;
            // Stops before the last column, which is hidden and checked separately.
            for (int c = 1; c <= grid().cols() - 2; ++c)
                cells << grid().text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    const GridModel &grid() const { return models[0]; }

    std::int64_t gold = 0;
    std::int64_t silver = 0;
    std::int64_t id = 0;
    std::array<GridModel, 6> models;
    ReportGrids grids;
    ReportFilter filter;
    ReportState state;
    ReportDefinition definition;
    QStringList notices;
    const NoticeSink sink{[this](int kind, const QString &text) { notices << QString::number(kind) + u' ' + text; },
                          {}};
};

// A month goes when both the total and the first level are 0. October stays, as gold has 5
// although -5 from non-members brings the total to 0; November goes even though silver has 3.
// August holds just a purchase and September another shop's sale. The sale of 2026-12-16 has a
// level but no member, so its 100 counts for the non-members and not for gold.
TEST_F(MemberLevelStatsTest, CategoriesByMonthWithEmptyMonthsTakenOut) {
    run();
    const QStringList expected = {
        "|2026-01|2026-03|2026-05|2026-07|2026-10|2026-12",
        " 合计|12|10|7|20|0|100", // row 1 charts the total
        " 金卡|0|10|0|20|5|0",
        " 银卡|12|0|0|0|0|0",
        " （其它会员）|0|0|7|0|0|0",
        "【全部会员】|12|10|7|20|5|0",
        "【非 会 员】|0|0|0|0|-5|100",
        " 合计|12|10|7|20|0|100",
        "||||||", // the chart row
    };
    EXPECT_EQ(shown(), expected);
    // One column on the left, the category, six months and the hidden last column make nine.
    EXPECT_EQ(grid().cols(), 9);
    EXPECT_EQ(grid().columnWidth(grid().cols() - 1), 0);
    EXPECT_EQ(grid().text(0, grid().cols() - 1), QString()) << "the hidden column keeps no label";
    // Row 1 repeats the total for the chart to read and is kept at height 0; the visible total is
    // row 7.
    EXPECT_EQ(grid().rowHeight(1), 0);
    EXPECT_GT(grid().rowHeight(4), 0) << "the other members show";
    EXPECT_TRUE(notices.isEmpty());

    const int total = 7;
    EXPECT_EQ(grid().backColour(total, 1), MarkColour);
    EXPECT_EQ(grid().backColour(total, grid().cols() - 1), MarkColour);
    // Both corners given to QRect as points are inside it, so the selection covers the total row
    // up to and including the hidden column.
    EXPECT_EQ(grid().selection(), QRect(QPoint(1, total), QPoint(grid().cols() - 1, total)));
    const int chartRow = grid().rows() - 1;
    EXPECT_EQ(grid().mergedBlock(chartRow, 1), QRect(QPoint(1, chartRow), QPoint(grid().cols() - 1, chartRow)));
    const std::optional<GridChart> chart = grid().chart(chartRow, 1);
    ASSERT_TRUE(chart.has_value());
    // The chart draws from the hidden row 1 and ends at the last month, leaving the hidden column
    // out.
    EXPECT_EQ(chart->valuesRow, 1);
    EXPECT_EQ(chart->lastCol, grid().cols() - 2);
    int above = 0;
    for (int r = 0; r < chartRow; ++r)
        above += grid().rowHeight(r);
    EXPECT_EQ(above + grid().rowHeight(chartRow) + 4, grid().height()) << "the chart fills the rest";
}

// Without level 999 May has no amount left and its column goes. The row of the other members is
// still filled with zeros and only its height is set to 0, so the rows below keep their numbers.
// The sale of 30 in the other shop now brings September in.
TEST_F(MemberLevelStatsTest, TheOtherMembersHideWhenNothingFellToThemAndAllShopsCountAtKeyZero) {
    sql(QStringLiteral("DELETE FROM CGLS WHERE KS=999"));
    CloseDB();
    run(0);
    EXPECT_EQ(shown().value(0), QStringLiteral("|2026-01|2026-03|2026-07|2026-09|2026-10|2026-12"));
    EXPECT_EQ(shown().value(4), QStringLiteral(" （其它会员）|0|0|0|0|0|0"));
    EXPECT_EQ(grid().rowHeight(4), 0);
    EXPECT_EQ(shown().value(2), QStringLiteral(" 金卡|0|10|20|30|5|0"));
}

// The two cases build on each other: the documents are already gone when the levels are deleted. A
// missing notice in the second case therefore comes from there being no level to ask for, not from
// data being found.
TEST_F(MemberLevelStatsTest, NoDocumentGivesTheNoticeAndNoLevelTheHeaderAlone) {
    const QString allMonths = QStringLiteral(
        "|2026-01|2026-02|2026-03|2026-04|2026-05|2026-06|2026-07|2026-08|2026-09|2026-10|2026-11|2026-12");
    struct Case {
        const char *name;
        const char *cleared;
        QStringList notices;
    };
    const Case cases[] = {
        {"no document", "DELETE FROM CGLS", {QString::number(NoticeNoData) + u' ' + NoHistoryDataText}},
        {"no level", "DELETE FROM ZLK1 WHERE Z0=123", {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        sql(QString::fromUtf8(k.cleared));
        reload();
        notices.clear();
        run();
        // No month is taken out here. Below the twelve labels stands a single row of thirteen
        // empty cells, hence twelve bars, and it is hidden.
        EXPECT_EQ(shown(), (QStringList{allMonths, QString(12, u'|')}));
        EXPECT_EQ(grid().rowHeight(1), 0);
        EXPECT_EQ(notices, k.notices);
    }
}

} // namespace
