/*
 * Follows a trade history, 批发历史 or 采购历史, from question to grid: the ask made from filter, rights
 * and this shop's kind, the two SQL statements built from it, the rows read with them, the fill of
 * the grids, and the text that lays out the lines. The steps are tested apart, so a read gets an
 * ask made by hand and a fill gets rows made by hand. Statements, rows and grids come in pairs,
 * documents first and lines second. Only the test of this shop's kind changes the global startup
 * values and the rights reader, and it restores or clears them at its end.
 */
#include "core/notices.h"
#include "core/rights.h"
#include "core/schema.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/tradehistories.h"
#include "tests/reportengine/boundparams.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

// shop and party are both plain numbers and easy to swap: shop comes first. 0 in either means no
// filter on it, which is why the expected statements then lack that condition.
TradeHistoryAsk ask(TradeHistoryKind kind, std::int64_t shop, std::int64_t party, bool allowed = true) {
    return {.kind = kind,
            .allowed = allowed,
            .shop = shop,
            .party = party,
            .from = QStringLiteral("2026-05-01"),
            .to = QStringLiteral("2026-05-31")};
}

TEST(TradeHistoryStatementsTest, EveryValueIsBoundInTheOrderOfItsFilter) {
    using K = TradeHistoryKind;
    struct Case {
        K kind;
        std::int64_t shop, party;
        const char *documents; // from WHERE on
        const char *documentParams;
        const char *lines;
        const char *lineParams;
    };
    // Values are bound by position, so a condition and its value must move together. 批发历史 puts the
    // shop, RB, before the dates; 采购历史 puts it, BR, after them, so its value comes last:
    // 6,2,20000002,2026-05-01,2026-05-31,12000000. CS is 5 for wholesale and 6 for purchases.
    // FS<=2 stands only in the documents statement, so the lines have one value fewer.
    const Case cases[] = {
        {K::Wholesale, 0, 0, "WHERE CS=? AND FS<=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID", "5,2,2026-05-01,2026-05-31",
         "WHERE CS=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID", "5,2026-05-01,2026-05-31"},
        {K::Wholesale, 12000000, 0, "WHERE CS=? AND FS<=? AND RB=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "5,2,12000000,2026-05-01,2026-05-31", "WHERE CS=? AND RB=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "5,12000000,2026-05-01,2026-05-31"},
        {K::Wholesale, 0, 20000001, "WHERE CS=? AND FS<=? AND KH=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "5,2,20000001,2026-05-01,2026-05-31", "WHERE CS=? AND KH=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "5,20000001,2026-05-01,2026-05-31"},
        {K::Wholesale, 12000000, 20000001,
         "WHERE CS=? AND FS<=? AND RB=? AND KH=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "5,2,12000000,20000001,2026-05-01,2026-05-31",
         "WHERE CS=? AND RB=? AND KH=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "5,12000000,20000001,2026-05-01,2026-05-31"},
        // 采购历史: a head office (shop 0) and a branch (its own shop), with and without a supplier.
        {K::Purchase, 0, 0, "WHERE CS=? AND FS<=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID", "6,2,2026-05-01,2026-05-31",
         "WHERE CS=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID", "6,2026-05-01,2026-05-31"},
        {K::Purchase, 0, 20000002, "WHERE CS=? AND FS<=? AND KH=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "6,2,20000002,2026-05-01,2026-05-31", "WHERE CS=? AND KH=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "6,20000002,2026-05-01,2026-05-31"},
        {K::Purchase, 12000000, 0, "WHERE CS=? AND FS<=? AND DT>=? AND DT<=? AND BR=? ORDER BY DT,KD,ID",
         "6,2,2026-05-01,2026-05-31,12000000", "WHERE CS=? AND DT>=? AND DT<=? AND BR=? ORDER BY DT,KD,ID",
         "6,2026-05-01,2026-05-31,12000000"},
        {K::Purchase, 12000000, 20000002,
         "WHERE CS=? AND FS<=? AND KH=? AND DT>=? AND DT<=? AND BR=? ORDER BY DT,KD,ID",
         "6,2,20000002,2026-05-01,2026-05-31,12000000",
         "WHERE CS=? AND KH=? AND DT>=? AND DT<=? AND BR=? ORDER BY DT,KD,ID",
         "6,20000002,2026-05-01,2026-05-31,12000000"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.documents);
        const std::optional<HistoryStatement> docs = TradeDocumentsStatement(ask(k.kind, k.shop, k.party));
        const std::optional<HistoryStatement> lines = TradeLinesStatement(ask(k.kind, k.shop, k.party));
        ASSERT_TRUE(docs && lines);
        EXPECT_TRUE(docs->sql.contains(QStringLiteral(" FROM CGLS ")));
        EXPECT_TRUE(lines->sql.contains(QStringLiteral(" FROM KCLS ")));
        EXPECT_TRUE(docs->sql.endsWith(QString::fromUtf8(k.documents))) << docs->sql.toStdString();
        EXPECT_TRUE(lines->sql.endsWith(QString::fromUtf8(k.lines))) << lines->sql.toStdString();
        EXPECT_EQ(paramsText(docs->params), QString::fromUtf8(k.documentParams));
        EXPECT_EQ(paramsText(lines->params), QString::fromUtf8(k.lineParams));
    }
    // Without the right, or with a negative shop, there is no statement at all instead of one that
    // finds nothing, so a caller has to look before it uses the result.
    for (const TradeHistoryKind kind : {K::Wholesale, K::Purchase}) {
        EXPECT_FALSE(TradeDocumentsStatement(ask(kind, 0, 0, false)));
        EXPECT_FALSE(TradeLinesStatement(ask(kind, 0, 0, false)));
        EXPECT_FALSE(TradeDocumentsStatement(ask(kind, -1, 0)));
    }
}

// 采购历史 follows this shop's kind, never the toolbar's shop; 批发历史
// the toolbar's shop. A franchise or an unconfirmed shop reads nothing.
TEST(TradeHistoryStatementsTest, ThisShopsKindDecidesWhosePurchasesAreRead) {
    // These startup values belong to the whole test program. The checks below are EXPECTs, which
    // let the test run on to the lines that restore them; a failed ASSERT would return early and
    // leave later tests with a changed shop and operator.
    const std::int64_t idBefore = Startup().ThisShopId;
    const int typeBefore = Startup().ThisShopType;
    const std::int64_t operatorBefore = Startup().OperatorId;
    EditStartup().OperatorId = 10000005; // a clerk
    SetOperatorRightsReader([](std::int64_t) { return RightPurchaseHistory + RightWholesaleHistory; });
    ReportFilter filter;
    filter.from = QDate(2026, 5, 1);
    filter.to = QDate(2026, 5, 31);
    filter.shop = 13000000; // the toolbar's shop: 采购历史 does not read it
    filter.pick.key = 20000002;
    struct Case {
        int type;
        std::int64_t id;
        bool reads;
        std::int64_t shop;
    };
    // Kind 1 reads all shops, 0, although its own id is 11000000; kind 2 reads its own shop only.
    // Kinds 3 and 0 get no statement. Kind 2 with id 0 gets none either: passed on as it is, that
    // 0 would mean all shops.
    for (const Case &k : {Case{1, 11000000, true, 0}, Case{2, 12000000, true, 12000000}, Case{3, 12000000, false, 0},
                          Case{0, 0, false, 0}, Case{2, 0, false, 0}}) {
        SCOPED_TRACE(k.type);
        EditStartup().ThisShopType = k.type;
        EditStartup().ThisShopId = k.id;
        const TradeHistoryAsk purchase = AskTradeHistory(TradeHistoryKind::Purchase, {RightPurchaseHistory}, filter);
        // The right and the shop are told apart: a shop that reads nothing still has allowed true,
        // and the refusal shows in the absent statement.
        EXPECT_TRUE(purchase.allowed);
        EXPECT_EQ(purchase.party, 20000002);
        EXPECT_EQ(TradeDocumentsStatement(purchase).has_value(), k.reads);
        EXPECT_EQ(TradeLinesStatement(purchase).has_value(), k.reads);
        if (k.reads) {
            EXPECT_EQ(purchase.shop, k.shop);
        }
        // Wholesale takes the toolbar's 13000000 in all five cases, including those in which
        // purchases read nothing.
        const TradeHistoryAsk wholesale = AskTradeHistory(TradeHistoryKind::Wholesale, {RightWholesaleHistory}, filter);
        EXPECT_EQ(wholesale.shop, 13000000);
        EXPECT_TRUE(TradeDocumentsStatement(wholesale));
    }
    // A pick of -1 comes out as party 0, no filter, instead of being bound as a key.
    filter.pick.key = -1;
    EXPECT_EQ(AskTradeHistory(TradeHistoryKind::Wholesale, {RightWholesaleHistory}, filter).party, 0);
    SetOperatorRightsReader([](std::int64_t) { return RightWholesaleHistoryPrint; });
    EXPECT_FALSE(AskTradeHistory(TradeHistoryKind::Wholesale, {RightWholesaleHistory}, filter).allowed);
    // Takes the reader away, so a later test does not inherit these rights.
    SetOperatorRightsReader({});
    EditStartup().OperatorId = operatorBefore;
    EditStartup().ThisShopType = typeBefore;
    EditStartup().ThisShopId = idBefore;
}

TEST(TradeHistoryStatementsTest, EveryStatementSearchesAnIndex) {
    // Declared before the database and so destroyed after it: the directory is removed only once
    // db is gone.
    QTemporaryDir dir;
    SqliteDatabase db;
    db.open(dir.filePath(QStringLiteral("plan.db")), SqliteDatabase::OpenMode::Create);
    db.executeScript(WorkingSchemaSql());
    // Both kinds are tried with and without shop and party, for documents and lines: 2 x 2 x 2 x 2
    // = 16 statements, since another set of conditions can make SQLite choose another plan.
    for (const TradeHistoryKind kind : {TradeHistoryKind::Wholesale, TradeHistoryKind::Purchase})
        for (const std::int64_t shop : {std::int64_t{0}, std::int64_t{11000000}})
            for (const std::int64_t party : {std::int64_t{0}, std::int64_t{20000001}})
                for (const auto &statement :
                     {TradeDocumentsStatement(ask(kind, shop, party)), TradeLinesStatement(ask(kind, shop, party))}) {
                    ASSERT_TRUE(statement);
                    QString plan;
                    db.forEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + statement->sql, statement->params,
                                  [&plan](const SqlRow &row) {
                                      // A row of EXPLAIN QUERY PLAN is id, parent, an unused
                                      // number and the detail text, so index 3 is the text. It is
                                      // copied at once, as a view does not own its bytes.
                                      const QByteArrayView detail = row.utf8(3);
                                      plan += QString::fromUtf8(detail.data(), detail.size()) + u'\n';
                                  });
                    SCOPED_TRACE(statement->sql.toStdString() + "\n" + plan.toStdString());
                    // This alone is not enough: SQLite also says USING INDEX when it walks a whole
                    // index, as in SCAN CGLS USING INDEX. The two checks after it rule that out.
                    EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX")));
                    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN CGLS")));
                    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN KCLS")));
                }
}

