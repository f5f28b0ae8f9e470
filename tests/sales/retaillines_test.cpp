/*
 * Checks how a line is written into the till's grid: which row it takes, which cells it fills, and
 * how numbers, colours, fonts and the separator's height follow. The grid holds the caption in row
 * 0, then lines paid in money, then a separator, then lines paid from a balance; the separator is
 * there only when such lines are. Tests add lines through the real writer, push some below the
 * separator with a local helper, and read the columns back. No window is involved, just the grid
 * model and the caches.
 */
#include "sales/retaillines.h"

#include "core/gridsetup.h"
#include "core/linerow.h"
#include "platform/gridmodel.h"
#include "sales/tilllayout.h"
#include "tests/sales/tillfixture.h"

namespace {

constexpr DocumentKind Till = DocumentKind::RetailSale;

// The till's grid laid out as the till lays it out, 400 pixels high, and two
// products in the cache.
class RetailLinesTest : public TillFixture {
protected:
    // Products go into the table before the caches load, and the indexes are looked up after,
    // since they are positions in the loaded cache. The geometry matters too: the separator's
    // height is worked out from the 400 pixels.
    RetailLinesTest() {
        product(12000001, QStringLiteral("衬衫"), 199);
        product(12000002, QStringLiteral("长裤"), 99);
        loadCaches();
        shirt = Find_ZLCPIndex(12000001);
        trousers = Find_ZLCPIndex(12000002);
        lines.setGeometry(QRect(0, 0, 900, 400));
        InitGrid(RetailGridLayout(true, true, true), lines, RetailRowHeight, false, true, true);
    }

    RetailLineWrite write(int index, const char *price, const char *special = "", int row = 0) {
        RetailLineWrite line;
        // Row 0 asks the writer to find the place for a new line; another row is written over.
        line.row = row;
        line.productIndex = index;
        line.sizeKey = SizeM;
        line.colourKey = Red;
        line.tagPrice = QString::number(Products()[index].MRSJ);
        // Order: discount, price, member price, special price. The discount does not match the
        // price on purpose-free terms: 0.80 of 199 is not 169, so the tests can tell values passed
        // through from values worked out.
        line.prices = {QStringLiteral("0.80"), QString::fromLatin1(price), QString(), QString::fromLatin1(special)};
        line.stock = QStringLiteral("7");
        line.variantKey = QStringLiteral("13000001");
        return line;
    }
    void add(int index, const char *price, const char *special = "", int row = 0) {
        AddLine_GridLS(lines, write(index, price, special, row));
    }
    // Turns the row into a points or gift-money line below a separator at
    // the grid's foot, as the kind commands leave it.
    void payFromBalance(int row, RetailLineKind kind) {
        // The kind is set before the move, because the search below recognises balance lines by
        // their kind.
        LineRow(lines, Till, row).setRetailKind(kind);
        lines.moveRow(row, lines.rows() - 1);
        bool separator = false;
        for (int r = 1; r < lines.rows(); ++r)
            separator = separator || !LineRow(lines, Till, r).isLine();
        if (!separator) {
            // Walks up from the foot while the row above is also paid from a balance, and puts the
            // separator before the topmost of them. With two money lines and one moved line, row 3
            // is the first paid one, so the separator becomes row 3 and the line row 4. The check
            // against 1 keeps the walk off the caption.
            int firstPaid = lines.rows() - 1;
            while (firstPaid > 1 && IsPaidFromBalance(LineRow(lines, Till, firstPaid - 1).retailKind()))
                --firstPaid;
            lines.insertRows(firstPaid);
        }
        // Besides the numbers this sets the separator's height, which the free-height test reads
        // straight after.
        Renumber_GridLS(lines, 1);
    }
    // Includes the caption, so the position in the list equals the row.
    QStringList column(int col) const {
        QStringList texts;
        for (int r = 0; r < lines.rows(); ++r)
            texts << lines.text(r, col);
        return texts;
    }

