/*
 * Follows the takings of employees from the ask to the chart: a right and a filter become an ask,
 * the ask one bound statement, its day sums one row per employee and month, and those rows a table
 * whose clicked row is charted in a strip. The first tests call these steps alone, the read tests
 * run them on a small database, and the fill tests drive grid models. In the fill tests a layout
 * comes before a fill and a fill before a click, because filter, state and models carry over
 * between the calls.
 */
#include "core/notices.h"
#include "core/rights.h"
#include "core/schema.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/employeestats.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportopen.h"
#include "reportengine/statistics.h"
#include "tests/reportengine/boundparams.h"
#include "tests/staff/stafffixture.h"

#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace {

namespace C = EmployeeStatsColumn;

// The default days touch four calendar months, 2023-11 to 2024-02, with both ends inside a month.
// Shop 0 asks for all shops.
EmployeeTakingsAsk ask(std::int64_t shop, const char *from = "2023-11-15", const char *to = "2024-02-10") {
    return {.allowed = true, .shop = shop, .from = QString::fromUtf8(from), .to = QString::fromUtf8(to)};
}

// The texts start at WHERE and are compared with endsWith, so they also pin that nothing follows
// the ORDER BY.
TEST(EmployeeTakingsStatementTest, TheShopIsBoundOnlyWhenOneIsChosen) {
    struct Case {
        std::int64_t shop;
        const char *where; // from WHERE on
        const char *params;
    };
    // The values must come in the order of the placeholders: with a shop, BR=? stands first and
    // its number leads the list; without one the two days are the whole list.
    for (const Case &k :
         {Case{0, "WHERE (CS=5 OR CS=7) AND DT>=? AND DT<=? GROUP BY YG,DT ORDER BY YG,DT", "2023-11-15,2024-02-10"},
          Case{11000000, "WHERE BR=? AND (CS=5 OR CS=7) AND DT>=? AND DT<=? GROUP BY YG,DT ORDER BY YG,DT",
               "11000000,2023-11-15,2024-02-10"}}) {
        const std::optional<HistoryStatement> s = EmployeeTakingsStatement(ask(k.shop));
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->sql.startsWith(QStringLiteral("SELECT YG,DT,SUM(SS) FROM CGLS ")));
        EXPECT_TRUE(s->sql.endsWith(QString::fromUtf8(k.where))) << s->sql.toStdString();
        EXPECT_EQ(paramsText(s->params), QString::fromUtf8(k.params));
    }
    // Without the right, or with a negative shop, there is no statement at all, rather than one
    // that finds nothing.
    EmployeeTakingsAsk denied = ask(0);
    denied.allowed = false;
    EXPECT_FALSE(EmployeeTakingsStatement(denied));
    EXPECT_FALSE(EmployeeTakingsStatement(ask(-1)));
}

TEST(EmployeeTakingsStatementTest, TheAskTakesTheViewRightTheShopAndTheDays) {
    // The startup values and the rights reader are global, so both are put back at the end. The
    // checks in between are EXPECTs, which let the test run on to that point even when one fails.
    const std::int64_t operatorBefore = Startup().OperatorId;
    EditStartup().OperatorId = 10000005; // a clerk
    ReportFilter filter;
    filter.from = QDate(2023, 11, 15);
    filter.to = QDate(2024, 2, 10);
    filter.shop = 12000000;
    // A missing right changes nothing but the allowed flag; the shop and the days are still
    // carried over from the filter.
    for (const bool holds : {true, false}) {
        SetOperatorRightsReader([holds](std::int64_t) { return holds ? RightEmployeeRetailStats : QString(); });
        EXPECT_EQ(AskEmployeeTakings({RightEmployeeRetailStats}, filter),
                  (EmployeeTakingsAsk{holds, 12000000, QStringLiteral("2023-11-15"), QStringLiteral("2024-02-10")}));
    }
    SetOperatorRightsReader({});
    EditStartup().OperatorId = operatorBefore;
}