// The worker over a small database: what it hands up, as stored.
class TradeHistoryReadTest : public ::testing::Test {
protected:
    // Wholesale has the documents 501, 502 and 505, purchases have 601 and 602, each with one
    // line; 503 and 504 have no line. SQLite sorts a text above every number, so 504 fails FS<=2
    // just as the 9 of 503 does. The tests below count on the exact shops, parties, amounts and
    // NULLs, so a changed row here moves their results.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.open(dir.filePath(QStringLiteral("read.db")), SqliteDatabase::OpenMode::Create);
        db.executeScript(WorkingSchemaSql());
        // A sale (FS 1), a return (FS 2), a sundry header (FS 9) and one
        // whose FS is a text: only the first two are documents.
        db.executeScript(QStringLiteral(
            "INSERT INTO CGLS (RB,BR,DT,TM,KD,CS,FS,DH,OP,YG,KH,YC,SL,XC,YS,SS,YK,CF,BZ) VALUES "
            "(11,11,'2026-05-01','09:00:00',501,5,1,'PF1',7,8,90,10,2,8,200,150,NULL,11,' 急\t单 '),"
            "(12,12,'2026-05-02','09:00:00',502,5,2,'PF2',7,8,91,8,-1,9,-100,-70,0,12,NULL),"
            "(11,11,'2026-05-02','10:00:00',503,5,9,'ZF1',7,8,90,0,0,0,0,50,0,11,NULL),"
            "(11,11,'2026-05-02','11:00:00',504,5,'杂费','ZF2',7,8,90,0,0,0,0,50,0,11,NULL),"
            "(11,11,'2026-05-03','09:00:00',505,5,1,'PF3',7,8,90,9,1,8,0,12345678.91,0,11,NULL),"
            "(11,11,'2026-05-01','12:00:00',601,6,1,'CG1',7,8,92,0,10,0,1000,400,0,0,NULL),"
            "(12,12,'2026-05-01','13:00:00',602,6,1,'CG2',7,8,93,0,3,0,NULL,45,0,0,NULL);"
            "INSERT INTO KCLS (RB,BR,DT,TM,KD,CS,KH,K1,GG,XH,SL,SJ,ZK,XJ) VALUES "
            "(11,11,'2026-05-01','09:00:00',501,5,90,300,116,117,2,100,0.75,75),"
            "(12,12,'2026-05-02','09:00:00',502,5,91,300,116,117,-1,100,-0.7,70),"
            "(11,11,'2026-05-03','09:00:00',505,5,90,300,116,117,1,NULL,NULL,12345678.91),"
            "(11,11,'2026-05-01','12:00:00',601,6,92,300,116,117,10,100,0.4,40.005),"
            "(12,12,'2026-05-01','13:00:00',602,6,93,301,116,117,3,15,1,15);"));
    }
    ReportRows read(TradeHistoryKind kind, std::int64_t shop = 0, std::int64_t party = 0) {
        return ReadTradeHistory(ask(kind, shop, party), db);
    }
    QTemporaryDir dir;
    SqliteDatabase db;
};

