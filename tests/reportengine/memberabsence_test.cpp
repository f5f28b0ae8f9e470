/*
 * Checks the report of how long each member has stayed away, and the list of purchases that opens
 * when a member is clicked. Plain tests cover the SQL choice and the text helpers. The fixtures
 * then fill a database, load the caches, lay out the grids and drive the report definition through
 * prepare, query and fill. The second fixture builds on the first: it adds sale lines and
 * follow-up calls and runs the report once, since a click needs a filled member grid. The shop
 * type in the startup values decides which shops count.
 */
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/notices.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/memberabsence.h"
#include "reportengine/memberanalyses.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportrun.h"
#include "tests/reportengine/boundparams.h"
#include "tests/staff/stafffixture.h"

#include <QRect>
#include <array>
#include <gtest/gtest.h>

namespace {

namespace A = MemberAbsenceColumn;
namespace V = MemberVisitColumn;

// Type 1 reads the purchases of every shop and type 2 binds the own shop to BR. The other types,
// and a user without the right, get no statement at all, which is different from a statement that
// finds nothing.
TEST(MemberAbsenceStatementTest, TheShopScopeFollowsThisInstallationsRole) {
    const char *const every = "SELECT KH,MAX(DT) FROM CGLS WHERE (CS=5 OR CS=7) AND KH>0 GROUP BY KH";
    const char *const branch = "SELECT KH,MAX(DT) FROM CGLS WHERE (CS=5 OR CS=7) AND KH>0 AND BR=? GROUP BY KH";
    struct Case {
        bool allowed;
        int shopType;
        const char *sql; // nullptr: no statement
        const char *params;
    };
    const Case cases[] = {
        {true, 1, every, ""},       {true, 2, branch, "11000000"}, {true, 3, nullptr, ""},
        {true, 0, nullptr, ""},     {false, 1, nullptr, ""},       {false, 2, nullptr, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.allowed << ' ' << k.shopType);
        const std::optional<HistoryStatement> s = MemberAbsenceStatement({k.allowed, k.shopType, 11000000});
        ASSERT_EQ(s.has_value(), k.sql != nullptr);
        if (!s)
            continue;
        EXPECT_EQ(s->sql, QString::fromUtf8(k.sql));
        EXPECT_EQ(paramsText(s->params), QString::fromUtf8(k.params));
    }
}

TEST(MemberAbsenceTextTest, DaysAndCallsAsTheGridsShowThem) {
    // The test folder's clock stands at 2026-12-16.
    TestProgramFolder folder;
    struct Case {
        const char *day;
        const char *days;
    };
    // A day after today counts negative, 12-16 less 12-20 being -4, and text that is empty or no
    // real date, such as month 13, gives an empty string instead of 0.
    for (const Case &k : {Case{"2026-12-16", "0"}, Case{"2026-11-16", "30"}, Case{"2026-12-20", "-4"},
                          Case{"2025-12-16", "365"}, Case{"", ""}, Case{"2026-13-01", ""}}) {
        SCOPED_TRACE(k.day);
        EXPECT_EQ(DaysSinceText(QString::fromUtf8(k.day)), QString::fromUtf8(k.days));
    }
    EXPECT_EQ(FollowUpCallText("2026-12-13", "09:05:00", "新品到店", "周末来"),
              QStringLiteral("2026-12-13  09:05:00  星期日\r\n电话内容:新品到店\r\n会员回答:周末来"));
    // An empty time keeps the two spaces on both sides of it, hence four between date and weekday.
    EXPECT_EQ(FollowUpCallText("2026-12-19", "", "", ""), QStringLiteral("2026-12-19    星期六\r\n电话内容:\r\n会员回答:"));
}

constexpr std::int64_t Here = 11000000;  // the fixture's SeedShop
constexpr std::int64_t There = 12000000; // and its OtherShop

// Members with purchases in this shop and another; the report's own
// definition, laid out on plain models.
class MemberAbsenceTest : public StaffFixture {
protected:
    // The base fixture sets up the database first; its rows in these tables are then removed so
    // that only the members and documents below can appear in the results.
    void SetUp() override {
        StaffFixture::SetUp();
        for (const char *table : {"CGLS", "KCLS", "HFDH", "ZLKH", "ZLCP"})
            sql(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
        // The four kinds of mobile text matter: eleven digits, a short number, one with other
        // characters, and none. The grid formats each in its own way.
        member(20000781, "M781", "李一", "12345678901");
        member(20000782, "M782", "王二", "12345");
        member(20000783, "M783", "张三", "138-1234-x");
        member(20000784, "M784", "赵四", "");
        member(20000785, "M785", "钱五", "13900000000");
        // (shop, day, kind, member)
        document(Here, "2024-03-01", 7, 20000781);
        document(There, "2024-05-10", 7, 20000781);
        document(Here, "2026-12-16", 7, 20000781);
        document(There, "2026-11-16", 7, 20000782);
        document(Here, "2026-10-01", 7, 20000782);
        document(Here, "2026-12-06", 5, 20000783); // wholesale only
        document(Here, "2026-12-20", 7, 20000784); // after today
        document(Here, "2026-12-10", 6, 20000785); // a purchase and a top-up are no visits
        document(Here, "2026-12-10", 9, 20000785);
        document(Here, "2026-12-11", 7, 0);        // no member
        document(Here, "2026-12-01", 7, 20000799); // a key the cache does not know
        // The cache is loaded after the inserts, because the report takes code, name and mobile
        // from it and not from the query, which returns just a key and a date.
        Load_ZLKHCache();
        CloseDB();
        // The grids are pointers into this fixture's own models, so the tests can read the cells
        // directly after a run.
        for (std::size_t i = 0; i < models.size(); ++i)
            grids.grids[i] = &models[i];
        // The definition is picked out of the real report list by its id, so the tests run the
        // same prepare, fill and click handlers as the program.
        for (const ReportDefinition &d : MemberAnalysisReports())
            if (d.id == ScreenId::MemberAbsence)
                definition = d;
        ReportLayoutContext area;
        area.grids = grids;
        area.width = 15000;
        area.height = 9000;
        LayoutMemberAbsenceGrid(area);
    }
    // run changes the shop type in the startup values, so it is put back to 0 for whatever test
    // comes next.
    void TearDown() override { EditStartup().ThisShopType = 0; }

    // The member key goes into KD as well as K1, and the shop into CB.
    static void member(std::int64_t key, const char *code, const char *name, const char *mobile) {
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,CB,KD,CS,K1,BAHA,MICE,LXRM,BDTY) VALUES (0,?,?,1,?,?,?,?,0)"),
            {whole(Here), whole(key), whole(key), QString::fromUtf8(code), QString::fromUtf8(name),
             QString::fromUtf8(mobile)});
    }
    static void document(std::int64_t shop, const char *day, int kind, std::int64_t key) {
        sql(QStringLiteral("INSERT INTO CGLS (BR,DT,CS,KH) VALUES (?,?,?,?)"),
            {whole(shop), QString::fromUtf8(day), whole(kind), whole(key)});
    }

