/*
 * Checks the member consumption report from its SQL text to its drill-downs. The first tests
 * compare statements and figure texts without a database. The fixture then fills the tables and
 * caches, lays the report out on plain grid models and runs it: headers in CGLS give the member
 * and summary rows of grid 1. A click there reads lines from KCLS into major classes on grid 3,
 * and a click on a class splits the lines held from that read into minor classes on grid 5. The
 * last test cancels a long read part way.
 */
#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/gridsetup.h"
#include "core/modewords.h"
#include "core/notices.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/memberanalyses.h"
#include "reportengine/memberproductstats.h"
#include "reportengine/reportsearch.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportrun.h"
#include "tests/reportengine/boundparams.h"
#include "tests/reports/reportfixture.h"
#include "tests/support/cachefixture.h"
#include "toolbars/sortcommands.h"

#include <QPushButton>
#include <QTimer>
#include <array>
#include <gtest/gtest.h>

namespace {

namespace C = MemberProductStatsColumn;
namespace K = MemberGoodsClassColumn;

constexpr std::int64_t Here = 11000000;
constexpr std::int64_t There = 12000000;
constexpr std::int64_t Gold = 20000031;
constexpr std::int64_t Silver = 20000032;
constexpr std::int64_t GoneLevel = 20000039; // a level no longer in the code table
// GoneMajor is given to a product below but never inserted as a code, so that product's lines must
// come out as unclassified.
constexpr std::int64_t Shirts = 20000041, Trousers = 20000042, GoneMajor = 20000049;
constexpr std::int64_t LongSleeves = 20000051, ShortSleeves = 20000052;

ReportFilter mayFilter() {
    ReportFilter filter;
    filter.from = QDate(2026, 5, 1);
    filter.to = QDate(2026, 5, 31);
    filter.shop = There; // the toolbar's shop is never read
    return filter;
}

TEST(MemberProductStatsStatementTest, TheShopFollowsThisInstallationsKindWithEveryValueBound) {
    const char *const every = "SELECT KH,SUM(SL) AS SL,SUM(SS) AS SS,COUNT(*) AS DS FROM CGLS WHERE (CS=5 OR CS=7) "
                              "AND DT>=? AND DT<=? GROUP BY KH";
    const char *const branch = "SELECT KH,SUM(SL) AS SL,SUM(SS) AS SS,COUNT(*) AS DS FROM CGLS WHERE BR=? AND "
                               "(CS=5 OR CS=7) AND DT>=? AND DT<=? GROUP BY KH";
    struct Case {
        bool allowed;
        int shopType;
        std::int64_t shopId;
        // The statement and its absence are told apart by the pointer, so an expected empty text
        // could not be mistaken for no statement.
        const char *sql; // nullptr: no statement
        const char *params;
    };
    const Case cases[] = {
        {true, 1, Here, every, "2026-05-01,2026-05-31"},
        {true, 2, Here, branch, "11000000,2026-05-01,2026-05-31"},
        {true, 2, 0, nullptr, ""},     // a branch without its key
        {true, 3, Here, nullptr, ""},  // franchise
        {true, 0, Here, nullptr, ""},  // not confirmed
        {false, 1, Here, nullptr, ""}, // no right
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.allowed << ' ' << k.shopType << ' ' << k.shopId);
        // The shop key is passed for type 2 and is 0 otherwise, which goes with the statement
        // without BR. A branch whose key is 0 is refused beforehand; otherwise it would pass the
        // same 0 as the head office.
        const std::optional<HistoryStatement> s = MemberProductStatsStatement(
            {k.allowed, k.shopType == 1 || (k.shopType == 2 && k.shopId > 0), k.shopType == 2 ? k.shopId : 0,
             QStringLiteral("2026-05-01"), QStringLiteral("2026-05-31")});
        ASSERT_EQ(s.has_value(), k.sql != nullptr);
        if (!s)
            continue;
        EXPECT_EQ(s->sql, QString::fromUtf8(k.sql));
        // The bound values are compared apart from the SQL and in order, because each ? takes the
        // value at its own place.
        EXPECT_EQ(paramsText(s->params), QString::fromUtf8(k.params));
    }
}

