/*
 * Checks LineRow, which gives names to the cells, tags and row states of one grid line. A LineRow
 * is a light view: it takes a grid, a document kind and a row, and the values live in the grid, so
 * a second LineRow on the same row reads what the first one wrote. The kind selects the columns
 * through LineColumnsOf, where 0 means that the kind has no such figure. Row states such as the
 * retail kind, flag and highlight are kept apart from the colours that show them. The last tests
 * cover the totals columns and the document header.
 */
#include "core/linerow.h"

#include "core/documentheader.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"

#include <gtest/gtest.h>

namespace {

// A grid of the kind's columns with a caption row and one line whose cell
// n holds "c<n>".
struct LineGridOf : GridModel {
    // The loop starts at 1, so column 0 stays empty. A figure read by mistake through column 0
    // therefore never looks like a real cell.
    explicit LineGridOf(DocumentKind kind) {
        setCols(LineColumnsOf(kind).columnCount);
        setRows(2);
        for (int c = 1; c < cols(); ++c)
            setText(1, c, QStringLiteral("c%1").arg(c));
    }
};

// The kinds whose lines have a quantity and a tag price. SundryPayment and MemberAccount are left
// out because they have no line columns.
const DocumentKind AllLineKinds[] = {DocumentKind::StockTake, DocumentKind::StockIn,   DocumentKind::StockOut,
                                     DocumentKind::Wholesale, DocumentKind::Purchase, DocumentKind::RetailSale};

TEST(LineRowTest, EachKindReadsItsFiguresFromItsOwnColumns) {
    // A 0 marks a figure the kind does not have. The stock take's quantity is column 12, the same
    // cell that differenceText() reads, and not the counted figure in column 10.
    const struct {
        DocumentKind kind;
        int columns, rowHeight, stock, quantity, tagPrice, discount, price, amount;
    } cases[] = {
        {DocumentKind::Purchase, 16, 28, 10, 11, 12, 13, 14, 15},
        {DocumentKind::Wholesale, 16, 28, 10, 11, 12, 13, 14, 15},
        {DocumentKind::StockIn, 15, 28, 10, 11, 13, 0, 0, 14},
        {DocumentKind::StockOut, 15, 28, 10, 11, 13, 0, 0, 14},
        {DocumentKind::StockTake, 15, 28, 9, 12, 13, 0, 0, 14},
        {DocumentKind::RetailSale, 17, 38, 9, 10, 11, 12, 13, 16},
    };
    // Turns a column into the text LineGridOf put there: 10 gives "c10", and 0 gives an empty
    // text.
    const auto text = [](int col) { return col ? QStringLiteral("c%1").arg(col) : QString(); };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        LineGridOf grid(c.kind);
        const LineRow line(grid, c.kind, 1);
        EXPECT_EQ(grid.cols(), c.columns);
        EXPECT_EQ(line.columns().rowHeight, c.rowHeight);
        EXPECT_EQ(line.stockText(), text(c.stock));
        EXPECT_EQ(line.quantityText(), text(c.quantity));
        EXPECT_EQ(line.tagPriceText(), text(c.tagPrice));
        EXPECT_EQ(line.discountText(), text(c.discount));
        EXPECT_EQ(line.priceText(), text(c.price));
        EXPECT_EQ(line.amountText(), text(c.amount));
        // Columns 5 to 8 mean the same for every kind with lines, so they need no place in the
        // table.
        EXPECT_EQ(line.styleNo(), "c5");
        EXPECT_EQ(line.styleName(), "c6");
        EXPECT_EQ(line.sizeName(), "c7");
        EXPECT_EQ(line.colourName(), "c8");
    }
}

