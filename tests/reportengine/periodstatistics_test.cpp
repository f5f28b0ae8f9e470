/*
 * Checks six daily and monthly takings reports and the query frame they share, in the order a run
 * uses them: the frame's WHERE text and rights, the statements, the read over a small database,
 * and the fill of a table grid and a chart strip. An ask carries the right, shop, dates, kinds,
 * period and rounding rule into the read, and the right found at preparation holds for that run.
 * The read adds up takings by day, rounds them, and folds the days into months for the monthly
 * reports. The database fixtures build on one another, so a derived SetUp calls its base first.
 */
#include "core/notices.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/schema.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/periodstatistics.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportqueryframe.h"
#include "tests/reportengine/boundparams.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

// These keys appear as BR; a shop of 0 in an ask means no shop condition.
constexpr std::int64_t ThisShop = 11000000;
constexpr std::int64_t OtherShop = 12000000;

// Kinds and period come from the lookups that the statement test checks against its own table, so
// a case only has to name its screen. The right is granted here; a test of refusal clears it.
PeriodStatsAsk ask(ScreenId id, std::int64_t shop, const char *from = "2026-05-01", const char *to = "2026-05-31",
                   const QString &rounding = RoundingHalfUp) {
    return {.frame = {.allowed = true, .shop = shop, .from = QString::fromUtf8(from), .to = QString::fromUtf8(to)},
            .kinds = PeriodKindsOf(id),
            .period = StatsPeriodOf(id),
            .rounding = rounding};
}

// The rows' cells as "a|b|c" lines, a summary row marked "=".
QStringList rowTexts(const ReportRows &rows) {
    QStringList lines;
    for (const ReportRow &row : rows.rows(1))
        lines << (row.summary ? QStringLiteral("=") : QString()) + row.cells.join(u'|');
    return lines;
}

// ---- the frame ----

TEST(ReportQueryFrameTest, TheShopIsBoundBeforeTheKindTestOnlyWhenItIsAKey) {
    struct Case {
        std::int64_t shop;
        const char *where;
        const char *params;
    };
    // A shop of 0 or -1 drops the BR test together with its value. Where it is present it comes
    // first in the text and in the parameters alike, since the values bind by position.
    for (const Case &k : {Case{0, "WHERE CS=7 AND DT>=? AND DT<=? ", "2026-05-01,2026-05-31"},
                          Case{-1, "WHERE CS=7 AND DT>=? AND DT<=? ", "2026-05-01,2026-05-31"},
                          Case{ThisShop, "WHERE BR=? AND CS=7 AND DT>=? AND DT<=? ", "11000000,2026-05-01,2026-05-31"},
                          Case{OtherShop, "WHERE BR=? AND CS=7 AND DT>=? AND DT<=? ", "12000000,2026-05-01,2026-05-31"}}) {
        SCOPED_TRACE(k.shop);
        SqlParams params;
        const ReportFrameAsk a{.allowed = true, .shop = k.shop, .from = "2026-05-01", .to = "2026-05-31"};
        EXPECT_EQ(FrameWhere(a, QStringLiteral("CS=7"), params), QString::fromUtf8(k.where));
        EXPECT_EQ(paramsText(params), QString::fromUtf8(k.params));
    }
}

TEST(ReportQueryFrameTest, TheAskReadsTheRightNowAndTheFiltersDatesAndShop) {
    // The operator and the rights reader are process-wide, so the old operator is kept to be put
    // back and the reader is cleared at the end.
    const std::int64_t operatorBefore = Startup().OperatorId;
    EditStartup().OperatorId = 10000005;
    ReportDefinition definition;
    definition.id = ScreenId::RetailDailyStats;
    definition.viewRights = {RightRetailDailyStats};
    ReportFilter filter;
    filter.from = QDate(2026, 5, 1);
    filter.to = QDate(2026, 5, 31);
    filter.shop = OtherShop;
    ReportGrids grids;
    ReportState state;
    // The context refers to the definition instead of copying it: clearing viewRights further down
    // changes the answer for this same context.
    const ReportContext context{definition, filter, grids, state, {}};
    SetOperatorRightsReader([](std::int64_t) { return RightRetailDailyStats; });
    // The dates become year-month-day text, the form DT is stored in, so comparing them as text
    // follows the calendar.
    EXPECT_EQ(AskReportFrame(context), (ReportFrameAsk{true, OtherShop, "2026-05-01", "2026-05-31"}));
    // The operator now holds only the monthly right, which does not open the daily report.
    SetOperatorRightsReader([](std::int64_t) { return RightRetailMonthlyStats; });
    EXPECT_FALSE(AskReportFrame(context).allowed);
    definition.viewRights.clear();
    EXPECT_TRUE(AskReportFrame(context).allowed) << "a report without rights is open to all";
    SetOperatorRightsReader({});
    EditStartup().OperatorId = operatorBefore;
}

