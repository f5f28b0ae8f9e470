/*
 * Checks the figures written into the one-row grid under a document. Each case gives a kind, its
 * lines as cells by column and the totals row expected; the totals are filled with a marker word
 * beforehand, so a cell the update must leave alone shows by still holding it. Two plain tests
 * cover the numbering of rows, the till and a totals grid without cells. The last fixture stores
 * products of its own, because the sum of a shop's stock comes from the product cache and not from
 * lines.
 */
#include "caches/productcache.h"
#include "core/startupvalues.h"
#include "documents/documenttotals.h"
#include "tests/documents/documentgrids.h"
#include "tests/support/cachefixture.h"

#include <gtest/gtest.h>

// The totals under the five stock documents and the stock-take's total of
// the shop's stock, on headless grids.

namespace {

using DK = DocumentKind;

// One parameter of the suite. The name becomes part of the test's name, so it has to be unique and
// made of letters and digits.
struct TotalsCase {
    const char *name;
    DK kind;
    std::vector<RowCells> rows;
    // Column c stands at index c - 1. Purchase and wholesale have 15 entries, the other three
    // kinds 14.
    QStringList expected; // row 0 from column 1
};

// Found by gtest through argument lookup, so a failing case is shown by its name instead of its
// bytes.
void PrintTo(const TotalsCase &c, std::ostream *out) { *out << c.name; }

class DocumentTotalsTest : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(DocumentTotalsTest, WritesTheKindsCellsAndKeepsTheOthers) {
    const TotalsCase &c = GetParam();
    GridModel lines;
    FillLines(lines, c.kind, {});
    for (const RowCells &cells : c.rows) {
        const int r = lines.rows();
        lines.setRows(r + 1);
        // Set before the case's own cells, so a row is a line unless the case overwrites the name
        // with an empty text.
        lines.setText(r, LineGrid::StyleName, QStringLiteral("款"));
        for (const auto &[col, text] : cells) {
            if (col < 0)
                lines.setTag(r, -col, text); // a negative column sets the cell's Tag
            else
                lines.setText(r, col, text);
        }
    }
    GridModel totals;
    KeepTotals(totals, c.kind);
    UpdateDocumentTotals(c.kind, lines, totals);
    EXPECT_EQ(TotalsRow(totals), c.expected);
}

const QString K = QStringLiteral("keep");
const QString Unnamed; // a row whose 款名 is empty is no line

// The discount is amount over tag price: 120 / 150 = 0.80, and 0.00 when the tag price is 0.
// Rounding after each addition turns 1.5 into 2 and 3.5 into 4, where the plain sum is 3. The text
// 3/5 counts as 3, so the amount is 3 * 19.9 + 2 * 0.05 = 59.8. The stock-take adds the rows with
// Tag 1 in column 12: book 5 + 3 = 8, counted 9 + 1 = 10, difference 2, amount 40.1 - 0.2 = 39.9;
// its row count of 5 includes the row without a name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DocumentTotalsTest,
    ::testing::Values(
        // Purchase and wholesale: 1 n, 10 stock, 11 quantity, 12 at tag price, 13 discount, 15 amount.
        TotalsCase{"PurchaseWithoutLines", DK::Purchase, {},
                   {"0", K, K, K, K, K, K, K, K, "0", "0", "0", "0.00", K, "0"}},
        TotalsCase{"PurchaseSumsLinesSkipsRowsWithoutAName", DK::Purchase,
                   {{{10, "5"}, {11, "2"}, {12, "100"}, {15, "160"}},
                    {{10, "1"}, {11, "-1"}, {12, "50"}, {15, "-40"}},
                    {{6, Unnamed}, {10, "9"}, {11, "9"}, {12, "9"}, {15, "9"}}},
                   {"2", K, K, K, K, K, K, K, K, "6", "1", "150", "0.80", K, "120"}},
        TotalsCase{"WholesaleTagPriceZeroGivesNoDiscount", DK::Wholesale,
                   {{{11, "3"}, {12, "0"}, {15, "30"}}},
                   {"1", K, K, K, K, K, K, K, K, "0", "3", "0", "0.00", K, "30"}},
        TotalsCase{"WholesaleMoneyKeepsEveryCent", DK::Wholesale,
                   {{{11, "1"}, {12, "100000.01"}, {15, "100000.01"}}, {{11, "1"}, {12, "11111.12"}, {15, "11111.12"}}},
                   {"2", K, K, K, K, K, K, K, K, "0", "2", "111111.13", "1.00", K, "111111.13"}},
        TotalsCase{"QuantitiesRoundAfterEachAddition", DK::Purchase,
                   {{{10, "1.5"}, {11, "1.5"}}, {{10, "1.5"}, {11, "1.5"}}},
                   {"2", K, K, K, K, K, K, K, K, "4", "4", "0", "0.00", K, "0"}},
        TotalsCase{"QuantitiesBeyond32Bits", DK::Wholesale,
                   {{{11, "3000000000"}, {12, "1"}, {15, "3000000000"}}, {{11, "3000000000"}, {12, "1"}, {15, "1"}}},
                   {"2", K, K, K, K, K, K, K, K, "0", "6000000000", "6000000000", "0.50", K, "3000000001"}},
        // Stock-in and stock-out: 1 n, 10 stock, 11 quantity, 14 at tag price.
        TotalsCase{"StockInCountsTheReceivedPart", DK::StockIn,
                   {{{10, "4"}, {11, "3/5"}, {13, "19.9"}}, {{10, "2"}, {11, "2"}, {13, "0.05"}}},
                   {"2", K, K, K, K, K, K, K, K, "6", "5", K, K, "59.8"}},
        TotalsCase{"StockOutAmountOfTwoDecimals", DK::StockOut,
                   {{{11, "1"}, {13, "0.333"}}, {{11, "2"}, {13, "10"}}},
                   {"2", K, K, K, K, K, K, K, K, "0", "3", K, K, "20.33"}},
        TotalsCase{"StockOutWithoutLines", DK::StockOut, {}, {"0", K, K, K, K, K, K, K, K, "0", "0", K, K, "0"}},
        // Stock-take: 1 rows, 9 book, 10 counted, 12 difference, 14 amount, over the group ends only.
        TotalsCase{"StockTakeSumsOnlyTheGroupEnds", DK::StockTake,
                   {{{9, "5"}, {11, "2"}, {-12, "0"}, {14, "-30"}},
                    {{9, "5"}, {11, "5"}, {-12, "0"}, {14, "0"}},
                    {{9, "5"}, {11, "9"}, {-12, "1"}, {14, "40.1"}},
                    {{9, "3"}, {11, "1"}, {-12, "1"}, {14, "-0.2"}},
                    {{6, Unnamed}, {9, "7"}, {11, "7"}}},
                   {"5", K, K, K, K, K, K, K, "8", "10", K, "2", K, "39.9"}},
        TotalsCase{"StockTakeWithoutRows", DK::StockTake, {}, {"0", K, K, K, K, K, K, K, "0", "0", K, "0", K, "0"}}),
    [](const ::testing::TestParamInfo<TotalsCase> &info) { return std::string(info.param.name); });