TEST(LineRowTest, TheTillAndTheStockTakeHaveTheirOwnFigures) {
    LineGridOf till(DocumentKind::RetailSale);
    const LineRow sale(till, DocumentKind::RetailSale, 1);
    EXPECT_EQ(sale.memberPriceText(), "c14");
    EXPECT_EQ(sale.specialPriceText(), "c15");
    // A figure that belongs to another kind reads as empty text instead of some other cell.
    EXPECT_EQ(sale.countedText(), "");

    LineGridOf count(DocumentKind::StockTake);
    const LineRow stockTake(count, DocumentKind::StockTake, 1);
    EXPECT_EQ(stockTake.countedText(), "c10");
    EXPECT_EQ(stockTake.countedTotalText(), "c11");
    EXPECT_EQ(stockTake.differenceText(), "c12");
    EXPECT_EQ(stockTake.memberPriceText(), "");
}

TEST(LineRowTest, QuantitiesAndPricesAreTheirTextsLeadingNumbers) {
    const struct {
        const char *text;
        // The number is read from the start of the text, and the rest is ignored: "2/5" gives 2. A
        // leading blank, a sign and an exponent are accepted, and text without a number gives 0.
        double value;
    } cases[] = {{"2/5", 2}, {"0/3", 0}, {"", 0}, {"abc", 0}, {" 12.5", 12.5}, {"-3", -3}, {"1e3", 1000}};
    for (const DocumentKind kind : AllLineKinds) {
        for (const auto &c : cases) {
            LineGridOf grid(kind);
            LineRow line(grid, kind, 1);
            line.setQuantityText(QString::fromUtf8(c.text));
            line.setTagPriceText(QString::fromUtf8(c.text));
            EXPECT_EQ(line.quantity(), c.value) << static_cast<int>(kind) << " " << c.text;
            EXPECT_EQ(line.tagPrice(), c.value) << static_cast<int>(kind) << " " << c.text;
            // The text itself is kept as given. Only quantity() interprets it.
            EXPECT_EQ(line.quantityText(), QString::fromUtf8(c.text));
        }
    }
}

TEST(LineRowTest, AStockInLineKeepsWhatItExpectsInTheQuantitysTag) {
    LineGridOf grid(DocumentKind::StockIn);
    LineRow line(grid, DocumentKind::StockIn, 1);
    // The cell shows 2 of 5, but quantity() reads just the 2, so the expected 5 is kept separately
    // in the tag of the same cell.
    line.setQuantityText("2/5");
    line.setExpectedQuantityText("5");
    EXPECT_EQ(line.quantity(), 2);
    EXPECT_EQ(line.expectedQuantityText(), "5");
    EXPECT_EQ(grid.tag(1, 11), "5");

    LineGridOf out(DocumentKind::StockOut);
    LineRow other(out, DocumentKind::StockOut, 1);
    // Column 11 is the quantity for a stock-out too, but this kind has no expected quantity, so
    // the write must leave the tag empty.
    other.setExpectedQuantityText("5");
    EXPECT_EQ(out.tag(1, 11), "");
    EXPECT_EQ(other.expectedQuantityText(), "");
}

TEST(LineRowTest, ARowIsALineWhileItsStyleNameIsNotEmpty) {
    LineGridOf grid(DocumentKind::RetailSale);
    grid.setRows(3); // row 2: the separator
    // The caption row gets a text in the style name column to show that row 0 is refused for its
    // position and not for being empty.
    grid.setText(0, 6, QStringLiteral("款名"));
    EXPECT_FALSE(LineRow(grid, DocumentKind::RetailSale, 0).isLine()); // the caption row
    EXPECT_TRUE(LineRow(grid, DocumentKind::RetailSale, 1).isLine());
    EXPECT_FALSE(LineRow(grid, DocumentKind::RetailSale, 2).isLine());
    EXPECT_FALSE(LineRow(grid, DocumentKind::RetailSale, 3).isLine()); // beyond the last row
    // The text is not trimmed: a single blank already counts as a name.
    grid.setText(1, 6, QStringLiteral(" "));
    EXPECT_TRUE(LineRow(grid, DocumentKind::RetailSale, 1).isLine());
}

