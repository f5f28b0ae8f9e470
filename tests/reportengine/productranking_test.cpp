/*
 * Tests the product ranking from its question to its grid: the SQL and its bound values, the sums
 * per product, the text of the rows read, the calculated cells and the ranked, coloured grid. The
 * cell and statement tests work without a database of their own. The reading tests run over a
 * temporary SQLite file and take SQLite's own GROUP BY as the reference for the sums. The fill
 * tests put products into the cache, lay out the grid and then fill it from handwritten product,
 * quantity and amount texts. The fill fixture changes the shared operator id and rights reader and
 * resets both in its destructor.
 */
#include "caches/codecache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/notices.h"
#include "core/rights.h"
#include "core/schema.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/productranking.h"
#include "reportengine/reportlayouts.h"
#include "tests/reportengine/boundparams.h"
#include "tests/support/cachefixture.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <map>

namespace {

namespace C = RankingColumn;

// Asks for May 2026 with both end days included. A shop of 0 or below puts no shop condition into
// the SQL, so the ranking covers all shops.
ProductRankingAsk ask(ScreenId report, std::int64_t shop) {
    ReportFilter filter;
    filter.from = QDate(2026, 5, 1);
    filter.to = QDate(2026, 5, 31);
    filter.shop = shop;
    return AskProductRanking(report, {}, filter);
}

// Quantity and amount come in as text and the other figures are calculated from that text. For 3
// pieces and 255 the average price is 255 / 3 = 85, the discount 85 / 100 = 0.85 and the profit
// 255 - 3 * 60 = 75.
TEST(ProductRankingCellsTest, EachFigureComesFromTheTextBeforeIt) {
    struct Case {
        const char *quantity, *amount;
        float tag;
        // Without a value both the purchase price and the profit stay empty.
        std::optional<float> purchase;
        const char *purchaseText, *discount, *average, *profit;
    };
    // A tag price of 0 cannot be divided by, and the discount then reads 1.00. A quantity of 0
    // gives an average of 0, hence the discount 0.00, and leaves the whole amount of -20 as
    // profit. 100 / 3 is shown as 33.33, and against a tag price of 110 that is 0.30.
    const Case cases[] = {
        {"3", "255", 100, 60, "60", "0.85", "85", "75"},
        {"3", "255", 100, std::nullopt, "", "0.85", "85", ""},
        // 12.346 was written as 12.35: the average price reads that, to the cent.
        {"2", "12.35", 0, 4.5f, "4.5", "1.00", "6.18", "3.35"},
        {"3", "100", 110, std::nullopt, "", "0.30", "33.33", ""},
        // Sales and returns that cancel out.
        {"0", "-20", 100, 60, "60", "0.00", "0", "-20"},
        // The tag price divides in single precision; the rate shows two decimals.
        {"1", "45.6", 45.6f, 45.6f, "45.6", "1.00", "45.6", "0"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.quantity) + " " + k.amount);
        const QStringList cells = RankingCells(QStringLiteral("J-1"), QStringLiteral("夹克"), QString::fromUtf8(k.quantity),
                                               QString::fromUtf8(k.amount), k.tag, k.purchase);
        // Columns count from 1 and Profit is the last one, so its number is also the length of the
        // list. The ASSERT stops a case with a shorter list before the lambda below can index past
        // its end.
        ASSERT_EQ(cells.size(), C::Profit);
        const auto cell = [&cells](int column) { return cells[column - 1]; };
        // The rank depends on the other products, so it is still empty here; the fill writes it
        // once the order is known.
        EXPECT_EQ(cell(C::Rank), QString());
        EXPECT_EQ(cell(C::Code), QStringLiteral("J-1"));
        EXPECT_EQ(cell(C::Quantity), QString::fromUtf8(k.quantity));
        EXPECT_EQ(cell(C::PurchasePrice), QString::fromUtf8(k.purchaseText));
        // SingleText is used because the tag price is a float: 45.6f widened to a double is no
        // longer exactly 45.6, yet it has to be shown as 45.6.
        EXPECT_EQ(cell(C::TagPrice), SingleText(k.tag));
        EXPECT_EQ(cell(C::Discount), QString::fromUtf8(k.discount));
        EXPECT_EQ(cell(C::AveragePrice), QString::fromUtf8(k.average));
        EXPECT_EQ(cell(C::Amount), QString::fromUtf8(k.amount));
        EXPECT_EQ(cell(C::Profit), QString::fromUtf8(k.profit));
    }
}