TEST_F(TradeHistoryReadTest, ShopsPartiesAndDocumentStatesChooseTheRows) {
    using K = TradeHistoryKind;
    struct Case {
        K kind;
        std::int64_t shop, party;
        std::size_t documents, lines;
    };
    // Party 90 has four wholesale headers, 501, 503, 504 and 505, but only 501 and 505 are
    // documents, hence 2. Shop 12 with party 90 finds nothing, because 502, that shop's one
    // wholesale document, belongs to party 91: both filters must hold at once.
    for (const Case &k : {Case{K::Wholesale, 0, 0, 3, 3}, Case{K::Wholesale, 12, 0, 1, 1}, Case{K::Wholesale, 0, 90, 2, 2},
                          Case{K::Wholesale, 12, 90, 0, 0}, Case{K::Purchase, 0, 0, 2, 2}, Case{K::Purchase, 12, 0, 1, 1},
                          Case{K::Purchase, 0, 92, 1, 1}}) {
        SCOPED_TRACE(static_cast<int>(k.kind) * 1000 + k.shop * 100 + k.party);
        const ReportRows rows = read(k.kind, k.shop, k.party);
        EXPECT_EQ(rows.rows(1).size(), k.documents);
        EXPECT_EQ(rows.rows(2).size(), k.lines);
    }
}