TEST(LineRowTest, ALinesIdentityIsItsProductKeyAndTheVariantKeyInColumnSevensTag) {
    LineGridOf grid(DocumentKind::Wholesale);
    grid.setRows(3);
    LineRow first(grid, DocumentKind::Wholesale, 1);
    LineRow second(grid, DocumentKind::Wholesale, 2);
    // The three numbers go to columns 2, 3 and 4. Column 3 is the cache index, and column 4 is the
    // product key used in the identity.
    first.setProduct(7, 12, 20000003, QStringLiteral("A-1"), QStringLiteral("衬衫"));
    first.setVariant(QStringLiteral("M"), QStringLiteral("红"), QStringLiteral("20000009"));
    second.setProduct(7, 12, 20000003, QStringLiteral("A-1"), QStringLiteral("衬衫"));
    // The size differs and the key has a leading zero, yet the line counts as the same. The
    // identity compares the numbers 20000003 and 20000009, not the texts shown.
    second.setVariant(QStringLiteral("L"), QStringLiteral("红"), QStringLiteral("020000009"));
    EXPECT_EQ(grid.text(1, 2), "7");
    EXPECT_EQ(grid.text(1, 3), "12");
    EXPECT_EQ(grid.text(1, 4), "20000003");
    EXPECT_EQ(grid.tag(1, 7), "20000009");
    EXPECT_EQ(grid.text(1, 7), "M");
    EXPECT_EQ(first.cacheIndex(), 12);
    EXPECT_EQ(first.identity(), (LineIdentity{20000003, 20000009}));
    EXPECT_EQ(first.identity(), second.identity()); // compared by value
    EXPECT_EQ(second.variantKeyText(), "020000009");
}

TEST(LineRowTest, ACacheIndexThatIsNoIndexReadsAsNone) {
    LineGridOf grid(DocumentKind::RetailSale);
    for (const char *text : {"", "0", "-4", "abc", "99999999999999", "3.5"}) {
        grid.setText(1, 3, QString::fromLatin1(text));
        // Zero, negative numbers, text and a number too large for an int all read as 0, which
        // stands for no index. The QByteArray makes this a comparison of contents, since two char
        // pointers would be compared by address.
        const int expected = QByteArray(text) == "3.5" ? 4 : 0; // the leading number, halves to even
        EXPECT_EQ(LineRow(grid, DocumentKind::RetailSale, 1).cacheIndex(), expected) << text;
    }
}

TEST(LineRowTest, ATillLinesKindIsHeldByItsRowNotReadFromAColour) {
    for (const RetailLineKind kind : {RetailLineKind::Normal, RetailLineKind::SpecialPrice,
                                      RetailLineKind::PointsExchange, RetailLineKind::GiftMoney}) {
        SCOPED_TRACE(static_cast<int>(kind));
        LineGridOf grid(DocumentKind::RetailSale);
        // The LineRow here is a temporary. The kind outlives it because it is stored in the grid's
        // row.
        LineRow(grid, DocumentKind::RetailSale, 1).setRetailKind(kind);
        // A colour painted on the line names no kind and changes none.
        for (const QColor &fore : {BlackColour, BlueColour, DarkRedColour, MagentaColour})
            grid.setForeColour(1, 1, 1, grid.cols() - 1, fore);
        EXPECT_EQ(LineRow(grid, DocumentKind::RetailSale, 1).retailKind(), kind);
        // The kind moves with its line; a new line is Normal.
        grid.insertRows(1);
        EXPECT_EQ(LineRow(grid, DocumentKind::RetailSale, 1).retailKind(), RetailLineKind::Normal);
        EXPECT_EQ(LineRow(grid, DocumentKind::RetailSale, 2).retailKind(), kind);
        // This brings the line back to row 1, and the blank row moves behind it.
        grid.moveRow(2, 1);
        EXPECT_EQ(LineRow(grid, DocumentKind::RetailSale, 1).retailKind(), kind);
        // Removing the line removes its kind as well: the blank row that moves up to row 1 must
        // not inherit it.
        grid.removeRows(1);
        EXPECT_EQ(LineRow(grid, DocumentKind::RetailSale, 1).retailKind(), RetailLineKind::Normal);
    }
    // A painted grid without kinds reads Normal throughout.
    LineGridOf painted(DocumentKind::RetailSale);
    painted.setForeColour(1, 13, DarkRedColour);
    EXPECT_EQ(LineRow(painted, DocumentKind::RetailSale, 1).retailKind(), RetailLineKind::Normal);
}