TEST(MemberProductStatsStatementTest, EachRowKindReadsItsOwnLinesNewestFirst) {
    const QString from = QStringLiteral("2026-05-01"), to = QStringLiteral("2026-05-31");
    const QString head = QStringLiteral("SELECT K1,KH,SL,XJ FROM KCLS WHERE (CS=5 OR CS=7) ");
    const QString tail = QStringLiteral("AND DT>=? AND DT<=? ORDER BY DT DESC");
    struct Case {
        GoodsRowKind kind;
        const char *narrowing;
        const char *params;
    };
    // Other members and a level read the same lines as all members. The level is not part of the
    // SQL, so the narrowing has to happen after the read, which the drill-down tests below check.
    const Case cases[] = {
        {{GoodsBuyers::Member, 20000001}, "AND KH=? ", "20000001,2026-05-01,2026-05-31"},
        {{GoodsBuyers::All}, "", "2026-05-01,2026-05-31"},
        {{GoodsBuyers::NonMembers}, "AND KH=0 ", "2026-05-01,2026-05-31"},
        {{GoodsBuyers::AllMembers}, "AND KH>0 ", "2026-05-01,2026-05-31"},
        {{GoodsBuyers::OtherMembers}, "AND KH>0 ", "2026-05-01,2026-05-31"},
        {{GoodsBuyers::Level, Gold}, "AND KH>0 ", "2026-05-01,2026-05-31"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.narrowing);
        const HistoryStatement s = MemberGoodsLinesStatement(k.kind, from, to);
        EXPECT_EQ(s.sql, head + QString::fromUtf8(k.narrowing) + tail);
        EXPECT_EQ(paramsText(s.params), QString::fromUtf8(k.params));
    }
}

TEST(MemberProductStatsTextTest, AFigureTakesEightCharactersAndALongerOneStaysWhole) {
    struct Case {
        std::int64_t value;
        const char *text;
    };
    // Shorter figures are padded on the left: 500 gets five spaces. -12345678 has nine characters
    // with its sign and is neither cut nor padded.
    for (const Case &k : {Case{0, "       0"}, Case{500, "     500"}, Case{-80, "     -80"},
                          Case{12345678, "12345678"}, Case{123456789, "123456789"}, Case{-12345678, "-12345678"}}) {
        SCOPED_TRACE(k.value);
        EXPECT_EQ(SummaryFigure(k.value), QString::fromUtf8(k.text));
    }
}

