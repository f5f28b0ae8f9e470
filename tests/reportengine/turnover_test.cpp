/*
 * The turnover report is tested here in its three stages, each apart from the others: the ask and
 * the statement made from it, the read that turns CGLS groups into report rows over a small SQLite
 * file, and the fill that folds those rows on a grid and adds the totals. The read and fill tests
 * write rows as "shop|period|column=amount", so what the one produces can be compared with what
 * the other takes. Column numbers count from 1 in both, while a row's cells count from 0. The
 * operator and the rights reader are shared by the whole process, so the test that changes them
 * puts them back.
 */
#include "core/notices.h"
#include "core/rights.h"
#include "core/schema.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/turnover.h"
#include "tests/reportengine/boundparams.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

namespace C = TurnoverColumn;

// Both end days belong to the period. The read tests place documents on 2026-04-30 and 2026-07-01,
// one day outside it on either side, and on 2026-06-30, its last day.
TurnoverAsk ask(std::int64_t shop, TurnoverPeriod period = TurnoverPeriod::Day, bool allowed = true) {
    return {.period = period,
            .allowed = allowed,
            .shop = shop,
            .from = QStringLiteral("2026-05-01"),
            .to = QStringLiteral("2026-06-30")};
}

// Shop 0 means all shops and leaves the BR condition out. A key below zero gives no statement at
// all, so it cannot widen into a query over all shops.
TEST(TurnoverStatementTest, AShopKeyAboveZeroBindsTheShopBeforeTheDates) {
    const char *const every = "SELECT BR,DT,CS,FS,SUM(SS) AS SS FROM CGLS WHERE CS>=5 AND DT>=? AND DT<=? "
                              "GROUP BY BR,DT,CS,FS ORDER BY DT";
    const char *const one = "SELECT BR,DT,CS,FS,SUM(SS) AS SS FROM CGLS WHERE BR=? AND CS>=5 AND DT>=? AND DT<=? "
                            "GROUP BY BR,DT,CS,FS ORDER BY DT";
    struct Case {
        std::int64_t shop;
        const char *sql;
        const char *params;
    };
    // The marks are positional, so the values must follow the order of the conditions: for shop
    // 12000000 the key comes first because BR=? stands before the two day conditions.
    for (const Case &k : {Case{0, every, "2026-05-01,2026-06-30"}, Case{12000000, one, "12000000,2026-05-01,2026-06-30"}}) {
        const std::optional<HistoryStatement> s = TurnoverStatement(ask(k.shop));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->sql, QString::fromUtf8(k.sql));
        EXPECT_EQ(paramsText(s->params), QString::fromUtf8(k.params));
    }
    EXPECT_FALSE(TurnoverStatement(ask(0, TurnoverPeriod::Day, false)));
    EXPECT_FALSE(TurnoverStatement(ask(-1)));
}

// Without the right the worker runs nothing: not even on a database that
// is not open, where any statement would throw.
TEST(TurnoverStatementTest, WithoutTheViewRightNoStatementRuns) {
    // Kept so that the last lines can restore it; otherwise later tests in the process would run
    // as the clerk.
    const std::int64_t operatorBefore = Startup().OperatorId;
    EditStartup().OperatorId = 10000005; // a clerk
    ReportFilter filter;
    filter.from = QDate(2026, 5, 1);
    filter.to = QDate(2026, 5, 31);
    filter.shop = 11000000;
    struct Case {
        const QString &held;
        bool allowed;
    };
    // Holding the monthly right must not open the daily report: AskTurnover is given the daily
    // right alone, so the second case comes back with allowed false but with the same shop and
    // dates.
    for (const Case &k : {Case{RightDailyTurnover, true}, Case{RightMonthlyTurnover, false}}) {
        // The reader holds k by reference, so it must not be called once the loop is over. The
        // empty reader set after the loop takes its place.
        SetOperatorRightsReader([&k](std::int64_t) { return k.held; });
        const TurnoverAsk asked = AskTurnover(TurnoverPeriod::Day, {RightDailyTurnover}, filter);
        EXPECT_EQ(asked, (TurnoverAsk{TurnoverPeriod::Day, k.allowed, 11000000, "2026-05-01", "2026-05-31"}));
        // Never opened, so it tells the two cases apart: an exception proves that a statement was
        // tried, and an empty result proves that none was.
        SqliteDatabase closed;
        if (k.allowed)
            EXPECT_ANY_THROW(ReadTurnover(asked, closed));
        else
            EXPECT_EQ(ReadTurnover(asked, closed).count(), 0);
    }
    SetOperatorRightsReader({});
    EditStartup().OperatorId = operatorBefore;
}

