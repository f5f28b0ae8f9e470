/*
 * Writes picks of products into the lines of a document and checks the rows that result. A pick
 * carries a command, a product, a tag price and a list of variants with counts; pickOf builds it,
 * and shape with addLine or pricedLine prepares the grid it meets. Purchase, wholesale and stock
 * moves go through AddPickedLines_Document, stock-takes through AddPickedLines_GridPD, where the
 * caption in header.method chooses between single and multiple rows. The last test calls
 * WritePickedLines, which also brings the totals and the stored temporary document up to date. A
 * grid has to be shaped for its kind before lines are added or a pick is written.
 */
#include "documents/pickedlines.h"

#include "documents/tempdocumentstore.h"
#include "tests/documents/linefixture.h"

#include <gtest/gtest.h>

namespace {

// Picks of the fixture's products written into each kind's lines.
class PickedLinesTest : public LineFixture {
protected:
    // GoogleTest makes a new fixture object for each test, so this startup value is set again
    // before every test body.
    PickedLinesTest() { EditStartup().ThisShopType = 1; }

    // A pick of the product with counts for its variants (size, colour,
    // key, stock, count).
    static ProductPick pickOf(DocumentKind kind, const QString &command, std::int64_t product,
                              const QString &tagPrice, const QList<PickedVariant> &variants) {
        // The product is passed by its key but stored as an index, which indexOf looks up. Fields
        // not set here keep their defaults; a test that needs another one sets it on the returned
        // pick.
        ProductPick pick;
        pick.kind = kind;
        pick.command = command;
        pick.productIndex = indexOf(product);
        pick.tagPrice = tagPrice;
        pick.variants = variants;
        return pick;
    }
    // Stock and count stay texts, because an empty count, "0" and "x" each lead to a different
    // result. The colour is the same for all variants, so rows are told apart by size and key.
    static PickedVariant variant(const char *size, std::int64_t key, const char *stock, const char *count) {
        return PickedVariant{QString::number(key), QString::fromUtf8(size), QStringLiteral("红色"),
                             QString::fromLatin1(stock), QString::fromUtf8(count)};
    }
    // A priced line of the product as a document holds it.
    int pricedLine(DocumentKind kind, std::int64_t product, std::int64_t variant, const QString &quantity,
                   const QString &price) {
        // Sets just quantity and price; size, tag price, discount and amount stay empty. A line
        // that still shows those gaps after a pick was therefore not rewritten.
        const int r = addLine(lines, kind, product, variant);
        LineRow(lines, kind, r).setQuantityText(quantity);
        LineRow(lines, kind, r).setPriceText(price);
        return r;
    }
    QStringList figures(DocumentKind kind, int r) {
        // In {"S-1", "M", "3", "200", "0.25", "50", "150"} the last three figures hang together:
        // discount 50 / 200 = 0.25 and amount 3 x 50 = 150.
        const ConstLineRow l(lines, kind, r);
        return {l.styleNo(), l.sizeName(), l.quantityText(), l.tagPriceText(), l.discountText(), l.priceText(),
                l.amountText()};
    }