// Levels, classes, members and products in the caches; the report's own
// definition on laid-out plain models, its query run through the run.
class MemberProductStatsTest : public CacheFixture {
protected:
    // The codes, members and products are written before reload(), as the caches are filled from
    // the tables. The startup values are saved before they are overwritten, for the destructor to
    // put back.
    MemberProductStatsTest()
        : CacheFixture({QStringLiteral("ZLKH"), QStringLiteral("CGLS"), QStringLiteral("KCLS"), QStringLiteral("ZLCP"),
                        QStringLiteral("ZLK1")}) {
        code(123, Gold, "金卡", 1);
        code(123, Silver, "银卡", 2);
        code(121, Shirts, "衬衫", 1);
        code(121, Trousers, "裤子", 2);
        code(122, LongSleeves, "长袖", 1);
        code(122, ShortSleeves, "短袖", 2);
        member(20000001, "M001", "张三", Gold);
        member(20000002, "M002", "李四", GoneLevel);
        member(20000003, "M003", "王五", Silver);
        product(30000001, Shirts, LongSleeves);
        product(30000002, Shirts, ShortSleeves);
        product(30000003, Trousers, 0);
        product(30000004, 0, 0);         // no class
        product(30000005, GoneMajor, 0); // a class no longer in the table
        reload();
        typeBefore = Startup().ThisShopType;
        idBefore = Startup().ThisShopId;
        operatorBefore = Startup().OperatorId;
        EditStartup().OperatorId = 10000005;
        EditStartup().ThisShopType = 1;
        EditStartup().ThisShopId = Here;
        SetOperatorRightsReader([this](std::int64_t) { return rights; });
        // The report reaches its grids through these pointers, so the models have to live as long
        // as grids is used.
        for (std::size_t i = 0; i < models.size(); ++i)
            grids.grids[i] = &models[i];
        for (const ReportDefinition &d : MemberAnalysisReports())
            if (d.id == ScreenId::MemberProductStats)
                definition = d;
        ReportLayoutContext area;
        area.grids = grids;
        area.width = 15000;
        area.height = 9000;
        LayoutMemberGoodsGrid(area);
    }
    ~MemberProductStatsTest() override {
        // The reader installed by the constructor captures this, so it has to be taken out before
        // the object is gone.
        SetOperatorRightsReader({});
        EditStartup().ThisShopType = typeBefore;
        EditStartup().ThisShopId = idBefore;
        EditStartup().OperatorId = operatorBefore;
    }
    // Has to follow a change to codes, members or products made by SQL; until then the caches
    // still hold the earlier rows.
    static void reload() {
        Load_ZLK1Cache();
        Load_ZLKHCache();
        Load_ZLCPCache();
        CloseDB();
    }
    // The type goes to Z0 and the key to both K1 and KD. The position orders the levels: 金卡 at 1
    // comes before 银卡 at 2 in the summary rows.
    static void code(std::int64_t type, std::int64_t key, const char *name, int position) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,DT,Z0,K1,KD,S1,PX,TY) VALUES (0,'2026-01-01',?,?,?,?,?,0)"),
            {type, key, key, QString::fromUtf8(name), position});
    }
    static void member(std::int64_t key, const char *number, const char *name, std::int64_t level) {
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,K1,KD,CS,BAHA,MICE,FELE) VALUES (0,?,?,1,?,?,?)"),
            {key, key, QString::fromUtf8(number), QString::fromUtf8(name), level});
    }
    // A major or minor key of 0 means that the product has no such class.
    static void product(std::int64_t key, std::int64_t major, std::int64_t minor) {
        sql(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,BAHA,MICE,DLFL,XLFL) VALUES "
                           "(?,1,1,?,'2026-01-01','09:00:00',100,10000000,?,'',?,?)"),
            {key, Here, QString::number(key), major, minor});
    }
    // Headers: "(shop, day, kind, member, quantity, paid)" rows.
    static void headers(const QString &values) {
        sql(QStringLiteral("INSERT INTO CGLS (BR,DT,CS,KH,SL,SS) VALUES ") + values);
    }
    // Lines: "(day, kind, member, product, quantity, net price)" rows.
    static void lines(const QString &values) {
        sql(QStringLiteral("INSERT INTO KCLS (DT,CS,KH,K1,SL,XJ) VALUES ") + values);
    }
    // Put together at each call, so a filter changed between the run and a click reaches the
    // click.
    ReportContext context() { return ReportContext{definition, filter, grids, state, sink}; }
    ReportRunOutcome run() { return RunReportQuery(context(), false); }
    // Grids are numbered from 1, as in GridBG1, and the models from 0: grid(3) is models[2].
    GridModel &grid(int n = 1) { return models[static_cast<std::size_t>(n - 1)]; }
    // Joins the cells of each row below the header with bars. A summary row has an empty first
    // column and its whole text in the second, so it reads as a bar, the text and five more bars.
    QStringList rowsText(int n = 1, int firstColumn = 1) {
        QStringList texts;
        for (int r = 1; r < grid(n).rows(); ++r) {
            QStringList cells;
            for (int c = firstColumn; c < grid(n).cols(); ++c)
                cells << grid(n).text(r, c);
            texts << cells.join(u'|');
        }
        return texts;
    }
    // Returns 0 when no row matches. That is the header's row, and a click there empties the
    // breakdowns, so a test should check the result before clicking.
    int rowStarting(const QString &prefix) {
        for (int r = 1; r < grid().rows(); ++r)
            if (grid().text(r, C::Key).startsWith(prefix))
                return r;
        return 0;
    }
    void click(int row) { definition.click(ReportClickSource::GridBG1)(context(), row, C::Name); }
    void clickMajor(int row) { definition.click(ReportClickSource::GridBG3)(context(), row, K::Name); }
    // Gives 0 when the class is not listed; clickMajor(0) would then change nothing and leave an
    // earlier breakdown in place.
    int majorRow(const char *name) {
        for (int r = 1; r < grid(3).rows(); ++r)
            if (grid(3).text(r, K::Name) == QString::fromUtf8(name))
                return r;
        return 0;
    }

    std::array<GridModel, 6> models;
    ReportGrids grids;
    ReportState state;
    ReportDefinition definition;
    ReportFilter filter = mayFilter();
    QStringList notices;
    // Each notice is kept as its kind, a space and its text, so a test compares both at once.
    const NoticeSink sink{[this](int kind, const QString &text) { notices << QString::number(kind) + u' ' + text; },
                          {}};
    QString rights = RightMemberProductStats;
    // The report is the active screen: the class sorts keep the class keys.
    const ModeWordScope screen{{ScreenTitle::MemberProductStatsScreen, std::nullopt, std::nullopt}};
    std::int64_t operatorBefore = 0, idBefore = 0;
    int typeBefore = 0;
};

