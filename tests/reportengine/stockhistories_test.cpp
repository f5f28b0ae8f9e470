/*
 * Follows the stock-take, stock-in and stock-out histories through their three stages: an ask
 * becomes two SQL statements, the statements are read into rows of text, and the rows fill the
 * report's grids. Each stage is tested alone, with a hand-made ask, a small database or hand-made
 * rows as its input. Documents and lines travel together, as grid 1 and grid 2 of ReportRows. The
 * rights test changes the process-wide operator and rights reader and puts them back at its end;
 * the fills get their notice sink through the context instead.
 */
#include "caches/packedtexts.h"
#include "core/notices.h"
#include "core/rights.h"
#include "core/schema.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/stockhistories.h"
#include "tests/reportengine/boundparams.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

// An ask for May 2026, so each test names just what it varies: kind, shop and whether the operator
// may look.
StockHistoryAsk ask(StockHistoryKind kind, std::int64_t shop, bool allowed = true) {
    return {.kind = kind,
            .allowed = allowed,
            .shop = shop,
            .from = QStringLiteral("2026-05-01"),
            .to = QStringLiteral("2026-05-31")};
}

TEST(StockHistoryStatementsTest, EveryValueIsBoundAndTheShopColumnFollowsTheKind) {
    struct Case {
        StockHistoryKind kind;
        std::int64_t shop;
        // Both tails are compared with endsWith, which leaves the column list in front of them
        // open.
        const char *documents; // from WHERE on
        const char *lines;
        const char *params;
    };
    // The bound kind is 1 for Take, 2 for In and 3 for Out. A stock take finds its shop in RB, the
    // two movements in BR, and shop 0 drops that term and its value. Documents of a stock take are
    // ordered by DT,KD, the other statements add ID.
    const Case cases[] = {
        {StockHistoryKind::Take, 0, "CGLS WHERE CS=? AND DT>=? AND DT<=? ORDER BY DT,KD",
         "KCLS WHERE CS=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID", "1,2026-05-01,2026-05-31"},
        {StockHistoryKind::Take, 12000000, "CGLS WHERE RB=? AND CS=? AND DT>=? AND DT<=? ORDER BY DT,KD",
         "KCLS WHERE RB=? AND CS=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID", "12000000,1,2026-05-01,2026-05-31"},
        {StockHistoryKind::In, 0, "CGLS WHERE CS=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "KCLS WHERE CS=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID", "2,2026-05-01,2026-05-31"},
        {StockHistoryKind::In, 12000000, "CGLS WHERE BR=? AND CS=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "KCLS WHERE BR=? AND CS=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID", "12000000,2,2026-05-01,2026-05-31"},
        {StockHistoryKind::Out, 0, "CGLS WHERE CS=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "KCLS WHERE CS=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID", "3,2026-05-01,2026-05-31"},
        {StockHistoryKind::Out, 11000000, "CGLS WHERE BR=? AND CS=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "KCLS WHERE BR=? AND CS=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID", "11000000,3,2026-05-01,2026-05-31"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.documents);
        const std::optional<HistoryStatement> docs = StockDocumentsStatement(ask(k.kind, k.shop));
        const std::optional<HistoryStatement> lines = StockLinesStatement(ask(k.kind, k.shop));
        ASSERT_TRUE(docs && lines);
        EXPECT_TRUE(docs->sql.endsWith(QString::fromUtf8(k.documents))) << docs->sql.toStdString();
        EXPECT_TRUE(lines->sql.endsWith(QString::fromUtf8(k.lines))) << lines->sql.toStdString();
        // Documents and lines bind the same values in the same order, so one expected text serves
        // both.
        EXPECT_EQ(paramsText(docs->params), QString::fromUtf8(k.params));
        EXPECT_EQ(paramsText(lines->params), QString::fromUtf8(k.params));
    }
    // No statement comes back without the right, whatever the kind. For documents a negative shop
    // is refused as well, not treated as every shop.
    for (const StockHistoryKind kind : {StockHistoryKind::Take, StockHistoryKind::In, StockHistoryKind::Out}) {
        EXPECT_FALSE(StockDocumentsStatement(ask(kind, 0, false)));
        EXPECT_FALSE(StockLinesStatement(ask(kind, 0, false)));
        EXPECT_FALSE(StockDocumentsStatement(ask(kind, -1)));
    }
}

// The ask holds the report's right only when the operator does.
TEST(StockHistoryStatementsTest, WithoutTheViewRightNothingIsRead) {
    constexpr std::int64_t clerk = 10000005;
    // Kept to be put back at the end, since later tests share the operator.
    const std::int64_t before = Startup().OperatorId;
    EditStartup().OperatorId = clerk;
    ReportFilter filter;
    filter.from = QDate(2026, 5, 1);
    filter.to = QDate(2026, 5, 31);
    struct Case {
        StockHistoryKind kind;
        QString right;
    };
    for (const Case &k : {Case{StockHistoryKind::Take, RightStockTakeHistory},
                          Case{StockHistoryKind::In, RightStockInHistory},
                          Case{StockHistoryKind::Out, RightStockOutHistory}}) {
        // Holding an export and a print right does not stand in for the right to view.
        SetOperatorRightsReader([](std::int64_t) { return RightStockTakeHistoryExport + RightStockInHistoryPrint; });
        const StockHistoryAsk refused = AskStockHistory(k.kind, {k.right}, filter);
        EXPECT_FALSE(refused.allowed);
        EXPECT_FALSE(StockDocumentsStatement(refused));
        EXPECT_FALSE(StockLinesStatement(refused));
        // The reader refers to k, which lives for one pass of the loop; the next pass replaces it
        // and the reset after the loop removes the last one.
        SetOperatorRightsReader([&k](std::int64_t id) { return id == clerk ? k.right : QString(); });
        EXPECT_TRUE(AskStockHistory(k.kind, {k.right}, filter).allowed);
    }
    SetOperatorRightsReader({});
    EditStartup().OperatorId = before;
}

// Runs on the schema alone: a query plan can be asked for without any rows in the tables.
TEST(StockHistoryStatementsTest, EveryStatementSearchesAnIndex) {
    // Declared before db, so the database object is destroyed before the directory that holds its
    // file.
    QTemporaryDir dir;
    SqliteDatabase db;
    db.open(dir.filePath(QStringLiteral("plan.db")), SqliteDatabase::OpenMode::Create);
    db.executeScript(WorkingSchemaSql());
    for (const StockHistoryKind kind : {StockHistoryKind::Take, StockHistoryKind::In, StockHistoryKind::Out})
        for (const std::int64_t shop : {std::int64_t{0}, std::int64_t{11000000}})
            for (const auto &statement : {StockDocumentsStatement(ask(kind, shop)), StockLinesStatement(ask(kind, shop))}) {
                ASSERT_TRUE(statement);
                QString plan;
                db.forEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + statement->sql, statement->params,
                              [&plan](const SqlRow &row) {
                                  // Column 3 of the plan's rows is the readable step.
                                  const QByteArrayView detail = row.utf8(3);
                                  plan += QString::fromUtf8(detail.data(), detail.size()) + u'\n';
                              });
                SCOPED_TRACE(statement->sql.toStdString() + "\n" + plan.toStdString());
                // An index walked from end to end also reads "USING INDEX", so the two SCAN checks
                // have to go with it.
                EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX")));
                EXPECT_FALSE(plan.contains(QStringLiteral("SCAN CGLS")));
                EXPECT_FALSE(plan.contains(QStringLiteral("SCAN KCLS")));
                // With a shop, a movement has equal terms on BR and CS and a range on DT, and must
                // use the index in that column order. A stock take filters on RB, so this index is
                // not asked of it.
                if (shop > 0 && kind != StockHistoryKind::Take) {
                    EXPECT_TRUE(plan.contains(QStringLiteral("_BR_CS_DT")));
                }
            }
}

// The worker over a small database: what it hands up, as stored.
class StockHistoryReadTest : public ::testing::Test {
protected:
    // The dates lie on the edges of the May period: the 1st and the 31st belong to it, June 1 does
    // not. Document 602 has RB 11 and BR 12, so it shows which column chose the shop. Several
    // amounts, an employee and a price are NULL to test how missing values come through.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.open(dir.filePath(QStringLiteral("read.db")), SqliteDatabase::OpenMode::Create);
        db.executeScript(WorkingSchemaSql());
        db.executeScript(QStringLiteral(
            "INSERT INTO CGLS (RB,BR,DT,TM,KD,CS,DH,OP,YG,YC,SL,XC,YK,XK,SK,FS,CF,MD,KJ,KH,BZ) VALUES "
            "(11,11,'2026-05-01','09:00:00',501,1,'PD1',7,8,10,-2,8,NULL,40,NULL,30,11,NULL,NULL,NULL,NULL),"
            "(12,12,'2026-05-01','09:30:00',502,1,'PD2',7,8,5,1,6,100,120.25,NULL,30,12,NULL,NULL,NULL,' a\tb '),"
            "(11,11,'2026-05-31','10:00:00',601,2,'RK1',7,NULL,0,10,10,NULL,NULL,2.5,40,NULL,11,10,90,''),"
            "(11,12,'2026-05-31','11:00:00',602,2,'RK2',7,8,10,8,18,NULL,NULL,2.5,40,NULL,12,10,90,NULL),"
            "(11,11,'2026-06-01','10:00:00',603,2,'RK3',7,8,18,1,19,NULL,NULL,1,40,NULL,11,0,0,NULL);"
            "INSERT INTO KCLS (RB,BR,DT,TM,KD,CS,K1,GG,XH,YC,XC,SL,SJ) VALUES "
            "(11,11,'2026-05-01','09:00:00',501,1,300,116,117,10,8,-2,12.345),"
            "(11,11,'2026-05-01','09:00:00',501,1,301,116,117,3,3,0,NULL),"
            "(11,11,'2026-05-31','10:00:00',601,2,300,116,117,0,10,10,0.25),"
            "(11,12,'2026-05-31','11:00:00',602,2,301,116,117,10,18,8,NULL);"));
    }
    // Reads anew on each call. A missing row gives an empty list, so callers check the size before
    // they index into it.
    QStringList fields(StockHistoryKind kind, std::int64_t shop, int grid, std::size_t row) {
        const ReportRows rows = ReadStockHistory(ask(kind, shop), db);
        return row < rows.rows(grid).size() ? rows.rows(grid)[row].cells : QStringList();
    }
    QTemporaryDir dir;
    SqliteDatabase db;
};

TEST_F(StockHistoryReadTest, ShopsKindsAndDaysChooseTheRows) {
    struct Case {
        StockHistoryKind kind;
        std::int64_t shop;
        std::size_t documents, lines;
    };
    // Take in shop 12 finds document 502, which has no lines, hence 1 and 0. In for shop 12 finds
    // 602 through BR, and for shop 11 just 601. Document 603 falls on June 1 and is never counted.
    for (const Case &k : {Case{StockHistoryKind::Take, 0, 2, 2}, Case{StockHistoryKind::Take, 12, 1, 0},
                          Case{StockHistoryKind::In, 0, 2, 2}, Case{StockHistoryKind::In, 12, 1, 1},
                          Case{StockHistoryKind::In, 11, 1, 1}, Case{StockHistoryKind::Out, 0, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(k.kind) * 100 + k.shop);
        const ReportRows rows = ReadStockHistory(ask(k.kind, k.shop), db);
        EXPECT_EQ(rows.rows(1).size(), k.documents);
        EXPECT_EQ(rows.rows(2).size(), k.lines);
    }
    // A refused ask reads nothing and still returns a usable, empty result.
    EXPECT_EQ(ReadStockHistory(ask(StockHistoryKind::In, 0, false), db).count(), 0);
}

TEST_F(StockHistoryReadTest, StoredValuesComeAsTheirTextsAndEmptyStaysEmpty) {
    // Document 501 has 40 as its value after the count and NULL before it, so the difference is
    // unknown and stays empty instead of becoming 40.
    const QStringList take = fields(StockHistoryKind::Take, 0, 1, 0);
    ASSERT_EQ(take.size(), TakeDocField::Count);
    EXPECT_EQ(take[TakeDocField::Value], QString()) << "no value before: no difference";
    EXPECT_EQ(take[TakeDocField::Remark], QString());
    EXPECT_EQ(take[TakeDocField::Difference], QStringLiteral("-2"));
    const QStringList take2 = fields(StockHistoryKind::Take, 0, 1, 1);
    // 120.25 - 100.
    EXPECT_EQ(take2[TakeDocField::Value], QStringLiteral("20.25"));
    // The reader keeps blanks and tab; trimming is left to the fill.
    EXPECT_EQ(take2[TakeDocField::Remark], QStringLiteral(" a\tb "));
    const QStringList line = fields(StockHistoryKind::Take, 0, 2, 0);
    ASSERT_EQ(line.size(), TakeLineField::Count);
    // Quantity times price, -2 * 12.345. The next line has no price, so its value is empty and not
    // 0.
    EXPECT_EQ(line[TakeLineField::Value], QStringLiteral("-24.69"));
    EXPECT_EQ(fields(StockHistoryKind::Take, 0, 2, 1)[TakeLineField::Value], QString());

    // Stock in keeps the same rule: NULL gives an empty text. The line amount is 10 * 0.25 = 2.5,
    // while the second line has quantity 8 but no price and so no amount.
    const QStringList in = fields(StockHistoryKind::In, 0, 1, 0);
    ASSERT_EQ(in.size(), MoveDocField::Count);
    EXPECT_EQ(in[MoveDocField::Employee], QString());
    EXPECT_EQ(in[MoveDocField::FromShop], QString());
    EXPECT_EQ(in[MoveDocField::Amount], QStringLiteral("2.5"));
    EXPECT_EQ(in[MoveDocField::Purchased], QStringLiteral("10"));
    EXPECT_EQ(fields(StockHistoryKind::In, 0, 2, 0)[MoveLineField::Amount], QStringLiteral("2.5"));
    EXPECT_EQ(fields(StockHistoryKind::In, 0, 2, 1)[MoveLineField::Amount], QString());
}

// The first two parts are the first and the last four digits of the product key, the third is the
// last four digits of size plus colour. 99999999 + 11700111 = 111700110 ends in 0110, so the carry
// is dropped. Short numbers are not padded: 123 is its own head and tail, and 0 + 5 gives plain 5.
TEST(VariantLabelCodeTest, KeyHeadAndTailThenTheVariantSum) {
    struct Case {
        std::int64_t product, size, colour;
        const char *code;
    };
    for (const Case &k : {Case{10000001, 10000000, 10000001, "1000-0001-0001"},
                          Case{30000111, 99999999, 11700111, "3000-0111-0110"},
                          Case{0, 11600111, 11700112, "0-0-0223"}, Case{123, 0, 5, "123-123-5"}}) {
        EXPECT_EQ(VariantLabelCode(k.product, k.size, k.colour), QString::fromUtf8(k.code));
    }
}

// The fills on the report's own models, laid out as the report opens.
class StockHistoryFillTest : public ::testing::Test {
protected:
    // Points at the fixture's own models, so what a fill writes can be read from them afterwards.
    ReportGrids grids() {
        ReportGrids g;
        for (std::size_t i = 0; i < models.size(); ++i)
            g.grids[i] = &models[i];
        return g;
    }
    void layout(StockHistoryKind kind) {
        // The sizes merely give the layout some room to work with; no test here checks them.
        ReportLayoutContext c;
        c.grids = grids();
        c.width = 15000;
        c.height = 9000;
        c.splitterHeight = 90;
        if (kind == StockHistoryKind::Take)
            LayoutStockTakeHistory(c);
        else
            LayoutStockMoveHistory(c, kind == StockHistoryKind::In ? StockMove::In : StockMove::Out);
    }
    // Lays the grids out before each fill, as a stock take and a movement have different columns.
    // Notices are kept as the kind, a blank and the text.
    void fill(StockHistoryKind kind, const ReportRows &rows) {
        layout(kind);
        const ReportDefinition definition;
        const ReportFilter filter;
        const ReportGrids g = grids();
        ReportState state;
        const NoticeSink sink{[this](int kind, const QString &text) { notices << QString::number(kind) + u' ' + text; },
                              {}};
        const ReportContext c{definition, filter, g, state, sink};
        if (kind == StockHistoryKind::Take)
            FillStockTakeHistory(c, rows);
        else
            FillStockMoveHistory(c, rows, kind == StockHistoryKind::In ? StockMove::In : StockMove::Out);
    }
    // The key serves as both Id and Document. Fields not named here stay empty, as a stored NULL
    // would.
    static ReportRow moveDoc(const QString &key, const QString &quantity, const QString &amount,
                             const QString &purchased = QString()) {
        QStringList f(MoveDocField::Count);
        f[MoveDocField::Id] = key;
        f[MoveDocField::Document] = key;
        f[MoveDocField::Date] = QStringLiteral("2026-05-01");
        f[MoveDocField::Quantity] = quantity;
        f[MoveDocField::Amount] = amount;
        f[MoveDocField::Purchased] = purchased;
        return {f};
    }
    // The models count from 0, ReportRows from 1: rows added for grid 1 appear in this model,
    // those for grid 2 in the next.
    GridModel &documents() { return models[0]; }
    GridModel &lines() { return models[1]; }
    std::array<GridModel, 6> models;
    QStringList notices;
};

TEST_F(StockHistoryFillTest, TheTotalsRowCountsAndSumsExactly) {
    struct Case {
        std::vector<std::array<const char *, 2>> docs; // quantity, amount
        const char *quantity, *amount;
    };
    // Sums must show neither binary leftovers nor padding zeros: -0.1 + 0.2 gives 0.1, and
    // 99999999.99 + 0.01 gives 100000000. An empty quantity or amount adds nothing, but its
    // document still counts in the number column.
    const Case cases[] = {
        {{{"3", "2.5"}, {"4", "2.5"}}, "7", "5"},
        {{{"1", "12345678.13"}, {"2", "0.01"}, {"0", "0.1"}}, "3", "12345678.24"},
        {{{"-2", "-0.1"}, {"5", "0.2"}, {"", ""}}, "3", "0.1"},
        {{{"999999999999", "99999999.99"}, {"1", "0.01"}}, "1000000000000", "100000000"},
    };
    for (const StockHistoryKind kind : {StockHistoryKind::In, StockHistoryKind::Out})
        for (const Case &k : cases) {
            ReportRows rows;
            int n = 0;
            for (const auto &[q, a] : k.docs)
                rows.add(moveDoc(QString::number(++n), QString::fromUtf8(q), QString::fromUtf8(a)), 1);
            fill(kind, rows);
            SCOPED_TRACE(k.amount);
            GridModel &g = documents();
            ASSERT_EQ(g.rows(), n + 2) << "header, the documents, the totals row";
            // The totals row is the last one; its number cell holds how many documents there are.
            const int t = g.rows() - 1;
            EXPECT_EQ(g.text(t, HistoryDocColumn::Number), QString::number(n));
            EXPECT_EQ(g.text(t, StockDocColumn::MoveQuantity), QString::fromUtf8(k.quantity));
            EXPECT_EQ(g.text(t, StockDocColumn::MoveAmount), QString::fromUtf8(k.amount));
            EXPECT_EQ(g.backColour(t, 1), MarkColour);
            EXPECT_EQ(g.backColour(t, g.cols() - 1), MarkColour);
            // The tick belongs to documents; on the totals row it would make the row look like one
            // of them.
            EXPECT_EQ(g.text(t, HistoryDocColumn::Tick), QString());
            for (int r = 1; r <= n; ++r) {
                EXPECT_EQ(g.text(r, HistoryDocColumn::Number), QString::number(r));
                EXPECT_EQ(g.text(r, HistoryDocColumn::Tick), QStringLiteral("1"));
            }
            // Goes by the last document, whose amount in the third case is empty and must not turn
            // into 0.
            EXPECT_EQ(g.text(n, StockDocColumn::MoveAmount), QString::fromUtf8(k.docs.back()[1]))
                << "a document's figures as stored";
            EXPECT_TRUE(g.readOnly());
            EXPECT_TRUE(lines().readOnly());
            EXPECT_TRUE(notices.isEmpty());
        }
}

// A second run replaces the rows, the totals row included.
TEST_F(StockHistoryFillTest, ASecondRunStartsFromTheHeader) {
    ReportRows three;
    for (int k = 1; k <= 3; ++k)
        three.add(moveDoc(QString::number(k), QStringLiteral("1"), QStringLiteral("1")), 1);
    fill(StockHistoryKind::In, three);
    // Header, three documents and the totals row.
    EXPECT_EQ(documents().rows(), 5);
    ReportRows one;
    one.add(moveDoc(QStringLiteral("9"), QStringLiteral("2"), QStringLiteral("3")), 1);
    fill(StockHistoryKind::In, one);
    // One document now: rows left from the first run would make the count larger.
    EXPECT_EQ(documents().rows(), 3);
    EXPECT_EQ(documents().text(2, StockDocColumn::MoveQuantity), QStringLiteral("2"));
    // With nothing to show the totals row goes too, and the notice comes once, from this run
    // alone.
    fill(StockHistoryKind::In, {});
    EXPECT_EQ(documents().rows(), 1);
    EXPECT_EQ(lines().rows(), 1);
    EXPECT_EQ(notices, QStringList{QStringLiteral("3 没 有 查 找 到 数 据")});
}

TEST_F(StockHistoryFillTest, APurchasedQuantityColoursTheReceivedOne) {
    struct Case {
        const char *received, *purchased;
        QColor fore;
        const char *note;
    };
    // Fewer received than purchased, 8 of 10, turns the quantity dark red; equal numbers give
    // black. A purchased quantity of 0 or none means there is nothing to compare, so no note is
    // written. An invalid colour in a case stands for this.
    const Case cases[] = {{"10", "10", BlackColour, " (采购数=10)"},
                          {"8", "10", DarkRedColour, " (采购数=10)"},
                          {"8", "0", QColor(), ""},
                          {"8", "", QColor(), ""}};
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.received) + "/" + k.purchased);
        ReportRows rows;
        rows.add(moveDoc(QStringLiteral("1"), QString::fromUtf8(k.received), QStringLiteral("1"),
                         QString::fromUtf8(k.purchased)),
                 1);
        fill(StockHistoryKind::In, rows);
        GridModel &g = documents();
        // The note sits on the method cell, the colour on the quantity cell.
        EXPECT_EQ(g.note(1, StockDocColumn::MoveMethod), QString::fromUtf8(k.note));
        if (k.fore.isValid()) {
            EXPECT_EQ(g.foreColour(1, StockDocColumn::MoveQuantity), k.fore);
        } else {
            EXPECT_NE(g.foreColour(1, StockDocColumn::MoveQuantity), DarkRedColour);
        }
    }
}