    GridModel lines;
    // Cache indexes; 0 stands for no product, which the writer refuses.
    int shirt = 0;
    int trousers = 0;
};

TEST_F(RetailLinesTest, ANewLineOnAnEmptyGridIsRowOneNumberedOne) {
    add(shirt, "169");
    ASSERT_EQ(lines.rows(), 2);
    const LineRow line(lines, Till, 1);
    EXPECT_EQ(line.numberText(), "1");
    EXPECT_EQ(line.productId(), Products()[shirt].ID);
    EXPECT_EQ(line.cacheIndex(), shirt);
    EXPECT_EQ(line.productKey(), 12000001);
    EXPECT_EQ(line.styleNo(), "A-1");
    EXPECT_EQ(line.styleName(), "衬衫");
    EXPECT_EQ(line.sizeName(), "M");
    EXPECT_EQ(line.colourName(), "红色");
    EXPECT_EQ(line.variantKeyText(), "13000001");
    EXPECT_EQ(line.stockText(), "7");
    EXPECT_EQ(line.quantityText(), "1");
    EXPECT_EQ(line.tagPriceText(), "199");
    EXPECT_EQ(line.discountText(), "0.80");
    EXPECT_EQ(line.priceText(), "169");
    EXPECT_EQ(line.memberPriceText(), "");
    // The quantity starts at 1, so the amount equals the price.
    EXPECT_EQ(line.amountText(), "169");
    EXPECT_EQ(line.retailKind(), RetailLineKind::Normal);
    EXPECT_EQ(lines.rowHeight(1), RetailRowHeight);
    EXPECT_EQ(lines.activeRow(), 1);
    // Drawing is switched back on once the line is written.
    EXPECT_TRUE(lines.redraw());
}

TEST_F(RetailLinesTest, ALineSoldAtItsSpecialPriceIsBlueInEveryColumn) {
    add(trousers, "79", "79");
    // The price 70 differs from the special price 79, so this line stays a normal one. The kind
    // depends on the two being equal, not on a special price being present.
    add(trousers, "70", "79");
    for (int c = 1; c < lines.cols(); ++c)
        EXPECT_EQ(lines.foreColour(1, c), BlueColour) << c;
    EXPECT_EQ(LineRow(lines, Till, 1).retailKind(), RetailLineKind::SpecialPrice);
    EXPECT_EQ(LineRow(lines, Till, 2).retailKind(), RetailLineKind::Normal);
}

TEST_F(RetailLinesTest, FontsOfALine) {
    add(shirt, "169");
    for (const int c : {1, 5, 6, 7, 8})
        EXPECT_EQ(lines.fontSize(1, c), 10.5) << c;
    for (const int c : {10, 11, 12, 13, 16})
        EXPECT_EQ(lines.fontSize(1, c), 14) << c;
    // Column 9 gets no size of its own and falls back to the grid's font.
    EXPECT_EQ(lines.fontSize(1, 9), lines.font().pointSizeF());
    lines.setActiveCell(1, 3);
    // Puts 9 on the row first, so the 10.5 read afterwards can only come from SetFonts_GridLS.
    lines.setFontSize(1, 1, 1, 16, 9);
    SetFonts_GridLS(lines, 0); // the active row
    EXPECT_EQ(lines.fontSize(1, 6), 10.5);
}

// Two lines paid in money, the separator and two points lines: a new line
// goes in above the separator and the numbers follow the grid's order.
TEST_F(RetailLinesTest, ANewLineGoesBelowTheLastLinePaidInMoney) {
    for (int i = 0; i < 4; ++i)
        add(shirt, "169");
    payFromBalance(1, RetailLineKind::PointsExchange);
    // After the first call the next shirt is row 1, so the same row is taken again. That leaves
    // shirts in 1 and 2, the separator in 3 and the points lines in 4 and 5.
    payFromBalance(1, RetailLineKind::PointsExchange);
    ASSERT_EQ(column(6), (QStringList{"款名", "衬衫", "衬衫", "", "衬衫", "衬衫"}));
    ASSERT_EQ(column(1), (QStringList{"序号", "1", "2", "", "3", "4"}));

    add(trousers, "99");
    EXPECT_EQ(column(6), (QStringList{"款名", "衬衫", "衬衫", "长裤", "", "衬衫", "衬衫"}));
    EXPECT_EQ(column(1), (QStringList{"序号", "1", "2", "3", "", "4", "5"}));
    EXPECT_EQ(LineRow(lines, Till, 6).retailKind(), RetailLineKind::PointsExchange);
    // The new line becomes the active row, not the foot of the grid.
    EXPECT_EQ(lines.activeRow(), 3);
}

TEST_F(RetailLinesTest, WithOnlyAPointsLineTheNewLineTakesRowOne) {
    add(shirt, "169");
    payFromBalance(1, RetailLineKind::PointsExchange);
    ASSERT_EQ(lines.rows(), 3);
    EXPECT_EQ(column(1), (QStringList{"序号", "", "1"})); // nothing on the separator
    add(trousers, "99");
    EXPECT_EQ(column(6), (QStringList{"款名", "长裤", "", "衬衫"}));
    EXPECT_EQ(column(1), (QStringList{"序号", "1", "", "2"}));
    // The merge travels with the separator from row 1 to row 2, leaving the new line's cells
    // separate.
    EXPECT_EQ(lines.mergedBlock(2, 1), QRect(1, 2, lines.cols() - 1, 1));
}

TEST_F(RetailLinesTest, TheSeparatorFillsTheFreeHeightAndNeverLess) {
    add(shirt, "169");
    payFromBalance(1, RetailLineKind::GiftMoney);
    // 400 high, less 4 while no screen colour was found; caption and line 38 each.
    EXPECT_EQ(lines.rowHeight(1), 400 - 4 - 2 * RetailRowHeight);
    for (int i = 0; i < 12; ++i)
        add(trousers, "99");
    // The caption and 13 lines need 14 x 38 = 532 pixels, more than the grid has, so the height
    // stops at 0. The separator row still exists and still splits the grid.
    EXPECT_EQ(lines.rowHeight(13), 0);
    EXPECT_FALSE(LineRow(lines, Till, 13).isLine());
}

TEST_F(RetailLinesTest, AGivenRowKeepsItsQuantityAndItsStockIsRewritten) {
    add(shirt, "169");
    LineRow(lines, Till, 1).setQuantityText("3");
    RetailLineWrite line = write(trousers, "90", "", 1);
    line.stock = QStringLiteral("2");
    AddLine_GridLS(lines, line);
    ASSERT_EQ(lines.rows(), 2);
    const LineRow written(lines, Till, 1);
    EXPECT_EQ(written.styleName(), "长裤");
    EXPECT_EQ(written.quantityText(), "3");
    // The new price times the kept quantity: 90 x 3 = 270.
    EXPECT_EQ(written.amountText(), "270");
    EXPECT_EQ(written.stockText(), "2");
}

TEST_F(RetailLinesTest, APointsLineWrittenOverKeepsItsKindAndItsTagPrice) {
    add(shirt, "169");
    add(shirt, "169");
    payFromBalance(1, RetailLineKind::PointsExchange);
    const int row = lines.rows() - 1;
    LineRow(lines, Till, row).setQuantityText("2");
    // Offers a price equal to the special price, which would turn a money line blue. On a points
    // line both are replaced by the tag price 99, the kind stays, and the amount is 99 x 2 = 198.
    AddLine_GridLS(lines, write(trousers, "70", "70", row));
    const LineRow written(lines, Till, row);
    EXPECT_EQ(written.retailKind(), RetailLineKind::PointsExchange);
    EXPECT_EQ(lines.foreColour(row, 1), DarkRedColour);
    EXPECT_EQ(written.discountText(), "1.00");
    EXPECT_EQ(written.priceText(), "99");
    EXPECT_EQ(written.memberPriceText(), "99");
    EXPECT_EQ(written.specialPriceText(), "99");
    EXPECT_EQ(written.amountText(), "198");
}

TEST_F(RetailLinesTest, NothingIsWrittenWithoutASeparatorToGoAbove) {
    add(shirt, "169");
    // Sets the kind without moving the line, which leaves a balance line with no separator. The
    // writer then has no place for a new money line and backs out, with drawing switched on again.
    LineRow(lines, Till, 1).setRetailKind(RetailLineKind::GiftMoney); // no separator above it
    add(trousers, "99");
    EXPECT_EQ(column(6), (QStringList{"款名", "衬衫"}));
    EXPECT_TRUE(lines.redraw());
}

TEST_F(RetailLinesTest, AnIndexThatIsNoProductWritesNothing) {
    // One below the range, a negative, and one past the last product; the grid keeps just its
    // caption.
    for (const int index : {0, -1, Products().count() + 1}) {
        AddLine_GridLS(lines, write(index, "10"));
        EXPECT_EQ(lines.rows(), 1) << index;
    }
}

TEST_F(RetailLinesTest, RenumberingLeavesACaptionOnlyGridAlone) {
    // A height the grid setup does not use, so any touch by the renumbering would show.
    lines.setRowHeight(0, 20);
    Renumber_GridLS(lines, 1);
    EXPECT_EQ(lines.rowHeight(0), 20);
    EXPECT_EQ(lines.text(0, 1), "序号");
}

} // namespace
