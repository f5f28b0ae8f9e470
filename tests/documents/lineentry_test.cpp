/*
 * Drives barcode scans through a line entry object and checks what reaches the grid: appended or
 * counted-up rows, recalculated prices and amounts, the played prompts and the not-found notice.
 * The fixture fills the caches with products and shop records whose keys and prices the expected
 * texts are worked out from. A scan finds a variant in those caches, takes its figures from the
 * given shop's record, writes a grid row and remembers the product and row it last worked on. The
 * till tests ask for the same lookup but get the new line back as a value. The closing test runs
 * scans through the search boxes of two real screens, whose registration fills program-wide hooks
 * that are set back at its end.
 */
#include "core/vocabulary.h"
#include "documents/documentpanel.h"
#include "documents/documentsearch.h"
#include "documents/documentsregistration.h"
#include "documents/lineentry.h"
#include "documents/stocktakepanel.h"
#include "documents/stockinpanel.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/documents/linefixture.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/programstate.h"
#include "tests/support/testscreenhost.h"
#include "ui/entrypoints/documents.h"
#include "ui/gridview.h"
#include "ui/notice.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

class LineEntryTest : public LineFixture {
protected:
    // Keeps the last scan code, product and row between calls, so the order of scans within a test
    // matters. The member hides the fixture's static function of the same name, which builds a
    // shop record, in the classes derived from here.
    LineEntry entry;
};

// The four stock documents: the first scan of a piece appends a line with
// the shop's figures, a second scan (either barcode, any case) counts it up.
struct StockDocumentCase {
    const char *name;
    DocumentKind kind;
    // Seven texts for purchase and wholesale, whose columns run to 15, and six for stock-in and
    // stock-out, which end at 14.
    QStringList firstFigures;  // columns 9 to the last after the first scan
    QStringList secondFigures; // after the second
};

class StockDocumentScanTest : public LineEntryTest, public ::testing::WithParamInterface<StockDocumentCase> {};

TEST_P(StockDocumentScanTest, AFirstScanAppendsTheLineAndARepeatCountsItUp) {
    const StockDocumentCase &c = GetParam();
    GridModel lines;
    lines.setViewportSize(QSize(320, 1)); // a view too short for a row: the row scrolled to comes to the top
    shape(lines, c.kind);
    // Sits in row 1, below the caption in row 0, so the scanned shirt must land in row 2.
    addLine(lines, c.kind, Trousers, TrousersV); // a line of another product stays as it is
    const int last = LineColumnsOf(c.kind).columnCount - 1;

    EXPECT_EQ(entry.AddLineByBarcode(c.kind, lines, Here, QStringLiteral("6901")), 1);
    ASSERT_EQ(lines.rows(), 3);
    // Columns 1 to 8 hold the line number, the product's ID, its cache index, its key, style,
    // name, size and colour. The index is looked up at run time because it depends on how the
    // cache was loaded.
    EXPECT_EQ(texts(lines, 2, 1, 8),
              (QStringList{"2", NumberText(Products()[indexOf(Shirt)].ID), NumberText(indexOf(Shirt)), "20000001",
                           "S-1", "衬衫", "M", "红色"}));
    // The variant key is kept as a tag on the row, outside the text columns compared above.
    EXPECT_EQ(lines.tag(2, LineGrid::VariantKeyTag), QStringLiteral("21000011"));
    EXPECT_EQ(texts(lines, 2, 9, last), c.firstFigures);
    EXPECT_EQ(lines.topRow(), 2);
    EXPECT_EQ(lines.activeRow(), 2);
    EXPECT_EQ(entry.CurrentLineProduct(), indexOf(Shirt));
    // Appending and counting up differ here: 0 after an append, the row's own number after a
    // repeat, as checked below with 2.
    EXPECT_EQ(entry.CurrentLineRow(), 0) << "a new line leaves the row unset";

    // The current barcode, typed in lower case, is the same variant.
    lines.setTopRow(1);
    // The top row was put back to 1 just before, so finding it at 2 afterwards shows that a repeat
    // scrolls to its line as well.
    EXPECT_EQ(entry.AddLineByBarcode(c.kind, lines, Here, QStringLiteral("6901b")), 1);
    EXPECT_EQ(entry.ScanCode(), QStringLiteral("6901B"));
    ASSERT_EQ(lines.rows(), 3);
    EXPECT_EQ(texts(lines, 2, 9, last), c.secondFigures);
    EXPECT_TRUE(lines.text(1, 9).isEmpty() && lines.text(1, 11).isEmpty()) << "the other line is untouched";
    EXPECT_EQ(lines.topRow(), 2);
    EXPECT_EQ(lines.activeRow(), 2);
    EXPECT_EQ(entry.CurrentLineRow(), 2);
    EXPECT_EQ(prompts, (QStringList{"done", "done"}));
}