// The report's example: A (金卡) 2 documents, 5 pieces, 500; B of a level
// no longer in the table 1, 1, 80; no member 3, 4, 120.
void addTheExample() {
    // The first two rows give A's 2 documents, 5 pieces and 500. The last two must stay out: one
    // is of kind 6, the other is dated after May. Their 9 pieces and 999 would show at once in A's
    // figures.
    const char *const rows = "(11000000,'2026-05-02',7,20000001,2,200),(12000000,'2026-05-03',5,20000001,3,300),"
                             "(11000000,'2026-05-04',7,20000002,1,80),(11000000,'2026-05-05',7,0,1,40),"
                             "(11000000,'2026-05-06',7,0,1,40),(12000000,'2026-05-07',5,0,2,40),"
                             "(11000000,'2026-05-08',6,20000001,9,999),(11000000,'2026-06-01',7,20000001,9,999)";
    ExecuteSQL(QStringLiteral("INSERT INTO CGLS (BR,DT,CS,KH,SL,SS) VALUES ") + QString::fromUtf8(rows), false);
}

TEST_F(MemberProductStatsTest, MembersUnderTheirLevelsWithTheGroupRowsHeldAtTheBottom) {
    addTheExample();
    ASSERT_EQ(run(), ReportRunOutcome::Filled);
    // The member numbers start at 2. The level rows add up to 3 documents, 6 pieces and 580 for
    // all members; with the non-members' 3, 4 and 120 the last row shows 6, 10 and 700. B is
    // counted under 其它 because its level has no code.
    EXPECT_EQ(rowsText(), (QStringList{
                              "2|20000001|M001|张三|2|5|500",
                              "3|20000002|M002|李四|1|1|80",
                              "|（金卡）  单数:        2  数量:        5  金额:      500|||||",
                              "|（银卡）  单数:        0  数量:        0  金额:        0|||||",
                              "|（其它）  单数:        1  数量:        1  金额:       80|||||",
                              "|【全部会员】    单数:        3  数量:        6  金额:      580|||||",
                              "|【非 会 员】    单数:        3  数量:        4  金额:      120|||||",
                              "|【全部】        单数:        6  数量:       10  金额:      700|||||",
                          }));
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(grid().heldBottomRows(), 6);
    // A member row's tag is the index in the member cache, while a level row's tag is the level's
    // key.
    EXPECT_EQ(grid().tag(1, C::Key), QString::number(Find_ZLKHIndex(20000001)));
    EXPECT_EQ(grid().backColour(1, C::Key), WhiteColour);
    EXPECT_EQ(grid().tag(3, C::Key), QString::number(Gold));
    EXPECT_EQ(grid().tag(4, C::Key), QString::number(Silver));
    for (int r = 3; r <= 8; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(grid().mergedBlock(r, C::Key), QRect(C::Key, r, C::Amount - C::Key + 1, 1));
        EXPECT_EQ(grid().backColour(r, C::Amount), MarkColourLight);
        EXPECT_EQ(grid().alignment(r, C::Key), GridAlign::LeftCenter);
    }
    // The sort buttons count the summary rows by column 2's colour.
    EXPECT_EQ(CountedBottomRows(grid()), 7);

    // A run over a range without documents leaves the header alone.
    filter.from = QDate(2020, 1, 1);
    filter.to = QDate(2020, 1, 31);
    // A run that finds no documents still counts as filled: the old rows go and the notice tells
    // why the grid is empty.
    ASSERT_EQ(run(), ReportRunOutcome::Filled);
    EXPECT_EQ(grid().rows(), 1);
    EXPECT_EQ(notices, QStringList{QString::number(NoticeNoData) + u' ' + NoHistoryDataText});
}