TEST(LineRowTest, WritingATillLinesKindColoursTheWholeLine) {
    for (const RetailLineKind kind : {RetailLineKind::SpecialPrice, RetailLineKind::PointsExchange,
                                      RetailLineKind::GiftMoney, RetailLineKind::Normal}) {
        LineGridOf grid(DocumentKind::RetailSale);
        LineRow line(grid, DocumentKind::RetailSale, 1);
        line.setRetailKind(kind);
        EXPECT_EQ(line.retailKind(), kind);
        // Column 0 is left out of the check. From column 1 on, each cell must have the kind's
        // colour.
        for (int c = 1; c < grid.cols(); ++c)
            EXPECT_EQ(grid.foreColour(1, c), RetailLineColour(kind)) << c;
    }
    // A stock document line has no kind.
    LineGridOf purchase(DocumentKind::Purchase);
    purchase.setForeColour(1, 13, DarkRedColour);
    LineRow line(purchase, DocumentKind::Purchase, 1);
    EXPECT_EQ(line.retailKind(), RetailLineKind::Normal);
    // Ignored for a stock document: the kind is not stored and nothing is painted, so column 5
    // keeps its black.
    line.setRetailKind(RetailLineKind::SpecialPrice);
    EXPECT_EQ(purchase.foreColour(1, 5), BlackColour);
}

TEST(LineRowTest, AStockTakeGroupEndsAtTheRowWhoseDifferenceTagIsOne) {
    const struct {
        // The mark is compared as text, not as a number, so "01" and " 1" do not end a group even
        // though both would read as 1.
        const char *tag;
        bool end;
    } cases[] = {{"1", true}, {"0", false}, {"", false}, {"01", false}, {" 1", false}};
    for (const auto &c : cases) {
        LineGridOf grid(DocumentKind::StockTake);
        LineRow line(grid, DocumentKind::StockTake, 1);
        line.setGroupMarkText(QString::fromLatin1(c.tag));
        EXPECT_EQ(grid.tag(1, 12), QString::fromLatin1(c.tag));
        EXPECT_EQ(line.isGroupEnd(), c.end) << c.tag;
    }
    LineGridOf stockIn(DocumentKind::StockIn);
    // The tag is set directly in the grid, past LineRow, to show that the same cell means nothing
    // for another kind.
    stockIn.setTag(1, 12, QStringLiteral("1"));
    EXPECT_FALSE(LineRow(stockIn, DocumentKind::StockIn, 1).isGroupEnd());
}

TEST(LineRowTest, TheAllProductsMarkIsHeldByTheRowAndShownBlueInColumnsFiveToEight) {
    LineGridOf grid(DocumentKind::StockTake);
    LineRow line(grid, DocumentKind::StockTake, 1);
    // Paints exactly what the mark would paint, so the check below can only pass if the mark is
    // stored elsewhere.
    grid.setForeColour(1, 5, 1, 8, BlueColour);
    EXPECT_FALSE(line.addedByAllProducts()) << "blue alone marks nothing";
    line.setAddedByAllProducts(true);
    for (int c = 5; c <= 8; ++c)
        EXPECT_EQ(grid.foreColour(1, c), BlueColour);
    // The blue must stop after column 8.
    EXPECT_EQ(grid.foreColour(1, 9), BlackColour);
    EXPECT_TRUE(line.addedByAllProducts());
    // The row's other states stand beside the mark, each on its own.
    line.setRowFlag(RowFlag::Pink);
    line.setHighlighted(true);
    EXPECT_TRUE(line.addedByAllProducts());
    // Clearing the mark turns the text black again but must not touch the pink flag or the
    // highlight set just before.
    line.setAddedByAllProducts(false);
    EXPECT_FALSE(line.addedByAllProducts());
    EXPECT_EQ(line.rowFlag(), RowFlag::Pink);
    EXPECT_TRUE(line.highlighted());
    EXPECT_EQ(grid.foreColour(1, 8), BlackColour);
    // The opposite direction: changing the flag and the highlight must not bring the mark back.
    line.setRowFlag(RowFlag::Mark);
    line.setHighlighted(false);
    EXPECT_EQ(line.rowFlag(), RowFlag::Mark);
    EXPECT_FALSE(line.highlighted());
    EXPECT_FALSE(line.addedByAllProducts());
}