// The shop's record gives stock 2, purchase price 80 and selling price 200. A purchase therefore
// shows 80 / 200 = 0.40 and an amount of 2 x 80 = 160 after the second scan, while wholesale
// starts at the full price, 1.00, and reaches 2 x 200 = 400. Stock-in and stock-out have no
// discount column, so their texts are one shorter. The stock figure stays 2 throughout, since
// scanning changes the line's quantity alone.
INSTANTIATE_TEST_SUITE_P(
    Documents, StockDocumentScanTest,
    ::testing::Values(
        // Purchase: the discount is the purchase price over the tag price.
        StockDocumentCase{"Purchase", DocumentKind::Purchase, {"", "2", "1", "200", "0.40", "80", "80"},
                          {"", "2", "2", "200", "0.40", "80", "160"}},
        StockDocumentCase{"Wholesale", DocumentKind::Wholesale, {"", "2", "1", "200", "1.00", "200", "200"},
                          {"", "2", "2", "200", "1.00", "200", "400"}},
        StockDocumentCase{"StockIn", DocumentKind::StockIn, {"", "2", "1", "", "200", "200"},
                          {"", "2", "2", "", "200", "400"}},
        StockDocumentCase{"StockOut", DocumentKind::StockOut, {"", "2", "1", "", "200", "200"},
                          {"", "2", "2", "", "200", "400"}}),
    [](const ::testing::TestParamInfo<StockDocumentCase> &info) { return std::string(info.param.name); });

TEST_F(LineEntryTest, TheShopGivesTheFiguresAndAProductWithoutItsRecordTakesItsOwnPrices) {
    GridModel lines;
    shape(lines, DocumentKind::Purchase);
    // The neighbour's record: its stock and prices.
    EXPECT_EQ(entry.AddLineByBarcode(DocumentKind::Purchase, lines, There, QStringLiteral("6901")), 1);
    // Stock 5 and prices 70 and 180 come from the other shop's record: 70 / 180 = 0.388...,
    // rounded to 0.39.
    EXPECT_EQ(texts(lines, 1, 10, 15), (QStringList{"5", "1", "180", "0.39", "70", "70"}));
    // Shop 0 is this shop.
    EXPECT_EQ(entry.AddLineByBarcode(DocumentKind::Purchase, lines, 0, QStringLiteral("6902")), 1);
    EXPECT_EQ(texts(lines, 2, 10, 15), (QStringList{"0", "1", "200", "0.40", "80", "80"}));
    // No record here: stock 0 and the product's own prices; no size.
    EXPECT_EQ(entry.AddLineByBarcode(DocumentKind::Purchase, lines, Here, QStringLiteral("69012")), 1);
    // Starts at column 7 to include the size, which is empty because the variant carries the key
    // for all sizes. The discount is 40 / 120 = 0.333..., shown as 0.33.
    EXPECT_EQ(texts(lines, 3, 7, 15), (QStringList{"", "蓝色", "", "0", "1", "120", "0.33", "40", "40"}));
}

