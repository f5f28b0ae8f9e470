/*
 * The unsettled report is run here from end to end: prepare makes a query from the context, the
 * query reads CGLS over its own connection, and fill writes a row per party and kind with the
 * totals below, emptying the documents grid. Two smaller tests check the statement and the text of
 * a day without a database. Filter and rights have to be set before a run, since prepare starts
 * from them. Many of the fixture's documents must count nowhere, so a lost condition shows up as a
 * changed row or sum.
 */
#include "caches/membercache.h"
#include "core/notices.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportrun.h"
#include "reportengine/settlements.h"
#include "reportengine/unsettledparty.h"
#include "reportengine/unsettledstats.h"
#include "tests/reportengine/boundparams.h"
#include "tests/staff/stafffixture.h"

#include <array>
#include <gtest/gtest.h>

namespace {

namespace U = UnsettledColumn;
using K = DocumentKind;

// A shop of 0 or below leaves the BR condition out and so means all shops. Without an admitted
// kind there is no statement, as there would be nothing to put between the brackets. The brackets
// are needed because AND binds tighter than OR: without them the shop would limit the first kind
// alone.
TEST(UnsettledStatementTest, TheAdmittedKindsAndTheShopAreBoundInOrder) {
    const QString from = QStringLiteral("2026-01-01' OR '1'='1");
    // The order by CS and KH keeps the documents of one customer or supplier together. It does not
    // do so for a sundry kind, which is keyed by KS, so its documents may arrive with those of
    // another sundry kind between them.
    const QString tail = QStringLiteral(" AND FS<=2 AND WS<>0 AND DT>=? AND DT<=? ORDER BY CS,KH");
    struct Case {
        bool allowed;
        std::int64_t shop;
        std::vector<DocumentKind> kinds;
        QString where;  // empty: no statement
        QString params;
    };
    const Case cases[] = {
        {true, 11000000, {K::Wholesale, K::Purchase, K::SundryPayment}, "BR=? AND (CS=? OR CS=? OR CS=?)",
         "11000000,5,6,8," + from + ",2026-12-31"},
        {true, 0, {K::Purchase}, "(CS=?)", "6," + from + ",2026-12-31"},
        {true, -1, {K::Wholesale, K::SundryPayment}, "(CS=? OR CS=?)", "5,8," + from + ",2026-12-31"},
        {true, 11000000, {}, {}, {}},
        {false, 11000000, {K::Wholesale}, {}, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.allowed << ' ' << k.shop << ' ' << k.kinds.size());
        const std::optional<HistoryStatement> s =
            UnsettledStatement({{k.allowed, k.shop, from, QStringLiteral("2026-12-31")}, k.kinds});
        ASSERT_EQ(s.has_value(), !k.where.isEmpty());
        if (!s)
            continue;
        // One CS=? stands for each kind, and the values run shop, kinds, first day, last day, as
        // the marks do. The day with quotes in it must appear only among the values.
        EXPECT_EQ(s->sql, "SELECT DT,CS,KH,KS,FS,WS FROM CGLS WHERE " + k.where + tail);
        EXPECT_EQ(paramsText(s->params), k.params);
    }
}

TEST(UnsettledDayTextTest, ABlankTheDayAndItsAgeInFourCharacters) {
    // An age of four digits or more keeps a blank before it.
    const QDate today(2024, 3, 17);
    struct Case {
        const char *day;
        const char *text;
    };
    for (const Case &k : {Case{"2024-03-05", " 2024-03-05  12"}, Case{"2024-03-17", " 2024-03-17   0"},
                          Case{"2021-03-17", " 2021-03-17 1096"}, Case{"1990-01-01", " 1990-01-01 12494"},
                          Case{"2024-03-20", " 2024-03-20  -3"}, Case{"", " "}}) {
        SCOPED_TRACE(k.day);
        EXPECT_EQ(UnsettledDayText(QString::fromUtf8(k.day), today), QString::fromUtf8(k.text));
    }
}

constexpr std::int64_t Here = 11000000;  // the fixture's SeedShop
constexpr std::int64_t There = 12000000; // and its OtherShop
constexpr std::int64_t Clerk = 10000005;

constexpr std::int64_t Ann = 20000811; // customers and suppliers
constexpr std::int64_t Bob = 20000812;
constexpr std::int64_t Cai = 20000813;
constexpr std::int64_t Dai = 20000814;
constexpr std::int64_t Eve = 20000815;

// Open and settled documents of every kind in two shops, the party rows
// laid out by the report's own layout and filled through its own row.
class UnsettledStatsTest : public StaffFixture {
protected:
    void SetUp() override {
        StaffFixture::SetUp();
        // Both tables are emptied first, so that the sums below come from this fixture's documents
        // and names alone.
        for (const char *table : {"CGLS", "ZLKH"})
            sql(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
        // Rent is added before fares, while the first fares document below is dated before the
        // rent one. The expected rows have rent first, so the order cannot come from the days.
        rent = addCode(113, QStringLiteral("房租"));
        fares = addCode(113, QStringLiteral("车费"));
        reload();
        member(Ann, "安");
        member(Bob, "鲍");
        member(Cai, "蔡");
        member(Dai, "戴");
        member(Eve, "易");
        // The members have to be in the table before the cache is loaded from it, or the rows
        // would have no names to show.
        Load_ZLKHCache();
        // (shop, kind, party, sundry kind, day, FS, WS)
        document(Here, 5, Ann, 0, "2026-03-05", 1, 300);
        document(Here, 5, Ann, 0, "2026-01-10", 2, -50); // a return counts by its size
        document(Here, 5, Ann, 0, "2026-02-01", 0, 70);  // neither side, yet its day counts
        // Two amounts of 10.4 tell the order of rounding and adding apart: 10 + 10 is 20, while
        // 20.8 rounded at the end would be 21.
        document(Here, 6, Bob, 0, "2026-04-01", 2, 10.4);
        document(Here, 6, Bob, 0, "2026-04-02", 2, 10.4);
        // With the next document this fixes how halves are rounded: 0.5 goes to 0 and 1.5 to 2,
        // each to the even number.
        document(Here, 5, Cai, 0, "2026-05-01", 1, 0.5);
        document(Here, 5, Dai, 0, "2026-05-02", 1, 1.5);
        document(Here, 6, Ann, 0, "2026-06-01", 1, 7);   // the same party as a supplier: its own row
        document(Here, 8, Ann, fares, "2026-07-01", 2, 120);
        document(Here, 8, Bob, rent, "2026-07-02", 2, 3000);
        document(Here, 8, Eve, fares, "2026-07-03", 1, 20.6); // fares' last document comes after rent's
        // Counting nowhere.
        document(Here, 5, Eve, 0, "2026-03-01", 1, 0);         // settled
        document(Here, 5, Eve, 0, "2026-03-01", 3, 40);        // a settlement record
        document(Here, 5, Eve, 0, "2026-03-01", 4, 40);
        document(Here, 7, Eve, 0, "2026-03-01", 1, 40);        // a retail sale
        document(Here, 9, Eve, 0, "2026-03-01", 1, 40);        // a member account operation
        document(Here, 5, Eve, 0, "2025-12-31", 1, 40);        // before the period
        document(Here, 5, Eve, 0, "2026-12-17", 1, 40);        // after it
        // The statement does not test KS, so this document and the next two pass its conditions
        // and have to be dropped when the rows are read, because their KS is text or has no value.
        // That holds for wholesale too, where KS is not the key. A text in FS already fails FS<=2,
        // as SQLite sorts text above numbers.
        document(Here, 5, Eve, SqlValue(QStringLiteral("x")), "2026-03-01", 1, 40);
        document(Here, 8, Eve, SqlValue(QStringLiteral("房租")), "2026-03-01", 1, 40);
        document(Here, 8, Eve, SqlValue(), "2026-03-01", 1, 40);
        document(Here, 5, Eve, 0, "2026-03-01", SqlValue(QStringLiteral("一")), 40);
        document(There, 5, Eve, 0, "2026-03-02", 1, 9);        // another shop
        CloseDB();

        for (std::size_t i = 0; i < models.size(); ++i)
            grids.grids[i] = &models[i];
        for (const ReportDefinition &d : SettlementReports())
            if (d.id == ScreenId::UnsettledStats)
                definition = d;
        ReportLayoutContext area;
        area.grids = grids;
        area.width = 15000;
        area.height = 9000;
        // The layout gives the grids their headers and must come before the first run, which fills
        // the rows below them.
        definition.layout(context(), area);
        filter.from = QDate(2026, 1, 1);
        // The ages are counted up to this day, so the expected texts do not depend on the date of
        // the test run. It also leaves out the document of 2026-12-17.
        filter.to = QDate(2026, 12, 16);
        filter.shop = Here;
    }
    // The rights test changes both of these, and a later test would otherwise start as the clerk.
    void TearDown() override {
        EditStartup().OperatorId = AdministratorId;
        SetOperatorRightsReader({});
    }

    static void member(std::int64_t key, const char *name) {
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,CB,KD,CS,K1,BAHA,MICE,LXRM,BDTY) VALUES (0,?,?,1,?,?,?,'',0)"),
            {whole(Here), whole(key), whole(key), QString::number(key), QString::fromUtf8(name)});
    }
    // Sundry kind and state are taken as SqlValue here, so a case can store text or no value where
    // a number belongs. The overload below wraps plain numbers and passes them on to this one.
    static void document(std::int64_t shop, int kind, std::int64_t party, const SqlValue &sundry, const char *day,
                         const SqlValue &state, double open) {
        sql(QStringLiteral("INSERT INTO CGLS (BR,CS,KH,KS,DT,FS,WS) VALUES (?,?,?,?,?,?,?)"),
            {whole(shop), whole(kind), whole(party), sundry, QString::fromUtf8(day), state, SqlValue(open)});
    }
    static void document(std::int64_t shop, int kind, std::int64_t party, std::int64_t sundry, const char *day,
                         int state, double open) {
        document(shop, kind, party, whole(sundry), day, whole(state), open);
    }
    static void holding(const QString &rights) {
        EditStartup().OperatorId = Clerk;
        // The rights are captured by value, as the reader is used by runs that start after this
        // method has returned.
        SetOperatorRightsReader([rights](std::int64_t id) { return id == Clerk ? rights : QString(); });
    }