// The no-data test counts a grid's own header rows; the main grid is the
// first one shown.
TEST(ReportQueryFrameTest, TheMainGridIsTheFirstShownAndItsHeaderRowsAreNoData) {
    std::array<GridModel, 6> models;
    ReportGrids grids;
    for (std::size_t i = 0; i < models.size(); ++i) {
        grids.grids[i] = &models[i];
        models[i].setVisible(false); // as a report starts
    }
    // With no grid visible the first one is the answer, so there is still a grid to return by
    // reference.
    EXPECT_EQ(&ReportMainGrid(grids), &models[0]) << "none shown";
    models[3].setVisible(true);
    models[4].setVisible(true);
    EXPECT_EQ(&ReportMainGrid(grids), &models[3]);
    GridModel &turnover = models[3];
    // Two fixed rows out of two leave no data, and a third row is the first data row. A check that
    // assumed a single header row would take the second heading for data.
    turnover.setRows(2);
    turnover.setFixedRows(2);
    EXPECT_TRUE(HoldsNoDataRow(turnover));
    turnover.setRows(3);
    EXPECT_FALSE(HoldsNoDataRow(turnover));

    ReportDefinition definition;
    ReportFilter filter;
    ReportState state;
    QStringList notices;
    const NoticeSink sink{[&notices](int kind, const QString &text) { notices << QString::number(kind) + u' ' + text; },
                          {}};
    const ReportContext context{definition, filter, grids, state, sink};
    for (const ReportRunOutcome outcome : {ReportRunOutcome::Filled, ReportRunOutcome::Cancelled,
                                           ReportRunOutcome::TooMany, ReportRunOutcome::Failed})
        NoticeAfterReportRun(context, outcome);
    EXPECT_TRUE(notices.isEmpty()) << "a data row is left";
    turnover.setRows(2);
    // On an empty grid only the failed run speaks here. A filled run has already had this notice
    // from its fill, as the last fill test shows, and a second would repeat it.
    for (const ReportRunOutcome outcome : {ReportRunOutcome::Filled, ReportRunOutcome::Failed})
        NoticeAfterReportRun(context, outcome);
    EXPECT_EQ(notices, QStringList{QStringLiteral("3 没 有 查 找 到 数 据")}) << "after the failed run only";
}

// ---- the statements ----

