/*
 * Runs RefreshGridStock over small grids whose stock cells start at 8, 3 and 4 and reads back
 * which cells it rewrote. The figures come from an in-memory StockReader, so no database is
 * needed. A row finds its figure through the cache index in column 3 and the variant key in column
 * 7's tag, and the document kind picks the column that is written.
 */
#include "core/gridstock.h"

#include "core/optionindices.h"
#include "core/options.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Stock by shop and variant key.
class MapStock : public StockReader {
public:
    // A key that was never inserted reads as 0, so row 2, which asks for "20/7/V9", ends up
    // showing 0.
    std::int64_t variantStock(std::int64_t shop, std::int64_t index, const QString &key) const override {
        return stock.value(QStringLiteral("%1/%2/%3").arg(shop).arg(index).arg(key), 0);
    }
    QMap<QString, std::int64_t> stock;
};

class RefreshGridStockTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetOptions(&options);
        grid.setCols(11);
        // The first tab field lands in column 1, so the 5 is in column 3.
        grid.addItem("1\t\t5\t\t\t\t\t\t8\t8"); // product 5, stock cells 9 and 10 hold 8
        grid.setTag(1, 7, "V1");
        grid.addItem("2\t\t7\t\t\t\t\t\t3\t3");
        grid.setTag(1 + 1, 7, "V9");
        grid.addItem("\t\t\t\t\t\t\t\t4\t4"); // an empty line
        stock.stock.insert("20/5/V1", 12);
    }
    // The options object dies with the fixture, so the global pointer is cleared first.
    void TearDown() override { SetOptions(nullptr); }
    PlainOptions options;
    MapStock stock;
    GridModel grid;
};

TEST_F(RefreshGridStockTest, EachKindWritesItsStockColumn) {
    const struct {
        DocumentKind kind;
        int column;
    } cases[] = {{DocumentKind::RetailSale, 9}, {DocumentKind::Wholesale, 10}, {DocumentKind::StockOut, 10}};
    for (const auto &c : cases) {
        GridModel g;
        g.setCols(11);
        g.addItem("1\t\t5\t\t\t\t\t\t8\t8");
        g.setTag(1, 7, "V1");
        g.addItem("2\t\t7\t\t\t\t\t\t3\t3"); // a variant the shop does not stock
        g.setTag(2, 7, "V9");
        g.addItem("\t\t\t\t\t\t\t\t4\t4");
        RefreshGridStock(20, c.kind, g, stock);
        EXPECT_EQ(g.text(1, c.column), "12") << static_cast<int>(c.kind);
        EXPECT_EQ(g.text(2, c.column), "0");
        EXPECT_EQ(g.text(3, c.column), "4");       // no cache index: left alone
        // 19 - 9 = 10 and 19 - 10 = 9.
        EXPECT_EQ(g.text(1, 19 - c.column), "8");  // the other stock column stays
        EXPECT_TRUE(g.redraw());
    }
}

TEST_F(RefreshGridStockTest, NothingWhileZeroStockIssuesAreAllowedOrForOtherKinds) {
    options.setChecked(OptionCheck::AllowZeroStockOut, true);
    RefreshGridStock(20, DocumentKind::Wholesale, grid, stock);
    EXPECT_EQ(grid.text(1, 10), "8");
    // Off again, so that in the loop below only the kind can keep the cells at 8.
    options.setChecked(OptionCheck::AllowZeroStockOut, false);
    for (const DocumentKind kind : {DocumentKind::Purchase, DocumentKind::StockIn, DocumentKind::StockTake}) {
        RefreshGridStock(20, kind, grid, stock);
        EXPECT_EQ(grid.text(1, 9), "8");
        EXPECT_EQ(grid.text(1, 10), "8");
    }
}

} // namespace
