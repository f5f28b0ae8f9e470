/*
 * Checks a monthly matrix of sundry receipts and payments, from the SQL statement to the finished
 * grid. The first test builds statements from plain values; the others store documents, take the
 * report's definition from StatisticsReports() and drive its layout, prepare, query and fill steps
 * through run(). The fixture's filter, grids and state are handed to each step by context(), so a
 * test changes the filter before it calls run(). Further tests cover the empty result, a second
 * layout at another width and the query plan.
 */
#include "core/clock.h"
#include "core/notices.h"
#include "platform/gridmodel.h"
#include "platform/gridtypes.h"
#include "reportengine/monthmatrix.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportrun.h"
#include "reportengine/statistics.h"
#include "reportengine/sundrystats.h"
#include "tests/reportengine/boundparams.h"
#include "tests/staff/stafffixture.h"

#include <array>
#include <gtest/gtest.h>

namespace {

// Without the right or without any sundry kind there is no statement at all. A shop key of 0 drops
// the BR condition together with its parameter. The kinds themselves do not enter the SQL: {4} and
// {4, 5} both leave only CS=8, so documents of other kinds have to be sorted out after reading.
TEST(SundryStatsStatementTest, TheShopTheRightAndASundryKindDecide) {
    struct Case {
        bool allowed;
        std::int64_t shop;
        std::vector<std::int64_t> kinds;
        const char *sql; // nullptr: no statement
        const char *params;
    };
    const Case cases[] = {
        {true, 11000000, {4}, "SELECT DT,FS,KS,SS FROM CGLS WHERE BR=? AND CS=8 AND DT>=? AND DT<=? ORDER BY ID",
         "11000000,2026-01-01,2026-12-16"},
        {true, 0, {4, 5}, "SELECT DT,FS,KS,SS FROM CGLS WHERE CS=8 AND DT>=? AND DT<=? ORDER BY ID",
         "2026-01-01,2026-12-16"},
        {false, 11000000, {4}, nullptr, ""},
        {true, 11000000, {}, nullptr, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.allowed << ' ' << k.shop << ' ' << k.kinds.size());
        SundryStatsAsk ask;
        ask.frame = {k.allowed, k.shop, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-16")};
        ask.kinds = k.kinds;
        const std::optional<HistoryStatement> s = SundryStatsStatement(ask);
        ASSERT_EQ(s.has_value(), k.sql != nullptr);
        if (!s)
            continue;
        EXPECT_EQ(s->sql, QString::fromUtf8(k.sql));
        EXPECT_EQ(paramsText(s->params), QString::fromUtf8(k.params));
    }
}

constexpr std::int64_t Here = 11000000;
constexpr std::int64_t There = 12000000;

// Two sundry kinds (房租 first in the code table's order); the report's
// own row, laid out and run on plain models with today at 2026-12-16.
class SundryStatsTest : public StaffFixture {
protected:
    // The base fixture comes first, since the statements here need its database. Both tables are
    // emptied so that only the test's documents and the two kinds count, and reload() follows once
    // the kinds are written. The filter is built last because it needs the definition found in the
    // loop.
    void SetUp() override {
        StaffFixture::SetUp();
        sql(QStringLiteral("DELETE FROM CGLS"));
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=?"), {whole(SundryKindCodeType)});
        rent = addCode(SundryKindCodeType, QStringLiteral("房租"));
        power = addCode(SundryKindCodeType, QStringLiteral("水电"));
        reload();
        for (std::size_t i = 0; i < models.size(); ++i)
            grids.grids[i] = &models[i];
        for (const ReportDefinition &d : StatisticsReports())
            if (d.id == ScreenId::SundryStats)
                definition = d;
        filter = ReportOpeningFilter(definition, Today(), Here, QStringLiteral("本店"), {});
    }

    // FS and KS go in as given: a text that is no number among them.
    void document(std::int64_t shop, const char *day, const SqlValue &direction, const SqlValue &kind, double amount,
                  int documentKind = 8) {
        // IDs rise with each call, and the statement orders by ID, so the order of calls is the
        // order in which amounts are added and rounded. The default document kind of 8 is the CS
        // value the statement asks for.
        sql(QStringLiteral("INSERT INTO CGLS (ID,BR,DT,CS,FS,KS,SS) VALUES (?,?,?,?,?,?,?)"),
            {whole(++id), whole(shop), QString::fromUtf8(day), whole(documentKind), direction, kind, amount});
    }

    // Built anew on every call from the fixture's members, so a changed filter takes effect at the
    // next step.
    ReportContext context() { return {definition, filter, grids, state, sink}; }
    void layOut(int mode, int width) {
        ReportLayoutContext area;
        area.grids = grids;
        area.mode = mode;
        area.width = width;
        area.height = 9000;
        definition.layout(context(), area);
    }
    // Laid out and run as the engine does: prepared here, read over a
    // read-only connection of its own, filled here.
    void run() {
        // The shared connection is closed before the report opens its own. A test may still call
        // sql() afterwards, as the no-data test does between its runs. The layout precedes the
        // fill, which writes into the grids laid out here.
        CloseDB();
        layOut(0, 15000);
        // prepare() only returns the query as a callable; the reading happens when it is called
        // with the connection below.
        const ReportQuery query = definition.prepare(context());
        SqliteDatabase db;
        db.open(ReportDatabasePath(), SqliteDatabase::OpenMode::ReadOnly);
        definition.fill(context(), query(context(), db));
    }
    // Each row's columns 1 to the last month joined by "|".
    QStringList shown() const {
        // Column 0 and the last column, which is hidden, are left out. A row without text still
        // gives its bars, so the chart row reads "|" when there is one month.
        QStringList out;
        for (int r = 0; r < grid().rows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= grid().cols() - 2; ++c)
                cells << grid().text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    const GridModel &grid() const { return models[0]; }

    std::int64_t rent = 0;
    std::int64_t power = 0;
    std::int64_t id = 0;
    std::array<GridModel, 6> models;
    ReportGrids grids;
    ReportFilter filter;
    ReportState state;
    ReportDefinition definition;
    QStringList notices;
    // Each notice is stored as its kind, a space and its text, so one comparison checks both. The
    // list grows until a test clears it.
    const NoticeSink sink{[this](int kind, const QString &text) { notices << QString::number(kind) + u' ' + text; },
                          {}};
};

TEST_F(SundryStatsTest, AReceiptAndAPaymentInOneMonth) {
    document(Here, "2026-03-05", whole(1), whole(rent), 500);
    document(Here, "2026-03-20", whole(2), whole(power), 120);
    run();
    // 500 received less 120 paid gives 380. Both kinds appear under both headings, with 0 where
    // nothing was booked, while months without a document have no column.
    const QStringList expected = {
        "|2026-03",   "合计|380", // row 1 charts the total
        "杂费收款|500", "房租|500", "水电|0", "杂费付款|120", "房租|0", "水电|120", "合计|380",
        "|", // the chart row
    };
    EXPECT_EQ(shown(), expected);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(grid().rowHeight(1), 0);

    // The headings carry their direction, the kinds their key, on the right.
    const std::vector<std::pair<int, QString>> tags = {{2, "1"},
                                                       {3, QString::number(rent)},
                                                       {4, QString::number(power)},
                                                       {5, "2"},
                                                       {6, QString::number(rent)},
                                                       {7, QString::number(power)},
                                                       {8, QString()}};
    for (const auto &[row, tag] : tags) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid().tag(row, 1), tag);
        const bool kindRow = row != 2 && row != 5 && row != 8;
        EXPECT_EQ(grid().alignment(row, 1) == GridAlign::RightCenter, kindRow);
        EXPECT_GT(grid().rowHeight(row), 0) << "no row hides";
    }

    const int total = 8;
    EXPECT_EQ(grid().backColour(total, 1), MarkColour);
    // The selection spans the whole total row, up to and including the hidden last column.
    EXPECT_EQ(grid().selection(), QRect(QPoint(1, total), QPoint(grid().cols() - 1, total)));
    const int chartRow = 9;
    EXPECT_EQ(grid().rowHeight(chartRow), 258);
    EXPECT_EQ(grid().mergedBlock(chartRow, 1), QRect(QPoint(1, chartRow), QPoint(grid().cols() - 1, chartRow)));
    // Stops the test here if there is no chart, because the next line dereferences the optional.
    ASSERT_TRUE(grid().chart(chartRow, 1).has_value());
    // The chart takes its values from row 1, which is why that row holds the total even though its
    // height is 0.
    EXPECT_EQ(grid().chart(chartRow, 1)->valuesRow, 1);
}

// Only sundry documents with a receipt or payment of a kept kind count; the
// sums round at every addition in the order of entry.
TEST_F(SundryStatsTest, WhatCountsWhereAndWhichMonthsStay) {
    // 10.5 rounds to the even 10, then 10 + 0.5 = 10.5 rounds to 10 again; adding first and
    // rounding once would give 11.
    document(Here, "2026-01-10", whole(1), whole(rent), 10.5);
    document(Here, "2026-01-11", whole(1), whole(rent), 0.5); // 10.5 then 0.5: 10
    document(Here, "2026-02-01", whole(3), whole(rent), 700); // neither receipt nor payment
    document(Here, "2026-04-01", whole(1), whole(999), 300);  // a kind no longer kept
    document(Here, "2026-05-01", whole(1), whole(rent), 500);
    document(Here, "2026-05-02", whole(2), whole(power), -120); // a payment stored negative
    document(Here, "2026-06-01", whole(2), whole(rent), 40);    // payments alone: the month stays
    document(Here, "2026-07-01", QStringLiteral("x"), whole(rent), 60);
    document(Here, "2026-07-02", whole(1), QStringLiteral("abc"), 60);
    document(There, "2026-08-01", whole(1), whole(power), 80);
    document(Here, "2026-09-01", whole(1), whole(rent), 90, 7); // a sale
    document(Here, "2025-12-31", whole(1), whole(rent), 33);    // before the range
    // In May the payment shows as stored, -120, yet the total takes its size off: 500 - 120 = 380,
    // not 620. June has no receipt and gives 0 - 40 = -40. February, April, July and September
    // have nothing that counts and get no column; August belongs to the other shop.
    const QStringList hereOnly = {
        "|2026-01|2026-05|2026-06", "合计|10|380|-40",
        "杂费收款|10|500|0",        "房租|10|500|0",
        "水电|0|0|0",               "杂费付款|0|-120|40",
        "房租|0|0|40",              "水电|0|-120|0",
        "合计|10|380|-40",          "|||",
    };
    run();
    EXPECT_EQ(shown(), hereOnly);

    // At a shop key of 0 every shop counts.
    filter.shop = 0;
    // The same documents are read again without the shop condition, which brings in August with
    // its 80. Rows 0, 2, 4 and 8 are the months, the receipts heading, 水电 under receipts and the
    // total. value() gives an empty text for a missing row, so a short grid fails the comparison
    // instead of reading out of range.
    run();
    EXPECT_EQ(shown().value(0), QStringLiteral("|2026-01|2026-05|2026-06|2026-08"));
    EXPECT_EQ(shown().value(2), QStringLiteral("杂费收款|10|500|0|80"));
    EXPECT_EQ(shown().value(4), QStringLiteral("水电|0|0|0|80"));
    EXPECT_EQ(shown().value(8), QStringLiteral("合计|10|380|-40|80"));
}

TEST_F(SundryStatsTest, NoDocumentAndNoSundryKindGiveTheHeaderAndTheNotice) {
    // With nothing to show, no month is dropped: all twelve of the range stay in the header.
    const QString allMonths = QStringLiteral(
        "|2026-01|2026-02|2026-03|2026-04|2026-05|2026-06|2026-07|2026-08|2026-09|2026-10|2026-11|2026-12");
    document(Here, "2026-03-05", whole(1), whole(rent), 500);
    struct Case {
        const char *name;
        const char *cleared;
    };
    const Case cases[] = {
        {"no sundry kind", "DELETE FROM ZLK1 WHERE Z0=113"},
        {"no document", "DELETE FROM CGLS"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        sql(QString::fromUtf8(k.cleared));
        reload();
        // Notices pile up over runs; left uncleared, the second case would find two where exactly
        // one is expected.
        notices.clear();
        run();
        // Twelve bars join thirteen empty cells, the label column and twelve months. This second
        // row is present but has a height of 0.
        EXPECT_EQ(shown(), (QStringList{allMonths, QString(12, u'|')}));
        EXPECT_EQ(grid().rowHeight(1), 0);
        EXPECT_EQ(notices, QStringList{QString::number(NoticeNoData) + u' ' + NoHistoryDataText});
    }
}

TEST_F(SundryStatsTest, ARelayoutOnlyWidensTheShownColumns) {
    document(Here, "2026-03-05", whole(1), whole(rent), 500);
    document(Here, "2026-05-20", whole(2), whole(power), 120);
    run();
    const QStringList before = shown();
    // Column 0, the labels, two months and the hidden last column. The widths checked below rely
    // on this count.
    ASSERT_EQ(grid().cols(), 5);
    EXPECT_EQ(definition.relayout, (ReportRelayout{1, false}));

    // An area 17970 twips wide gives a grid of 18000 twips, 1200 pixels.
    layOut(1, 17970);
    // The layout runs again without a new query or fill, so the texts must survive it, as must the
    // hidden row, the hidden column and the height of the chart row.
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(grid().width(), 1200);
    EXPECT_EQ(grid().columnWidth(1), 180);
    EXPECT_EQ(grid().columnWidth(2), 84);
    EXPECT_EQ(grid().columnWidth(3), 84);
    EXPECT_EQ(grid().columnWidth(4), 0) << "the hidden last column stays hidden";
    EXPECT_EQ(grid().rowHeight(1), 0);
    EXPECT_EQ(grid().rowHeight(grid().rows() - 1), 258);
}

TEST_F(SundryStatsTest, TheStatementSearchesAnIndex) {
    // The two shop keys give the two forms of the statement, with and without the BR condition,
    // and each must find an index of its own accord.
    for (const std::int64_t shop : {Here, std::int64_t{0}}) {
        filter.shop = shop;
        // The optional may be dereferenced only because the right and at least one kind are in
        // place; otherwise there would be no statement.
        const HistoryStatement s = *SundryStatsStatement(AskSundryStats(context()));
        CloseDB();
        SqliteDatabase db;
        db.open(ReportDatabasePath(), SqliteDatabase::OpenMode::ReadOnly);
        QString plan;
        // SQLite gives the readable step of the plan in the fourth column, index 3. The parameters
        // are bound as in a real run.
        db.forEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params,
                      [&plan](const SqlRow &row) { plan += StoredValueText(row, 3) + u'\n'; });
        SCOPED_TRACE(plan.toStdString());
        // SEARCH means that SQLite goes to a part of the table through an index, while SCAN would
        // walk through all of it.
        EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH CGLS USING INDEX")));
        EXPECT_FALSE(plan.contains(QStringLiteral("SCAN CGLS")));
    }
}

} // namespace