TEST_F(MemberProductStatsTest, SortingByAmountReordersOnlyTheMemberRows) {
    headers(QStringLiteral("(11000000,'2026-05-02',7,20000001,1,50),(11000000,'2026-05-03',7,20000002,1,300),"
                           "(11000000,'2026-05-04',7,20000003,1,100),(11000000,'2026-05-05',7,0,1,40)"));
    ASSERT_EQ(run(), ReportRunOutcome::Filled);
    const QStringList before = rowsText();
    int bottom = CountedBottomRows(grid());
    int marked = 0;
    // The number of bottom rows is passed along so that the sort stops above the summary rows.
    SortGridColumn(grid(), C::Amount, false, true, BlackColour, BlueColour, bottom, marked);
    const QStringList after = rowsText();
    // The largest amount comes first, and each member keeps the number from before the sort: 李四
    // moves to the top still carrying 3.
    EXPECT_EQ(after.mid(0, 3), (QStringList{"3|20000002|M002|李四|1|1|300", "4|20000003|M003|王五|1|1|100",
                                            "2|20000001|M001|张三|1|1|50"}));
    EXPECT_EQ(after.mid(3), before.mid(3));
}

TEST_F(MemberProductStatsTest, HalvesRoundToTheEvenNeighbourInRowsAndSums) {
    // The second member moves to 金卡, so that both halves fall into one level's sum. The reload
    // brings the new level into the cache.
    sql(QStringLiteral("UPDATE ZLKH SET FELE=? WHERE K1=20000002"), {Gold});
    reload();
    headers(QStringLiteral("(11000000,'2026-05-02',7,20000001,1,99.5),(11000000,'2026-05-03',7,20000002,1,98.5),"
                           "(11000000,'2026-05-04',7,20000003,2.5,123456789),"
                           "(11000000,'2026-05-05',7,0,1,-12345678)"));
    ASSERT_EQ(run(), ReportRunOutcome::Filled);
    const QStringList rows = rowsText();
    // 99.5 lies between 99 and 100 and goes to the even 100; 98.5 goes down to 98.
    EXPECT_EQ(rows.value(0), QStringLiteral("2|20000001|M001|张三|1|1|100"));
    EXPECT_EQ(rows.value(1), QStringLiteral("3|20000002|M002|李四|1|1|98"));
    // The quantity 2.5 becomes 2, as 2 is the even neighbour.
    EXPECT_EQ(rows.value(2), QStringLiteral("4|20000003|M003|王五|1|2|123456789"));
    EXPECT_EQ(rows.value(3), QStringLiteral("|（金卡）  单数:        2  数量:        2  金额:      198|||||"));
    EXPECT_EQ(rows.value(4), QStringLiteral("|（银卡）  单数:        1  数量:        2  金额: 123456789|||||"));
    EXPECT_EQ(rows.value(7), QStringLiteral("|【非 会 员】    单数:        1  数量:        1  金额: -12345678|||||"));
    // The sums add figures already rounded. The raw quantities 1, 1, 2.5 and 1 make 5.5, which
    // would round to 6, but 1+1+2+1 gives 5. The amount is 100+98+123456789-12345678.
    EXPECT_EQ(rows.value(8), QStringLiteral("|【全部】        单数:        4  数量:        5  金额: 111111309|||||"));
}