// The worker over a small database: each group's column and amount.
class TurnoverReadTest : public ::testing::Test {
protected:
    // The database file must be created and given the schema before a test inserts, because CGLS
    // does not exist until the script has run. The directory is a temporary one, removed with the
    // fixture.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.open(dir.filePath(QStringLiteral("turnover.db")), SqliteDatabase::OpenMode::Create);
        db.executeScript(WorkingSchemaSql());
    }
    // Documents as (shop, day, kind, state, amount).
    void documents(const QString &values) {
        // Clearing first lets a test call this for case after case without amounts of the last one
        // adding to the next. The values are pasted in as SQL text, so at least one tuple is
        // needed.
        db.executeScript(QStringLiteral("DELETE FROM CGLS; INSERT INTO CGLS (BR,DT,CS,FS,SS) VALUES ") + values +
                         u';');
    }
    // Each row as "shop|period|column=amount ...".
    QStringList read(const TurnoverAsk &asked) {
        QStringList lines;
        const ReportRows read = ReadTurnover(asked, db);
        for (const ReportRow &row : read.rows()) {
            // Profit is the last column, so its number is also the count of cells, and column c is
            // found in cells[c - 1].
            EXPECT_EQ(row.cells.size(), C::Profit);
            QString line = row.cells[C::Shop - 1] + u'|' + row.cells[C::Period - 1] + u'|';
            for (int c = C::PurchaseReceivable; c <= C::Profit; ++c)
                if (!row.cells[c - 1].isEmpty())
                    line += QStringLiteral("%1=%2").arg(c).arg(row.cells[c - 1]);
            lines << line;
        }
        return lines;
    }
    QTemporaryDir dir;
    SqliteDatabase db;
};

// The sign is dropped after the group is summed, not before: 500 and -50 of kind 7 give 450, not
// 550. States 1 and 2 have a column for each of the kinds 5 to 9, while states 3 and 4 of kinds 5,
// 6 and 8 share columns 12 and 13.
TEST_F(TurnoverReadTest, EachKindAndStateGoesToItsColumnAsAnAbsoluteAmount) {
    struct Case {
        const char *documents; // (kind, state, amount) of one day and shop
        const char *row;       // column=amount; empty: a row without amounts
    };
    // A sum of nothing still differs from no column: 50 and -50 give "8=0", but a kind and state
    // without a column leave the row with no amount. The pair 0.1 and 0.2 must read 0.3, which a
    // plain sum of doubles does not give.
    const Case cases[] = {
        {"(6,1,100)", "4=100"},
        {"(6,2,-100)", "5=100"},
        {"(5,1,200)", "6=200"},
        {"(5,2,-80)", "7=80"},
        {"(7,1,500),(7,1,-50)", "8=450"},
        {"(7,2,-50)", "9=50"},
        {"(7,1,50),(7,1,-50)", "8=0"},
        {"(8,1,30)", "10=30"},
        {"(8,2,-30)", "11=30"},
        {"(5,3,10)", "12=10"},
        {"(6,3,-10)", "12=10"},
        {"(8,3,10)", "12=10"},
        {"(5,4,-20)", "13=20"},
        {"(6,4,20)", "13=20"},
        {"(8,4,20)", "13=20"},
        {"(9,1,300)", "14=300"},
        {"(9,2,-300)", "15=300"},
        {"(9,3,300)", ""},
        {"(9,4,300)", ""},
        {"(5,9,50)", ""},
        {"(8,5,50)", ""},
        {"(10,1,50)", ""},
        {"(6,1,12.34)", "4=12.34"},
        {"(7,1,0.1),(7,1,0.2)", "8=0.3"},
        {"(5,1,123456789.12)", "6=123456789.12"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.documents);
        QString values = QString::fromUtf8(k.documents);
        // Shop and day go in behind each opening bracket, so "(6,1,100)" becomes
        // "(11,'2026-05-03',6,1,100)" and a case with two tuples stays in one group.
        values.replace(u'(', QStringLiteral("(11,'2026-05-03',"));
        documents(values);
        EXPECT_EQ(read(ask(0)), QStringList{QStringLiteral("11|2026-05-03|") + QString::fromUtf8(k.row)});
    }
    // The statement's CS>=5 keeps these out altogether, unlike kind 10 above, which passes it and
    // leaves an empty row.
    documents(QStringLiteral("(11,'2026-05-03',4,1,10),(11,'2026-05-03',1,1,10)"));
    EXPECT_TRUE(read(ask(0)).isEmpty()) << "the kinds below 5 are no turnover";
}