TEST(PeriodStatisticsStatementsTest, TheKindTestsOfTheSixReportsWithAndWithoutTheShop) {
    using S = ScreenId;
    struct Case {
        S id;
        PeriodKinds kinds;
        StatsPeriod period;
        const char *kindTest;
    };
    // The daily and monthly report of a pair share one kind test. Where both kinds are read the
    // brackets matter: AND binds tighter than OR, so without them kind 5 would escape the date
    // range.
    const Case cases[] = {
        {S::RetailDailyStats, PeriodKinds::Retail, StatsPeriod::Day, "CS=7"},
        {S::RetailMonthlyStats, PeriodKinds::Retail, StatsPeriod::Month, "CS=7"},
        {S::DailyWholesaleStats, PeriodKinds::Wholesale, StatsPeriod::Day, "CS=5"},
        {S::WholesaleMonthlyStats, PeriodKinds::Wholesale, StatsPeriod::Month, "CS=5"},
        {S::SalesDailyStats, PeriodKinds::Sales, StatsPeriod::Day, "(CS=5 OR CS=7)"},
        {S::SalesMonthlyStats, PeriodKinds::Sales, StatsPeriod::Month, "(CS=5 OR CS=7)"},
    };
    // The grouping is by DT for the monthly reports too, because takings are rounded by day before
    // the days are folded into months.
    const QString select = QStringLiteral("SELECT DT,COUNT(*),SUM(SL),SUM(YS),SUM(SS) FROM CGLS ");
    for (const Case &k : cases) {
        SCOPED_TRACE(ScreenTitleOf(k.id).toStdString());
        EXPECT_EQ(PeriodKindsOf(k.id), k.kinds);
        EXPECT_EQ(StatsPeriodOf(k.id), k.period);
        const QString kind = QString::fromUtf8(k.kindTest);
        const std::optional<HistoryStatement> all = PeriodTakingsStatement(ask(k.id, 0));
        const std::optional<HistoryStatement> one = PeriodTakingsStatement(ask(k.id, ThisShop));
        // Fatal, as both statements are dereferenced below.
        ASSERT_TRUE(all && one);
        EXPECT_EQ(all->sql, select + "WHERE " + kind + " AND DT>=? AND DT<=? GROUP BY DT ORDER BY DT");
        EXPECT_EQ(paramsText(all->params), QStringLiteral("2026-05-01,2026-05-31"));
        EXPECT_EQ(one->sql, select + "WHERE BR=? AND " + kind + " AND DT>=? AND DT<=? GROUP BY DT ORDER BY DT");
        EXPECT_EQ(paramsText(one->params), QStringLiteral("11000000,2026-05-01,2026-05-31"));
    }
    // The ask names a shop, yet none is bound: deposits are read by date alone, so the report of
    // any shop shows the same ones. The first two values match the Z0 and TDX of the deposits that
    // the range fixture expects to see.
    const std::optional<HistoryStatement> deposits = PeriodDepositsStatement(ask(S::RetailDailyStats, ThisShop));
    ASSERT_TRUE(deposits);
    EXPECT_EQ(paramsText(deposits->params), QStringLiteral("197,0,2026-05-01,2026-05-31"));
    // A shop of 0 is otherwise a valid ask, so the missing right is what stops both statements.
    PeriodStatsAsk denied = ask(S::RetailDailyStats, 0);
    denied.frame.allowed = false;
    EXPECT_FALSE(PeriodTakingsStatement(denied));
    EXPECT_FALSE(PeriodDepositsStatement(denied));
}

// ---- the worker over a small database ----

class PeriodStatisticsReadTest : public ::testing::Test {
protected:
    // Every test gets a new file with the working tables still empty, so no rows pass from one
    // test to another.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.open(dir.filePath(QStringLiteral("period.db")), SqliteDatabase::OpenMode::Create);
        db.executeScript(WorkingSchemaSql());
    }
    // Takes one or more bracketed rows without the closing semicolon, which is added here. No
    // member key is given, since the takings statement does not read one.
    void documents(const QString &values) {
        db.executeScript(QStringLiteral("INSERT INTO CGLS (BR,DT,CS,SL,YS,SS) VALUES ") + values + u';');
    }
    ReportRows read(const PeriodStatsAsk &a) { return ReadPeriodStatistics(a, db); }
    // Declared before db and so destroyed after it: the database object is gone before the
    // directory with its file is removed.
    QTemporaryDir dir;
    SqliteDatabase db;
};

// Two shops over the edges of May: retail, wholesale and a purchase (CS 6,
// never counted); deposits with cents, two of one date, a deleted one and
// one on a date without documents.
class PeriodStatisticsRangeTest : public PeriodStatisticsReadTest {
protected:
    void SetUp() override {
        PeriodStatisticsReadTest::SetUp();
        // The header of 2 May has a due of 0 with 20 paid, which exercises the rate without a
        // divisor. The 45.5 of 15 June makes the rounding of a day visible in the monthly totals.
        documents(QStringLiteral("(11000000,'2026-04-30',7,1,10,10),"
                                 "(11000000,'2026-05-01',7,2,100,95),"
                                 "(12000000,'2026-05-01',7,1,50,50),"
                                 "(11000000,'2026-05-01',5,3,300,240),"
                                 "(11000000,'2026-05-01',6,9,900,900),"
                                 "(11000000,'2026-05-02',7,0,0,20),"
                                 "(11000000,'2026-05-31',7,1,10,10),"
                                 "(11000000,'2026-06-01',7,1,30,30),"
                                 "(11000000,'2026-06-15',5,2,60,45.5)"));
        // For 1 May the result is 1234.56 alone. The lower PX wins over 999 although that row has
        // the lower K1 and is inserted earlier, and the two are not added together.
        db.executeScript(QStringLiteral(
            "INSERT INTO ZLK1 (TDX,DT,Z0,K1,N1,N2,PX) VALUES "
            "(-1,'2026-05-01',197,1,7777,0,0),"     // deleted: never shown
            "(0,'2026-05-01',197,2,999,0,1),"       // the same date later in the cache's order
            "(0,'2026-05-01',197,3,1234.56,0,0),"   // first by position
            "(0,'2026-05-03',197,4,500,0,0),"       // a date without documents
            "(0,'2026-06-15',197,5,80.5,0,0),"
            "(0,'2026-05-01',100,6,11,0,0);"));     // another code type
    }
};