TEST_F(MemberProductStatsTest, AShopOtherThanHeadOfficeOrBranchReadsNothingAndGetsTheNotice) {
    addTheExample();
    // As a branch the shop sees its own header of 2 May, with 2 pieces and 200; the one of 3 May
    // belongs to the other shop.
    EditStartup().ThisShopType = 2;
    ASSERT_EQ(run(), ReportRunOutcome::Filled);
    // Only this shop's headers.
    EXPECT_EQ(rowsText().value(0), QStringLiteral("2|20000001|M001|张三|1|2|200"));
    for (const int kind : {3, 0}) {
        SCOPED_TRACE(kind);
        EditStartup().ThisShopType = kind;
        // Notices pile up in the list, so the first shop type's notice would otherwise be counted
        // again for the second.
        notices.clear();
        ASSERT_EQ(run(), ReportRunOutcome::Filled);
        EXPECT_EQ(grid().rows(), 1);
        EXPECT_EQ(notices, QStringList{QString::number(NoticeNoData) + u' ' + NoHistoryDataText});
    }
}

TEST_F(MemberProductStatsTest, WithoutAMemberLevelTheGridKeepsItsRows) {
    addTheExample();
    ASSERT_EQ(run(), ReportRunOutcome::Filled);
    const QStringList before = rowsText();
    // With no level code left there is nothing to group by. The run still reports Filled, but it
    // gives no notice and leaves the rows of the run before.
    sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=123"));
    reload();
    ASSERT_EQ(run(), ReportRunOutcome::Filled);
    EXPECT_EQ(rowsText(), before);
    EXPECT_TRUE(notices.isEmpty());
}

// Lines of May for the drill-downs: 金卡 A, B of a gone level, 银卡 C, no
// member (one of a product no longer cached); a purchase line and a line
// of June stay out.
void addLines() {
    ExecuteSQL(QStringLiteral(
        "INSERT INTO KCLS (DT,CS,KH,K1,SL,XJ) VALUES "
        "('2026-05-02',7,20000001,30000001,2,100),('2026-05-03',5,20000001,30000002,1,50),"
        "('2026-05-04',7,20000001,30000003,1,80),('2026-05-04',7,20000002,30000004,3,10),"
        "('2026-05-05',7,20000002,30000005,1,20),('2026-05-06',7,20000003,30000003,-1,80),"
        "('2026-05-06',7,20000003,30000001,1,100),"
        "('2026-05-07',7,0,30000001,1,40),('2026-05-07',7,0,30000099,5,5),"
        "('2026-05-08',6,20000001,30000001,9,9),('2026-06-01',7,20000001,30000001,9,9)"),
               false);
}