// The two documents of 2026-05-02 add up to 5, and those of 2026-04-30 and 2026-07-01 stay out. By
// month the period key is cut to "2026-05", so the order by day still puts May before June and
// shop 11 may appear again after shop 12.
TEST_F(TurnoverReadTest, TheShopKeyAndTheDatesChooseTheGroupsAndThePeriodTheirKey) {
    documents(QStringLiteral("(11,'2026-04-30',5,1,1),(11,'2026-05-02',5,1,2),(11,'2026-05-02',5,1,3),"
                             "(12,'2026-05-31',9,1,4),(11,'2026-06-30',5,1,5),(11,'2026-07-01',5,1,6)"));
    struct Case {
        std::int64_t shop;
        TurnoverPeriod period;
        QStringList rows;
    };
    const Case cases[] = {
        {0, TurnoverPeriod::Day, {"11|2026-05-02|6=5", "12|2026-05-31|14=4", "11|2026-06-30|6=5"}},
        {11, TurnoverPeriod::Day, {"11|2026-05-02|6=5", "11|2026-06-30|6=5"}},
        {12, TurnoverPeriod::Month, {"12|2026-05|14=4"}},
        {0, TurnoverPeriod::Month, {"11|2026-05|6=5", "12|2026-05|14=4", "11|2026-06|6=5"}},
        {13, TurnoverPeriod::Day, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.shop * 10 + static_cast<int>(k.period));
        EXPECT_EQ(read(ask(k.shop, k.period)), k.rows);
    }
}

// The fill on the report's own models, laid out as the report opens.
class TurnoverFillTest : public ::testing::Test {
protected:
    // The grids hold pointers into the fixture's own array, which therefore has to stay in place
    // for as long as they are used.
    void SetUp() override {
        for (std::size_t i = 0; i < models.size(); ++i)
            grids.grids[i] = &models[i];
    }
    // The layout runs first because it prepares the headers that the fill writes below.
    // Definition, filter and state keep their defaults, so the rows passed in are what differs
    // from case to case.
    void fill(const ReportRows &rows) {
        ReportLayoutContext area;
        area.grids = grids;
        area.width = 15000;
        area.height = 9000;
        LayoutTurnoverGrid(area);
        const ReportDefinition definition;
        const ReportFilter filter;
        ReportState state;
        const NoticeSink sink{[this](int kind, const QString &text) { notices << QString::number(kind) + u' ' + text; },
                              {}};
        FillTurnover({definition, filter, grids, state, sink}, rows);
    }
    // Rows as the worker hands them: "shop|period|column=amount".
    static ReportRows rows(const QStringList &lines) {
        ReportRows r;
        for (const QString &line : lines) {
            // The second bar is needed even without an amount: "11|2026-05-02|" splits into three
            // parts with the last one empty, while a line without it would have no parts[2]. A
            // line carries one amount at most.
            const QStringList parts = line.split(u'|');
            QStringList cells(C::Profit);
            cells[C::Shop - 1] = parts[0];
            cells[C::Period - 1] = parts[1];
            if (!parts[2].isEmpty()) {
                const QStringList amount = parts[2].split(u'=');
                cells[amount[0].toInt() - 1] = amount[1];
            }
            r.add({cells});
        }
        return r;
    }
    // The grid's rows below the headers: 行号/店铺/日期, then every amount
    // cell that is not empty as column=text; a hidden row begins with "-".
    QStringList gridRows() const {
        // Rows 0 and 1 are the headers, so the data starts at row 2. A folded row is still in the
        // grid with height 0, which is why its cells can be checked too.
        const GridModel &g = models[3];
        QStringList lines;
        for (int r = 2; r < g.rows(); ++r) {
            QString line = g.rowHeight(r) == 0 ? QStringLiteral("-") : QString();
            line += g.text(r, C::Number) + u'/' + g.text(r, C::Shop) + u'/' + g.text(r, C::Period);
            for (int c = C::PurchaseReceivable; c <= C::Profit; ++c)
                if (!g.text(r, c).isEmpty())
                    line += QStringLiteral(" %1=%2").arg(c).arg(g.text(r, c));
            lines << line;
        }
        return lines;
    }
    std::array<GridModel, 6> models;
    ReportGrids grids;
    QStringList notices;
};