TEST_F(PeriodStatisticsRangeTest, KindsShopsAndBothEndsOfTheRangeChooseTheRows) {
    using S = ScreenId;
    struct Case {
        const char *name;
        PeriodStatsAsk ask;
        std::vector<const char *> rows;
    };
    // Cells run number, date, count, quantity, due, rate, received, deposit, and a quantity or due
    // of 0 shows blank. In the first case 145 / 150 gives 0.97, while the totals row works from
    // the sums: 175 / 160 gives 1.09. The 500 of 3 May appears nowhere, because a deposit needs a
    // document of the chosen kind on its date; a range with that deposit alone gives no rows.
    const Case cases[] = {
        {"retail, every shop",
         ask(S::RetailDailyStats, 0),
         {"1|2026-05-01|2|3|150|0.97|145|1234.56", "2|2026-05-02|1|||1.00|20|",
          "3|2026-05-31|1|1|10|1.00|10|", "=3|合计|4|4|160|1.09|175|1234.56"}},
        {"retail, this shop",
         ask(S::RetailDailyStats, ThisShop),
         {"1|2026-05-01|1|2|100|0.95|95|1234.56", "2|2026-05-02|1|||1.00|20|", "3|2026-05-31|1|1|10|1.00|10|",
          "=3|合计|3|3|110|1.14|125|1234.56"}},
        {"retail, the other shop",
         ask(S::RetailDailyStats, OtherShop),
         {"1|2026-05-01|1|1|50|1.00|50|1234.56", "=1|合计|1|1|50|1.00|50|1234.56"}},
        {"wholesale",
         ask(S::DailyWholesaleStats, 0),
         {"1|2026-05-01|1|3|300|0.80|240|1234.56", "=1|合计|1|3|300|0.80|240|1234.56"}},
        {"both kinds, this shop",
         ask(S::SalesDailyStats, ThisShop),
         {"1|2026-05-01|2|5|400|0.84|335|1234.56", "2|2026-05-02|1|||1.00|20|", "3|2026-05-31|1|1|10|1.00|10|",
          "=3|合计|4|6|410|0.89|365|1234.56"}},
        {"both ends are included", ask(S::RetailDailyStats, 0, "2026-05-31", "2026-05-31"),
         {"1|2026-05-31|1|1|10|1.00|10|", "=1|合计|1|1|10|1.00|10|"}},
        {"a range without documents", ask(S::RetailDailyStats, 0, "2026-05-03", "2026-05-30"), {}},
        {"retail by month",
         ask(S::RetailMonthlyStats, 0, "2026-04-30", "2026-06-30"),
         {"1|2026-04|1|1|10|1.00|10|", "2|2026-05|4|4|160|1.09|175|1234.56", "3|2026-06|1|1|30|1.00|30|",
          "=3|合计|6|6|200|1.08|215|1234.56"}},
        {"sales by month: a month's days folded, its 实收 the sum of rounded days",
         ask(S::SalesMonthlyStats, ThisShop, "2026-05-02", "2026-06-30"),
         {"1|2026-05|2|1|10|3.00|30|", "2|2026-06|2|3|90|0.84|76|80.5",
          "=2|合计|4|4|100|1.06|106|80.5"}},
        {"wholesale by month", ask(S::WholesaleMonthlyStats, 0, "2026-04-01", "2026-06-30"),
         {"1|2026-05|1|3|300|0.80|240|1234.56", "2|2026-06|1|2|60|0.77|46|80.5",
          "=2|合计|2|5|360|0.79|286|1315.06"}},
    };
    // Months follow the same rule before folding: retail June lacks the 80.5 of 15 June, since
    // only wholesale was sold that day, while sales June shows it. Sales June also takes 30 + 46 =
    // 76, the 45.5 having been rounded first, and 76 / 90 gives 0.84.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        QStringList expected;
        for (const char *row : k.rows)
            expected << QString::fromUtf8(row);
        EXPECT_EQ(rowTexts(read(k.ask)), expected);
    }
}