TEST(DocumentTotals, StockTakeNumbersEveryRowAndTheTillHasNoTotals) {
    GridModel lines;
    // Row 1 brings a 9 in its number column, which the numbering has to overwrite.
    FillLines(lines, DK::StockTake, {{{1, "9"}}, {{6, QString()}}, {}});
    GridModel totals;
    KeepTotals(totals, DK::StockTake);
    UpdateDocumentTotals(DK::StockTake, lines, totals);
    EXPECT_EQ(lines.text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(lines.text(2, 1), QStringLiteral("2")) << "a row without a name is numbered too";
    EXPECT_EQ(lines.text(3, 1), QStringLiteral("3"));

    GridModel till;
    FillLines(till, DK::RetailSale, {{{10, "1"}}});
    GridModel untouched;
    // Laid out as for a purchase just to have 15 cells to watch; a retail sale must leave them
    // all.
    KeepTotals(untouched, DK::Purchase);
    UpdateDocumentTotals(DK::RetailSale, till, untouched);
    EXPECT_EQ(TotalsRow(untouched), QStringList(15, QStringLiteral("keep")));
}

TEST(DocumentTotals, ATotalsGridTooSmallIsGrownToItsCells) {
    GridModel lines;
    FillLines(lines, DK::Purchase, {{{11, "2"}, {15, "7"}}});
    // Nothing prepares this grid, so the update itself has to make row 0 and enough columns to
    // reach column 15.
    GridModel totals;
    UpdateDocumentTotals(DK::Purchase, lines, totals);
    EXPECT_EQ(totals.rows(), 1);
    EXPECT_EQ(totals.text(0, 11), QStringLiteral("2"));
    EXPECT_EQ(totals.text(0, 15), QStringLiteral("7"));
}

// Three products with stock in two shops, one removed from the cache.
class ProductTotalsTest : public CacheFixture {
protected:
    ProductTotalsTest() : CacheFixture({QStringLiteral("ZLCP")}) {
        // The startup values are shared by the whole test program, so the shop is remembered here
        // and put back by the destructor.
        m_shop = Startup().ThisShopId;
        EditStartup().ThisShopId = Here;
        // Each semicolon-parted entry starts with its shop and has the quantity in its fourth
        // field. Here sums to 2000000000 + 2000000001 = 4000000001, more than 32 bits hold, and
        // Other to 4 - 1 = 3, so a negative stock is taken off.
        product(20000001, "11000001,2026-12-01,10:00:00,4,40,90;11000000,2026-12-01,10:00:00,2000000000,50,98");
        product(20000002, "11000000,2026-12-01,10:00:00,2000000001,50,98");
        product(20000003, "11000001,2026-12-01,10:00:00,-1,40,90");
        product(20000004, "11000000,2026-12-01,10:00:00,500,50,98;11000001,2026-12-01,10:00:00,500,50,98");
        Load_ZLCPCache();
        // Removed from the cache after loading while its row stays in the table: its 500 in either
        // shop must not appear in the sums.
        Products().remove(20000004, 4);
    }
    ~ProductTotalsTest() override { EditStartup().ThisShopId = m_shop; }

    static void product(long long key, const char *kcss) {
        sql(QStringLiteral("INSERT INTO ZLCP (K1,BAHA,MICE,KCXX,KCSS) VALUES (?,'a','b','',?)"), {key, kcss});
    }

    static constexpr std::int64_t Here = 11000000;
    static constexpr std::int64_t Other = 11000001;

private:
    std::int64_t m_shop = 0;
};

TEST_F(ProductTotalsTest, SumsTheShopsStockOfTheLiveProducts) {
    struct Case {
        std::int64_t shop;
        std::int64_t sumOf;
        std::int64_t shopAfter;
    };
    // Shop 0 gives the sum of Here; a shop without stock, 12000000, gives 0 and keeps its key.
    for (const Case &c : {Case{0, 4000000001, Here}, Case{Here, 4000000001, Here}, Case{Other, 3, Other},
                          Case{12000000, 0, 12000000}}) {
        // A copy, because the function takes the shop by reference and may write to it.
        std::int64_t shop = c.shop;
        EXPECT_EQ(UpdateProductTotals_PD(0, shop, nullptr), c.sumOf) << c.shop;
        EXPECT_EQ(shop, c.shopAfter) << "0 becomes this shop, for the caller too";
    }
}

TEST_F(ProductTotalsTest, FlagOneWritesTheSumUnderTheStockTakesProductCell) {
    GridModel totals;
    KeepTotals(totals, DK::StockTake);
    std::int64_t shop = Other;
    EXPECT_EQ(UpdateProductTotals_PD(0, shop, &totals), 3);
    EXPECT_EQ(totals.text(0, 5), QStringLiteral("keep")) << "flag 0 only answers";
    EXPECT_EQ(UpdateProductTotals_PD(1, shop, &totals), 3);
    EXPECT_EQ(totals.text(0, 5), QStringLiteral("3"));
    QStringList others = TotalsRow(totals);
    // Column 5 is entry 4 of a row read from column 1 on; the other 13 of the stock-take's 14
    // cells must still hold the marker.
    others.removeAt(4);
    EXPECT_EQ(others, QStringList(13, QStringLiteral("keep")));
}

} // namespace