TEST_F(TradeHistoryReadTest, DiscountsAmountsAndEmptyValuesAsTheGridShowsThem) {
    const ReportRows wholesale = read(TradeHistoryKind::Wholesale);
    ASSERT_EQ(wholesale.rows(1).size(), 3u);
    // Rows come by date and then KD, so the documents are 501, 502, 505 in this order, and the
    // indexes used below rest on that.
    const QStringList sale = wholesale.rows(1)[0].cells;
    ASSERT_EQ(sale.size(), TradeDocField::Count);
    EXPECT_EQ(sale[TradeDocField::Discount], QStringLiteral("0.75"));
    EXPECT_EQ(sale[TradeDocField::Remark], QStringLiteral(" 急\t单 ")) << "trimmed by the fill";
    EXPECT_EQ(sale[TradeDocField::Supplying], QString());
    const QStringList ret = wholesale.rows(1)[1].cells;
    // -70 / -100 = 0.70, while the quantity keeps its minus.
    EXPECT_EQ(ret[TradeDocField::Discount], QStringLiteral("0.70")) << "a return's discount is positive";
    EXPECT_EQ(ret[TradeDocField::Quantity], QStringLiteral("-1"));
    EXPECT_EQ(wholesale.rows(1)[2].cells[TradeDocField::Discount], QStringLiteral("1.00")) << "no tag amount";
    EXPECT_EQ(wholesale.rows(1)[2].cells[TradeDocField::Amount], QStringLiteral("12345678.91"));

    // The line of 502: its stored rate of -0.7 shows as 0.7, and the amount gets its sign from the
    // quantity, -1 x 70 = -70.
    const QStringList line = wholesale.rows(2)[1].cells;
    ASSERT_EQ(line.size(), TradeLineField::Count);
    EXPECT_EQ(line[TradeLineField::Rate], QStringLiteral("0.7")) << "the rate's absolute value";
    EXPECT_EQ(line[TradeLineField::Amount], QStringLiteral("-70"));
    const QStringList big = wholesale.rows(2)[2].cells;
    EXPECT_EQ(big[TradeLineField::Amount], QStringLiteral("12345678.91")) << "all digits, not seven";
    // The NULLs of this line must come out as empty texts, not as 0.
    EXPECT_EQ(big[TradeLineField::TagPrice], QString());
    EXPECT_EQ(big[TradeLineField::Rate], QString());

    const ReportRows purchase = read(TradeHistoryKind::Purchase);
    ASSERT_EQ(purchase.rows(1).size(), 2u);
    const QStringList bought = purchase.rows(1)[0].cells;
    // 601 stores 0 in YC and XC, not NULL, yet both cells must come out empty.
    EXPECT_EQ(bought[TradeDocField::Before], QString()) << "no stock columns";
    EXPECT_EQ(bought[TradeDocField::After], QString());
    EXPECT_EQ(bought[TradeDocField::Shop], QStringLiteral("11")) << "the shop is BR";
    EXPECT_EQ(bought[TradeDocField::Discount], QStringLiteral("0.40"));
    EXPECT_EQ(purchase.rows(1)[1].cells[TradeDocField::Discount], QStringLiteral("1.00")) << "an empty tag amount";
    // 10 x 40.005 = 400.05: the price has three decimals, the product is shown with two.
    EXPECT_EQ(purchase.rows(2)[0].cells[TradeLineField::Amount], QStringLiteral("400.05"))
        << "a purchase line's amount to two decimals";
}