TEST(LineRowTest, RowFlagsAndHighlightsAreHeldByTheRowAndShownInTheBackColours) {
    const struct {
        RowFlag flag;
        QColor back;
    } cases[] = {{RowFlag::None, WhiteColour}, {RowFlag::Mark, MarkColour}, {RowFlag::Pink, PinkColour}};
    for (const auto &c : cases) {
        LineGridOf grid(DocumentKind::StockOut);
        LineRow line(grid, DocumentKind::StockOut, 1);
        line.setRowFlag(c.flag);
        line.setHighlighted(true);
        // Column 1 shows the flag alone. With RowFlag::None it stays white although the row is
        // highlighted.
        EXPECT_EQ(grid.backColour(1, 1), c.back);
        // A colour painted over them changes neither.
        grid.setBackColour(1, 1, 1, grid.cols() - 1, QColor(1, 2, 3));
        EXPECT_EQ(line.rowFlag(), c.flag);
        EXPECT_TRUE(line.highlighted());
        // Both move with the row.
        grid.insertRows(1);
        // After the insertion the old line is row 2, and the new row 1 must start with no flag and
        // no highlight.
        EXPECT_EQ(LineRow(grid, DocumentKind::StockOut, 2).rowFlag(), c.flag);
        EXPECT_TRUE(LineRow(grid, DocumentKind::StockOut, 2).highlighted());
        EXPECT_EQ(LineRow(grid, DocumentKind::StockOut, 1).rowFlag(), RowFlag::None);
        EXPECT_FALSE(LineRow(grid, DocumentKind::StockOut, 1).highlighted());
    }
    // Colours alone name no flag.
    LineGridOf painted(DocumentKind::StockOut);
    // These are the colours a pink flag and a highlight would show. A row painted this way by hand
    // still has neither.
    painted.setBackColour(1, 1, PinkColour);
    painted.setBackColour(1, 2, 1, painted.cols() - 1, MarkColour);
    EXPECT_EQ(LineRow(painted, DocumentKind::StockOut, 1).rowFlag(), RowFlag::None);
    EXPECT_FALSE(LineRow(painted, DocumentKind::StockOut, 1).highlighted());

    LineGridOf grid(DocumentKind::StockOut);
    LineRow line(grid, DocumentKind::StockOut, 1);
    EXPECT_FALSE(line.highlighted());
    line.setRowFlag(RowFlag::Pink);
    // The flag and the highlight share the row without overlap: column 1 belongs to the flag, and
    // column 2 to the last column belong to the highlight. MarkColour serves both, so the colour
    // alone could not tell them apart.
    line.setHighlighted(true);
    EXPECT_EQ(grid.backColour(1, 1), PinkColour); // the flag stays
    EXPECT_EQ(grid.backColour(1, 2), MarkColour);
    EXPECT_EQ(grid.backColour(1, grid.cols() - 1), MarkColour);
    EXPECT_TRUE(line.highlighted());
    EXPECT_EQ(line.rowFlag(), RowFlag::Pink);
    // Both must be taken back to make the whole row white, as each restores only its own columns.
    line.setHighlighted(false);
    line.setRowFlag(RowFlag::None);
    EXPECT_EQ(grid.backColour(1, 1), WhiteColour);
    EXPECT_EQ(grid.backColour(1, 5), WhiteColour);
}