// The kinds are values of CS: the retail ranking reads 7, the wholesale ranking 5 and the sales
// ranking both. A statement covers one kind, so the text and values are compared for the first
// kind of the list.
TEST(ProductRankingStatementTest, EachReportReadsItsKindsWithEveryValueBound) {
    struct Case {
        ScreenId report;
        std::int64_t shop;
        std::vector<std::int64_t> kinds;
        const char *where, *params; // of the first kind
    };
    // Shops 0 and -1 both leave the shop condition out. A real shop is bound last, after the kind
    // and the two days. The unary plus in +BR keeps SQLite from using that term to pick or search
    // an index, so it only filters what CS and DT have found.
    const Case cases[] = {
        {ScreenId::RetailRanking, 0, {7}, "WHERE CS=? AND DT>=? AND DT<=?", "7,2026-05-01,2026-05-31"},
        {ScreenId::RetailRanking, -1, {7}, "WHERE CS=? AND DT>=? AND DT<=?", "7,2026-05-01,2026-05-31"},
        {ScreenId::WholesaleRanking, 11000000, {5}, "WHERE CS=? AND DT>=? AND DT<=? AND +BR=?",
         "5,2026-05-01,2026-05-31,11000000"},
        {ScreenId::SalesRanking, 11000000, {5, 7}, "WHERE CS=? AND DT>=? AND DT<=? AND +BR=?",
         "5,2026-05-01,2026-05-31,11000000"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(static_cast<int>(k.report));
        const ProductRankingAsk a = ask(k.report, k.shop);
        EXPECT_TRUE(a.allowed);
        EXPECT_EQ(a.kinds, k.kinds);
        const HistoryStatement s = ProductRankingStatement(a, a.kinds.front());
        EXPECT_EQ(s.sql, QStringLiteral("SELECT K1,SL,XJ FROM KCLS ") + QString::fromUtf8(k.where));
        EXPECT_EQ(paramsText(s.params), QString::fromUtf8(k.params));
    }
}

// The worker over a small database of its own.
class ProductRankingReadTest : public ::testing::Test {
protected:
    // The database is a file and not in memory because the query plan test closes it and opens it
    // again by its path.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.open(dir.filePath(QStringLiteral("ranking.db")), SqliteDatabase::OpenMode::Create);
        db.executeScript(WorkingSchemaSql());
        // Two shops, both kinds, a purchase (CS 6), a day outside May, a
        // line without a price, a return and amounts in tenths that do not
        // add up exactly in binary.
        db.executeScript(QStringLiteral(
            "INSERT INTO KCLS (BR,DT,CS,K1,SL,XJ) VALUES "
            "(11,'2026-05-01',7,300,1,85),(11,'2026-05-02',7,300,2,85),(12,'2026-05-03',7,300,1,0.1),"
            "(11,'2026-05-03',7,301,1,12.346),(12,'2026-05-31',5,301,3,0.7),(12,'2026-05-31',5,301,-3,0.7),"
            "(11,'2026-05-04',7,302,2,NULL),(11,'2026-05-05',6,300,9,9),(11,'2026-06-01',7,300,9,9),"
            "(12,'2026-05-06',7,303,1,0.1),(12,'2026-05-07',7,303,1,0.2),(11,'2026-05-08',5,303,5,33.3),"
            "(11,'2026-04-30',5,303,5,33.3);"));
    }
    // Keyed by product, so the comparisons do not depend on the order in which SumProductSales
    // returns its sums.
    std::map<std::int64_t, ProductSale> sums(ScreenId report, std::int64_t shop) {
        std::map<std::int64_t, ProductSale> byProduct;
        for (const ProductSale &sale : SumProductSales(ask(report, shop), db))
            byProduct[sale.product] = sale;
        return byProduct;
    }
    // Declared before db, so db is destroyed first and the directory is removed only afterwards.
    QTemporaryDir dir;
    SqliteDatabase db;
};

