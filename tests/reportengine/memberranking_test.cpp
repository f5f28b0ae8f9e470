/*
 * Checks the ranking of members by takings over a date range, from the statement that reads the
 * headers to the filled and re-sorted grid. The first tests call the statement, figure and sort
 * functions on their own. The fixture's tests insert rows, lay out a grid, then call the report
 * definition's prepare, the query it returns and its fill. Shop, operator, rights reader and
 * options are process-wide, so the fixture sets them before a run and restores or clears them
 * afterwards. Expected rows are cells joined with bars, the totals row last.
 */
#include "caches/membercache.h"
#include "core/database.h"
#include "core/gridsetup.h"
#include "core/notices.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/schema.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/memberanalyses.h"
#include "reportengine/memberranking.h"
#include "reportengine/reportlayouts.h"
#include "tests/reportengine/boundparams.h"
#include "tests/support/cachefixture.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <map>

namespace {

namespace C = MemberRankingColumn;

// Serves both as the running shop's key and as BR in inserted headers, so the branch cases match
// rows on it.
constexpr std::int64_t Branch = 11000000;

// The filter names a different shop from Branch, so a statement that took its shop from here would
// bind 12000000 and fail the comparison. Both ends of the range count as inside it.
ReportFilter mayFilter() {
    ReportFilter filter;
    filter.from = QDate(2026, 5, 1);
    filter.to = QDate(2026, 5, 31);
    filter.shop = 12000000; // the toolbar's shop is never read
    return filter;
}

// An ask made this way is allowed, so the refused case has to clear the flag by hand.
MemberRankingAsk ask(int shopType, std::int64_t shopId = Branch) {
    return AskMemberRanking({}, mayFilter(), shopType, shopId);
}

TEST(MemberRankingStatementTest, TheShopFollowsTheShopKindWithEveryValueBound) {
    struct Case {
        const char *name;
        int shopType;
        std::int64_t shopId;
        const char *where, *params; // none: no statement
    };
    // Kind 1 reads without a shop condition. Kind 2 binds its own key ahead of the dates, because
    // BR=? is the first placeholder, and with key 0 it yields nothing rather than widening to
    // every shop. Kinds 3 and 0 give no statement even with a usable key.
    const Case cases[] = {
        {"head office", 1, Branch, "WHERE %1 AND DT>=? AND DT<=? ", "2026-05-01,2026-05-31"},
        {"branch", 2, Branch, "WHERE BR=? AND %1 AND DT>=? AND DT<=? ", "11000000,2026-05-01,2026-05-31"},
        {"branch without its key", 2, 0, nullptr, nullptr},
        {"franchise", 3, Branch, nullptr, nullptr},
        {"unconfirmed", 0, Branch, nullptr, nullptr},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const MemberRankingAsk a = ask(k.shopType, k.shopId);
        const std::optional<HistoryStatement> headers = RankingHeadersStatement(a);
        // Fatal, because headers is dereferenced below.
        ASSERT_EQ(headers.has_value(), k.where != nullptr);
        if (!k.where)
            continue;
        const QString where = QString::fromUtf8(k.where);
        // Wholesale headers (5) are read along with retail (7): they are not ranked, but they
        // count in the whole takings that the running share of all divides by.
        EXPECT_EQ(headers->sql, "SELECT CS,KH,SL,YS,SS FROM CGLS " + where.arg(QStringLiteral("(CS=5 OR CS=7)")));
        EXPECT_EQ(paramsText(headers->params), QString::fromUtf8(k.params));
    }
    // Shop kind 1 would give a statement, so the withdrawn permission alone accounts for the empty
    // result.
    MemberRankingAsk refused = ask(1);
    refused.allowed = false;
    EXPECT_FALSE(RankingHeadersStatement(refused));
}

TEST(MemberRankingFiguresTest, DiscountAndAverageFollowTheirRules) {
    // The discount is paid over due to two decimals, 450 / 500 giving 0.90. A due of 0 cannot
    // divide and gives 1.00, even with 450 paid.
    EXPECT_EQ(MemberDiscountText(500, 450), QStringLiteral("0.90"));
    EXPECT_EQ(MemberDiscountText(0, 450), QStringLiteral("1.00"));
    EXPECT_EQ(MemberDiscountText(-200, -150), QStringLiteral("0.75")) << "returns: absolute values";
    EXPECT_EQ(MemberDiscountText(200, -150), QStringLiteral("0.75"));
    // 301 in 2 purchases is 150.5 a purchase.
    const std::pair<QString, const char *> rules[] = {
        {RoundingCutOff, "150"}, {RoundingHalfUp, "151"}, {RoundingUp, "151"}, {QString(), "151"}, {"其它", "151"}};
    // An empty or unknown rule falls back to rounding half up, hence 151 for both.
    for (const auto &[rule, expected] : rules)
        EXPECT_EQ(MemberAverageText(301, 2, rule), QString::fromUtf8(expected)) << rule.toStdString();
    EXPECT_EQ(MemberAverageText(300, 3, QString()), QStringLiteral("100"));
    EXPECT_EQ(MemberAverageText(300, 0, RoundingHalfUp), QString()) << "no purchase";
}

// The members' total is rounded half to even before it divides.
TEST(MemberRankingSortTest, TheMembersTotalRoundsHalfToEven) {
    struct Case {
        const char *paid, *share;
    };
    // The tie 1000.5 goes to 1000, and 1000.5 / 1000 reads 100.05, so a share may pass 100. 1235.5
    // goes to 1236 and gives 99.96, where cutting to 1235 would give 100.04. 1234.6 is no tie and
    // goes to 1235, giving 99.97.
    for (const Case &k :
         {Case{"1000.5", "100.05"}, Case{"1234.5", "100.04"}, Case{"1235.5", "99.96"}, Case{"1234.6", "99.97"}}) {
        SCOPED_TRACE(k.paid);
        GridModel grid;
        // Column 0 plus thirteen cells; row 0 is the header, row 1 the single member and row 2 the
        // totals.
        grid.setCols(14);
        grid.setRows(3);
        grid.setText(1, C::Paid, QString::fromUtf8(k.paid));
        grid.setText(2, C::Paid, QString::fromUtf8(k.paid));
        // The tag on column 0 of the totals row carries the whole takings (W), the divisor for the
        // running share of all.
        grid.setTag(2, 0, QStringLiteral("0"));
        SortMemberRankingGrid(grid, C::Paid);
        EXPECT_EQ(grid.text(1, C::ShareOfMembers), QString::fromUtf8(k.share));
        EXPECT_EQ(grid.text(1, C::RunningShareOfMembers), QString::fromUtf8(k.share));
        EXPECT_EQ(grid.text(1, C::RunningShareOfAll), QString()) << "W of 0 writes nothing";
    }
    // With neither a member nor a totals row, the last row is the header itself, and the sort has
    // to leave it in place.
    GridModel headerOnly;
    headerOnly.setCols(14);
    headerOnly.setRows(1);
    SortMemberRankingGrid(headerOnly, C::Paid);
    EXPECT_EQ(headerOnly.rows(), 1);
}

// Members in the cache, headers in the working database, the report read
// and filled on a laid-out grid.
class MemberRankingTest : public CacheFixture {
protected:
    // Members are inserted before the cache is loaded, because the grid takes numbers and names
    // from the cache and not from the headers query.
    MemberRankingTest() : CacheFixture({QStringLiteral("ZLKH"), QStringLiteral("CGLS")}) {
        member(20000001, "M001", "张三");
        member(20000002, "M002", "李四");
        member(20000003, "M003", "王五");
        Load_ZLKHCache();
        CloseDB();
        // Saved before the first change, so that the destructor can put them back for other tests
        // in the process.
        operatorBefore = Startup().OperatorId;
        typeBefore = Startup().ThisShopType;
        idBefore = Startup().ThisShopId;
        EditStartup().OperatorId = 10000005;
        EditStartup().ThisShopType = 1;
        EditStartup().ThisShopId = Branch;
        // The reader looks at the member on every call, so a test can withdraw the right between a
        // run and a sort.
        SetOperatorRightsReader([this](std::int64_t) { return rights; });
        options.setRoundingText(RoundingHalfUp);
        SetOptions(&options);
        for (std::size_t i = 0; i < models.size(); ++i)
            grids.grids[i] = &models[i];
        for (const ReportDefinition &d : MemberAnalysisReports())
            if (d.id == ScreenId::MemberRanking)
                definition = d;
    }
    // The options pointer and the reader's captured this both refer to the fixture, so they are
    // cleared before its members are destroyed.
    ~MemberRankingTest() override {
        SetOptions(nullptr);
        SetOperatorRightsReader({});
        EditStartup().OperatorId = operatorBefore;
        EditStartup().ThisShopType = typeBefore;
        EditStartup().ThisShopId = idBefore;
    }
    static void member(std::int64_t key, const char *number, const char *name) {
        sql(QStringLiteral("INSERT INTO ZLKH (K1,KD,CS,BAHA,MICE) VALUES (?,?,1,?,?)"),
            {key, key, QString::fromUtf8(number), QString::fromUtf8(name)});
    }
    // Headers: shop, date, kind, member, quantity, due, paid.
    static void headers(const QString &values) {
        sql(QStringLiteral("INSERT INTO CGLS (BR,DT,CS,KH,SL,YS,SS) VALUES ") + values);
    }
    // One whole pass: layout, prepare, query, fill. Startup, the rights and the rounding rule have
    // to be set before the call. The database is opened read-only, since a report only reads.
    void run() {
        SqliteDatabase db;
        db.open(folder.dataFile(QStringLiteral("demo.db")), SqliteDatabase::OpenMode::ReadOnly);
        ReportLayoutContext area;
        area.grids = grids;
        area.width = 15000;
        area.height = 9000;
        LayoutMemberRankingGrid(area);
        const ReportFilter filter = mayFilter();
        const ReportContext c = context(filter);
        const ReportQuery query = definition.prepare(c);
        definition.fill(c, query(c, db));
    }
    ReportContext context(const ReportFilter &filter) { return ReportContext{definition, filter, grids, state, sink}; }
    GridModel &grid() { return models[0]; }
    // Column 0 is left out; its tag on the totals row is checked separately.
    QString row(int r) {
        QStringList cells;
        for (int c = 1; c < grid().cols(); ++c)
            cells << grid().text(r, c);
        return cells.join(u'|');
    }
    // Skips the header row, so an empty list means that only the header is left.
    QStringList rowsText() {
        QStringList texts;
        for (int r = 1; r < grid().rows(); ++r)
            texts << row(r);
        return texts;
    }
    std::array<GridModel, 6> models;
    ReportGrids grids;
    ReportState state;
    ReportDefinition definition;
    QStringList notices;
    const NoticeSink sink{[this](int kind, const QString &text) { notices << QString::number(kind) + u' ' + text; },
                          {}};
    QString rights = RightMemberRanking;
    PlainOptions options;
    std::int64_t operatorBefore = 0, idBefore = 0;
    int typeBefore = 0;
};

// The example of the report: A 300 in 3, B 100 in 1, non-members and
// wholesale 100; outside the range, other kinds and other shops left out.
TEST_F(MemberRankingTest, MembersAreRankedByTakingsWithTheirSharesAndATotalsRowHeldLast) {
    // A paid 300 on a due of 320, hence 0.94, and 300 of the members' 400 is 75.00. The
    // non-member's 50 and the wholesale 50 bring the whole takings to 500, so the running shares
    // of all are 60.00 and 80.00. B's wholesale header counts only there: B's own row stays at one
    // purchase.
    headers(QStringLiteral("(11000000,'2026-05-02',7,20000002,1,100,100),"
                           "(11000000,'2026-05-03',7,20000001,2,120,100),("
                           "11000000,'2026-05-04',7,20000001,1,100,100),"
                           "(11000000,'2026-05-05',7,20000001,1,100,100),("
                           "11000000,'2026-05-06',7,0,1,50,50),"
                           "(11000000,'2026-05-07',5,20000002,5,50,50),(11000000,"
                           "'2026-05-08',6,20000001,9,999,999),"
                           "(11000000,'2026-06-01',7,20000001,9,999,999),("
                           "11000000,'2026-04-30',7,20000001,9,999,999)"));
    run();
    EXPECT_EQ(rowsText(), (QStringList{"1|20000001|M001|张三|4|320|0.94|300|75.00|75.00|60.00|3|100",
                                       "2|20000002|M002|李四|1|100|1.00|100|25.00|100.00|80.00|1|100",
                                       "2||||5|420|0.95|400||||4|100"}));
    EXPECT_TRUE(notices.isEmpty());
    const int totals = 3;
    EXPECT_EQ(grid().heldBottomRows(), 1);
    EXPECT_EQ(grid().tag(totals, 0), QStringLiteral("500"));
    // The key cell shows the member's key as text and keeps the cache index in its tag.
    EXPECT_EQ(grid().tag(1, C::Key), QString::number(Find_ZLKHIndex(20000001)));
    EXPECT_EQ(grid().alignment(totals, C::Number), GridAlign::CenterCenter);
    EXPECT_EQ(grid().foreColour(totals, C::Paid), DarkRedColour);
    EXPECT_EQ(grid().backColour(totals, C::AveragePaid), MarkColour);
    // Blue marks the column the rows are sorted by, which is the takings after a run.
    EXPECT_EQ(grid().foreColour(1, C::Paid), BlueColour);
    EXPECT_EQ(grid().foreColour(1, C::Quantity), BlackColour);

    // Run again: the same grid, nothing appended.
    run();
    EXPECT_EQ(grid().rows(), 4);
}

TEST_F(MemberRankingTest, ThePlainSortsKeepTheSharesAndTheOwnSortsWriteThemAgain) {
    // A takes 500 in one purchase, B 300 in three and C 200 in two, so the order by takings
    // differs from that by count or quantity. The non-member wholesale 1000 doubles the whole
    // takings to 2000, hence 25.00, 40.00 and 50.00 in the running share of all.
    headers(QStringLiteral("(11000000,'2026-05-02',7,20000001,1,500,500),("
                           "11000000,'2026-05-03',7,20000002,2,100,100),"
                           "(11000000,'2026-05-03',7,20000002,2,100,100),("
                           "11000000,'2026-05-03',7,20000002,1,100,100),"
                           "(11000000,'2026-05-04',7,20000003,2,100,100),("
                           "11000000,'2026-05-04',7,20000003,2,100,100),"
                           "(11000000,'2026-05-05',5,0,1,1000,1000)"));
    run();
    const QString totals = QStringLiteral("3||||10|1000|1.00|1000||||6|167");
    ASSERT_EQ(rowsText(), (QStringList{"1|20000001|M001|张三|1|500|1.00|500|50.00|50.00|25.00|1|500",
                                       "2|20000002|M002|李四|5|300|1.00|300|30.00|80.00|40.00|3|100",
                                       "3|20000003|M003|王五|4|200|1.00|200|20.00|100.00|50.00|2|100", totals}));
    // 按次数: the toolbar's sort with the totals row held; the shares move
    // with their rows.
    const SortRequest byCount = definition.sortRows[3].request;
    // The index above is fixed by hand, so this confirms that it still names the count.
    ASSERT_EQ(byCount.column, C::Count);
    int bottom = byCount.summaryRows + 1, marked = 0;
    SortGridColumn(grid(), byCount.column, false, false, BlackColour, BlueColour, bottom, marked);
    // Row numbers are written afresh but running shares are not: B moves to row 1 and still shows
    // 80.00 from its place in the takings order.
    EXPECT_EQ(rowsText(), (QStringList{"1|20000002|M002|李四|5|300|1.00|300|30.00|80.00|40.00|3|100",
                                       "2|20000003|M003|王五|4|200|1.00|200|20.00|100.00|50.00|2|100",
                                       "3|20000001|M001|张三|1|500|1.00|500|50.00|50.00|25.00|1|500", totals}));
    // 按数量 through the report's own rule: the running shares down the new
    // order.
    ASSERT_EQ(definition.sortRows[0].request.column, C::Quantity);
    ASSERT_TRUE(definition.sortRows[0].request.ownRule);
    // The running sums start over from the top: 300 / 1000 is 30.00 for B, then 500 / 1000 is
    // 50.00 with C. They add up takings although the rows are ordered by quantity, and the share
    // of all divides the same sums by 2000.
    definition.ownRuleSort(context(mayFilter()), C::Quantity);
    EXPECT_EQ(rowsText(), (QStringList{"1|20000002|M002|李四|5|300|1.00|300|30.00|30.00|15.00|3|100",
                                       "2|20000003|M003|王五|4|200|1.00|200|20.00|50.00|25.00|2|100",
                                       "3|20000001|M001|张三|1|500|1.00|500|50.00|100.00|50.00|1|500", totals}));
    EXPECT_EQ(grid().foreColour(1, C::Quantity), BlueColour);
    EXPECT_EQ(grid().foreColour(4, C::Quantity), DarkRedColour);
    // Without right 605 the sort does nothing.
    rights = RightRetailRanking;
    // A sort by takings would bring 20000001 to the top, so B still in row 1 shows that nothing
    // moved.
    definition.ownRuleSort(context(mayFilter()), C::Paid);
    EXPECT_EQ(grid().text(1, C::Key), QStringLiteral("20000002"));
}

TEST_F(MemberRankingTest, EachShopKindSeesItsOwnShops) {
    // The last two headers are wholesale and raise only the whole takings. Head office gets 140 +
    // 60 + 100 = 300, and 140 / 300 reads 46.67; the two branches get 200 and 100.
    headers(QStringLiteral("(11000000,'2026-05-02',7,20000001,1,100,100),("
                           "12000000,'2026-05-03',7,20000001,1,40,40),"
                           "(12000000,'2026-05-03',5,0,1,60,60),(11000000,'2026-"
                           "05-04',5,20000001,1,100,100)"));
    struct Case {
        const char *name;
        int type;
        std::int64_t id;
        QStringList rows;
        const char *wholeTakings;
    };
    const Case cases[] = {
        {"head office",
         1,
         Branch,
         {"1|20000001|M001|张三|2|140|1.00|140|100.00|100.00|46.67|2|70", "1||||2|140|1.00|140||||2|70"},
         "300"},
        {"branch",
         2,
         Branch,
         {"1|20000001|M001|张三|1|100|1.00|100|100.00|100.00|50.00|1|100", "1||||1|100|1.00|100||||1|100"},
         "200"},
        {"other branch",
         2,
         12000000,
         {"1|20000001|M001|张三|1|40|1.00|40|100.00|100.00|40.00|1|40", "1||||1|40|1.00|40||||1|40"},
         "100"},
        {"franchise", 3, Branch, {}, ""},
        {"unconfirmed", 0, 0, {}, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        EditStartup().ThisShopType = k.type;
        EditStartup().ThisShopId = k.id;
        // Notices pile up over the loop, so they are emptied to compare this run's alone.
        notices.clear();
        run();
        EXPECT_EQ(rowsText(), k.rows);
        // A shop kind without a statement ends like a range without data: the previous case's rows
        // are gone and one notice appears.
        if (k.rows.isEmpty()) {
            EXPECT_EQ(notices, QStringList{QString::number(NoticeNoData) + u' ' + NoHistoryDataText});
        } else {
            EXPECT_EQ(grid().tag(grid().rows() - 1, 0), QString::fromUtf8(k.wholeTakings));
            EXPECT_TRUE(notices.isEmpty());
        }
    }
}

// The sums, a member gone from the cache, a rounding rule of the moment and
// a total that single precision would cut.
TEST_F(MemberRankingTest, TheTotalsKeepEveryCentAndAMissingMemberKeepsItsRow) {
    // Key 20000009 is not in the cache. Its NULL due adds nothing to 78.41, yet both headers
    // count, so 78.41 / 2 cut off gives 39. Near 12 million single precision steps by whole units
    // and could not hold the total's .91.
    headers(QStringLiteral("(11000000,'2026-05-02',7,20000001,1,12345600.5,12345600.5),"
                           "(11000000,'2026-05-03',7,20000009,1,78.41,78.41),(11000000,'2026-05-04',"
                           "7,20000009,1,NULL,0)"));
    options.setRoundingText(RoundingCutOff);
    run();
    EXPECT_EQ(rowsText(), (QStringList{"1|20000001|M001|张三|1|12345600.5|1.00|12345600.5|"
                                       "100.00|100.00|100.00|1|12345600",
                                       "2|0|||2|78.41|1.00|78.41|0.00|100.00|100.00|2|39",
                                       "2||||3|12345678.91|1.00|12345678.91||||3|4115226"}));
    EXPECT_EQ(grid().tag(3, 0), QStringLiteral("12345678.91"));
    EXPECT_EQ(grid().tag(2, C::Key), QStringLiteral("0"));
}

// A chain's members added up in double leave noise in the last digits:
// the totals row shows its money to the cent.
TEST_F(MemberRankingTest, TheTotalsShowTheirMoneyToTheCentOverManyMembers) {
    headers(QStringLiteral("(11000000,'2026-05-02',7,20000001,1,100000000,100000000)"));
    // A thousand keys outside the cache add a cent apiece, 10 on top of 100000000. Since 0.01 has
    // no exact binary form, the repeated sum can drift from the exact amount.
    sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1000) "
                       "INSERT INTO CGLS (BR,DT,CS,KH,SL,YS,SS) SELECT 11000000,'2026-05-03',7,30000000+i,1,0.01,0.01 "
                       "FROM n"));
    run();
    const int totals = grid().rows() - 1;
    EXPECT_EQ(grid().text(totals, C::Due), QStringLiteral("100000010"));
    EXPECT_EQ(grid().text(totals, C::Paid), QStringLiteral("100000010"));
    EXPECT_EQ(grid().text(totals, C::Quantity), QStringLiteral("1001"));
}

