/*
 * Checks how the open-item and settlement-history lists are read from CGLS: first the SQL text and
 * its bound values alone, then the grids filled from a small database. The fixture inserts one set
 * of documents, loads the party cache and installs a notice sink; a test then sets rights and
 * shop, runs a query and compares rows, colours, totals and notices. Operator, shop, rights reader
 * and sink are process-wide, so they are set before a query runs and reset in TearDown. An open
 * item has WS other than 0; the history takes documents with WS 0 inside a period.
 */
#include "caches/membercache.h"
#include "core/gridsetup.h"
#include "core/notices.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/reportfill.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportrun.h"
#include "reportengine/settlementcolumns.h"
#include "reportengine/settlementlists.h"
#include "reportengine/settlementqueries.h"
#include "reportengine/settlements.h"
#include "tests/reportengine/boundparams.h"
#include "tests/staff/stafffixture.h"

#include <array>
#include <gtest/gtest.h>

namespace {

namespace O = OpenItemColumn;
namespace H = SettlementHistoryColumn;

// The start date carries a quote and an OR. Pasted into the SQL it would change the text and fail
// the comparison; bound, it turns up unchanged among the parameters.
TEST(SettlementsStatementTest, TheListDecidesTheTermsAndEveryValueIsBound) {
    const QString from = QStringLiteral("2026-01-01' OR '1'='1");
    struct Case {
        SettlementList list;
        std::vector<std::int64_t> kinds;
        std::int64_t shop;
        QString sql; // empty: no statement
        // Joined by commas in placeholder order: shop, kinds, then the two dates.
        QString params;
    };
    // Column list and order stay the same whatever is asked. ID DESC breaks ties, so documents of
    // one day come in a fixed order.
    const QString head = QStringLiteral("SELECT ID,KD,DT,DH,CS,FS,KH,KS,SS,SD,WS,ZF,BZ FROM CGLS WHERE ");
    const QString order = QStringLiteral(" ORDER BY DT DESC,ID DESC");
    // Shop 0 drops the BR term together with its value, and each kind gets its own placeholder:
    // {5,6,8} in shop 11000000 binds 11000000,5,6,8. Open items ignore the dates, although the ask
    // below sets them. An empty kind list yields no statement at all.
    for (const Case &k : {
             Case{SettlementList::OpenItems, {5, 6, 8}, 11000000,
                  "BR=? AND FS<=2 AND CS IN (?,?,?) AND WS<>0", "11000000,5,6,8"},
             Case{SettlementList::OpenItems, {8}, 0, "FS<=2 AND CS IN (?) AND WS<>0", "8"},
             Case{SettlementList::History, {5}, 11000000,
                  "BR=? AND FS<=2 AND CS IN (?) AND DT>=? AND DT<=? AND WS=0", "11000000,5," + from + ",2026-12-31"},
             Case{SettlementList::History, {6, 8}, 0, "FS<=2 AND CS IN (?,?) AND DT>=? AND DT<=? AND WS=0",
                  "6,8," + from + ",2026-12-31"},
             Case{SettlementList::History, {}, 0, {}, {}},
             Case{SettlementList::OpenItems, {}, 11000000, {}, {}},
         }) {
        SCOPED_TRACE(k.sql.toStdString());
        SettlementAsk ask;
        ask.list = k.list;
        ask.kinds = k.kinds;
        ask.shop = k.shop;
        ask.from = from;
        ask.to = QStringLiteral("2026-12-31");
        const std::optional<HistoryStatement> s = SettlementsStatement(ask);
        // ASSERT leaves the test on a mismatch, so the checks below meet a statement whenever the
        // case expects one.
        ASSERT_EQ(s.has_value(), !k.sql.isEmpty());
        if (!s)
            continue;
        EXPECT_EQ(s->sql, head + k.sql + order);
        EXPECT_EQ(paramsText(s->params), k.params);
    }
}

constexpr std::int64_t Party = 20000701;
constexpr std::int64_t Supplier = 20000702;
// The operator the reader in holding() answers for.
constexpr std::int64_t Clerk = 10000007;

// Wholesale, purchase and sundry documents in two shops: open,
// part-settled and settled, FS 0 and a settlement record (FS 3), a retail
// sale no list shows.
class SettlementQueriesTest : public StaffFixture {
protected:
    void SetUp() override {
        StaffFixture::SetUp();
        // Emptied first, so that row counts and totals depend on the documents below alone.
        for (const char *table : {"CGLS", "ZLKH"})
            sql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // Used as KS by the kind 8 documents: ZF1 carries fares, ZF2 carries rent.
        fares = addCode(113, QStringLiteral("车费"));
        rent = addCode(113, QStringLiteral("房租"));
        sql(QStringLiteral("INSERT INTO ZLKH (K1,KD,CS,BAHA,MICE) VALUES (?,?,1,'P1','华联批发'),(?,?,2,'G1','恒达制衣')"),
            {whole(Party), whole(Party), whole(Supplier), whole(Supplier)});
        // (shop, kind, direction, day, number, party, sundry kind, SS, SD, WS, remark)
        document(SeedShop, 5, 1, "2026-03-01", "PF1", Party, 0, 1000, 400, 600, QStringLiteral("  首批 "));
        // Payables are stored negative; the lists show them without the sign.
        document(SeedShop, 5, 2, "2026-03-01", "PF2", Party, 0, -80, 0, -80, {});
        document(SeedShop, 8, 2, "2026-03-03", "ZF1", Party, fares, -120.5, 0, -120.5, {});
        document(SeedShop, 5, 1, "2026-04-10", "PF3", Party, 0, 250.5, 250.5, 0, QStringLiteral("清"));
        document(SeedShop, 5, 0, "2026-04-12", "PF4", Party, 0, 10, 0, 10, {});
        // Shares the number PF1 with the first document and has WS 0, so FS 3 is what keeps it out
        // of the history.
        document(SeedShop, 5, 3, "2026-04-13", "PF1", 0, 0, 400, 0, 0, {});
        document(SeedShop, 6, 2, "2026-04-20", "CG1", Supplier, 0, -300, -300, 0, {});
        // Its open amount is 9, so kind 7 is what keeps it out of the open items.
        document(SeedShop, 7, 1, "2026-04-21", "LS1", Party, 0, 9, 0, 9, {});
        document(OtherShop, 6, 2, "2026-03-05", "CG2", Supplier, 0, -500, -100, -400, {});
        document(OtherShop, 5, 1, "2026-04-11", "PF5", Party, 0, 70.25, 70.25, 0, {});
        document(OtherShop, 8, 1, "2026-04-02", "ZF2", 0, rent, 50, 50, 0, {});
        // The loads follow the inserts, so that the parties added above can be shown by name.
        reload();
        Load_ZLKHCache();
        CloseDB();
        // A notice is kept as its kind digit followed by its text. The sink captures this fixture,
        // so it must be removed before the fixture goes away.
        SetNoticeSink({[this](int kind, const QString &text) { notices << QString::number(kind) + text; }, {}});
        InitGrid(OpenItemsText, openItems, 28, true, false, false);
        InitGrid(OpenItemsText, lines, 28, true, false, false);
    }
    void TearDown() override {
        EditStartup().OperatorId = AdministratorId;
        SetOperatorRightsReader({});
        SetNoticeSink({});
        EditStartup().ThisShopId = 0;
    }