TEST_F(ProductRankingReadTest, TheSumsAreThoseOfSqlitesGroupBy) {
    // The brackets around the two kinds matter: AND binds tighter than OR, so without them CS=5
    // lines of other days and shops would be counted too.
    const std::pair<ScreenId, const char *> reports[] = {
        {ScreenId::RetailRanking, "CS=7"}, {ScreenId::WholesaleRanking, "CS=5"}, {ScreenId::SalesRanking, "(CS=5 OR CS=7)"}};
    for (const auto &[report, kinds] : reports)
        for (const std::int64_t shop : {std::int64_t{0}, std::int64_t{12}}) {
            SCOPED_TRACE(std::string(kinds) + " shop " + std::to_string(shop));
            QString sql = QStringLiteral("SELECT K1,SUM(SL),SUM(SL*XJ) FROM KCLS WHERE %1 AND DT>=? AND DT<=?")
                              .arg(QString::fromUtf8(kinds));
            // Follows the ranking's statement, which binds a shop only above 0. Otherwise the
            // number of placeholders and of values would differ.
            if (shop > 0)
                sql += QStringLiteral(" AND BR=?");
            // The ranking's values without its kind, which the GROUP BY writes out.
            SqlParams params = ProductRankingStatement(ask(report, shop), 7).params;
            // The kind is the first value. What remains is the two days and, for shop 12, the
            // shop, in the order of the placeholders above.
            params.erase(params.begin());
            std::map<std::int64_t, ProductSale> mine = sums(report, shop);
            std::size_t groups = 0;
            db.forEachRow(sql + QStringLiteral(" GROUP BY K1"), params, [&](const SqlRow &r) {
                ++groups;
                const ProductSale &sale = mine[r.integer(0)];
                EXPECT_EQ(sale.quantity.text(), StoredValueText(r, 1)) << r.integer(0);
                EXPECT_EQ(sale.amount.text(), StoredValueText(r, 2)) << r.integer(0);
                // Product 302 has no price, so its sum is Null and there is no real number to
                // compare. Sums such as 0.1 + 0.2 are not exact in binary, and equal text alone
                // could hide a difference in the last bits.
                if (r.type(2) == SqlRow::Type::Float) {
                    EXPECT_EQ(sale.amount.real, r.real(2)) << "to the last bit";
                }
            });
            // An empty result would run none of the comparisons above and still pass.
            EXPECT_GT(groups, 0u);
            // The callback visits SQLite's groups only, so a product that the ranking has in
            // excess shows up in this count.
            EXPECT_EQ(mine.size(), groups);
        }
}

TEST_F(ProductRankingReadTest, TheAmountIsShownToTwoDecimalsAndANullAmountEmpty) {
    const ReportRows rows = ReadProductRanking(ask(ScreenId::RetailRanking, 0), db);
    std::map<QString, QStringList> byProduct;
    for (const ReportRow &row : rows.rows())
        byProduct[row.cells[RankingField::Product]] = row.cells;
    ASSERT_EQ(byProduct.size(), 4u);
    // Over both shops product 300 has 1 + 2 + 1 = 4 pieces and 85 + 170 + 0.1 = 255.1. Closing
    // zeros are dropped, so this is not 255.10, and the 0.1 + 0.2 of product 303 reads 0.3.
    EXPECT_EQ(byProduct[QStringLiteral("300")], (QStringList{"300", "4", "255.1"}));
    EXPECT_EQ(byProduct[QStringLiteral("301")], (QStringList{"301", "1", "12.35"}));
    // A line without a price still counts its 2 pieces, but its amount is empty and not 0, so an
    // unknown amount can be told from a real zero.
    EXPECT_EQ(byProduct[QStringLiteral("302")], (QStringList{"302", "2", ""}));
    EXPECT_EQ(byProduct[QStringLiteral("303")], (QStringList{"303", "2", "0.3"}));
    EXPECT_TRUE(ReadProductRanking(ask(ScreenId::RetailRanking, 13), db).rows().empty());
    // The same question found four products above, so the empty result comes from the refusal
    // alone.
    ProductRankingAsk refused = ask(ScreenId::RetailRanking, 0);
    refused.allowed = false;
    EXPECT_TRUE(ReadProductRanking(refused, db).rows().empty());
}