TEST_F(PeriodStatisticsReadTest, ADaysTakingsAreRoundedByTheRuleAsTheRunStarted) {
    // 95.5 as the sum of two receipts: the day is rounded, not each receipt.
    documents(QStringLiteral("(11,'2026-05-04',7,1,100,50.25),(11,'2026-05-04',7,1,0,45.25),"
                             "(11,'2026-05-05',7,1,100,95.4),(11,'2026-05-06',7,-1,-100,-95.5)"));
    struct Case {
        QString rule;
        const char *day4, *day5, *day6;
    };
    // Under half up, rounding the receipts first would give 50 + 45 = 95 for 4 May instead of 96.
    // Negative takings mirror positive ones: -95.5 is cut off to -95 and otherwise goes away from
    // zero to -96. An empty or unknown rule acts as half up.
    for (const Case &k : {Case{RoundingCutOff, "95", "95", "-95"}, Case{RoundingHalfUp, "96", "95", "-96"},
                          Case{RoundingUp, "96", "96", "-96"}, Case{QString(), "96", "95", "-96"},
                          Case{QStringLiteral("不认识"), "96", "95", "-96"}}) {
        SCOPED_TRACE(k.rule.toStdString());
        const ReportRows rows = read(ask(ScreenId::RetailDailyStats, 0, "2026-05-01", "2026-05-31", k.rule));
        // Three days and the summary row; fatal because the rows are indexed below.
        ASSERT_EQ(rows.rows(1).size(), 4u);
        // Cells start at the grid's column 1, hence the 1 taken off the column number.
        EXPECT_EQ(rows.rows(1)[0].cells[PeriodColumn::Received - 1], QString::fromUtf8(k.day4));
        EXPECT_EQ(rows.rows(1)[1].cells[PeriodColumn::Received - 1], QString::fromUtf8(k.day5));
        EXPECT_EQ(rows.rows(1)[2].cells[PeriodColumn::Received - 1], QString::fromUtf8(k.day6));
        // The rate uses the rounded takings and absolute values: 96 / 100 gives 0.96, and 95 / 100
        // under the cut-off rule gives 0.95.
        EXPECT_EQ(rows.rows(1)[2].cells[PeriodColumn::Discount - 1],
                  QString::fromUtf8(Val(QString::fromUtf8(k.day6)) == -96 ? "0.96" : "0.95"))
            << "a negative 实收 gives a positive rate";
    }
    // By month each day is rounded first: 11 + 11, not the month's 21 rounded.
    documents(QStringLiteral("(11,'2026-06-01',7,1,10,10.5),(11,'2026-06-02',7,1,10,10.5)"));
    // The range covers June alone, which keeps the May rows out, and the rule left at its default
    // is half up.
    const ReportRows month = read(ask(ScreenId::RetailMonthlyStats, 0, "2026-06-01", "2026-06-30"));
    EXPECT_EQ(month.rows(1)[0].cells[PeriodColumn::Received - 1], QStringLiteral("22"));
}

TEST_F(PeriodStatisticsReadTest, TheTotalsKeepEveryCent) {
    // The first day rounds to 12345601, and 78 more makes 12345679, while the due keeps its cents
    // in 12345678.91. The deposits 9999999.99 and 0.02 add up to 10000000.01. Single precision
    // would lose the cents of both sums.
    documents(QStringLiteral("(11,'2026-05-01',7,1,12345600.5,12345600.5),(11,'2026-05-02',7,1,78.41,78)"));
    db.executeScript(QStringLiteral("INSERT INTO ZLK1 (TDX,DT,Z0,N1,PX) VALUES (0,'2026-05-01',197,9999999.99,0),"
                                    "(0,'2026-05-02',197,0.02,0);"));
    const ReportRows rows = read(ask(ScreenId::RetailMonthlyStats, 0));
    // Two days fold into one month row, followed by the summary.
    ASSERT_EQ(rows.rows(1).size(), 2u);
    EXPECT_EQ(rowTexts(rows).last(), QStringLiteral("=1|合计|2|2|12345678.91|1.00|12345679|10000000.01"));
    EXPECT_EQ(rowTexts(rows).first(), QStringLiteral("1|2026-05|2|2|12345678.91|1.00|12345679|10000000.01"));
}