TEST(LineRowTest, ALineIsShortWhenItsQuantityIsAboveItsStockOnIssuingKindsOnly) {
    const struct {
        DocumentKind kind;
        bool canBeShort;
    } cases[] = {{DocumentKind::RetailSale, true}, {DocumentKind::Wholesale, true}, {DocumentKind::StockOut, true},
                 {DocumentKind::Purchase, false}, {DocumentKind::StockIn, false}, {DocumentKind::StockTake, false}};
    for (const auto &c : cases) {
        LineGridOf grid(c.kind);
        LineRow line(grid, c.kind, 1);
        // A stock of 2 against a quantity of 3 is short, while 2 against 2 is not: the quantity
        // must exceed the stock. Kinds that do not issue goods accept the same figures without
        // being short.
        line.setStockText("2");
        line.setQuantityText("3");
        EXPECT_EQ(line.isShort(), c.canBeShort) << static_cast<int>(c.kind);
        line.setQuantityText("2");
        EXPECT_FALSE(line.isShort());
        // StockColumnOf gives a column for exactly these issuing kinds. A stock take shows stock
        // in column 9 and still gets 0 here.
        EXPECT_EQ(LineGrid::StockColumnOf(c.kind) != 0, c.canBeShort);
    }
}

TEST(LineRowTest, AFigureTheKindDoesNotHaveIsNeitherReadNorWritten) {
    LineGridOf grid(DocumentKind::StockIn);
    LineRow line(grid, DocumentKind::StockIn, 1);
    // Discount, price and member price have column 0 for a stock-in. The writes must be dropped,
    // since using that 0 as a real column would put them into column 0, which the last check of
    // this test looks at.
    line.setDiscountText("0.50");
    line.setPriceText("9");
    line.setMemberPriceText("8");
    for (int c = 1; c < grid.cols(); ++c)
        EXPECT_EQ(grid.text(1, c), QStringLiteral("c%1").arg(c));
    EXPECT_EQ(grid.text(1, 0), "");
}

TEST(LineRowTest, RowsOutsideTheGridReadEmptyAndAreNotWritten) {
    LineGridOf grid(DocumentKind::RetailSale);
    // Row 0 exists but is the caption row, so it is treated like -1 and like rows past the end.
    // With two rows, 2 is the first one beyond the grid.
    for (const int row : {-1, 0, 2, 100}) {
        LineRow line(grid, DocumentKind::RetailSale, row);
        line.setQuantityText("5");
        line.setProduct(1, 2, 3, "x", "y");
        line.setVariant("a", "b", "k");
        line.setRetailKind(RetailLineKind::GiftMoney);
        EXPECT_EQ(line.quantityText(), "");
        EXPECT_EQ(line.variantKeyText(), "");
        EXPECT_EQ(line.retailKind(), RetailLineKind::Normal);
    }
    // Writing to row 2 or 100 must not make the grid grow.
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.text(0, 10), "");
    EXPECT_EQ(grid.tag(0, 7), "");
    EXPECT_EQ(grid.foreColour(0, 5), BlackColour);
}

TEST(LineRowTest, AConstGridIsReadTheSameWay) {
    LineGridOf grid(DocumentKind::RetailSale);
    // The kind is written through the writable view first, then read through the const one, so
    // both must look in the same place.
    LineRow(grid, DocumentKind::RetailSale, 1).setRetailKind(RetailLineKind::PointsExchange);
    const GridModel &readOnly = grid;
    const ConstLineRow line(readOnly, DocumentKind::RetailSale, 1);
    EXPECT_EQ(line.quantityText(), "c10");
    EXPECT_EQ(line.retailKind(), RetailLineKind::PointsExchange);
    EXPECT_TRUE(line.isLine());
}