// The count follows from year and month alone: 2023-11 to 2024-02 is 12 + 2 - 11 + 1 = 4, however
// few days of the end months are in the range.
TEST(EmployeeStatsMonthsTest, OneColumnPerCalendarMonthOfTheRange) {
    struct Case {
        QDate from, to;
        qsizetype count;
        const char *first, *last;
    };
    // A range reversed by one month gives -1 + 1 = 0 columns, but one reversed inside a single
    // month still gives 1. The month list therefore cannot serve as the test for a reversed range.
    const Case cases[] = {
        {QDate(2023, 11, 15), QDate(2024, 2, 10), 4, "2023-11", "2024-02"},
        {QDate(2024, 3, 5), QDate(2024, 3, 20), 1, "2024-03", "2024-03"},
        {QDate(2020, 1, 31), QDate(2024, 12, 1), 60, "2020-01", "2024-12"},
        {QDate(2024, 3, 1), QDate(2024, 2, 29), 0, "", ""},
        {QDate(2024, 3, 20), QDate(2024, 3, 5), 1, "2024-03", "2024-03"}, // within one month
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.from.toString(Qt::ISODate).toStdString());
        const QStringList months = EmployeeStatsMonths(k.from, k.to);
        ASSERT_EQ(months.size(), k.count);
        // first() and last() must not be called on an empty list, so the case without months stops
        // at its size.
        if (k.count > 0) {
            EXPECT_EQ(months.first(), QString::fromUtf8(k.first));
            EXPECT_EQ(months.last(), QString::fromUtf8(k.last));
        }
    }
    EXPECT_EQ(EmployeeStatsMonths(QDate(2023, 11, 15), QDate(2024, 2, 10)),
              (QStringList{"2023-11", "2023-12", "2024-01", "2024-02"}));
}

// The worker over a small database: sales of two shops, kinds that do not
// count, days at both ends of the range.
class EmployeeTakingsReadTest : public ::testing::Test {
protected:
    // The amounts are chosen so that a wrongly counted row shows in the sums: the rows outside the
    // range or of other CS values carry 300 to 2000, while the counted ones of employee 501 stay
    // below 21. Each KD is used once.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.open(dir.filePath(QStringLiteral("read.db")), SqliteDatabase::OpenMode::Create);
        db.executeScript(WorkingSchemaSql());
        db.executeScript(QStringLiteral(
            "INSERT INTO CGLS (BR,DT,KD,CS,YG,SS) VALUES "
            "(11,'2023-11-14',1,7,501,1000),"   // before the range
            "(11,'2023-11-15',2,7,501,10),"
            "(11,'2023-11-30',3,5,501,20.25),"  // wholesale counts
            "(11,'2023-11-30',4,7,501,0.5),"
            "(12,'2023-12-01',5,7,501,7),"      // another shop
            "(11,'2023-12-01',6,9,501,300),"    // a member account operation
            "(11,'2023-12-01',7,6,501,400),"    // a purchase
            "(11,'2024-02-10',8,7,501,-3),"     // a return
            "(11,'2024-02-11',9,7,501,2000),"   // after the range
            "(11,'2024-01-05',10,7,502,100.5),"
            "(11,'2024-01-20',11,7,502,200.5),"
            "(11,'2024-01-20',12,7,0,99);"));
    }
    // Runs the worker with the default days and joins the cells of a row with blanks: employee,
    // month, amount. The month keeps a trailing dash, as in "2023-11-", and the fill tests pass it
    // in that same form.
    QStringList read(std::int64_t shop) {
        QStringList out;
        const ReportRows rows = ReadEmployeeTakings(ask(shop), db);
        for (const ReportRow &row : rows.rows(1)) {
            EXPECT_EQ(row.cells.size(), EmployeeTakingField::Count);
            out << row.cells.join(u' ');
        }
        return out;
    }
    // Members are destroyed in reverse order, so the database goes before the directory that holds
    // its file.
    QTemporaryDir dir;
    SqliteDatabase db;
};