// A query without its right runs no statement: over a file without tables
// any statement would fail.
TEST(PeriodStatisticsQueryTest, WithoutTheRightNoStatementRuns) {
    QTemporaryDir dir;
    SqliteDatabase empty;
    empty.open(dir.filePath(QStringLiteral("empty.db")), SqliteDatabase::OpenMode::Create);
    const std::int64_t operatorBefore = Startup().OperatorId;
    EditStartup().OperatorId = 10000005;
    PlainOptions options;
    SetOptions(&options);
    ReportDefinition definition;
    definition.id = ScreenId::SalesMonthlyStats;
    definition.viewRights = {RightSalesMonthlyStats};
    ReportFilter filter;
    filter.from = QDate(2026, 1, 1);
    filter.to = QDate(2026, 5, 31);
    ReportGrids grids;
    ReportState state;
    const ReportContext context{definition, filter, grids, state, {}};
    SetOperatorRightsReader([](std::int64_t) { return RightSalesDailyStats; });
    // Prepared while the operator holds only the daily right. The monthly right is granted before
    // the run, which separates asking at preparation from asking at run time.
    const ReportQuery denied = QueryPeriodStatistics(context);
    SetOperatorRightsReader([](std::int64_t) { return RightSalesMonthlyStats; });
    EXPECT_EQ(denied(context, empty).count(), 0) << "the right asked in prepare holds for the run";
    // The counterpart: prepared with the right, the query reaches the database and fails on the
    // absent tables, so the 0 above cannot come from a query that never reads.
    EXPECT_THROW(QueryPeriodStatistics(context)(context, empty), DbError);
    SetOperatorRightsReader({});
    // The options are a local object handed over by pointer, so the pointer is taken back before
    // the test ends.
    SetOptions(nullptr);
    EditStartup().OperatorId = operatorBefore;
}

// ---- the fill ----

class PeriodStatisticsFillTest : public PeriodStatisticsReadTest {
protected:
    // The layout is made once a test and not once a fill, so repeated fills meet the same grids
    // and anything left over from an earlier one would show.
    void SetUp() override {
        PeriodStatisticsReadTest::SetUp();
        for (std::size_t i = 0; i < models.size(); ++i)
            grids.grids[i] = &models[i];
        ReportLayoutContext area;
        area.grids = grids;
        area.width = 15000;
        area.height = 9000;
        LayoutPeriodStatistics(area);
    }
    // The id is enough for the fill to choose day or month labels. Definition and state are new on
    // each call; only the grids and the gathered notices carry over.
    void fill(ScreenId id, const ReportRows &rows) {
        ReportDefinition definition;
        definition.id = id;
        const ReportFilter filter;
        ReportState state;
        const NoticeSink sink{[this](int kind, const QString &text) { notices << QString::number(kind) + u' ' + text; },
                              {}};
        FillPeriodStatistics(ReportContext{definition, filter, grids, state, sink}, rows);
    }
    GridModel &table() { return models[0]; }
    // The last of the six grids holds the labels, the values and the chart drawn from them.
    GridModel &strip() { return models[5]; }
    std::array<GridModel, 6> models;
    ReportGrids grids;
    QStringList notices;
};