TEST(LineRowTest, KindsWithoutLinesHaveNoColumns) {
    for (const DocumentKind kind : {DocumentKind::SundryPayment, DocumentKind::MemberAccount}) {
        // These kinds get a set of columns that are all 0 instead of an error, so callers can ask
        // for any kind and test for 0.
        EXPECT_EQ(LineColumnsOf(kind).columnCount, 0);
        EXPECT_EQ(LineColumnsOf(kind).quantity, 0);
        EXPECT_EQ(TotalsColumnsOf(kind).lineCount, 0);
        EXPECT_EQ(LineGrid::StockColumnOf(kind), 0);
    }
    EXPECT_EQ(TotalsColumnsOf(DocumentKind::RetailSale).lineCount, 0); // the till's totals are labels
}

TEST(LineRowTest, EachStockDocumentHasItsTotalsRow) {
    const struct {
        DocumentKind kind;
        // The columns are those of the totals row and can differ from a line's own. In a stock
        // take the quantity total is in column 10, where a line has its counted figure, while the
        // line's quantity in column 12 is totalled as the difference.
        int stock, quantity, tagAmount, discount, amount, difference;
    } cases[] = {{DocumentKind::Purchase, 10, 11, 12, 13, 15, 0}, {DocumentKind::Wholesale, 10, 11, 12, 13, 15, 0},
                 {DocumentKind::StockIn, 10, 11, 14, 0, 0, 0},    {DocumentKind::StockOut, 10, 11, 14, 0, 0, 0},
                 {DocumentKind::StockTake, 9, 10, 0, 0, 14, 12}};
    for (const auto &c : cases) {
        const TotalsColumns &t = TotalsColumnsOf(c.kind);
        // For each of these kinds the number of lines is in column 1. A 0 there, as for the till,
        // means there is no totals row in the grid.
        EXPECT_EQ(t.lineCount, 1);
        EXPECT_EQ(t.stock, c.stock);
        EXPECT_EQ(t.quantity, c.quantity);
        EXPECT_EQ(t.tagAmount, c.tagAmount);
        EXPECT_EQ(t.discount, c.discount);
        EXPECT_EQ(t.amount, c.amount);
        EXPECT_EQ(t.difference, c.difference);
    }
    EXPECT_EQ(TotalsColumnsOf(DocumentKind::StockTake).productStock, 5);
}

TEST(DocumentHeaderTest, AKeyIsTheTagsWholeLeadingNumber) {
    const struct {
        const char *tag;
        // A blank in front is skipped, text without a number gives 0, and "1.5" is rounded to 2
        // instead of being cut to 1.
        std::int64_t key;
    } cases[] = {{"", 0}, {"0", 0}, {"20000001", 20000001}, {" 20000001", 20000001}, {"abc", 0}, {"1.5", 2}};
    for (const auto &c : cases)
        EXPECT_EQ((HeaderField{QString::fromLatin1(c.tag), {}}).key(), c.key) << c.tag;
    // A new header's date follows today; its buttons paint the states.
    DocumentHeader header;
    EXPECT_TRUE(header.followsToday);
    EXPECT_EQ(HeaderForeColour(header, header.date), BlackColour);
    // Two separate states are switched on: a date that no longer follows today, and a gift that is
    // short. Each turns only its own field dark red.
    header.followsToday = false;
    header.till.giftShort = true;
    // The pointers lead to the header's own fields. The states that decide the colour are kept in
    // the header, which is why it is passed along with the field.
    for (const HeaderField *field : {&header.date, &header.till.gift})
        EXPECT_EQ(HeaderForeColour(header, *field), DarkRedColour);
    // The till's other fields and the employee stay black, so neither state spreads to its
    // neighbours.
    for (const HeaderField *field : {&header.till.points, &header.till.deposit, &header.employee})
        EXPECT_EQ(HeaderForeColour(header, *field), BlackColour);
}

} // namespace