    ReportContext context() { return {definition, filter, grids, state, sink}; }
    // The report run as the engine runs it: prepared here, read over a
    // read-only connection of its own, filled here.
    void run() {
        // The steps depend on each other: the query exists once prepare has looked at the context,
        // and fill takes the rows that the query returns. Opened read-only, the connection would
        // refuse a statement that tried to write.
        const ReportQuery query = definition.prepare(context());
        SqliteDatabase db;
        db.open(ReportDatabasePath(), SqliteDatabase::OpenMode::ReadOnly);
        definition.fill(context(), query(context(), db));
    }
    // Party rows (not the totals) as kind, key, name, receivable, payable, total.
    QStringList shown() const {
        QStringList out;
        const GridModel &g = models[0];
        // The last row is the totals and is left out. After a run without data the grid has the
        // header alone, so the end is 0 and the loop does not start.
        for (int r = 1; r < g.rows() - 1; ++r) {
            // The kind appears twice in each line, first as the cell's tag, such as 5, and then as
            // its text, 批发.
            QStringList cells = {g.text(r, U::Number), g.tag(r, U::Kind)};
            for (int c = U::Kind; c <= U::Total; ++c)
                cells << g.text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    QString key(std::int64_t k) const { return QString::number(k); }
    GridModel &parties() { return models[0]; }
    GridModel &documents() { return models[1]; }

    std::int64_t rent = 0;
    std::int64_t fares = 0;
    std::array<GridModel, 6> models;
    ReportGrids grids;
    ReportFilter filter;
    ReportState state;
    ReportDefinition definition;
    QStringList notices;
    const NoticeSink sink{[this](int kind, const QString &text) { notices << QString::number(kind) + u' ' + text; },
                          {}};
};

// FS 1 goes to the receivable column and FS 2 to the payable one, each amount by its size: 300 and
// -50 give 300, 50 and 250 for 安, and the 70 with FS 0 joins neither. 蔡 keeps a row although the
// 0.5 rounds to 0. 车费 gathers two parties, 20.6 as 21 and 120, so its total is -99.
TEST_F(UnsettledStatsTest, OneRowPerPartyAndKindInKindThenPartyOrderWithEachAmountRoundedBeforeTheSum) {
    run();
    EXPECT_EQ(shown(), (QStringList{
                           "1|5|批发|" + key(Ann) + "|安|300|50|250",
                           "2|5|批发|" + key(Cai) + "|蔡|0|0|0",
                           "3|5|批发|" + key(Dai) + "|戴|2|0|2",
                           "4|6|采购|" + key(Ann) + "|安|7|0|7",
                           "5|6|采购|" + key(Bob) + "|鲍|0|20|-20",
                           "6|8|杂费|" + key(rent) + "|房租|0|3000|-3000",
                           "7|8|杂费|" + key(fares) + "|车费|21|120|-99",
                       }));
    EXPECT_TRUE(notices.isEmpty());
}

// The oldest and newest day are found among all of a group's documents, not taken from the first
// and last inserted. Ages run to the filter's last day: from 2026-01-10 to 2026-12-16 it is 340
// days.
TEST_F(UnsettledStatsTest, TheDaysSpanAGroupsDocumentsWithTheirAges) {
    run();
    ASSERT_GE(parties().rows(), 2);
    EXPECT_EQ(parties().text(1, U::Oldest), QStringLiteral(" 2026-01-10 340"));
    EXPECT_EQ(parties().text(1, U::Newest), QStringLiteral(" 2026-03-05 286"));
    // A sundry kind's days run over its parties.
    EXPECT_EQ(parties().text(7, U::Oldest), QStringLiteral(" 2026-07-01 168"));
    EXPECT_EQ(parties().text(7, U::Newest), QStringLiteral(" 2026-07-03 166"));
}

TEST_F(UnsettledStatsTest, TheTotalsRowClosesTheGridInItsColours) {
    run();
    // The header, seven party rows and the totals.
    ASSERT_EQ(parties().rows(), 9);
    const int totals = 8;
    // The sums are taken over the rounded rows: 300 + 0 + 2 + 7 + 21 is 330, 50 + 20 + 3000 + 120
    // is 3190, and the difference is -2860.
    EXPECT_EQ(parties().text(totals, U::Receivable), "330");
    EXPECT_EQ(parties().text(totals, U::Payable), "3190");
    EXPECT_EQ(parties().text(totals, U::Total), "-2860");
    for (int c = 1; c < parties().cols(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(parties().backColour(totals, c), MarkColour);
        EXPECT_EQ(parties().foreColour(totals, c), DarkRedColour);
        if (c < U::Receivable) {
            EXPECT_EQ(parties().text(totals, c), QString());
        }
    }
    // The row above keeps another colour, so the marking has not spread past the totals.
    EXPECT_NE(parties().backColour(totals - 1, 1), MarkColour);
}

// The kinds are settled by the rights at each run, so a changed right shows without a new layout.
// The notice of no data must come exactly when no row is listed, which includes an operator whose
// rights admit no kind at all.
TEST_F(UnsettledStatsTest, TheRightsAdmitTheirKindsOnlyAndNoneListsNothing) {
    struct Case {
        QString rights;
        QStringList kinds; // column 4's tags, row by row
    };
    for (const Case &k : {Case{"25D", {"5", "5", "5"}}, Case{"25E", {"6", "6"}}, Case{"25C", {"8", "8"}},
                          Case{"25C,25E", {"6", "6", "8", "8"}}, Case{"560,561,562", {}}}) {
        SCOPED_TRACE(k.rights.toStdString());
        holding(k.rights);
        // Cleared before each run, because the list would otherwise still hold a notice from an
        // earlier case.
        notices.clear();
        run();
        QStringList kinds;
        for (int r = 1; r < parties().rows() - 1; ++r)
            kinds << parties().tag(r, U::Kind);
        EXPECT_EQ(kinds, k.kinds);
        EXPECT_EQ(notices.isEmpty(), !k.kinds.isEmpty());
    }
}

// The one open document of the other shop adds 9 to the 330 of this one. It also brings a row for
// 易, after the three wholesale rows, since her other wholesale documents count nowhere.
TEST_F(UnsettledStatsTest, ShopZeroCountsEveryShop) {
    filter.shop = 0;
    run();
    EXPECT_EQ(parties().text(parties().rows() - 1, U::Receivable), "339");
    EXPECT_TRUE(shown().contains("4|5|批发|" + key(Eve) + "|易|9|0|9"));
}

TEST_F(UnsettledStatsTest, AnEmptyPeriodShowsNoRowsTheNoticeAndEmptiesTheDocuments) {
    // The last open document that counts is from 2026-07-03 and the next one lies after the
    // period, so nothing is left. The documents grid is given two rows to show that the run clears
    // them.
    filter.from = QDate(2026, 8, 1);
    documents().setRows(3);
    run();
    // No totals row is written when there is nothing to add up.
    EXPECT_EQ(parties().rows(), 1);
    EXPECT_EQ(documents().rows(), 1);
    EXPECT_EQ(notices, QStringList{QString::number(NoticeNoData) + u' ' + NoHistoryDataText});
}

// The click works on rows that the run itself has filled, so it has to read the days back out of
// texts such as " 2026-01-10 340". It lists three documents below the header. After the second run
// the party grid has nine rows again, not sixteen, which shows that the old rows were replaced.
TEST_F(UnsettledStatsTest, ARunAfterAClickEmptiesTheDocumentsAndTheRowsAreReplaced) {
    run();
    parties().setActiveCell(1, U::Party);
    definition.click(ReportClickSource::GridBG1)(context(), 1, U::Party);
    ASSERT_EQ(documents().rows(), 4) << "安's wholesale documents";
    run();
    EXPECT_EQ(documents().rows(), 1);
    EXPECT_EQ(parties().rows(), 9);
    EXPECT_EQ(documents().text(0, UnsettledDocumentColumn::Open), QStringLiteral("未结"));
}

// Without a shop the statement has no BR condition to search by, so it must still find an index
// through its other conditions. The kinds are passed in directly, which keeps the operator's
// rights out of this check.
TEST_F(UnsettledStatsTest, TheStatementSearchesAnIndexWithOrWithoutTheShop) {
    for (const std::int64_t shop : {std::int64_t{0}, Here}) {
        SCOPED_TRACE(shop);
        const std::optional<HistoryStatement> s =
            UnsettledStatement({{true, shop, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")},
                                {K::Wholesale, K::Purchase, K::SundryPayment}});
        ASSERT_TRUE(s);
        SqliteDatabase db;
        db.open(ReportDatabasePath(), SqliteDatabase::OpenMode::ReadOnly);
        QString plans;
        // Column 3 of a query plan row holds its description. There SEARCH means that an index
        // narrows the rows and SCAN that the table is gone through from end to end. All the lines
        // are gathered first, because a plan may have several.
        db.forEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + s->sql, s->params,
                      [&plans](const SqlRow &row) { plans += StoredValueText(row, 3) + u'\n'; });
        EXPECT_TRUE(plans.contains(QStringLiteral("SEARCH CGLS USING INDEX"))) << plans.toStdString();
        EXPECT_FALSE(plans.contains(QStringLiteral("SCAN CGLS"))) << plans.toStdString();
    }
}

} // namespace