    ReportContext context() { return {definition, filter, grids, state, sink}; }
    // The report run as the engine runs it: prepared here, read over a
    // read-only connection of its own, filled here.
    void run(int shopType) {
        // The scope is taken from these two values, so they must be set before prepare is called.
        EditStartup().ThisShopType = shopType;
        EditStartup().ThisShopId = Here;
        const ReportQuery query = definition.prepare(context());
        SqliteDatabase db;
        db.open(ReportDatabasePath(), SqliteDatabase::OpenMode::ReadOnly);
        definition.fill(context(), query(context(), db));
    }
    // Rows 1 on, columns 1 to 7 joined by "|".
    QStringList shown() const {
        QStringList out;
        const GridModel &g = models[0];
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (int c = A::Number; c <= A::Days; ++c)
                cells << g.text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    // The first grid holds one row per member, the second the purchases of the member clicked.
    GridModel &members() { return models[0]; }
    GridModel &visits() { return models[1]; }

    std::array<GridModel, 6> models;
    ReportGrids grids;
    ReportFilter filter;
    ReportState state;
    ReportDefinition definition;
    QStringList notices;
    // Each notice is kept as its kind and its text, so that a test can compare both, and their
    // number, with one list.
    const NoticeSink sink{[this](int kind, const QString &text) { notices << QString::number(kind) + u' ' + text; },
                          {}};
};

// For 20000782 the head office finds 2026-11-16 in the other shop, 30 days back; a branch sees
// only its own 2026-10-01, 76 days back. The unknown key 20000799 is shown as 0 with blank details
// but keeps its date. Short numbers are padded to eleven digits, so 12345 becomes 000 0001 2345,
// while text with other characters stays as it is. 20000785 is missing because kinds 6 and 9 are
// not visits.
TEST_F(MemberAbsenceTest, EachMembersLastVisitInTheScopeTheLongestAbsenceFirst) {
    const QStringList headOffice = {
        "1|20000782|M782|王二|000 0001 2345|2026-11-16|30",  "2|0||||2026-12-01|15",
        "3|20000783|M783|张三|138-1234-x|2026-12-06|10",      "4|20000781|M781|李一|123 4567 8901|2026-12-16|0",
        "5|20000784|M784|赵四||2026-12-20|-4",
    };
    QStringList branch = headOffice;
    branch[0] = "1|20000782|M782|王二|000 0001 2345|2026-10-01|76";
    struct Case {
        int shopType;
        QStringList rows;
    };
    for (const Case &k : {Case{1, headOffice}, Case{2, branch}, Case{3, {}}, Case{0, {}}}) {
        SCOPED_TRACE(k.shopType);
        notices.clear();
        // Rows are put in beforehand; otherwise a run that forgot to empty the visits would pass.
        visits().setRows(3);
        run(k.shopType);
        EXPECT_EQ(shown(), k.rows);
        EXPECT_EQ(visits().rows(), 1) << "every run empties the visits";
        // Types 3 and 0 have no statement, yet the user gets the same notice as for an empty
        // result.
        EXPECT_EQ(notices, k.rows.isEmpty() ? QStringList{QString::number(NoticeNoData) + u' ' + NoHistoryDataText}
                                            : QStringList{});
    }
}

// The tag of the key cell is an index into Members(), and a later click can find the member
// through it. Index 0 is the empty entry with key 0, which is why the comparison in the loop also
// holds for the unknown member in row 2.
TEST_F(MemberAbsenceTest, TheKeyCellTagsTheCacheEntryAndTheDaysAreBlue) {
    run(1);
    ASSERT_EQ(members().rows(), 6);
    for (int r = 1; r < members().rows(); ++r) {
        SCOPED_TRACE(r);
        const int index = members().tag(r, A::Key).toInt();
        EXPECT_EQ(Members()[index].K1, members().text(r, A::Key).toLongLong());
        EXPECT_EQ(members().foreColour(r, A::Name), BlackColour);
        EXPECT_EQ(members().foreColour(r, A::Days), BlueColour);
    }
    EXPECT_EQ(members().tag(2, A::Key), "0") << "the unknown key has the empty entry";
}

// The purchases of 李一: two documents on today's date, one on an earlier
// day; calls recorded against each of them and one of another member.
class MemberVisitsTest : public MemberAbsenceTest {
protected:
    // Sale lines, codes, clerk and product are written before the caches are loaded, and the
    // report runs last, so that each test starts with the members listed and no purchases shown.
    void SetUp() override {
        MemberAbsenceTest::SetUp();
        const std::int64_t red = addCode(ColourCodeType, QStringLiteral("红"));
        const std::int64_t large = addCode(SizeCodeType, QStringLiteral("XL"));
        const std::int64_t clerk = addEmployee(QStringLiteral("171"), QStringLiteral("王芳"));
        product(30000781, "J-781", "夹克");
        // (document, day, time, kind, member, product, quantity, tag price, discount, price)
        line(78000003, "2026-12-16", "10:00:00", 7, 20000781, 1, 100, 0.8, 80);
        line(78000004, "2026-12-16", "15:00:00", 7, 20000781, 2, 50, 1, 50);
        line(78000002, "2024-05-10", "12:00:00", 7, 20000781, 1, 0, 1, 0);
        line(78000005, "2026-12-16", "11:00:00", 6, 20000781, 9, 10, 1, 10); // a purchase line
        line(78000006, "2026-12-16", "11:00:00", 7, 20000782, 9, 10, 1, 10); // another member
        // line leaves colour, size and clerk out; one update gives the same three to all lines.
        sql(QStringLiteral("UPDATE KCLS SET XH=?,GG=?,MJS=?"), {whole(red), whole(large), whole(clerk)});
        call(20000781, 78000003, "2026-12-16", "18:00:00", "满意吗", "满意");
        call(20000781, 78000004, "2026-12-16", "19:00:00", "尺码合适吗", "合适");
        call(20000781, 78000002, "2024-05-12", "09:00:00", "新品到店", "周末来");
        // This call names a document of 20000781 but belongs to 20000782, so it must not turn up
        // in the comments of the first member.
        call(20000782, 78000003, "2026-12-16", "20:00:00", "别人", "别人");
        reload();
        Load_ZLCPCache();
        CloseDB();
        run(1);
    }
    static void product(std::int64_t key, const char *code, const char *name) {
        sql(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,BAHA,MICE,ZJFH,PYFH,KCSL,MRJJ,MRYJ,MRSJ,SSRQ,"
                           "GQRQ,KCXX,KCSS,TJSS) VALUES (?,1,1,?,'2026-01-01','09:00:00',100,10000000,?,?,'','',0,0,0,"
                           "0,'','','','','')"),
            {whole(key), whole(Here), QString::fromUtf8(code), QString::fromUtf8(name)});
    }
    static void line(std::int64_t document, const char *day, const char *time, int kind, std::int64_t key,
                     double quantity, double tag, double discount, double price) {
        sql(QStringLiteral("INSERT INTO KCLS (BR,KD,DT,TM,CS,KH,K1,SL,SJ,ZK,XJ) VALUES (?,?,?,?,?,?,30000781,?,?,?,?)"),
            {whole(Here), whole(document), QString::fromUtf8(day), QString::fromUtf8(time), whole(kind), whole(key),
             SqlValue(quantity), SqlValue(tag), SqlValue(discount), SqlValue(price)});
    }
    static void call(std::int64_t key, std::int64_t document, const char *day, const char *time, const char *said,
                     const char *answer) {
        sql(QStringLiteral("INSERT INTO HFDH (K1,KD,RQ,TM,NR,HF) VALUES (?,?,?,?,?,?)"),
            {whole(key), whole(document), QString::fromUtf8(day), QString::fromUtf8(time), QString::fromUtf8(said),
             QString::fromUtf8(answer)});
    }
    // Returns 0, the header row, for a key that is not listed. Key 0 itself finds the row of the
    // unknown member, whose key cell shows 0.
    int rowOf(std::int64_t key) {
        for (int r = 1; r < members().rows(); ++r)
            if (members().text(r, A::Key).toLongLong() == key)
                return r;
        return 0;
    }
    // The definition hands out the handler for a click on the first grid, which is then called as
    // the engine would for the name column.
    void click(int row) { definition.click(ReportClickSource::GridBG1)(context(), row, A::Name); }
    // Rows 1 on, columns 1 to 9 joined by "|".
    QStringList visitRows() const {
        QStringList out;
        const GridModel &g = models[1];
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (int c = V::Number; c <= V::Net; ++c)
                cells << g.text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
};

// The line rows show prices per piece, the totals row multiplies by quantity: 2 x 50 + 1 x 100 + 1
// x 0 = 200 at tag price, 2 x 50 + 1 x 80 + 0 = 180 net, and 180 / 200 gives the discount 0.90.
// Its first cell counts the lines. Within a day the later sale comes first, and the days are
// written only in the first row of the day.
TEST_F(MemberVisitsTest, TheLinesNewestFirstGroupedByDayWithATotalsRow) {
    click(rowOf(20000781));
    EXPECT_EQ(visitRows(), (QStringList{"1|2026-12-16|0|王芳|夹克 (红/XL)|2|50|1|50",
                                        "2|2026-12-16||王芳|夹克 (红/XL)|1|100|0.8|80",
                                        "3|2024-05-10|950|王芳|夹克 (红/XL)|1|0|1|0", "3|||||4|200|0.90|180"}));
    // Each line row names its own document for 电话回访.
    EXPECT_EQ(visits().tag(1, V::Day), "78000004");
    EXPECT_EQ(visits().tag(2, V::Day), "78000003");
    EXPECT_EQ(visits().tag(3, V::Day), "78000002");
    // QRect takes column, row, width and height, so this is one column over rows 1 and 2, the two
    // sales of the same day.
    EXPECT_EQ(visits().mergedBlock(2, V::Day), QRect(V::Day, 1, 1, 2));
    EXPECT_EQ(visits().mergedBlock(2, V::Days), QRect(V::Days, 1, 1, 2));
    EXPECT_EQ(visits().mergedBlock(3, V::Day), QRect(V::Day, 3, 1, 1));
    // In the totals row the four cells from the day to the product form one block.
    EXPECT_EQ(visits().mergedBlock(4, V::Product), QRect(V::Day, 4, 4, 1));
    EXPECT_EQ(visits().tag(1, V::Product), "30000781");
    EXPECT_EQ(visits().note(1, V::Product), QStringLiteral("J-781 \r\n夹克 (红/XL)"));
    EXPECT_EQ(visits().backColour(4, V::Net), MarkColour);
    EXPECT_TRUE(visits().readOnly());
}

// Both documents of 2026-12-16 share one merged day cell, so their calls are gathered in the note
// of its top row, the 19:00 call above the 18:00 one. Row 2 keeps its own document tag but has no
// note.
TEST_F(MemberVisitsTest, ADaysCommentHoldsTheCallsOfEachOfItsDocumentsNewestFirst) {
    click(rowOf(20000781));
    const QString separator = QStringLiteral("\r\n") + QString(32, u'-') + QStringLiteral("\r\n");
    EXPECT_EQ(visits().note(1, V::Day),
              FollowUpCallText("2026-12-16", "19:00:00", "尺码合适吗", "合适") + separator +
                  FollowUpCallText("2026-12-16", "18:00:00", "满意吗", "满意"));
    EXPECT_EQ(visits().note(2, V::Day), QString());
    EXPECT_EQ(visits().note(3, V::Day), FollowUpCallText("2024-05-12", "09:00:00", "新品到店", "周末来"));
}

TEST_F(MemberVisitsTest, WithoutLinesOnlyTheHeaderAndAHeaderClickChangesNothing) {
    click(rowOf(20000781));
    const QString before = visits().describe();
    click(0);
    EXPECT_EQ(visits().describe(), before);
    for (const std::int64_t key : {std::int64_t{20000783}, std::int64_t{0}}) { // wholesale without lines; unknown
        SCOPED_TRACE(key);
        // A member with lines is clicked first, so that the single row left afterwards proves that
        // the old purchases were cleared.
        click(rowOf(20000781));
        click(rowOf(key));
        EXPECT_EQ(visits().rows(), 1);
    }
}

} // namespace