// The fills on the report's own models, laid out as the report opens.
class TradeHistoryFillTest : public ::testing::Test {
protected:
    // Hands out pointers to the same six models on each call, so layout, fill and the checks after
    // them work on the same grids. The models belong to the fixture and outlive each set of
    // pointers.
    ReportGrids grids() {
        ReportGrids g;
        for (std::size_t i = 0; i < models.size(); ++i)
            g.grids[i] = &models[i];
        return g;
    }
    // The models are kept between calls, so a new layout and fill must also clear away the rows of
    // the call before; the tests that fill more than once rely on that.
    void fill(TradeHistoryKind kind, const ReportRows &rows) {
        ReportLayoutContext area;
        area.grids = grids();
        area.width = 15000;
        area.height = 9000;
        area.splitterHeight = 90;
        if (kind == TradeHistoryKind::Wholesale)
            LayoutWholesaleHistory(area);
        else
            LayoutPurchaseHistory(area);
        const ReportDefinition definition;
        const ReportFilter filter;
        const ReportGrids g = grids();
        ReportState state;
        const NoticeSink sink{[this](int kind, const QString &text) { notices << QString::number(kind) + u' ' + text; },
                              {}};
        const ReportContext c{definition, filter, g, state, sink};
        if (kind == TradeHistoryKind::Wholesale)
            FillWholesaleHistory(c, rows);
        else
            FillPurchaseHistory(c, rows);
    }
    // Fields not set here stay empty, as the list starts with TradeDocField::Count empty texts.
    // The discount is 1.00 in each document, so a totals row that reads 0.50 must have worked it
    // out from the sums.
    static ReportRow doc(int key, const char *quantity, const char *tagAmount, const char *amount) {
        QStringList f(TradeDocField::Count);
        f[TradeDocField::Id] = QString::number(key);
        f[TradeDocField::Document] = QString::number(key);
        f[TradeDocField::Quantity] = QString::fromUtf8(quantity);
        f[TradeDocField::TagAmount] = QString::fromUtf8(tagAmount);
        f[TradeDocField::Amount] = QString::fromUtf8(amount);
        f[TradeDocField::Discount] = QStringLiteral("1.00");
        return {f};
    }
    GridModel &documents() { return models[0]; }
    std::array<GridModel, 6> models;
    QStringList notices;
};