// 盘点历史: an empty field an empty cell, a hostile remark kept whole in its
// cell, the totals row hidden and empty.
TEST_F(StockHistoryFillTest, TheStockTakeKeepsItsTotalsRowHiddenAndEmpty) {
    // Quotes, a tab, a line break and ten thousand characters: what a cell-by-cell fill must carry
    // over without splitting the row or cutting the text. The outer blanks alone are lost.
    const QString remark = QStringLiteral(" \"引号\"\t制表\r\n换行") + QString(10000, u'长') + u' ';
    ReportRows rows;
    for (int k = 1; k <= 3; ++k) {
        QStringList f(TakeDocField::Count);
        f[TakeDocField::Document] = QString::number(k);
        // The second document has no difference, which must stay an empty cell.
        f[TakeDocField::Difference] = k == 2 ? QString() : QStringLiteral("2.5");
        f[TakeDocField::Remark] = k == 3 ? remark : QString();
        rows.add({f}, 1);
    }
    QStringList line(TakeLineField::Count);
    line[TakeLineField::Document] = QStringLiteral("1");
    line[TakeLineField::Product] = QStringLiteral("30000111");
    rows.add({line}, 2);
    fill(StockHistoryKind::Take, rows);
    GridModel &g = documents();
    // The header, three documents and the totals row, which exists although it is hidden.
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.text(2, 11), QString());
    EXPECT_EQ(g.text(1, 11), QStringLiteral("2.5"));
    EXPECT_EQ(g.text(3, g.cols() - 1), remark.trimmed());
    // The trimmed remark is also set as the cell's note; a row without a remark gets none.
    EXPECT_EQ(g.note(3, g.cols() - 1), remark.trimmed());
    EXPECT_EQ(g.note(1, g.cols() - 1), QString());
    const int t = g.rows() - 1;
    // Height 0 is what hides the row. Its cells are checked as well, so no sums stand in it
    // unseen.
    EXPECT_EQ(g.rowHeight(t), 0);
    for (int c = 1; c < g.cols(); ++c)
        EXPECT_EQ(g.text(t, c), QString()) << c;
    EXPECT_TRUE(g.readOnly());
    ASSERT_EQ(lines().rows(), 2);
    // The product key is kept in the cell's tag, so the line can still be identified when no name
    // is found for it.
    EXPECT_EQ(lines().tag(1, 4), QStringLiteral("30000111"));
    EXPECT_EQ(lines().text(1, 4), QString()) << "a product the cache does not hold";
    EXPECT_TRUE(notices.isEmpty());
}

} // namespace