// Rows fold from the bottom up, each into the one above it. In the first case the middle row takes
// the 30 of the last and then passes 450 and 30 on to the first. There 16 is 100 + 450 = 550, 17
// is 30 and 18 is 550 - 30 = 520. The totals leave the hidden rows out, or column 8 would count
// 450 twice, but the totals row's number counts them: three rows give 4.
TEST_F(TurnoverFillTest, AdjacentRowsOfOneShopAndPeriodFoldAndOnlyShownRowsCount) {
    struct Case {
        const char *name;
        QStringList rows;
        QStringList grid;
    };
    const Case cases[] = {
        {"a day's groups fold into its first row; the hidden ones keep what they held",
         {"11|2026-05-01|6=100", "11|2026-05-01|8=450", "11|2026-05-01|15=30"},
         {"/11/2026-05-01 6=100 8=450 15=30 16=550 17=30 18=520",
          "-/11/2026-05-01 4=0 5=0 6=0 7=0 8=450 9=0 10=0 11=0 12=0 13=0 14=0 15=30 16=0 17=0",
          "-/11/2026-05-01 15=30", "4/合计 / 6=100 8=450 15=30 16=550 17=30 18=520"}},
        {"only adjacent rows fold: another shop between keeps the month in two rows",
         {"11|2026-05|6=1", "12|2026-05|6=2", "11|2026-05|6=4", "11|2026-06|7=8"},
         {"/11/2026-05 6=1 16=1 17=0 18=1", "/12/2026-05 6=2 16=2 17=0 18=2", "/11/2026-05 6=4 16=4 17=0 18=4",
          "/11/2026-06 7=8 16=0 17=8 18=-8", "5/合计 / 6=7 7=8 16=7 17=8 18=-1"}},
        {"a retail group of 0 and a member balance set show no amounts but their totals",
         {"11|2026-05-01|8=0", "11|2026-05-02|", "11|2026-05-02|"},
         {"/11/2026-05-01 16=0 17=0 18=0", "/11/2026-05-02 16=0 17=0 18=0", "-/11/2026-05-02",
          "4/合计 / 16=0 17=0 18=0"}},
        {"amounts to the cent, also past seven digits",
         {"11|2026-05-01|4=12.34", "11|2026-05-02|6=99999999.99", "11|2026-05-03|6=23456789.13",
          "11|2026-05-03|10=0.1", "11|2026-05-03|10=0.2", "11|2026-05-04|13=0.07"},
         {"/11/2026-05-01 4=12.34 16=12.34 17=0 18=12.34",
          "/11/2026-05-02 6=99999999.99 16=99999999.99 17=0 18=99999999.99",
          "/11/2026-05-03 6=23456789.13 10=0.3 16=23456789.43 17=0 18=23456789.43",
          "-/11/2026-05-03 4=0 5=0 6=0 7=0 8=0 9=0 10=0.3 11=0 12=0 13=0 14=0 15=0 16=0 17=0",
          "-/11/2026-05-03 10=0.2", "/11/2026-05-04 13=0.07 16=0 17=0.07 18=-0.07",
          "7/合计 / 4=12.34 6=123456789.12 10=0.3 13=0.07 16=123456801.76 17=0.07 18=123456801.69"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // The fixture lives through all the cases, so notices of an earlier one would fail the
        // check at the end.
        notices.clear();
        fill(rows(k.rows));
        EXPECT_EQ(gridRows(), k.grid);
        const GridModel &g = models[3];
        const int totals = g.rows() - 1;
        EXPECT_EQ(g.backColour(totals, C::Number), MarkColour);
        EXPECT_EQ(g.backColour(totals, C::Profit), MarkColour);
        // QRect takes the column as x and the row as y: the block is two columns wide and one row
        // high, from the shop to the period.
        EXPECT_EQ(g.mergedBlock(totals, C::Shop), QRect(C::Shop, totals, 2, 1));
        EXPECT_TRUE(g.readOnly());
        EXPECT_TRUE(notices.isEmpty());
    }
}

TEST_F(TurnoverFillTest, NoRowsLeaveTheTwoHeaderRowsAndTheNoDataNotice) {
    fill(rows({"11|2026-05-01|6=100"}));
    // Two headers, one row and the totals. This first fill gives the second one something to
    // remove; without rows the totals go as well.
    ASSERT_EQ(models[3].rows(), 4);
    fill(ReportRows());
    EXPECT_EQ(models[3].rows(), 2);
    EXPECT_EQ(models[3].text(1, C::Income), QStringLiteral("收入")) << "the headers stay";
    EXPECT_EQ(notices, QStringList{QString::number(NoticeNoData) + u' ' + NoHistoryDataText});
}

} // namespace