TEST_F(TradeHistoryFillTest, TheTotalsRowAddsExactlyAndItsDiscountIsNotMadePositive) {
    struct Case {
        std::vector<std::array<const char *, 3>> docs; // quantity, tag amount, amount
        const char *quantity, *tagAmount, *discount, *amount;
    };
    // 5 / 10 = 0.50; a tag sum of 0 gives 1.00; -7 / -10 = 0.70; -30 / 100 = -0.30, with its sign
    // kept. Empty texts count as 0, so the third case adds -2 + 1 = -1 but stays at -10 and -7.
    // 12345678.13 + 0.01 must end in .14, which a single-precision sum could not hold.
    const Case cases[] = {
        {{{"1", "5", "2.5"}, {"1", "5", "2.5"}}, "2", "10", "0.50", "5"},
        {{{"1", "0", "12345678.13"}, {"2", "0", "0.01"}}, "3", "0", "1.00", "12345678.14"},
        {{{"-2", "-10", "-7"}, {"1", "", ""}}, "-1", "-10", "0.70", "-7"},
        {{{"5", "100", "-30"}}, "5", "100", "-0.30", "-30"},
    };
    for (const TradeHistoryKind kind : {TradeHistoryKind::Wholesale, TradeHistoryKind::Purchase})
        for (const Case &k : cases) {
            SCOPED_TRACE(k.amount);
            ReportRows rows;
            int n = 0;
            for (const auto &[q, t, a] : k.docs)
                rows.add(doc(++n, q, t, a), 1);
            fill(kind, rows);
            const bool wholesale = kind == TradeHistoryKind::Wholesale;
            const int quantity = wholesale ? WholesaleDocColumn::Quantity : PurchaseDocColumn::Quantity;
            const int tagAmount = wholesale ? WholesaleDocColumn::TagAmount : PurchaseDocColumn::TagAmount;
            const int discount = wholesale ? WholesaleDocColumn::Discount : PurchaseDocColumn::Discount;
            const int amount = wholesale ? WholesaleDocColumn::Amount : PurchaseDocColumn::Amount;
            GridModel &g = documents();
            // Caption row, n documents, totals row. ASSERT, because the rows read next are found
            // from this count; a row left over from the case before would show here too.
            ASSERT_EQ(g.rows(), n + 2);
            const int t = g.rows() - 1;
            EXPECT_EQ(g.text(t, HistoryDocColumn::Number), QString::number(n));
            EXPECT_EQ(g.text(t, quantity), QString::fromUtf8(k.quantity));
            EXPECT_EQ(g.text(t, tagAmount), QString::fromUtf8(k.tagAmount));
            EXPECT_EQ(g.text(t, discount), QString::fromUtf8(k.discount));
            EXPECT_EQ(g.text(t, amount), QString::fromUtf8(k.amount));
            EXPECT_EQ(g.backColour(t, g.cols() - 1), MarkColour);
            EXPECT_EQ(g.cellType(1, HistoryDocColumn::Tick), GridCellType::CheckBox);
            // The totals row is no document to tick: its cell in the tick column is a text box,
            // though the documents above it have check boxes.
            EXPECT_EQ(g.cellType(t, HistoryDocColumn::Tick), GridCellType::TextBox);
            EXPECT_TRUE(g.readOnly());
            // Only the wholesale documents' cells right of the tick are locked.
            EXPECT_EQ(g.locked(1, HistoryDocColumn::Id), wholesale);
            EXPECT_FALSE(g.locked(1, HistoryDocColumn::Tick));
            EXPECT_TRUE(notices.isEmpty());
        }
}