TEST_F(MemberProductStatsTest, EachRowKindBreaksItsBuyersLinesDownByMajorClass) {
    addTheExample();
    headers(QStringLiteral("(11000000,'2026-05-09',7,20000003,1,1)"));
    addLines();
    ASSERT_EQ(run(), ReportRunOutcome::Filled);
    struct Case {
        const char *row; // the beginning of column 2's text; a member's key
        QStringList classes;
    };
    // An amount is quantity times net price. A's shirts make 2*100+1*50=250 and the trousers 80,
    // so the shares are 250/330=75.76 and 80/330=24.24. Over all buyers the shirts make 390 and
    // the unclassified 50, which gives 88.64 and 11.36 of 440. The line of product 30000099, which
    // is not cached, is left out: its 25 appears in no class. For 银卡 the -80 does not lower the
    // base, so the shirts' 100 is 100.00 percent.
    const Case cases[] = {
        {"20000001", {"20000041|衬衫|3|250|75.76", "20000042|裤子|1|80|24.24"}},
        // 裤子 adds up to 0: no figures and no share.
        {"【全部】", {"20000041|衬衫|5|390|88.64", "|（未分类）|4|50|11.36", "20000042|裤子|||"}},
        {"【非 会 员】", {"20000041|衬衫|1|40|100.00"}},
        {"【全部会员】", {"20000041|衬衫|4|350|87.50", "|（未分类）|4|50|12.50", "20000042|裤子|||"}},
        // B's level is gone: 其它, never a level.
        {"（其它）", {"|（未分类）|4|50|100.00"}},
        {"（金卡）", {"20000041|衬衫|3|250|75.76", "20000042|裤子|1|80|24.24"}},
        // A negative class keeps its amount and has no share.
        {"（银卡）", {"20000041|衬衫|1|100|100.00", "20000042|裤子|-1|-80|"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.row);
        const QString row = QString::fromUtf8(k.row);
        const int r = rowStarting(row);
        // rowStarting gives 0 for a missing row, and a click there would clear the grid rather
        // than break anything down.
        ASSERT_GT(r, 0);
        click(r);
        EXPECT_EQ(rowsText(3), k.classes);
        // A new major breakdown leaves the minor grid with its header alone until a class is
        // clicked.
        EXPECT_EQ(grid(5).rows(), 1);
    }
}

TEST_F(MemberProductStatsTest, AMajorClassBreaksDownByMinorClassFromTheHeldLines) {
    addTheExample();
    addLines();
    ASSERT_EQ(run(), ReportRunOutcome::Filled);
    click(rowStarting(QStringLiteral("【全部】")));
    // Makes sure the class is there, as the click below would do nothing on row 0.
    ASSERT_EQ(majorRow("衬衫"), 1);
    // The lines are held: a changed period does not reach the minor classes.
    filter.from = QDate(2020, 1, 1);
    clickMajor(majorRow("衬衫"));
    // The long sleeves hold A's 200, C's 100 and the non-member's 40, together 340 of the shirts'
    // 390 or 87.18 percent. The short sleeves have the other 50.
    EXPECT_EQ(rowsText(5), (QStringList{"20000051|长袖|4|340|87.18", "20000052|短袖|1|50|12.82"}));
    // The unclassified row holds the lines of products without a class key
    // (the deleted class's lines are not found again).
    clickMajor(majorRow("（未分类）"));
    // The major row showed 4 pieces and 50. Here the piece at 20 is missing, because product
    // 30000005 still carries a class key, and 3 pieces at 10 remain.
    EXPECT_EQ(rowsText(5), (QStringList{"|（未分类）|3|30|100.00"}));
    // A click on the header or below the rows changes nothing.
    clickMajor(0);
    clickMajor(grid(3).rows());
    EXPECT_EQ(rowsText(5), (QStringList{"|（未分类）|3|30|100.00"}));

    // The header of GridBG1 empties the breakdowns and the held lines.
    click(0);
    EXPECT_EQ(grid(3).rows(), 1);
    EXPECT_EQ(grid(5).rows(), 1);
    EXPECT_TRUE(HeldMemberGoodsLines(state).empty());
}

TEST_F(MemberProductStatsTest, AMemberWithoutLinesLeavesNoBreakdownAndNoMinorClick) {
    // A header alone gives the member a row to click; without lines in KCLS there is nothing to
    // break down.
    headers(QStringLiteral("(11000000,'2026-05-09',7,20000003,1,1)"));
    ASSERT_EQ(run(), ReportRunOutcome::Filled);
    click(1);
    EXPECT_EQ(grid(3).rows(), 1);
    // Row 1 lies below the last row of a grid that has just its header, so the click must be
    // ignored.
    clickMajor(1);
    EXPECT_EQ(grid(5).rows(), 1);
}

// Amounts are money: a class's sum shows to the cent, not the noise that
// adding up a chain's lines in double leaves.
TEST_F(MemberProductStatsTest, AClassAmountShowsToTheCent) {
    // The header agrees with the lines below: 1+1000 pieces, and 100000000 plus a thousand times
    // 0.01.
    headers(QStringLiteral("(11000000,'2026-05-09',7,20000003,1001,100000010)"));
    // The large line is added first (newest first), then a thousand cents.
    ExecuteSQL(QStringLiteral("INSERT INTO KCLS (DT,CS,KH,K1,SL,XJ) VALUES ('2026-05-09',7,20000003,30000001,1,"
                              "100000000)"),
               false);
    // 0.01 has no exact binary value, and each addition to a sum near 100000000 loses some of its
    // last digits. After a thousand additions the sum may miss 100000010 by a trace, which must
    // not show.
    ExecuteSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1000) "
                              "INSERT INTO KCLS (DT,CS,KH,K1,SL,XJ) SELECT '2026-05-08',7,20000003,30000001,1,0.01 FROM n"),
               false);
    ASSERT_EQ(run(), ReportRunOutcome::Filled);
    click(1);
    EXPECT_EQ(rowsText(3), (QStringList{"20000041|衬衫|1001|100000010|100.00"}));
}