    GridModel lines;
    // Stock-take tests must set method.caption before the pick, since the row mode is read from
    // it.
    DocumentHeader header;
};

// Covers the three sorts of count in a purchase: "3" is written as it is, "-1" loses its sign and
// becomes 1, and an empty count adds no row. That leaves two lines below the caption.
TEST_F(PickedLinesTest, APurchasePickAppendsEachCountedVariantAtMrjj) {
    shape(lines, DocumentKind::Purchase);
    lines.setViewportSize(QSize(320, 1)); // a view too short for a row: the row scrolled to comes to the top
    const ProductPick pick = pickOf(DocumentKind::Purchase, LineCommand::New, Shirt, "200",
                                    {variant("M", ShirtM, "2", "3"), variant("L", ShirtL, "", "-1"),
                                     variant("XL", 21000013, "", "")});
    EXPECT_EQ(AddPickedLines_Document(pick, lines, header), PickWriteResult::Written);
    ASSERT_EQ(lines.rows(), 3); // the empty count writes nothing
    EXPECT_EQ(figures(DocumentKind::Purchase, 1), (QStringList{"S-1", "M", "3", "200", "0.25", "50", "150"}));
    EXPECT_EQ(figures(DocumentKind::Purchase, 2), (QStringList{"S-1", "L", "1", "200", "0.25", "50", "50"}));
    // For this kind column 10 shows the variant's stock from the pick, and the tag of column 7
    // holds the variant's key as text.
    EXPECT_EQ(lines.text(1, 10), "2");
    EXPECT_EQ(lines.tag(2, 7), QString::number(ShirtL));
    EXPECT_EQ(lines.text(2, 1), "2");
    // Both new lines selected, the last at the top.
    EXPECT_EQ(lines.selectionFirstRow(), 1);
    EXPECT_EQ(lines.selectionLastRow(), 2);
    EXPECT_EQ(lines.topRow(), 2);
}

// Neither gap may lead to a division by zero or a made-up price. With a tag price of 0 the
// discount is 1.00 and the amount still 2 x 80 = 160. Without a price the cell stays empty, the
// discount is 0.00 and the amount 0.
TEST_F(PickedLinesTest, APurchaseWithoutTagOrPriceShowsNeither) {
    shape(lines, DocumentKind::Purchase);
    AddPickedLines_Document(pickOf(DocumentKind::Purchase, LineCommand::New, CheapBag, "0",
                                   {variant("M", BagV, "1", "2")}),
                            lines, header);
    AddPickedLines_Document(pickOf(DocumentKind::Purchase, LineCommand::New, FreeHat, "100",
                                   {variant("M", 21000061, "", "2")}),
                            lines, header);
    EXPECT_EQ(figures(DocumentKind::Purchase, 1), (QStringList{"B-1", "M", "2", "0", "1.00", "80", "160"}));
    EXPECT_EQ(figures(DocumentKind::Purchase, 2), (QStringList{"H-1", "M", "2", "100", "0.00", "", "0"}));
}

// Only the old L line is replaced, yet its price of 45 goes to the new M line too, in place of the
// product's own 50. The discount 45 / 200 = 0.225 is shown as 0.23, and L comes to 4 x 45 = 180.
TEST_F(PickedLinesTest, AReplacedLineHandsItsPriceToEveryNewLine) {
    shape(lines, DocumentKind::Purchase);
    pricedLine(DocumentKind::Purchase, Twin, TwinA, "1", "20");
    pricedLine(DocumentKind::Purchase, Shirt, ShirtL, "4", "45");
    const ProductPick pick = pickOf(DocumentKind::Purchase, LineCommand::New, Shirt, "200",
                                    {variant("M", ShirtM, "2", "1"), variant("L", ShirtL, "", "4")});
    AddPickedLines_Document(pick, lines, header);
    // Two lines before, one removed and two added make three, plus the caption row.
    ASSERT_EQ(lines.rows(), 4);
    EXPECT_EQ(ConstLineRow(lines, DocumentKind::Purchase, 1).styleNo(), "W-1");
    EXPECT_EQ(figures(DocumentKind::Purchase, 2), (QStringList{"S-1", "M", "1", "200", "0.23", "45", "45"}));
    EXPECT_EQ(figures(DocumentKind::Purchase, 3), (QStringList{"S-1", "L", "4", "200", "0.23", "45", "180"}));
    EXPECT_EQ(lines.text(3, 1), "3");
}

// When a variant stands on two lines, the pick takes over one and leaves the other alone. The new
// line keeps the 130 of the lower one, so the amount is 5 x 130 = 650. Its discount reads 1.00, so
// it is not worked out from 130 on a tag price of 200.
TEST_F(PickedLinesTest, OfTwoLinesOfOneVariantTheLowerIsReplaced) {
    shape(lines, DocumentKind::Wholesale);
    pricedLine(DocumentKind::Wholesale, Shirt, ShirtM, "1", "120");
    pricedLine(DocumentKind::Wholesale, Shirt, ShirtM, "2", "130");
    AddPickedLines_Document(pickOf(DocumentKind::Wholesale, LineCommand::New, Shirt, "200",
                                   {variant("M", ShirtM, "2", "5")}),
                            lines, header);
    ASSERT_EQ(lines.rows(), 3);
    EXPECT_EQ(ConstLineRow(lines, DocumentKind::Wholesale, 1).priceText(), "120");
    EXPECT_EQ(figures(DocumentKind::Wholesale, 2), (QStringList{"S-1", "M", "5", "200", "1.00", "130", "650"}));
}

// "0" is a count: the old M line is removed and a new one with quantity 0 is added at the end. An
// empty text is no count, so the L line stays and moves up to row 1.
TEST_F(PickedLinesTest, ACountOfZeroReplacesAnEmptyCountKeeps) {
    shape(lines, DocumentKind::StockOut);
    pricedLine(DocumentKind::StockOut, Shirt, ShirtM, "1", "");
    pricedLine(DocumentKind::StockOut, Shirt, ShirtL, "2", "");
    AddPickedLines_Document(pickOf(DocumentKind::StockOut, LineCommand::New, Shirt, "200",
                                   {variant("M", ShirtM, "2", "0"), variant("L", ShirtL, "", "")}),
                            lines, header);
    ASSERT_EQ(lines.rows(), 3);
    EXPECT_EQ(ConstLineRow(lines, DocumentKind::StockOut, 1).variantKey(), ShirtL);
    EXPECT_EQ(ConstLineRow(lines, DocumentKind::StockOut, 2).quantityText(), "0");
}

TEST_F(PickedLinesTest, WholesaleKeepsTheSignOtherKindsTakeTheSize) {
    for (const DocumentKind kind : {DocumentKind::Wholesale, DocumentKind::StockOut, DocumentKind::StockIn}) {
        // The grid is used again for the next kind, so the old rows are dropped before shape lays
        // out the new columns.
        lines.setRows(0);
        shape(lines, kind);
        AddPickedLines_Document(pickOf(kind, LineCommand::New, Shirt, "200", {variant("M", ShirtM, "2", "-2")}), lines,
                                header);
        const ConstLineRow l(lines, kind, 1);
        // Wholesale keeps -2, so the amount is -2 x 200 = -400. The stock moves use the size 2,
        // which gives 400.
        if (kind == DocumentKind::Wholesale) {
            EXPECT_EQ(l.quantityText(), "-2");
            EXPECT_EQ(l.priceText(), "200");
            EXPECT_EQ(l.amountText(), "-400");
        } else {
            // Stock moves: quantity less stock hidden, the tag price and its amount.
            EXPECT_EQ(l.quantityText(), "2");
            // The quantity 2 less the stock 2 from the pick.
            EXPECT_EQ(lines.text(1, LineGrid::MovementBalance), "0");
            EXPECT_EQ(l.tagPriceText(), "200");
            EXPECT_EQ(l.amountText(), "400");
        }
    }
    // A count that is no number writes a quantity of 0.
    lines.setRows(0);
    shape(lines, DocumentKind::StockOut);
    AddPickedLines_Document(pickOf(DocumentKind::StockOut, LineCommand::New, Shirt, "200", {variant("M", ShirtM, "", "x")}),
                            lines, header);
    EXPECT_EQ(ConstLineRow(lines, DocumentKind::StockOut, 1).quantityText(), "0");
}

// One count picked for a line that expects 5, with the text, colour and font size its quantity
// cell must then show.
struct SourceCase {
    const char *name;
    const char *count;
    const char *quantity;
    QColor fore;
    double size;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class PickedStockInTest : public PickedLinesTest, public ::testing::WithParamInterface<SourceCase> {};

// A Modify rewrites the line in place and keeps what it expected, so the picked count is shown
// against the old 5. Count 4 gives "4/5" in the warning look, count 5 gives "5/5" in the normal
// one.
TEST_P(PickedStockInTest, AModifiedSourceLineShowsCountedOverExpected) {
    shape(lines, DocumentKind::StockIn);
    const int r = addLine(lines, DocumentKind::StockIn, Shirt, ShirtM);
    LineRow(lines, DocumentKind::StockIn, r).setQuantityText(QStringLiteral("5/5"));
    // The expected quantity is set in its own right; the text "5/5" written just before is only
    // what the cell shows.
    LineRow(lines, DocumentKind::StockIn, r).setExpectedQuantityText(QStringLiteral("5"));
    // Modify works on the active row, so without this the pick would not be aimed at the line just
    // added.
    lines.setActiveCell(r, 1);
    AddPickedLines_Document(pickOf(DocumentKind::StockIn, LineCommand::Modify, Shirt, "200",
                                   {variant("M", ShirtM, "2", GetParam().count)}),
                            lines, header);
    EXPECT_EQ(lines.text(r, 11), GetParam().quantity);
    EXPECT_EQ(lines.foreColour(r, 11), GetParam().fore);
    EXPECT_EQ(lines.fontSize(r, 11), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Counts, PickedStockInTest,
                         ::testing::Values(SourceCase{"Short", "4", "4/5", DarkRedColour, 18},
                                           SourceCase{"Whole", "5", "5/5", BlackColour, 10.5}),
                         [](const auto &info) { return std::string(info.param.name); });

// Unlike a Modify, a New pick removes the old line and writes a fresh one, so the count appears as
// "4" with nothing after a slash. The row count stays at 2 because one line takes the place of the
// other.
TEST_F(PickedLinesTest, ANewPickOfATakenOverLineShowsThePlainCount) {
    shape(lines, DocumentKind::StockIn);
    const int r = addLine(lines, DocumentKind::StockIn, Shirt, ShirtM);
    LineRow(lines, DocumentKind::StockIn, r).setQuantityText(QStringLiteral("5/5"));
    AddPickedLines_Document(pickOf(DocumentKind::StockIn, LineCommand::New, Shirt, "200", {variant("M", ShirtM, "", "4")}),
                            lines, header);
    ASSERT_EQ(lines.rows(), 2);
    EXPECT_EQ(lines.text(1, 11), "4");
}

// The blank count for M is passed over, and the active line becomes the first counted variant, L.
// The product is the same, so the price 40 stays in place of the product's 50: discount 40 / 200 =
// 0.20, amount 3 x 40 = 120.
TEST_F(PickedLinesTest, AModifyThatKeepsTheProductKeepsTheLinesPrice) {
    shape(lines, DocumentKind::Purchase);
    pricedLine(DocumentKind::Purchase, Shirt, ShirtM, "1", "40");
    lines.setActiveCell(1, 1);
    AddPickedLines_Document(pickOf(DocumentKind::Purchase, LineCommand::Modify, Shirt, "200",
                                   {variant("M", ShirtM, "2", ""), variant("L", ShirtL, "", "3")}),
                            lines, header);
    ASSERT_EQ(lines.rows(), 2);
    EXPECT_EQ(figures(DocumentKind::Purchase, 1), (QStringList{"S-1", "L", "3", "200", "0.20", "40", "120"}));
    // Another product: its MRJJ.
    AddPickedLines_Document(pickOf(DocumentKind::Purchase, LineCommand::Modify, Twin, "90", {variant("M", TwinA, "1", "1")}),
                            lines, header);
    // A price is not carried over to a different product: 40 gives way to 30, and 30 / 90 is shown
    // as 0.33. Row 1 is still the active row from the first pick.
    EXPECT_EQ(figures(DocumentKind::Purchase, 1), (QStringList{"W-1", "M", "1", "90", "0.33", "30", "30"}));
}

TEST_F(PickedLinesTest, AWholesaleModifyOfTheSameProductKeepsPriceAndDiscount) {
    shape(lines, DocumentKind::Wholesale);
    pricedLine(DocumentKind::Wholesale, Shirt, ShirtM, "1", "150");
    pricedLine(DocumentKind::Wholesale, Shirt, ShirtL, "1", "160");
    // Needed as an extra step, since pricedLine leaves the discount empty and there would be none
    // to keep.
    LineRow(lines, DocumentKind::Wholesale, 2).setDiscountText(QStringLiteral("0.80"));
    lines.setActiveCell(2, 1);
    AddPickedLines_Document(pickOf(DocumentKind::Wholesale, LineCommand::Modify, Shirt, "200",
                                   {variant("M", ShirtM, "2", ""), variant("L", ShirtL, "", "4")}),
                            lines, header);
    // The cells pricedLine did not fill are still empty, which shows that the pick for M did not
    // reach this line.
    EXPECT_EQ(figures(DocumentKind::Wholesale, 1), (QStringList{"S-1", "", "1", "", "", "150", ""}));
    EXPECT_EQ(figures(DocumentKind::Wholesale, 2), (QStringList{"S-1", "L", "4", "200", "0.80", "160", "640"}));
}

// A count of one blank is treated like an empty one, so no variant is left to put in the line. The
// pick must fail as a whole: the line keeps its product, and the caller learns of it from the
// result and a message.
TEST_F(PickedLinesTest, AModifyWithoutACountChangesNothing) {
    shape(lines, DocumentKind::Purchase);
    pricedLine(DocumentKind::Purchase, Shirt, ShirtM, "1", "40");
    lines.setActiveCell(1, 1);
    const ProductPick pick = pickOf(DocumentKind::Purchase, LineCommand::Modify, Twin, "90",
                                    {variant("M", TwinA, "1", " ")});
    EXPECT_EQ(AddPickedLines_Document(pick, lines, header), PickWriteResult::ModifyUnmatched);
    // Checked before the next pick, because that one is reported as well and would lengthen the
    // list.
    EXPECT_EQ(folder.messageTexts(), QStringList{"||修 改 操 作 录 入 错 误"});
    EXPECT_EQ(figures(DocumentKind::Purchase, 1), (QStringList{"S-1", "", "1", "", "", "40", ""}));
    // An empty matrix is reported and writes nothing.
    EXPECT_EQ(AddPickedLines_Document(pickOf(DocumentKind::Purchase, LineCommand::New, Twin, "90", {}), lines, header),
              PickWriteResult::NotTaken);
    EXPECT_EQ(lines.rows(), 2);
}

// ---- stock-taking ----

TEST_F(PickedLinesTest, SingleRowsReplaceTheProductsRowsAndCountTheDifference) {
    // Under single rows a pick replaces all rows of its product. The old L row goes although L's
    // count is empty, whereas in a stock-out an empty count keeps its line. What is left is the
    // W-1 row and the new M row.
    shape(lines, DocumentKind::StockTake);
    header.method.caption = StockTakeDisplay::SingleRow;
    addLine(lines, DocumentKind::StockTake, Shirt, ShirtL);
    addLine(lines, DocumentKind::StockTake, Twin, TwinA);
    AddPickedLines_GridPD(pickOf(DocumentKind::StockTake, LineCommand::New, Shirt, "200",
                                 {variant("M", ShirtM, "2", "5"), variant("L", ShirtL, "", "")}),
                          lines, header);
    ASSERT_EQ(lines.rows(), 3);
    EXPECT_EQ(ConstLineRow(lines, DocumentKind::StockTake, 1).styleNo(), "W-1");
    // Columns 9 to 14 in turn: stock 2, count 5, total 5, difference 5 - 2 = 3, tag price 200 and
    // amount 3 x 200 = 600.
    EXPECT_EQ(texts(lines, 2, 9, 14), (QStringList{"2", "5", "5", "3", "200", "600"}));
    EXPECT_EQ(lines.tag(2, 12), "1");
    EXPECT_EQ(lines.foreColour(2, 12), DarkRedColour);
    EXPECT_TRUE(lines.bold(2, 12));
    EXPECT_EQ(lines.text(2, 1), "2");
    // A count equal to the stock: no difference, its zeros empty.
    AddPickedLines_GridPD(pickOf(DocumentKind::StockTake, LineCommand::New, Shirt, "200",
                                 {variant("M", ShirtM, "2", "2")}),
                          lines, header);
    // The second pick replaced the row of the first, so the product is again on row 2. The
    // difference 2 - 2 = 0 and its amount are empty, and the large font is gone with them.
    EXPECT_EQ(texts(lines, 2, 9, 14), (QStringList{"2", "2", "2", "", "200", ""}));
    EXPECT_EQ(lines.fontSize(2, 12), 10.5);
}

// Under single rows an insert replaces the product's rows as a new pick
// does: the matrix brought back each counted variant, so keeping the old
// rows would count them twice. The new rows go where the active row stood.
TEST_F(PickedLinesTest, ASingleRowInsertKeepsOneRowPerVariant) {
    struct Case {
        const char *name;
        int active;                // the active row before the pick
        QStringList styleAndCount; // 款号/size/count of each row afterwards
    };
    // Before: W-1 A (1), S-1 M (4), S-1 L (2), W-1 B (3). Each variant goes
    // in at the same place, so the later one stands above.
    const Case cases[] = {
        {"on another product's row", 4, {"W-1/1", "S-1/1", "S-1/4", "W-1/3"}},
        {"on a row of the product", 2, {"W-1/1", "S-1/1", "S-1/4", "W-1/3"}},
        {"on the product's last row", 3, {"W-1/1", "S-1/1", "S-1/4", "W-1/3"}},
        {"on the first row", 1, {"S-1/1", "S-1/4", "W-1/1", "W-1/3"}},
    };
    // The cases run in one test body, so each needs its own grid; SCOPED_TRACE puts the case's
    // name into a failure message.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid;
        shape(grid, DocumentKind::StockTake);
        header.method.caption = StockTakeDisplay::SingleRow;
        // Adds a counted row to the grid of the current case. It holds that grid by reference, so
        // it may not outlive the loop pass.
        const auto counted = [&grid](std::int64_t product, std::int64_t variant, const char *count) {
            const int r = addLine(grid, DocumentKind::StockTake, product, variant);
            LineRow(grid, DocumentKind::StockTake, r).setCountedText(QString::fromLatin1(count));
        };
        counted(Twin, TwinA, "1");
        counted(Shirt, ShirtM, "4");
        counted(Shirt, ShirtL, "2");
        counted(Twin, TwinB, "3");
        // Set once the rows exist, and before the pick, which takes its place from here. Rows
        // removed above that place pull it upwards: with row 4 active, dropping the S-1 rows 2 and
        // 3 moves W-1 B to row 2, and the new rows go in above it.
        grid.setActiveCell(c.active, 1);
        // The matrix as the picker fills it: M's count kept, L set to 1.
        AddPickedLines_GridPD(pickOf(DocumentKind::StockTake, LineCommand::Insert, Shirt, "200",
                                     {variant("M", ShirtM, "2", "4"), variant("L", ShirtL, "", "1")}),
                              grid, header);
        QStringList rows;
        for (int r = 1; r < grid.rows(); ++r) {
            const ConstLineRow line(grid, DocumentKind::StockTake, r);
            rows << line.styleNo() + u'/' + line.countedText();
            // Numbers must run from 1 without gaps again, although rows were removed and inserted
            // in the middle.
            EXPECT_EQ(grid.text(r, 1), QString::number(r));
        }
        EXPECT_EQ(rows, c.styleAndCount);
    }
}

// With multiple rows a new pick adds to the variant's group instead of replacing it. Counts 3 and
// 4 give a running total of 7. Inserting 1 above row 2 makes the counts 3, 1, 4, and the last
// total 8.
TEST_F(PickedLinesTest, MultipleRowsRecountTheGroupAndInsertGoesAboveTheActiveRow) {
    shape(lines, DocumentKind::StockTake);
    header.method.caption = StockTakeDisplay::MultiRow;
    // The picks in this test differ in command and count alone; variant, tag price and stock stay
    // the same, so the rows form one group.
    const auto pick = [](const QString &command, const char *count) {
        return pickOf(DocumentKind::StockTake, command, Shirt, "200", {variant("M", ShirtM, "2", count)});
    };
    AddPickedLines_GridPD(pick(LineCommand::New, "3"), lines, header);
    AddPickedLines_GridPD(pick(LineCommand::New, "4"), lines, header);
    ASSERT_EQ(lines.rows(), 3);
    EXPECT_EQ(lines.text(2, 11), "7"); // the running count
    lines.setActiveCell(2, 1);
    AddPickedLines_GridPD(pick(LineCommand::Insert, "1"), lines, header);
    ASSERT_EQ(lines.rows(), 4);
    EXPECT_EQ(lines.text(2, 10), "1");
    EXPECT_EQ(lines.text(3, 10), "4");
    EXPECT_EQ(lines.text(3, 11), "8");
    // Modify rewrites the active row with the first counted variant.
    lines.setActiveCell(1, 1);
    ProductPick modify = pick(LineCommand::Modify, "6");
    modify.activeVariant = 1;
    AddPickedLines_GridPD(modify, lines, header);
    EXPECT_EQ(lines.rows(), 4);
    EXPECT_EQ(lines.text(1, 10), "6");
    // Changing the first row from 3 to 6 has to reach the rows below it: 6 + 1 + 4 = 11.
    EXPECT_EQ(lines.text(3, 11), "11");
}

// Checks that one call keeps lines, totals and the stored copy in step. The totals follow from the
// single line written: quantity 3 and amount 3 x 50 = 150.
TEST_F(PickedLinesTest, TheScreensWriterUpdatesTheTotalsAndTheTemporaryDocument) {
    shape(lines, DocumentKind::Purchase);
    GridModel totals;
    totals.setRows(1);
    // The grid needs at least 16 columns, because the amount total is read from column 15.
    totals.setCols(16);
    header.date.caption = QStringLiteral("2026-12-16");
    WritePickedLines(pickOf(DocumentKind::Purchase, LineCommand::New, Shirt, "200", {variant("M", ShirtM, "2", "3")}),
                     lines, totals, header);
    EXPECT_EQ(totals.text(0, 11), "3");
    EXPECT_EQ(totals.text(0, 15), "150");
    const std::optional<TempDocument> stored = ReadTempDocument(DocumentKind::Purchase);
    // Has to be an ASSERT: going on without a stored document would dereference an empty optional.
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->lines.size(), 1);
}

} // namespace