TEST_F(TradeHistoryFillTest, NoDocumentsLeaveTheHeadersAndTheNoDataNotice) {
    for (const TradeHistoryKind kind : {TradeHistoryKind::Wholesale, TradeHistoryKind::Purchase}) {
        notices.clear();
        ReportRows one;
        // Puts a document in first, so the empty fill after it has to remove that row and its
        // totals row instead of finding the grid bare already.
        one.add(doc(1, "1", "1", "1"), 1);
        fill(kind, one);
        fill(kind, ReportRows());
        EXPECT_EQ(documents().rows(), 1);
        EXPECT_EQ(models[1].rows(), 1);
        EXPECT_TRUE(documents().readOnly());
        // Exactly one notice for two fills: the one with a document gives none.
        EXPECT_EQ(notices, QStringList{QString::number(NoticeNoData) + u' ' + NoHistoryDataText});
    }
}

TEST(TradeHistoryLayoutTest, TheLinesKeepThirteenColumnsAndWidenByTheVariantOptions) {
    struct Case {
        bool wholesale, spec, model;
        const char *fields; // 款名 规格 型号 数量 折扣 金额 of the layout text
    };
    // A trimmed field of the layout text is five characters of format, one more character, then
    // the caption: mid(6) is compared and left(5) returned. A caption that is not found gives an
    // empty text, which makes the joined string differ.
    const auto fieldOf = [](const QString &layout, const QString &caption) {
        for (const QString &field : layout.split(u'|'))
            if (field.trimmed().mid(6) == caption)
                return field.trimmed().left(5);
        return QString();
    };
    // An option that is off keeps its column as C0000. In the wholesale text other columns then
    // grow, 数量 from 0.06 to 0.07 with one option and to 0.08 with none; in the purchase text only
    // 款名 widens, from 0.30 to 0.32, when both are off.
    for (const Case &k : {Case{true, true, true, "L0.30 C0.06 C0.06 Z0.06 D0.06 10.06"},
                          Case{true, true, false, "L0.30 C0.07 C0000 Z0.07 D0.06 10.07"},
                          Case{true, false, true, "L0.30 C0000 C0.07 Z0.07 D0.06 10.07"},
                          Case{true, false, false, "L0.32 C0000 C0000 Z0.08 D0.07 10.08"},
                          Case{false, true, true, "L0.30 C0.06 C0.06 Z0.06 D0.05 10.06"},
                          Case{false, true, false, "L0.30 C0.06 C0000 Z0.06 D0.05 10.06"},
                          Case{false, false, false, "L0.32 C0000 C0000 Z0.06 D0.05 10.06"}}) {
        const QString layout = ReportLayoutText::TradeLines(k.wholesale, k.spec, k.model);
        SCOPED_TRACE(layout.toStdString());
        // The count of separators is the same in each case, so an option that is off does not
        // shift the columns after it.
        EXPECT_EQ(layout.count(u'|'), 13);
        const QString amount = k.wholesale ? QStringLiteral("批发金额") : QStringLiteral("采购金额");
        QStringList got;
        for (const QString &caption : {QStringLiteral("款名"), QStringLiteral("规格"), QStringLiteral("型号"),
                                       QStringLiteral("数量"), QStringLiteral("折扣"), amount})
            got << fieldOf(layout, caption);
        EXPECT_EQ(got.join(u' '), QString::fromUtf8(k.fields));
    }
}

} // namespace