// The 【全部】 drill-down of a chain's year reads long enough to show the
// progress: its 取消 ends it and the breakdown keeps its rows.
class MemberGoodsCancelTest : public ReportFixture {};

TEST_F(MemberGoodsCancelTest, TheAllRowsBreakdownIsCancelledThroughTheRun) {
    rights = RightMemberProductStats;
    EditStartup().ThisShopType = 1;
    ExecuteSQL(QStringLiteral("DELETE FROM KCLS"), false);
    // Without the line indexes the year's lines are written in moments.
    for (const char *index : {"KCLS_KD", "KCLS_CS_KD", "KCLS_CS_DT", "KCLS_CS_DT_BR", "KCLS_DT", "KCLS_K1", "KCLS_KH",
                              "KCLS_BR_CS_DT"})
        ExecuteSQL(QStringLiteral("DROP INDEX IF EXISTS ") + QString::fromUtf8(index), false);
    // The numbers 1 to 900000 are spread over twelve months and the days 1 to 28, so each date
    // exists. x=13 gives 2026-02-14 and member 3; every fifth line has member 0, a non-member.
    ExecuteSQL(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 900000) "
                              "INSERT INTO KCLS (DT,CS,KH,K1,SL,XJ) SELECT printf('2026-%02d-%02d', x % 12 + 1, "
                              "x % 28 + 1), 7, x % 5, 30000001, 1, 10 FROM c"),
               false);
    CloseDB();
    ReportDefinition definition;
    for (const ReportDefinition &d : MemberAnalysisReports())
        if (d.id == ScreenId::MemberProductStats)
            definition = d;
    std::array<GridModel, 6> models;
    ReportGrids grids;
    for (std::size_t i = 0; i < models.size(); ++i)
        grids.grids[i] = &models[i];
    // The 【全部】 row is set up by hand, with its text, colour and row state, so the click can be
    // tested without running the report first.
    models[0].setCols(8);
    models[0].setRows(2);
    models[0].setText(1, C::Key, QStringLiteral("【全部】        单数: "));
    models[0].setBackColour(1, C::Key, MarkColourLight);
    models[0].setRowState(1, SummaryRowState);
    models[2].setCols(6);
    models[2].setRows(2);
    // Marks the breakdown as an earlier one: if the cancelled read touched the grid, this text
    // would be gone.
    models[2].setText(1, K::Name, QStringLiteral("earlier"));
    ReportState state;
    ReportFilter filter;
    filter.from = QDate(2026, 1, 1);
    filter.to = QDate(2026, 12, 31);
    bool progressShown = false;
    // Armed before the click, because the click returns when the read has ended; the timer fires
    // while the read is still going on. The extra 200 ms let the progress window appear first.
    QTimer::singleShot(ReportProgressDelayMs + 200, [&] {
        // Noted before cancelling, since the window's state after the read would not tell whether
        // it had been shown.
        progressShown = !host.FrmPB()->isHidden();
        auto *cancel = host.FrmPB()->findChild<QPushButton *>(QStringLiteral("CmdPBCancel"));
        if (cancel && !cancel->isHidden())
            cancel->click();
        else
            CancelReportQuery();
    });
    // The installed sink is used here, so the cancel hint arrives among the fixture's messages,
    // where the test looks for it.
    const ReportContext context{definition, filter, grids, state, InstalledNoticeSink()};
    definition.click(ReportClickSource::GridBG1)(context, 1, C::Name);
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(folder.messageTexts(), QStringList{CancelledHint});
    EXPECT_EQ(models[2].text(1, K::Name), QStringLiteral("earlier"));
    // Lines read before the cancel must not be held, or a click on a class would break down a part
    // of the year as if it were the whole.
    EXPECT_TRUE(HeldMemberGoodsLines(state).empty());
    EditStartup().ThisShopType = 0;
}

} // namespace