TEST_F(EmployeeTakingsReadTest, TheDaysOfAnEmployeeAndMonthFoldIntoOneRow) {
    // For 501 the November days add up to 10 + 20.25 + 0.5 = 30.75, with nothing rounded yet.
    // Employee 0 is still a row here; it is the fill that drops it.
    EXPECT_EQ(read(0), (QStringList{"0 2024-01- 99", "501 2023-11- 30.75", "501 2023-12- 7", "501 2024-02- -3",
                                    "502 2024-01- 301"}));
    // The one December sale of 501 belongs to shop 12, so with shop 11 that month has no row at
    // all instead of a row with 0.
    EXPECT_EQ(read(11), (QStringList{"0 2024-01- 99", "501 2023-11- 30.75", "501 2024-02- -3", "502 2024-01- 301"}));
    EXPECT_EQ(read(13), QStringList());
}

// Both forms of the statement are planned, since the one without BR=? cannot lean on an index that
// needs the shop first.
TEST_F(EmployeeTakingsReadTest, EveryStatementSearchesAnIndex) {
    for (const std::int64_t shop : {std::int64_t{0}, std::int64_t{11}}) {
        const HistoryStatement s = *EmployeeTakingsStatement(ask(shop));
        QString plan;
        db.forEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params, [&plan](const SqlRow &row) {
            // SQLite's plan rows are id, parent, an unused number and the text of the step, so
            // column 3 is the one to read. A walk over the whole table or over a whole index reads
            // "SCAN CGLS", a lookup "SEARCH CGLS".
            const QByteArrayView detail = row.utf8(3);
            plan += QString::fromUtf8(detail.data(), detail.size()) + u'\n';
        });
        SCOPED_TRACE(plan.toStdString());
        EXPECT_FALSE(plan.contains(QStringLiteral("SCAN CGLS")));
    }
}