// COVERING in a plan means that SQLite takes every column it needs from the index and does not
// visit the table. That holds only while the index carries all columns the statement reads, so a
// column added to the statement has to be in the index as well.
TEST_F(ProductRankingReadTest, TheStatementReadsTheCoveringIndexAloneAlsoWithAChainsStatistics) {
    // Returns the plan for all shops followed by the plan for shop 12. Column 3 of EXPLAIN QUERY
    // PLAN is the text of a step. It is a lambda because the same two plans are asked for again
    // after the statistics have changed.
    const auto plans = [this] {
        QString plans;
        for (const std::int64_t shop : {std::int64_t{0}, std::int64_t{12}}) {
            const HistoryStatement s = ProductRankingStatement(ask(ScreenId::RetailRanking, shop), 7);
            db.forEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params, [&plans](const SqlRow &row) {
                plans += StoredValueText(row, 3) + u'\n';
            });
        }
        return plans;
    };
    // BR is absent from the search terms for shop 12 too, since its plus sign makes it a filter.
    // SQLite writes the bounds >= and <= as > and < in its plans.
    const QString covering = QStringLiteral("SEARCH KCLS USING COVERING INDEX KCLS_CS_DT_BR (CS=? AND DT>? AND DT<?)\n");
    EXPECT_EQ(plans(), covering + covering);
    // A million lines over ten shops and six kinds, as ANALYZE leaves them
    // on the large history: the shop's own index looks the narrower one.
    db.executeScript(QStringLiteral(
        "ANALYZE; DELETE FROM sqlite_stat1; INSERT INTO sqlite_stat1 VALUES "
        "('KCLS','KCLS_CS_DT_BR','1000000 166667 457 67 1 1 1'),('KCLS','KCLS_BR_CS_DT','1000000 100000 16667 67 8'),"
        "('KCLS','KCLS_CS_DT','1000000 166667 457'),('KCLS','KCLS_DT','1000000 2740'),('KCLS','KCLS_K1','1000000 50');"));
    // SQLite loads sqlite_stat1 together with the schema, so the connection is opened anew for the
    // figures to count. By them CS alone leaves 166667 lines and the index on BR and CS 16667, yet
    // the covering index must still be chosen.
    db.close();
    db.open(dir.filePath(QStringLiteral("ranking.db")), SqliteDatabase::OpenMode::ReadOnly);
    EXPECT_EQ(plans(), covering + covering);
}

// The fill on a laid-out grid, with products in the cache.
class ProductRankingFillTest : public CacheFixture {
protected:
    static constexpr std::int64_t Shop = 11000000;
    // The products are inserted before the caches are loaded, because the fill finds them through
    // the cache. T-2 has a tag price of 0 to reach the case without a discount.
    ProductRankingFillTest() : CacheFixture({QStringLiteral("ZLCP")}) {
        // J-1 costs 60 in Shop (its KCSS entry), 50 elsewhere.
        product(30000001, "J-1", "夹克", 50, 100, "11000000,2026-01-01,09:00:00,5,60,100");
        product(30000002, "T-2", "衬衫", 20, 0, "");
        Load_ZLK1Cache();
        Load_ZLCPCache();
        CloseDB();
        operatorBefore = Startup().OperatorId;
        EditStartup().OperatorId = 10000005;
    }
    // The rights reader and the operator id outlive the fixture, so both are reset here to keep
    // them from reaching later tests.
    ~ProductRankingFillTest() override {
        SetOperatorRightsReader({});
        EditStartup().OperatorId = operatorBefore;
    }
    // The code goes to BAHA, the name to MICE, the cost to MRJJ and the tag price to MRSJ. In kcss
    // the first value is the shop and the fifth its own cost, 60 for J-1.
    static void product(std::int64_t key, const char *code, const char *name, double cost, double tag, const char *kcss) {
        sql(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,BAHA,MICE,ZJFH,PYFH,KCSL,MRJJ,MRYJ,MRSJ,SSRQ,"
                           "GQRQ,KCXX,KCSS,TJSS) VALUES (?,1,1,?,'2026-01-01','09:00:00',100,10000000,?,?,'','',0,?,0,"
                           "?,'','','',?,'')"),
            {key, Shop, QString::fromUtf8(code), QString::fromUtf8(name), cost, tag, QString::fromUtf8(kcss)});
    }
    // Sets the rights, lays out the grid and fills it, in that order. Notices are added to and not
    // cleared, so a test that fills several times has to clear them itself where it matters.
    void fill(const ReportRows &rows, std::int64_t shop, bool seeCost) {
        const QString rights = RightRetailRanking + (seeCost ? RightSeeCost : QString());
        // The rights text is captured by value because the reader stays installed after this call
        // has returned.
        SetOperatorRightsReader([rights](std::int64_t) { return rights; });
        std::array<GridModel *, 6> pointers{};
        for (std::size_t i = 0; i < models.size(); ++i)
            pointers[i] = &models[i];
        // Opened again: the report opens with its grid hidden.
        grid().setVisible(false);
        ReportLayoutContext area;
        area.grids.grids = pointers;
        area.width = 15000;
        area.height = 9000;
        area.seeCost = seeCost;
        LayoutRankingGrid(area);
        ReportDefinition definition;
        definition.id = ScreenId::RetailRanking;
        ReportFilter filter;
        filter.shop = shop;
        ReportState state;
        const NoticeSink sink{[this](int kind, const QString &text) { notices << QString::number(kind) + u' ' + text; },
                              {}};
        FillProductRanking({definition, filter, area.grids, state, sink}, rows);
    }
    // Takes the key, quantity and amount of a product as text, in the order in which
    // ReadProductRanking delivers them.
    static ReportRows rowsOf(std::initializer_list<QStringList> products) {
        ReportRows rows;
        for (const QStringList &p : products)
            rows.add({p});
        return rows;
    }
    GridModel &grid() { return models[0]; }
    // Joins the cells from column 1, the rank, so that a whole row compares as one string; column
    // 0 is left out.
    QString row(int r) {
        QStringList cells;
        for (int c = 1; c < grid().cols(); ++c)
            cells << grid().text(r, c);
        return cells.join(u'|');
    }
    std::array<GridModel, 6> models;
    QStringList notices;
    std::int64_t operatorBefore = 0;
};

