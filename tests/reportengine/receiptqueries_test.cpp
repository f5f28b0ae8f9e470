/*
 * Checks the SQL text, the bound values and the amount texts of the receipt histories. The ask
 * helper builds one request from a report's spec and fixes the dates, so a case varies by report,
 * shop, person and cost right. ReceiptsStatement and LinesStatement turn the same request into the
 * two statements of a history, and the tests hold them side by side. The last test goes further
 * than the text: it creates a SQLite database with the working schema and has the planner explain
 * each statement.
 */
#include "core/numbers.h"
#include "core/schema.h"
#include "reportengine/receipthistories.h"
#include "reportengine/receiptqueries.h"
#include "tests/reportengine/boundparams.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ReportSpec = const ReceiptHistorySpec &(*)();

// What the report's query asks, the right held.
ReceiptHistoryAsk ask(ReportSpec report, std::int64_t shop, std::int64_t person, bool seeCost = true) {
    // The statements and the person rule come from the report's own spec, so a change there
    // reaches these tests. The person is passed on even to the sales history, whose expected
    // conditions name no person.
    return {.statements = report().query.statements,
            .byPerson = report().query.pickFiltersPerson,
            .allowed = true,
            .seeCost = seeCost,
            .shop = shop,
            .person = person,
            .from = QStringLiteral("2026-05-01"),
            .to = QStringLiteral("2026-05-31")};
}

// A shop of 0 drops the BR condition and a positive one binds it. In the cashier and member
// histories person 0 leaves YG>0 or KH>0, and a positive person becomes a bound equality. The
// parameters must stand in the order of the question marks, because they are positional: shop,
// person, then the two dates.
TEST(ReceiptStatementsTest, EveryValueIsBoundAndTheFiltersShapeTheConditions) {
    struct Case {
        ReportSpec report;
        std::int64_t shop, person;
        const char *receipts; // the statement after FROM, "" for none
        const char *receiptParams;
        const char *lines;
        const char *lineParams;
    };
    // The first row passes person 5 to the sales history and expects neither a condition nor a
    // parameter for it. The rows with empty texts hold a negative shop or person, for which no
    // statement may be built.
    const Case cases[] = {
        {SalesHistorySpec, 0, 5, "CGLS WHERE (CS=7 OR (CS=9 AND FS<=2)) AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "2026-05-01,2026-05-31", "KCLS WHERE CS=7 AND DT>=? AND DT<=? ORDER BY DT,KD,ID", "2026-05-01,2026-05-31"},
        {SalesHistorySpec, 11000000, 0,
         "CGLS WHERE BR=? AND (CS=7 OR (CS=9 AND FS<=2)) AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "11000000,2026-05-01,2026-05-31", "KCLS WHERE BR=? AND CS=7 AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "11000000,2026-05-01,2026-05-31"},
        {CashierHistorySpec, 0, 0, "CGLS WHERE (CS=7 OR (CS=9 AND FS<=2)) AND YG>0 AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "2026-05-01,2026-05-31", "KCLS WHERE CS=7 AND YG>0 AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "2026-05-01,2026-05-31"},
        {CashierHistorySpec, 11000000, 10000007,
         "CGLS WHERE BR=? AND (CS=7 OR (CS=9 AND FS<=2)) AND YG=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "11000000,10000007,2026-05-01,2026-05-31",
         "KCLS WHERE BR=? AND CS=7 AND YG=? AND DT>=? AND DT<=? ORDER BY DT,KD,ID",
         "11000000,10000007,2026-05-01,2026-05-31"},
        {CashierHistorySpec, 11000000, -1, "", "", "", ""},
        {MemberHistorySpec, 0, 0, "CGLS WHERE (CS=7 OR CS=9) AND KH>0 AND DT>=? AND DT<=? ORDER BY DT,ID",
         "2026-05-01,2026-05-31", "KCLS WHERE CS=7 AND KH>0 AND DT>=? AND DT<=? ORDER BY DT,ID",
         "2026-05-01,2026-05-31"},
        {MemberHistorySpec, 11000000, 20000003,
         "CGLS WHERE (CS=7 OR CS=9) AND BR=? AND KH=? AND DT>=? AND DT<=? ORDER BY DT,ID",
         "11000000,20000003,2026-05-01,2026-05-31", "KCLS WHERE CS=7 AND BR=? AND KH=? AND DT>=? AND DT<=? ORDER BY DT,ID",
         "11000000,20000003,2026-05-01,2026-05-31"},
        {MemberHistorySpec, 0, -3, "", "", "", ""},
        {MemberHistorySpec, -1, 0, "", "", "", ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.receipts) + " / " + std::to_string(k.person));
        const ReceiptHistoryAsk a = ask(k.report, k.shop, k.person);
        const std::optional<HistoryStatement> receipts = ReceiptsStatement(a);
        const std::optional<HistoryStatement> lines = LinesStatement(a);
        if (!*k.receipts) {
            EXPECT_FALSE(receipts);
            EXPECT_FALSE(lines);
            continue;
        }
        // Stops the test here if either statement is absent, since both are dereferenced below.
        ASSERT_TRUE(receipts && lines);
        // Comparing the ending leaves the column list out; that part changes with the cost right
        // and has its own test.
        EXPECT_TRUE(receipts->sql.endsWith(QString::fromUtf8(k.receipts))) << receipts->sql.toStdString();
        EXPECT_EQ(paramsText(receipts->params), QString::fromUtf8(k.receiptParams));
        EXPECT_TRUE(lines->sql.endsWith(QString::fromUtf8(k.lines))) << lines->sql.toStdString();
        EXPECT_EQ(paramsText(lines->params), QString::fromUtf8(k.lineParams));
    }
    // The same request yields statements when allowed, as the index test shows, so the cleared
    // flag alone explains the refusal.
    ReceiptHistoryAsk refused = ask(SalesHistorySpec, 0, 0);
    refused.allowed = false;
    EXPECT_FALSE(ReceiptsStatement(refused));
    EXPECT_FALSE(LinesStatement(refused));
}