// The layout and the fill on the report's own models, with employees of
// this shop, another shop, every shop and one who has left.
class EmployeeStatsFillTest : public StaffFixture {
protected:
    // The base fixture has to be set up before employees are added. The grids then get plain
    // pointers into the models array, which lives as long as the test.
    void SetUp() override {
        StaffFixture::SetUp();
        wang = addEmployee(QStringLiteral("161"), QStringLiteral("王芳"));
        zhao = addEmployee(QStringLiteral("162"), QStringLiteral("赵磊"));
        other = addEmployee(QStringLiteral("163"), QStringLiteral("钱进"), OtherShop);
        everyShop = addEmployee(QStringLiteral("164"), QStringLiteral("孙丽"), 0);
        left = addEmployee(QStringLiteral("165"), QStringLiteral("周离"), SeedShop, 1);
        reload();
        for (std::size_t i = 0; i < models.size(); ++i)
            grids.grids[i] = &models[i];
        filter.from = QDate(2023, 11, 15);
        filter.to = QDate(2024, 2, 10);
        filter.shop = SeedShop;
    }
    // The rows are laid out for filter.shop as it is at this moment, so a test sets the shop
    // first. The days are not passed here; the fill takes them from the filter.
    void layOut(int mode) {
        ReportLayoutContext area;
        area.grids = grids;
        area.mode = mode;
        area.width = 15000;
        area.height = 9000;
        BuildEmployeeStatsGrid(area, state, filter.shop);
    }
    // Built anew for each call, so a filter changed between two calls is seen by the second.
    ReportContext context() { return {definition, filter, grids, state, sink}; }
    void fill(const ReportRows &rows) { FillEmployeeStats(context(), rows); }
    // One row in the shape the worker returns, with the amount as text and the month with its
    // trailing dash.
    static ReportRow taking(std::int64_t employee, const char *month, const char *amount) {
        return {{QString::number(employee), QString::fromUtf8(month), QString::fromUtf8(amount)}};
    }
    // The rows from the header on, "column 1|column 3|months...".
    QStringList shown() const {
        QStringList out;
        const GridModel &g = models[0];
        for (int r = 0; r < g.rows(); ++r) {
            QStringList cells{g.text(r, C::Number), g.text(r, C::Name)};
            for (int c = C::FirstMonth; c < g.cols(); ++c)
                cells << g.text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    // Finds the row through the key column, as row numbers shift with the shop. An employee who is
    // not shown gives 0, which is the header row.
    int rowOf(std::int64_t employee) {
        for (int r = 1; r < table().rows(); ++r)
            if (table().text(r, C::Key).toLongLong() == employee)
                return r;
        return 0;
    }
    // The first grid holds the table and the sixth the chart strip; the tests look at no others.
    GridModel &table() { return models[0]; }
    GridModel &strip() { return models[5]; }

    std::int64_t wang = 0, zhao = 0, other = 0, everyShop = 0, left = 0;
    std::array<GridModel, 6> models;
    ReportGrids grids;
    ReportFilter filter;
    ReportState state;
    const ReportDefinition definition;
    QStringList notices;
    // Each notice is kept as its kind and text, so a test can demand that a fill raised none.
    const NoticeSink sink{[this](int kind, const QString &text) { notices << QString::number(kind) + u' ' + text; },
                          {}};
};

TEST_F(EmployeeStatsFillTest, TheRowsAreTheEmployeesInServiceOfTheShopOrOfEveryShop) {
    struct Case {
        std::int64_t shop;
        QStringList names;
    };
    const Case cases[] = {
        {SeedShop, {"王芳", "赵磊", "孙丽"}},
        {OtherShop, {"钱进", "孙丽"}},
        {0, {"王芳", "赵磊", "钱进", "孙丽"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.shop);
        filter.shop = k.shop;
        layOut(0);
        QStringList names;
        // The database already has employees of its own. Those added by this fixture are told
        // apart by their ids, which start at the one of 王芳, the first added.
        for (int r = 1; r < table().rows(); ++r)
            if (table().text(r, C::Key).toLongLong() >= wang) // the fixture's own employees
                names << table().text(r, C::Name);
        EXPECT_EQ(names, k.names);
        // After a layout dataRows counts the header and the employees but no totals row, so it is
        // also the index where the fill puts that row.
        EXPECT_EQ(state.dataRows, table().rows());
        // The key column has no width, yet its text stays readable, which rowOf and the click
        // tests rely on.
        EXPECT_EQ(table().columnWidth(C::Key), 0);
        EXPECT_EQ(strip().rows(), 3);
        EXPECT_EQ(GridTwips(strip()).height(), 4500);
    }
}

TEST_F(EmployeeStatsFillTest, AmountsAreRoundedHalvesToEvenAndTotalledBeforeRounding) {
    struct Case {
        const char *wang, *zhao; // 2024-01 of each
        const char *shownWang, *shownZhao, *total;
    };
    // In the first case 100.5 and 200.5 both lie halfway and go to the even 100 and 200, while
    // their total is taken from 301 and not from the rounded 300.
    const Case cases[] = {
        {"100.5", "200.5", "100", "200", "301"},
        {"0.4", "0.4", "", "", "1"},   // empty cells, a total that rounds up
        {"-3.2", "", "-3", "", "-3"},  // more returns than sales
        {"0", "2.5", "", "2", "2"},    // sales and returns that cancel
    };
    // One layout serves all four fills, so each fill also has to clear what the one before it
    // wrote.
    filter.shop = 0;
    layOut(0);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.total);
        ReportRows rows;
        rows.add(taking(wang, "2024-01-", k.wang));
        if (*k.zhao)
            rows.add(taking(zhao, "2024-01-", k.zhao));
        rows.add(taking(left, "2024-01-", "1000")); // left: in no row and no total
        rows.add(taking(0, "2024-01-", "1000"));    // no employee
        fill(rows);
        // The totals row is the last one. Had a fill left an older totals row behind, it would
        // fall into the loop below and fail there for its missing number.
        const int totals = table().rows() - 1;
        // The months start at 2023-11, so January is the third month column.
        const int january = C::FirstMonth + 2;
        EXPECT_EQ(table().text(0, january), QStringLiteral("2024-01"));
        for (int r = 1; r < totals; ++r) {
            const std::int64_t key = table().text(r, C::Key).toLongLong();
            const QString expected = key == wang ? QString::fromUtf8(k.shownWang)
                                     : key == zhao ? QString::fromUtf8(k.shownZhao)
                                                   : QString();
            EXPECT_EQ(table().text(r, january), expected) << table().text(r, C::Name).toStdString();
            EXPECT_EQ(table().text(r, C::Number), QString::number(r));
            EXPECT_EQ(table().text(r, C::FirstMonth), QString()) << "no takings: empty, not 0";
        }
        EXPECT_EQ(table().text(totals, january), QString::fromUtf8(k.total));
        EXPECT_EQ(table().text(totals, C::Name), EmployeeStatsTotalCaption);
        EXPECT_EQ(table().text(totals, C::Number), QString());
        EXPECT_EQ(table().backColour(totals, table().cols() - 1), MarkColour);
        EXPECT_EQ(table().activeRow(), totals);
    }
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(EmployeeStatsFillTest, RunsAndRelayoutsLeaveOneTotalsRowAndTheMonthsOfTheLastRange) {
    layOut(0);
    const int employees = table().rows() - 1;
    ReportRows rows;
    rows.add(taking(wang, "2023-11-", "10"));
    fill(rows);
    // The first start leaves two months and the second three, so the columns have to shrink from
    // four and then grow again. The rows still hold a November amount that has no column in either
    // range.
    for (const QDate &from : {QDate(2024, 1, 1), QDate(2023, 12, 31)}) {
        layOut(1);
        // The start is moved after the layout, which shows that the fill and not the layout
        // decides the month columns.
        filter.from = from;
        fill(rows);
        ASSERT_EQ(table().rows(), employees + 2);
        EXPECT_EQ(shown().filter(EmployeeStatsTotalCaption).size(), 1);
        EXPECT_EQ(table().text(employees, C::Number), QString::number(employees));
        EXPECT_EQ(table().text(0, C::FirstMonth), from.toString(QStringLiteral("yyyy-MM")));
        EXPECT_EQ(table().text(0, table().cols() - 1), QStringLiteral("2024-02"));
    }
    EXPECT_EQ(table().cols(), C::FirstMonth + 3);
}

// March to February gives no month, so after the fill the table ends before its first month
// column. The totals row and the chart are still made; the chart merely has no data.
TEST_F(EmployeeStatsFillTest, WithoutEmployeesOrMonthsAnEmptyTotalsRowIsCharted) {
    filter.shop = 99000000;   // no shop of these employees: only those of every shop
    filter.from = QDate(2024, 3, 1);
    filter.to = QDate(2024, 2, 1); // no month
    layOut(0);
    const int employees = table().rows() - 1;
    fill(ReportRows());
    EXPECT_EQ(table().cols(), C::FirstMonth);
    EXPECT_EQ(table().rows(), employees + 2);
    EXPECT_EQ(table().text(employees + 1, C::Name), EmployeeStatsTotalCaption);
    ASSERT_EQ(strip().charts().size(), 1u);
    EXPECT_FALSE(strip().charts()[0].hasData());
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(EmployeeStatsFillTest, TheStripChartsTheClickedRowAndAHeaderClickChangesNothing) {
    // 2021-04 to 2023-10 is 9 + 12 + 10 = 31 months, which with the four leading columns makes 35,
    // the last one at index 34.
    filter.shop = 0;
    filter.from = QDate(2021, 4, 1);
    filter.to = QDate(2023, 10, 31); // 31 months: 35 columns
    layOut(0);
    ReportRows rows;
    rows.add(taking(wang, "2021-04-", "12.5"));
    rows.add(taking(wang, "2023-10-", "7"));
    fill(rows);
    ASSERT_EQ(table().cols(), 35);
    // Rows 0 and 1 of the strip feed the chart with month labels and values and are hidden by a
    // height of 0. Row 2 is the visible one, with the chart in a single merged block.
    const auto check = [this](const char *name, const char *first, const char *last) {
        SCOPED_TRACE(name);
        ASSERT_EQ(strip().rows(), 3);
        ASSERT_EQ(strip().cols(), 35);
        ASSERT_EQ(strip().charts().size(), 1u);
        const GridChart chart = strip().charts()[0];
        EXPECT_EQ(std::make_pair(chart.row, chart.col), std::make_pair(2, 3));
        EXPECT_EQ(std::make_tuple(chart.labelsRow, chart.valuesRow, chart.firstCol, chart.lastCol),
                  std::make_tuple(0, 1, 4, 34));
        EXPECT_EQ(chart.seriesName, QString::fromUtf8(name));
        EXPECT_EQ(chart.seriesColour, BlackColour);
        // The rectangle is column, row, width, height: 32 columns from column 3 reach to 34.
        EXPECT_EQ(strip().mergedBlock(2, 20), QRect(3, 2, 32, 1));
        EXPECT_EQ(strip().merges().size(), 1u);
        EXPECT_EQ(strip().text(0, 4), QStringLiteral("2021-04"));
        EXPECT_EQ(strip().text(0, 34), QStringLiteral("2023-10"));
        EXPECT_EQ(strip().text(1, 4), QString::fromUtf8(first));
        EXPECT_EQ(strip().text(1, 20), QStringLiteral("0")) << "an empty cell is charted as 0";
        EXPECT_EQ(strip().text(1, 34), QString::fromUtf8(last));
        EXPECT_EQ(strip().text(1, 3), QStringLiteral("0")) << "the name is no number";
        EXPECT_EQ(strip().rowHeight(0), 0);
        EXPECT_EQ(strip().rowHeight(1), 0);
        EXPECT_EQ(strip().rowHeight(2), 296);
    };
    // Before any click the strip shows the totals row, which the fill leaves active. The 12.5 is
    // charted as the 12 the table shows.
    check("合计", "12", "7");
    ClickEmployeeStats(context(), rowOf(wang), 5);
    check("王芳", "12", "7");
    // An employee without takings has empty cells, and they are charted as zeros under the new
    // name instead of keeping the previous curve.
    ClickEmployeeStats(context(), rowOf(zhao), 5);
    check("赵磊", "0", "0");
    const QString before = strip().describe();
    ClickEmployeeStats(context(), 0, 5);
    EXPECT_EQ(strip().describe(), before);
    check("赵磊", "0", "0");
}

// The report's own row run whole: a reversed range is refused before any
// fill, a good one reads the documents of the filter's shop.
TEST_F(EmployeeStatsFillTest, TheRunRefusesAReversedRangeAndFillsAGoodOne) {
    EnsureApplication();
    sql(QStringLiteral("INSERT INTO CGLS (BR,DT,KD,CS,YG,SS) VALUES (?,'2024-02-10',1,7,?,12.5),"
                       "(?,'2024-02-10',2,7,?,1000)"),
        {whole(SeedShop), whole(wang), whole(OtherShop), whole(wang)});
    CloseDB();
    // The report below is a reference into this vector, so the vector has to stay alive until the
    // end of the test.
    const std::vector<ReportDefinition> reports = StatisticsReports();
    const ReportDefinition &report = *std::find_if(reports.begin(), reports.end(), [](const ReportDefinition &d) {
        return d.id == ScreenId::EmployeeRetailStats;
    });
    // The range is reversed by one day inside February, where the month list would still give one
    // column. That the table ends at FirstMonth therefore shows that the fill was not reached,
    // though the layout was.
    filter.from = QDate(2024, 2, 11);
    const ReportContext reversed{report, filter, grids, state, sink};
    EXPECT_EQ(OpenReportOnGrids(reversed, {15000, 9000}), ReportRunOutcome::Reversed);
    EXPECT_EQ(table().rows(), state.dataRows) << "no 合计 row";
    EXPECT_EQ(table().cols(), C::FirstMonth);
    EXPECT_EQ(folder.messageTexts(), QStringList{ReversedDatesHint});

    filter.from = QDate(2024, 2, 1);
    const ReportContext good{report, filter, grids, state, sink};
    EXPECT_EQ(OpenReportOnGrids(good, {15000, 9000}), ReportRunOutcome::Filled);
    ASSERT_EQ(table().rows(), state.dataRows + 1);
    // The 1000 of the other shop is left out of the row and of the total; both show 12.5 rounded
    // to the even 12.
    EXPECT_EQ(table().text(rowOf(wang), C::FirstMonth), QStringLiteral("12"));
    EXPECT_EQ(table().text(state.dataRows, C::FirstMonth), QStringLiteral("12"));
}

} // namespace