TEST_F(ProductRankingFillTest, RowsAreRankedByAmountWithTheShopsCostOnlyWithTheRight) {
    // Handed over out of order on purpose: the amounts -20, 255 and 12.35 must come out as 255,
    // 12.35 and -20.
    const ReportRows rows = rowsOf({{"30000002", "0", "-20"},
                                    {"30000001", "3", "255"},
                                    {"39999999", "1", "12.35"}});
    struct Case {
        std::int64_t shop;
        bool seeCost;
        const char *first;
    };
    // With the shop's cost of 60 the profit is 255 - 180 = 75. Shop 0 uses the general cost of 50,
    // which gives 255 - 150 = 105. Without the right both cells are empty, so the cost cannot be
    // worked out from the profit.
    for (const Case &k : {Case{Shop, true, "1|J-1|夹克|3|60|100|0.85|85|255|75"},
                          Case{0, true, "1|J-1|夹克|3|50|100|0.85|85|255|105"},
                          Case{Shop, false, "1|J-1|夹克|3||100|0.85|85|255|"}}) {
        SCOPED_TRACE(k.first);
        notices.clear();
        fill(rows, k.shop, k.seeCost);
        ASSERT_EQ(grid().rows(), 4);
        EXPECT_EQ(row(1), QString::fromUtf8(k.first));
        // A product gone from the cache keeps its row with empty names.
        EXPECT_EQ(row(2), k.seeCost ? QStringLiteral("2|||1|0|0|1.00|12.35|12.35|12.35")
                                    : QStringLiteral("2|||1||0|1.00|12.35|12.35|"));
        // The tag price of 0 decides before the quantity of 0 does: the discount is 1.00 here,
        // where a quantity of 0 with a tag price gives 0.00.
        EXPECT_EQ(row(3), k.seeCost ? QStringLiteral("3|T-2|衬衫|0|20|0|1.00|0|-20|-20")
                                    : QStringLiteral("3|T-2|衬衫|0||0|1.00|0|-20|"));
        // The code cell carries the product's cache index as its tag, and 0 for a product that the
        // cache does not hold.
        EXPECT_EQ(grid().tag(1, C::Code), QString::number(Find_ZLCPIndex(30000001)));
        EXPECT_EQ(grid().tag(2, C::Code), QStringLiteral("0"));
        EXPECT_EQ(grid().foreColour(1, C::Amount), BlueColour);
        EXPECT_EQ(grid().foreColour(1, C::Quantity), BlackColour);
        EXPECT_TRUE(notices.isEmpty());
    }
}

TEST_F(ProductRankingFillTest, NothingSoldLeavesTheHeaderAndTheNoDataNotice) {
    // This first run leaves a row behind that the second one has to remove. The single notice
    // below also shows that a run with data gives none.
    fill(rowsOf({{"30000001", "3", "255"}}), 0, true);
    fill(ReportRows(), 0, true);
    EXPECT_EQ(grid().rows(), 1);
    EXPECT_EQ(notices, QStringList{QString::number(NoticeNoData) + u' ' + NoHistoryDataText});
}

} // namespace