    // Amounts are stored with the sign they are given. ZF becomes "ZF-" plus the number, which
    // lets a test tell whose payment history a row shows. A null remark is stored as SQL NULL, any
    // other as its text, blanks included.
    static void document(std::int64_t shop, int kind, int direction, const char *day, const char *number,
                         std::int64_t party, std::int64_t sundry, double due, double settled, double open,
                         const QString &remark) {
        sql(QStringLiteral("INSERT INTO CGLS (BR,CS,FS,DT,DH,KH,KS,SS,SD,WS,ZF,BZ) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
            {whole(shop), whole(kind), whole(direction), QString::fromUtf8(day), QString::fromUtf8(number),
             whole(party), whole(sundry), SqlValue(due), SqlValue(settled), SqlValue(open),
             QStringLiteral("ZF-") + QString::fromUtf8(number), remark.isNull() ? SqlValue() : SqlValue(remark)});
    }
    // Rights are a comma-separated list. The reader copies the string because it outlives this
    // call, and answers any other operator with an empty one.
    static void holding(const QString &rights) {
        EditStartup().OperatorId = Clerk;
        SetOperatorRightsReader([rights](std::int64_t id) { return id == Clerk ? rights : QString(); });
    }
    // Rows 1 on, the columns joined by "|".
    static QStringList shown(const GridModel &g, std::initializer_list<int> columns) {
        // The summary row is included, so callers cut it off or spell it out.
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (const int c : columns)
                cells << g.text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    // FS<=2 passes over the settlement record, which also bears the number PF1.
    static QString idOf(const char *number) {
        return value(QStringLiteral("SELECT ID FROM CGLS WHERE DH=? AND FS<=2"), {QString::fromUtf8(number)});
    }
    // 结算历史 over the period, on its own definition.
    ReportRunOutcome runHistory(std::int64_t shop, const char *from = "2026-01-01", const char *to = "2026-12-31") {
        ReportDefinition definition;
        for (const ReportDefinition &d : SettlementReports())
            if (d.id == ScreenId::SettlementHistory)
                definition = d;
        // Both grids are laid out again for each run, so a test may run several periods in a row.
        InitGrid(ReportLayoutText::SettlementHistoryDocuments, history, 24, true, false, false);
        InitGrid(ReportLayoutText::SettlementHistoryLines, lines, 24, true, false, false);
        // A left-over line: the run has to remove it even though it fills documents only.
        lines.addItem(QStringLiteral("1\t2"));
        ReportGrids grids;
        grids.grids[0] = &history;
        grids.grids[1] = &lines;
        // Shop 0 asks for every shop. Both end days belong to the period.
        filter.shop = shop;
        filter.from = QDate::fromString(QString::fromLatin1(from), Qt::ISODate);
        filter.to = QDate::fromString(QString::fromLatin1(to), Qt::ISODate);
        return RunReportQuery(ReportContext{definition, filter, grids, state, InstalledNoticeSink()}, false);
    }

    // Eleven columns, in the order of the OpenItemColumn indexes through which the tests read
    // them.
    inline static const QString OpenItemsText =
        QStringLiteral("| 00050 序号 | C0090 日期 | C0080 单号 | C0080 分类 | L0160 会员/供货商/费用分类 "
                       "| R0100 应结 | R0100 已结 | R0100 未结 | L0000 支付历史 | L0000 ID | L0080 说明 ");
    std::int64_t fares = 0;
    std::int64_t rent = 0;
    GridModel openItems;
    GridModel history;
    GridModel lines;
    ReportFilter filter;
    ReportState state;
    QStringList notices;
};

// Open items need 250 as well as a right for the kind: 25C gives 8, 25D gives 5, 25E gives 6, and
// without 250 these give nothing. The history has no such common right: 561 alone gives 5, and 560
// with 562 gives 6 and 8.
TEST_F(SettlementQueriesTest, TheKindsFollowTheRightsOfEachList) {
    struct Case {
        QString rights;
        std::vector<std::int64_t> openItems;
        std::vector<std::int64_t> history;
    };
    for (const Case &k : {Case{"", {}, {}}, Case{"250,25C", {8}, {}}, Case{"25C,25D,25E", {}, {}},
                          Case{"250,25D,25E", {5, 6}, {}}, Case{"561", {}, {5}}, Case{"560,562", {}, {6, 8}},
                          Case{"250,25C,25D,25E,560,561,562", {5, 6, 8}, {5, 6, 8}}}) {
        SCOPED_TRACE(k.rights.toStdString());
        holding(k.rights);
        EXPECT_EQ(AskSettlements(SettlementList::OpenItems, 1).kinds, k.openItems);
        EXPECT_EQ(AskSettlements(SettlementList::History, 1).kinds, k.history);
    }
}

// Asks SQLite for the plan of each statement form: both lists, with and without a shop, with one
// kind and with three. A changed term or a lost index shows up here before it shows as slowness.
TEST_F(SettlementQueriesTest, NoStatementScansTheDocuments) {
    SqliteDatabase db;
    db.open(ReportDatabasePath(), SqliteDatabase::OpenMode::ReadOnly);
    for (const SettlementList list : {SettlementList::OpenItems, SettlementList::History})
        for (const std::int64_t shop : {std::int64_t{0}, SeedShop})
            for (const std::vector<std::int64_t> &kinds : {std::vector<std::int64_t>{8}, {5, 6, 8}}) {
                SettlementAsk ask{list, kinds, shop, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")};
                // Dereferenced without a check because neither kind list is empty.
                const HistoryStatement s = *SettlementsStatement(ask);
                QString plan;
                db.forEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params, [&plan](const SqlRow &row) {
                    // Column 3 of EXPLAIN QUERY PLAN is the readable step, such as a SEARCH or a
                    // SCAN.
                    const QByteArrayView detail = row.utf8(3);
                    plan += QString::fromUtf8(detail.data(), detail.size()) + u'\n';
                });
                SCOPED_TRACE(s.sql.toStdString() + "\n" + plan.toStdString());
                // Both checks are needed: walking a whole index also reads "USING INDEX", but its
                // step begins with SCAN.
                EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX")));
                EXPECT_FALSE(plan.contains(QStringLiteral("SCAN CGLS")));
            }
}

TEST_F(SettlementQueriesTest, OpenItemsListThisShopsOpenDocumentsNewestFirstWithTheirSummary) {
    EditStartup().ThisShopId = SeedShop;
    // A line from an earlier selection, which the query must clear.
    lines.addItem(QStringLiteral("1\t2"));
    QuerySettlements(openItems, lines);
    // Two of one day by ID, the later first; the settled, the settlement
    // record, the retail sale and the other shop's are not listed.
    const auto all = {O::Number, O::Date, O::DocumentNumber, O::Kind, O::Party, O::Due,
                      O::Settled,  O::Open, O::History,        O::Remark};
    // mid(0, 4) leaves the summary row for later. PF2 stands before PF1 because it has the same
    // day and the higher ID. Stored -80 and -120.5 appear as 80 and 120.5, the party and the
    // sundry kind share one cell, and the remark loses its outer blanks. PF4 has direction 0, so
    // its kind stays the bare number 5.
    EXPECT_EQ(shown(openItems, all).mid(0, 4),
              (QStringList{"1|2026-04-12|PF4|5|华联批发|10|0|10|ZF-PF4|",
                           "2|2026-03-03|ZF1|日常 付款|华联批发车费|120.5|0|120.5|ZF-ZF1|",
                           "3|2026-03-01|PF2|批发 付款|华联批发|80|0|80|ZF-PF2|",
                           "4|2026-03-01|PF1|批发 收款|华联批发|1000|400|600|ZF-PF1|首批"}));
    // Header, four documents and the summary row.
    ASSERT_EQ(openItems.rows(), 6);
    EXPECT_EQ(openItems.text(4, O::Id), idOf("PF1"));
    EXPECT_EQ(openItems.note(4, O::Remark), QStringLiteral("首批"));
    const QColor plain = openItems.defaultForeColour();
    // The colour covers the amounts up to the payment history: blue for direction 1, magenta for
    // 2, the default for 0. The party cell checked afterwards lies outside that range.
    for (int col = O::Due; col <= O::History; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(openItems.foreColour(1, col), plain) << "FS 0";
        EXPECT_EQ(openItems.foreColour(3, col), MagentaColour);
        EXPECT_EQ(openItems.foreColour(4, col), BlueColour);
    }
    EXPECT_EQ(openItems.foreColour(4, O::Party), plain);
    EXPECT_EQ(openItems.backColour(4, O::Number), WhiteColour) << "a document for the list's click";
    // The summary row sums the receivables and the payables apart.
    EXPECT_TRUE(IsSummaryRow(openItems, 5));
    // Receivable is PF1's 1000 alone, payable is 120.5 + 80 = 200.50. PF4's 10 has no direction
    // and enters neither sum.
    EXPECT_TRUE(openItems.text(5, O::Due).startsWith(QStringLiteral("应收  1000.00\r\n应付   200.50")));
    EXPECT_EQ(lines.rows(), 1);
    EXPECT_TRUE(openItems.readOnly());
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(SettlementQueriesTest, OpenItemsFollowTheRightsAndAShopOfNoKeyListsEveryShop) {
    struct Case {
        QString rights;
        std::int64_t shop;
        QStringList numbers; // 单号 of the rows before the summary
    };
    // 25E finds nothing in SeedShop because CG1 there is settled; with shop 0 it finds CG2 of the
    // other shop.
    for (const Case &k : {Case{"250,25C", SeedShop, {"ZF1"}}, Case{"250,25E", SeedShop, {}},
                          Case{"250,25E", 0, {"CG2"}}, Case{"250,25C,25D,25E", 0, {"PF4", "CG2", "ZF1", "PF2", "PF1"}}}) {
        SCOPED_TRACE(k.rights.toStdString() + " " + std::to_string(k.shop));
        holding(k.rights);
        EditStartup().ThisShopId = k.shop;
        // Cleared for each case, so that a notice belongs to the run just made.
        notices.clear();
        QuerySettlements(openItems, lines);
        QStringList numbers;
        for (int r = 1; r < openItems.rows() && !IsSummaryRow(openItems, r); ++r)
            numbers << openItems.text(r, O::DocumentNumber);
        EXPECT_EQ(numbers, k.numbers);
        // Without documents there is no summary row either, just the header. Otherwise header and
        // summary add two: five numbers make seven rows.
        EXPECT_EQ(openItems.rows(), k.numbers.isEmpty() ? 1 : static_cast<int>(k.numbers.size()) + 2);
        EXPECT_EQ(notices, k.numbers.isEmpty() ? QStringList{"3" + NoHistoryDataText} : QStringList());
    }
}

// Differs from an allowed query that finds nothing, which does give a notice. In the second case
// 250 is held without a kind right, and history rights do not make up for that.
TEST_F(SettlementQueriesTest, WithoutAnOpenItemRightTheListsStayEmptyWithoutANotice) {
    for (const QString &rights : {QStringLiteral("25C,25D,25E"), QStringLiteral("250,560,561,562")}) {
        SCOPED_TRACE(rights.toStdString());
        holding(rights);
        // Shows that the old rows go even when no statement is run.
        openItems.addItem(QStringLiteral("1\tleft over"));
        QuerySettlements(openItems, lines);
        EXPECT_EQ(openItems.rows(), 1);
        EXPECT_TRUE(notices.isEmpty());
    }
}

TEST_F(SettlementQueriesTest, TheHistoryOfAWholesaleOnlyOperatorListsSettledWholesaleWithTotals) {
    holding(QStringLiteral("561"));
    ASSERT_EQ(runHistory(SeedShop), ReportRunOutcome::Filled);
    // PF3 is the one settled wholesale document of this shop; PF1, PF2 and PF4 still have open
    // amounts. The second string is the summary row, blank outside its three sums.
    EXPECT_EQ(shown(history, {H::Number, H::Shown, H::Date, H::DocNumber, H::Kind, H::Party, H::Due, H::Settled,
                              H::Open, H::History, H::Remark}),
              (QStringList{"1|1|2026-04-10|PF3|批发 收款|华联批发|250.5|250.5|0|ZF-PF3|清", "||||||250.5|250.5|0||"}));
    EXPECT_EQ(history.text(1, H::Id), idOf("PF3"));
    EXPECT_EQ(history.text(1, H::Id2), idOf("PF3"));
    EXPECT_TRUE(IsSummaryRow(history, 2));
    EXPECT_EQ(history.foreColour(1, H::Due), BlueColour);
    EXPECT_EQ(lines.rows(), 1);
    EXPECT_TRUE(notices.isEmpty());

    // Every shop: the other shop's settled wholesale too, newest first,
    // summed in double.
    ASSERT_EQ(runHistory(0), ReportRunOutcome::Filled);
    // PF5 is dated one day after PF3 and so comes first; 250.5 + 70.25 gives the 320.75 below.
    EXPECT_EQ(shown(history, {H::DocNumber}), (QStringList{"PF5", "PF3", ""}));
    EXPECT_EQ(history.text(3, H::Due), QStringLiteral("320.75"));
    EXPECT_EQ(history.text(3, H::Open), QStringLiteral("0"));

    // All three kinds; a period without any: the notice.
    holding(QStringLiteral("560,561,562"));
    ASSERT_EQ(runHistory(0), ReportRunOutcome::Filled);
    EXPECT_EQ(shown(history, {H::DocNumber, H::Kind}),
              (QStringList{"CG1|采购 付款", "PF5|批发 收款", "PF3|批发 收款", "ZF2|日常 收款", "|"}));
    // The history adds amounts without their sign: 300 + 70.25 + 250.5 + 50 = 670.75, with CG1
    // stored as -300.
    EXPECT_EQ(history.text(5, H::Due), QStringLiteral("670.75"));
    // Finding nothing still counts as Filled; the notice tells the user.
    ASSERT_EQ(runHistory(0, "2026-05-01", "2026-05-31"), ReportRunOutcome::Filled);
    EXPECT_EQ(history.rows(), 1);
    // Compares the whole list, so the three runs before this one must have stayed silent.
    EXPECT_EQ(notices, QStringList{"3" + NoHistoryDataText});
}

} // namespace