// With no purchase price the quotient is a plain 0 / 100 = 0.00. With no tag price there is
// nothing to divide by, and the discount falls back to 1.00 while the purchase price of 80 still
// makes the amount.
TEST_F(LineEntryTest, APurchaseDiscountWithoutOneOfItsPrices) {
    GridModel lines;
    shape(lines, DocumentKind::Purchase);
    entry.AddLineByBarcode(DocumentKind::Purchase, lines, Here, QStringLiteral("9001")); // no purchase price
    entry.AddLineByBarcode(DocumentKind::Purchase, lines, Here, QStringLiteral("9002")); // no tag price
    EXPECT_EQ(texts(lines, 1, 12, 15), (QStringList{"100", "0.00", "0", "0"}));
    EXPECT_EQ(texts(lines, 2, 12, 15), (QStringList{"0", "1.00", "80", "80"}));
}

// A repeated scan on a line whose figures were changed by hand.
struct RepeatCase {
    const char *name;
    DocumentKind kind;
    // Written into the row from column 11 on: quantity, tag price, discount, price and amount.
    // Stock-in and stock-out have an empty text and no discount, which leaves four.
    QStringList before; // columns 11 to 15 (stock-in: 11 to 14)
    QStringList after;
};

class RepeatScanTest : public LineEntryTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatScanTest, ARepeatCountsOnePieceOnTheLineAsItStands) {
    const RepeatCase &c = GetParam();
    GridModel lines;
    shape(lines, c.kind);
    // The line carries the variant that barcode 6901 belongs to, so the scan counts this row up
    // and appends none.
    const int r = addLine(lines, c.kind, Shirt, ShirtM);
    for (int i = 0; i < c.before.size(); ++i)
        lines.setText(r, 11 + i, c.before[i]);
    EXPECT_EQ(entry.AddLineByBarcode(c.kind, lines, Here, QStringLiteral("6901")), 1);
    // The last column follows from the number of expected texts: 10 + 5 = 15, or 10 + 4 = 14.
    EXPECT_EQ(texts(lines, r, 11, 10 + static_cast<int>(c.after.size())), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RepeatScanTest,
    ::testing::Values(
        // A purchase return grows in its own direction; a wholesale return shrinks.
        RepeatCase{"PurchaseReturn", DocumentKind::Purchase, {"-2", "200", "0.40", "80", "-160"},
                   {"-3", "200", "0.40", "80", "-240"}},
        RepeatCase{"WholesaleReturn", DocumentKind::Wholesale, {"-2", "200", "1.00", "200", "-400"},
                   {"-1", "200", "1.00", "200", "-200"}},
        // Wholesale prices the line again from tag price and discount.
        RepeatCase{"WholesaleDiscount", DocumentKind::Wholesale, {"1", "199", "0.85", "199", "199"},
                   {"2", "199", "0.85", "169.15", "338.3"}},
        // Quantities have no 32-bit limit.
        RepeatCase{"LargeQuantity", DocumentKind::StockOut, {"4294967296", "", "2", "1"},
                   {"4294967297", "", "2", "8589934594"}}),
    [](const ::testing::TestParamInfo<RepeatCase> &info) { return std::string(info.param.name); });

TEST_F(LineEntryTest, AStockInLineFromASourceDocumentCountsReceivedAgainstExpected) {
    GridModel lines;
    shape(lines, DocumentKind::StockIn);
    const int r = addLine(lines, DocumentKind::StockIn, Shirt, ShirtM);
    // Reads through to the grid row, so this one object shows the new texts after each scan below.
    LineRow line(lines, DocumentKind::StockIn, r);
    // Received over expected: three of five pieces are in before the first scan.
    line.setQuantityText(QStringLiteral("3/5"));
    line.setExpectedQuantityText(QStringLiteral("5"));
    line.setTagPriceText(QStringLiteral("200"));
    struct Step {
        QString quantity;
        QString amount;
        QColor colour;
        double size;
    };
    // The steps build on each other and must stay in this order, as each scan adds one piece to
    // the same line. The amount follows the received pieces, 4 x 200 = 800, and not the expected
    // five. Too few and too many both show large and dark red; an exact match returns to black at
    // the normal size.
    for (const Step &step : {Step{"4/5", "800", DarkRedColour, 18}, Step{"5/5", "1000", BlackColour, 10.5},
                             Step{"6/5", "1200", DarkRedColour, 18}}) {
        entry.AddLineByBarcode(DocumentKind::StockIn, lines, Here, QStringLiteral("6901"));
        EXPECT_EQ(line.quantityText(), step.quantity);
        EXPECT_EQ(line.amountText(), step.amount);
        EXPECT_EQ(lines.foreColour(r, 11), step.colour) << step.quantity.toStdString();
        EXPECT_EQ(lines.fontSize(r, 11), step.size) << step.quantity.toStdString();
    }
}

TEST_F(LineEntryTest, WhichProductACodeFinds) {
    struct Case {
        const char *code;
        std::int64_t product; // 0: none
    };
    // A null product key marks a code that must find nothing. The lower-case code fails although a
    // product carries exactly that text, because the code is turned to upper case before the
    // search and the cached barcode is not. The removed product was loaded into the cache and then
    // taken out by the fixture.
    const Case cases[] = {
        {"6901", Shirt},
        {"6901\r\nX", Shirt},   // cut at the carriage return
        {"\r6901", 0},          // one at the start stays
        {"690", 0},             // whole barcodes only
        {"69012", Trousers},
        {"7001", NewCoat},      // two carry it: the newer
        {"ab12", 0},            // searched as AB12
        {"8001", 0},            // a removed product
        {"6901,6902", 0},
        {"6901\t", 0},
    };
    for (const Case &c : cases) {
        GridModel lines;
        shape(lines, DocumentKind::StockOut);
        prompts.clear();
        const int result = entry.AddLineByBarcode(DocumentKind::StockOut, lines, Here, QString::fromUtf8(c.code));
        EXPECT_EQ(result, c.product ? 1 : 0) << c.code;
        // When nothing was found the grid has just its caption, and reading row 1 then answers key
        // 0.
        EXPECT_EQ(ConstLineRow(lines, DocumentKind::StockOut, 1).productKey(), c.product) << c.code;
        EXPECT_EQ(prompts, QStringList{c.product ? "done" : "not found"}) << c.code;
        // A failed scan clears the remembered product; the entry object is shared by all cases, so
        // a leftover from the case before would show here.
        EXPECT_EQ(entry.CurrentLineProduct(), c.product ? indexOf(c.product) : 0) << c.code;
    }
    EXPECT_TRUE(folder.messageTexts().isEmpty()) << "not found is no modal message";
}

TEST_F(LineEntryTest, AnEmptyOrUnknownCodeShowsTheNoticeUntilALineIsWritten) {
    QWidget window;
    window.resize(800, 600);
    // Declared after its parent window so that it is destroyed first; otherwise the window would
    // delete a child that lives on the stack.
    NoticeFrame notice(&window);
    SetNoticeFrame(&notice);
    ASSERT_TRUE(ShowLaidOut(window));
    GridModel lines;
    shape(lines, DocumentKind::Wholesale);

    // Both codes look the same to the user, but the return value tells them apart: -1 for an empty
    // code, 0 for an unknown one.
    for (const auto &[code, result] : {std::pair{QString(), -1}, {QStringLiteral("0000"), 0}}) {
        SCOPED_TRACE(code.toStdString());
        notice.hide();
        prompts.clear();
        EXPECT_EQ(entry.AddLineByBarcode(DocumentKind::Wholesale, lines, Here, code), result);
        ASSERT_TRUE(WaitUntilLaidOut(window));
        EXPECT_TRUE(Reachable(&notice)) << "shown inside the window";
        EXPECT_TRUE(Reachable(notice.label()));
        EXPECT_EQ(notice.label()->text(), QStringLiteral("商品没有找到"));
        EXPECT_EQ(prompts, QStringList{"not found"});
        EXPECT_EQ(lines.rows(), 1);
        EXPECT_TRUE(folder.messageTexts().isEmpty()) << "not modal";
    }

    // The prompts off: the notice alone.
    options.setChecked(OptionCheck::VoicePrompts, false);
    prompts.clear();
    notice.hide();
    entry.AddLineByBarcode(DocumentKind::Wholesale, lines, Here, QStringLiteral("0000"));
    EXPECT_TRUE(notice.isVisible());
    EXPECT_TRUE(prompts.isEmpty());

    entry.AddLineByBarcode(DocumentKind::Wholesale, lines, Here, QStringLiteral("6901"));
    EXPECT_FALSE(notice.isVisible()) << "a written line takes the stale notice away";
    // The notice is a local of this test, so the program-wide pointer to it is cleared before it
    // goes.
    SetNoticeFrame(nullptr);
}

// The lookup runs before the kind is considered: the product is remembered, yet the result is 0
// and neither prompt plays, since the code was found but no line was written.
TEST_F(LineEntryTest, AKindWithoutLinesFindsTheProductAndWritesNothing) {
    GridModel lines;
    const int rows = lines.rows();
    const int cols = lines.cols();
    EXPECT_EQ(entry.AddLineByBarcode(DocumentKind::MemberAccount, lines, Here, QStringLiteral("6901")), 0);
    EXPECT_EQ(entry.CurrentLineProduct(), indexOf(Shirt));
    EXPECT_EQ(lines.rows(), rows);
    EXPECT_EQ(lines.cols(), cols);
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(LineEntryTest, AModelWithoutItsColumnsIsGivenThemSoTheLineStays) {
    GridModel lines;
    // The model was never shaped, so its columns have to be set before the row's texts are
    // written.
    EXPECT_EQ(entry.AddLineByBarcode(DocumentKind::StockOut, lines, Here, QStringLiteral("6901")), 1);
    EXPECT_EQ(lines.cols(), LineColumnsOf(DocumentKind::StockOut).columnCount);
    EXPECT_EQ(ConstLineRow(lines, DocumentKind::StockOut, 1).styleName(), QStringLiteral("衬衫"));
}

// The till's codes: line entry answers what the till's new line needs and
// writes nothing itself; the till prices and writes it.
using TillLineTest = LineEntryTest;

TEST_F(TillLineTest, ACodeAnswersTheVariantTagPriceAndStockOfANewLine) {
    GridModel lines;
    shape(lines, DocumentKind::RetailSale);
    const std::optional<RetailLineWrite> line = entry.TillLineOf(0, QStringLiteral("6901"));
    ASSERT_TRUE(line);
    // Row 0 is the caption's, so here it stands for no existing row.
    EXPECT_EQ(line->row, 0) << "every scan is a line of its own";
    EXPECT_EQ(line->productIndex, indexOf(Shirt));
    EXPECT_EQ(line->sizeKey, 11000116);
    EXPECT_EQ(line->colourKey, 11000117);
    EXPECT_EQ(line->tagPrice, QStringLiteral("200")); // this shop's price
    // The variant's quantity slot of the cached list (empty: the list is the product's).
    EXPECT_EQ(line->stock, QString());
    EXPECT_EQ(line->variantKey, QStringLiteral("21000011"));
    EXPECT_EQ(line->prices, RetailPrice()) << "the till prices the line";
    EXPECT_EQ(entry.CurrentLineProduct(), indexOf(Shirt));
    EXPECT_EQ(lines.rows(), 1) << "nothing written";
    EXPECT_TRUE(prompts.isEmpty()) << "the done prompt is the writer's";

    // The current barcode in lower case is the same variant.
    const std::optional<RetailLineWrite> again = entry.TillLineOf(0, QStringLiteral("6901b"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->variantKey, QStringLiteral("21000011"));
    EXPECT_EQ(entry.ScanCode(), QStringLiteral("6901B"));
}

TEST_F(TillLineTest, AnEmptyOrUnknownCodeAnswersNoneAfterTheNotFoundNotice) {
    for (const char *code : {"", "0000"}) {
        SCOPED_TRACE(code);
        prompts.clear();
        EXPECT_FALSE(entry.TillLineOf(0, QString::fromLatin1(code)));
        // The remembered product is cleared on failure here too, as with the document lines.
        EXPECT_EQ(entry.CurrentLineProduct(), 0);
        EXPECT_FALSE(prompts.isEmpty()) << "the not-found prompt plays";
    }
}

TEST_F(TillLineTest, TheEntryPointAnswersForTheTill) {
    EntryPointRecorder cleanUp;
    RegisterDocuments();
    const std::optional<RetailLineWrite> line = DocumentsEntry().TillLineOf(0, QStringLiteral("6901"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->productIndex, indexOf(Shirt));
    EXPECT_FALSE(DocumentsEntry().TillLineOf(0, QStringLiteral("0000")));
    // Registration fills these program-wide steps; they go back to their default so that later
    // tests don't run with them.
    DocumentSearchCodeSteps() = SearchCodeSteps();
}

// The stock screens' search box scans into the open screen's lines.
TEST_F(LineEntryTest, TheSearchBoxScansIntoTheScreensLinesForTheirShop) {
    EntryPointRecorder recorder;
    TestScreenHost host;
    RegisterDocuments();
    recorder.standIn();
    EditStartup().OperatorId = AdministratorId;
    host.build(true, {BuildStep::FrmPD, BuildStep::FrmRK});
    host.OpenScreen(ScreenId::StockIn);
    ASSERT_TRUE(ShowLaidOut(host));
    StockInPanel *stockIn = ScreenOf<StockInPanel>(ScreenId::StockIn);
    ASSERT_NE(stockIn, nullptr);
    ASSERT_TRUE(stockIn->panel().linesView()->isVisible());
    EXPECT_EQ(stockIn->searchEntered(QStringLiteral("6901"), SearchMode::Scan), SearchEnter::Done);
    EXPECT_EQ(stockIn->searchEntered(QStringLiteral("6901"), SearchMode::Scan), SearchEnter::Done);
    EXPECT_EQ(stockIn->searchEntered(QStringLiteral("0000"), SearchMode::Scan), SearchEnter::NotFound);
    // An empty entry counts as handled at the search box, although the line entry itself answers
    // -1 for an empty code.
    EXPECT_EQ(stockIn->searchEntered(QString(), SearchMode::Scan), SearchEnter::Done);
    // The caption and a single line: two of the four entries found the shirt and were counted
    // together, giving quantity 2.
    EXPECT_EQ(stockIn->LineModel().rows(), 2);
    EXPECT_EQ(LineRow(stockIn->LineModel(), DocumentKind::StockIn, 1).quantityText(), QStringLiteral("2"));
    EXPECT_EQ(stockIn->lineEntry().CurrentLineRow(), 0) << "the failed scans reset it";

    // The stock-take counts for the shop of its header: none chosen, this
    // shop.
    host.OpenScreen(ScreenId::StockTake);
    ASSERT_TRUE(WaitUntilLaidOut(host));
    StockTakePanel *take = ScreenOf<StockTakePanel>(ScreenId::StockTake);
    ASSERT_NE(take, nullptr);
    ASSERT_TRUE(take->panel().linesView()->isVisible());
    EXPECT_EQ(take->searchEntered(QStringLiteral("6901"), SearchMode::Scan), SearchEnter::Done);
    EXPECT_EQ(take->searchEntered(QStringLiteral("6901"), SearchMode::Scan), SearchEnter::Done);
    const GridModel &counted = take->LineModel();
    // Unlike the stock documents, the stock-take doesn't count up an existing line: two scans of
    // the same barcode give rows 1 and 2 below the caption.
    ASSERT_EQ(counted.rows(), 3);
    EXPECT_EQ(texts(counted, 2, 9, 12), (QStringList{"2", "1", "2", ""})) << "rows of their own, book stock here";
    // Here an appended line does set the current row, where the stock documents leave it at 0.
    EXPECT_EQ(take->lineEntry().CurrentLineRow(), 2);
    // A stock document falls back on the product's own prices when the shop has no record; the
    // stock-take refuses the code. The belt's record at the other shop contains this shop's key as
    // a size key, so a search for those digits anywhere in the text would wrongly accept it.
    EXPECT_EQ(take->searchEntered(QStringLiteral("7701"), SearchMode::Scan), SearchEnter::NotFound)
        << "the belt has no record here";
    DocumentSearchCodeSteps() = SearchCodeSteps();
}

} // namespace