TEST_F(PeriodStatisticsFillTest, TheStripLabelsEachRowAndChartsTheirTakingsOnceARun) {
    documents(QStringLiteral("(11,'2026-03-05',7,1,100,95),(11,'2026-03-20',7,1,10,10),(11,'2026-04-01',7,1,5,5)"));
    struct Case {
        ScreenId id;
        QStringList labels, values;
    };
    // The daily report has three periods; the monthly one folds March into 95 + 10 = 105 and has
    // two. Coming second, it makes the strip shrink, so a column left from the daily runs would
    // fail the column count.
    for (const Case &k : {Case{ScreenId::RetailDailyStats, {"5日", "20日", "1日"}, {"95", "10", "5"}},
                          Case{ScreenId::RetailMonthlyStats, {"3月", "4月"}, {"105", "5"}}}) {
        SCOPED_TRACE(static_cast<int>(k.id));
        const ReportRows rows = read(ask(k.id, 0, "2026-03-01", "2026-04-30"));
        for (int run = 0; run < 2; ++run) { // a second run replaces the first
            fill(k.id, rows);
            const int n = static_cast<int>(k.labels.size());
            // The header, n periods and the totals row. The strip likewise has column 0, n period
            // columns and one for the chart.
            ASSERT_EQ(table().rows(), n + 2);
            EXPECT_EQ(table().text(n + 1, PeriodColumn::Date), QStringLiteral("合计"));
            ASSERT_EQ(strip().rows(), 15);
            ASSERT_EQ(strip().cols(), n + 2);
            for (int c = 1; c <= n; ++c) {
                EXPECT_EQ(strip().text(1, c), k.labels[c - 1]);
                EXPECT_EQ(strip().text(2, c), k.values[c - 1]);
                // The label and value cells are hidden by zero width and height but stay in the
                // grid, because the chart takes its points from rows 1 and 2.
                EXPECT_EQ(strip().columnWidth(c), 0);
            }
            EXPECT_GT(strip().columnWidth(n + 1), 0) << "the chart's column shows";
            for (int r = 0; r < 3; ++r)
                EXPECT_EQ(strip().rowHeight(r), 0);
            // Still a single chart after the second run, so a fill has to replace the former chart
            // and not add another.
            ASSERT_EQ(strip().charts().size(), 1u);
            const GridChart &chart = strip().charts().front();
            // The chart sits at row 3 of the last column and reads columns 1 to n, which leaves
            // the total out of the points.
            EXPECT_EQ(std::make_tuple(chart.row, chart.col, chart.labelsRow, chart.valuesRow, chart.firstCol,
                                      chart.lastCol),
                      std::make_tuple(3, n + 1, 1, 2, 1, n));
            // QRect takes the column as x and the row as y, so the merge spans rows 3 to 14 of the
            // chart's column, the rows below the hidden ones.
            EXPECT_EQ(strip().merges(), std::vector<QRect>{QRect(QPoint(n + 1, 3), QPoint(n + 1, 14))});
            EXPECT_EQ(table().backColour(1, PeriodColumn::Received), WhiteColour);
            EXPECT_EQ(table().backColour(1, PeriodColumn::Deposit), WhiteColour);
            EXPECT_EQ(table().backColour(n + 1, PeriodColumn::Number), MarkColour);
            EXPECT_EQ(table().foreColour(n + 1, PeriodColumn::Received), BlueColour);
            EXPECT_FALSE(table().readOnly()) << "the statistics leave the grid editable as laid out";
        }
    }
    EXPECT_TRUE(notices.isEmpty());
    // Without documents: the header alone, a strip without a chart, the notice.
    fill(ScreenId::RetailDailyStats, ReportRows());
    EXPECT_EQ(table().rows(), 1);
    EXPECT_EQ(strip().cols(), 1);
    EXPECT_TRUE(strip().charts().empty());
    EXPECT_TRUE(strip().merges().empty());
    // Exactly one notice, in the same words the frame uses after a failed run.
    EXPECT_EQ(notices, QStringList{QStringLiteral("3 没 有 查 找 到 数 据")});
}

TEST(PeriodLabelTest, DayAndMonthLabelsDropTheLeadingZero) {
    // A day label comes from the end of a full date and a month label from the end of a year and
    // month: 05 becomes 5, while 31 and 12 stay whole. The year is not part of the label, so the
    // same month of two years reads alike.
    EXPECT_EQ(PeriodLabel(QStringLiteral("2024-03-05"), StatsPeriod::Day), QStringLiteral("5日"));
    EXPECT_EQ(PeriodLabel(QStringLiteral("2024-03-31"), StatsPeriod::Day), QStringLiteral("31日"));
    EXPECT_EQ(PeriodLabel(QStringLiteral("2024-03"), StatsPeriod::Month), QStringLiteral("3月"));
    EXPECT_EQ(PeriodLabel(QStringLiteral("2024-12"), StatsPeriod::Month), QStringLiteral("12月"));
}

} // namespace