TEST_F(MemberRankingTest, TheSumsAreThoseOfSqlitesGroupBy) {
    // Awkward input on purpose: fractions, a member with only NULL figures, a refund, a member
    // with headers in two shops, and a negative key that must not be ranked.
    headers(QStringLiteral("(11000000,'2026-05-02',7,20000001,1,0.1,0.1),("
                           "11000000,'2026-05-02',7,20000001,2,0.2,0.2),"
                           "(11000000,'2026-05-03',7,20000002,NULL,NULL,NULL),("
                           "11000000,'2026-05-04',7,20000003,-1,33.3,-33.3),"
                           "(12000000,'2026-05-04',7,20000003,3,0.7,0.7),("
                           "11000000,'2026-05-05',7,-4,1,1,1)"));
    SqliteDatabase db;
    db.open(folder.dataFile(QStringLiteral("demo.db")), SqliteDatabase::OpenMode::ReadOnly);
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type);
        const MemberRankingAsk a = ask(type);
        std::map<QString, QStringList> mine;
        const ReportRows rows = ReadMemberRanking(a, db);
        // The query's rows hold key, quantity, due, paid and count; names, shares and averages
        // appear only in the filled grid.
        for (const ReportRow &r : rows.rows())
            if (!r.summary)
                mine[r.cells[0]] = r.cells;
        ASSERT_TRUE(rows.rows().back().summary);
        const HistoryStatement s = *RankingHeadersStatement(a);
        QString sql = s.sql;
        // The report's own statement becomes the reference: aggregates replace the column list
        // while the WHERE and its bound values stay, so both sides see the same headers. The
        // conditions appended below fit because the WHERE ends in a space and they bring no
        // placeholder.
        sql.replace(QStringLiteral("SELECT CS,KH,SL,YS,SS"),
                    QStringLiteral("SELECT KH,SUM(SL) AS SL,SUM(YS) AS YS,SUM(SS) "
                                   "AS SS,COUNT(*) AS NUM"));
        std::size_t groups = 0;
        db.forEachRow(sql + QStringLiteral("AND CS=7 AND KH>0 GROUP BY KH"), s.params, [&](const SqlRow &r) {
            ++groups;
            QStringList expected;
            for (int c = 0; c < 5; ++c)
                expected << StoredValueText(r, c);
            // Indexing the map creates an empty entry for an absent member, which then fails the
            // comparison.
            EXPECT_EQ(mine[expected[0]], expected);
        });
        // Equal sizes catch a ranked member that the GROUP BY lacks, and the next check keeps the
        // test from passing on no groups at all.
        EXPECT_EQ(mine.size(), groups);
        EXPECT_GT(groups, 0u);
    }
}

} // namespace