// The commas on both sides match CB as a whole entry inside the column list, not as part of a
// longer name. For the member history just the lines are checked.
TEST(ReceiptStatementsTest, NoCostIsReadWithoutTheCostRight) {
    for (const ReportSpec report : {SalesHistorySpec, CashierHistorySpec, MemberHistorySpec})
        for (const bool seeCost : {true, false}) {
            const ReceiptHistoryAsk a = ask(report, 0, 0, seeCost);
            EXPECT_EQ(LinesStatement(a)->sql.contains(QStringLiteral(",CB,")), seeCost);
            if (report != MemberHistorySpec) {
                EXPECT_EQ(ReceiptsStatement(a)->sql.contains(QStringLiteral(",CB,")), seeCost);
            }
        }
}

// Holds the direct formatters to the results of the general ones. The values include halves that
// binary fractions can't store exactly (1.005, 2.675), small negatives around the rounding limit,
// and amounts near the end of double precision.
TEST(HistoryAmountTextTest, ShowsWhatFormatNumberTextAndFormatFixedShow) {
    for (const double v : {0.0, 120.0, 12.5, 12.346, 12.344, 1.005, 2.675, -0.001, -0.005, 0.999, -12.346, 4115226.043,
                           12345678.125, 1e15 + 0.5, 123456789012.345, 1e-7, -99.995, 0.1 + 0.2}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(HistoryAmountText(v), FormatNumberText(NumberText(v), 0));
        EXPECT_EQ(HistoryRateText(v), FormatFixed(v, 2));
    }
}

// Each statement walks an index range: no table scan, with or without a shop.
TEST(ReceiptStatementsTest, EveryStatementSearchesAnIndex) {
    // Declared before the database, so the folder is destroyed after it.
    QTemporaryDir dir;
    SqliteDatabase db;
    db.open(dir.filePath(QStringLiteral("plan.db")), SqliteDatabase::OpenMode::Create);
    db.executeScript(WorkingSchemaSql());
    for (const ReportSpec report : {SalesHistorySpec, CashierHistorySpec, MemberHistorySpec})
        for (const std::int64_t shop : {std::int64_t{0}, std::int64_t{11000000}})
            for (const std::int64_t person : {std::int64_t{0}, std::int64_t{10000007}})
                for (const auto &statement : {ReceiptsStatement(ask(report, shop, person)),
                                              LinesStatement(ask(report, shop, person))}) {
                    ASSERT_TRUE(statement);
                    QString plan;
                    // Column 3 of EXPLAIN QUERY PLAN is the readable detail. A plan can have
                    // several rows, so they are joined into one text before it is searched.
                    db.forEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + statement->sql, statement->params,
                                  [&plan](const SqlRow &row) {
                                      const QByteArrayView detail = row.utf8(3);
                                      plan += QString::fromUtf8(detail.data(), detail.size()) + u'\n';
                                  });
                    SCOPED_TRACE(statement->sql.toStdString() + "\n" + plan.toStdString());
                    EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX")) ||
                                plan.contains(QStringLiteral("USING COVERING INDEX")));
                    // SQLite also writes SCAN with USING INDEX when it walks a whole index, so the
                    // check above isn't enough by itself.
                    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN CGLS")));
                    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN KCLS")));
                    // The member lines may walk (CS, DT) instead: it gives their order.
                    if (shop > 0 && person == 0 && report != MemberHistorySpec) {
                        // With a shop and no person, the equalities on BR and CS and the range on
                        // DT fit an index with the columns in this order.
                        EXPECT_TRUE(plan.contains(QStringLiteral("_BR_CS_DT")));
                    }
                }
}

} // namespace
