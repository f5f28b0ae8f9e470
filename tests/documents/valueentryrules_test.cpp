/*
 * Checks the rules behind the dialog without any widget: which layout a field gets on a screen,
 * which text is refused, and what an entry writes into the grid. Most cases are table rows run
 * through one parameterised test, which fills a grid, applies one entry and compares chosen cells
 * joined by bars. The stock-take has its own fixture, since its target is the active row and its
 * figures depend on the counting method. The last part spreads a received amount over the lines,
 * first by a direct call and then through ApplyValueEntry.
 */
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "documents/valueentryrules.h"
#include "tests/documents/documentgrids.h"

#include <gtest/gtest.h>

// The value entry dialog's layout and rules on headless lines.

namespace {

using DK = DocumentKind;
using VF = ValueField;

struct LayoutCase {
    const char *name;
    VF field;
    DK kind;
    // The caption on the source button. On a stock-in both an empty one and "选择单" count as having
    // no source.
    const char *source;
    ValueEntryLayout expected;
};

// GoogleTest finds this overload by argument type and prints the case name on a failure instead of
// the bytes of the struct.
void PrintTo(const LayoutCase &c, std::ostream *out) { *out << c.name; }

class ValueEntryLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ValueEntryLayoutTest, LabelBoxAndCheckByFieldAndScreen) {
    const LayoutCase &c = GetParam();
    EXPECT_EQ(LayOutValueEntry(c.field, c.kind, QString::fromUtf8(c.source)), c.expected);
}

using Box = EntryBoxPlace;
// The check caption is compared even where the box is hidden, so the layouts with shown set to
// false must still carry the whole-document caption.
ValueEntryLayout L(const char *title, const char *label, Box box, bool shown, const QString &check = WholeDocumentCaption) {
    return {QString::fromUtf8(title), QString::fromUtf8(label), box, shown, check};
}

// Quantity is the field whose layout depends most on the screen: a stock-take hides the check box,
// a stock-in stretches the entry up to it, and a stock-out leaves the box as laid out. The names
// double as test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Fields, ValueEntryLayoutTest,
    ::testing::Values(
        LayoutCase{"DiscountOnWholesale", VF::Discount, DK::Wholesale, "", L("录入 折扣", "折 扣", Box::AsLaidOut, true)},
        LayoutCase{"QuantityOnStockTake", VF::Quantity, DK::StockTake, "", L("录入 数量", "数 量", Box::AfterLabelToEdge, false)},
        LayoutCase{"QuantityOnStockInWithoutSource", VF::Quantity, DK::StockIn, "选择单",
                   L("录入 数量", "数 量", Box::UpToCheck, true)},
        LayoutCase{"QuantityOnStockInWithASource", VF::Quantity, DK::StockIn, "CG0042",
                   L("录入 数量", "数 量", Box::UpToCheck, true, AllCorrectCaption)},
        LayoutCase{"QuantityOnStockInBeforeTheButtonShowsAnything", VF::Quantity, DK::StockIn, "",
                   L("录入 数量", "数 量", Box::UpToCheck, true)},
        LayoutCase{"QuantityOnStockOut", VF::Quantity, DK::StockOut, "", L("录入 数量", "数 量", Box::AsLaidOut, true)},
        LayoutCase{"WholesalePrice", VF::DiscountPrice, DK::Wholesale, "", L("录入 折价", "折 价", Box::AsLaidOut, true)},
        LayoutCase{"PurchasePrice", VF::PurchasePrice, DK::Purchase, "", L("录入 进价", "采购价", Box::AfterLabelToCheck, true)},
        LayoutCase{"Received", VF::Received, DK::Wholesale, "", L("录入 实收", "实 收", Box::AfterLabelToEdge, false)},
        LayoutCase{"Paid", VF::Paid, DK::Purchase, "", L("录入 实付", "实 付", Box::AfterLabelToEdge, false)}),
    [](const ::testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

// One entry on a few lines; the rows' cells of `cols` afterwards, joined by "|".
struct ApplyCase {
    const char *name;
    DK kind;
    VF field;
    // Blanks around the text do not count: " - " acts as a lone minus, and a text of blanks alone
    // closes as an empty one does.
    const char *text;
    // Ticked, the entry goes to every row whatever is selected: a quantity of 0 typed with row 1
    // selected empties the quantity in row 2 as well.
    bool ticked;
    // A negative column stands for the tag of that cell: {-11, "5"} sets the expected quantity
    // behind cell 11.
    std::vector<RowCells> rows;
    // The first row may lie below the last, as in {3, 2}, where rows 2 and 3 are still both
    // written.
    std::pair<int, int> selection; // first and last row as the user dragged
    std::vector<int> cols;
    // Read only when the outcome is Applied. Refused and Closed cases leave it empty and are
    // compared with the cells as they were before.
    QStringList expected;
    ValueEntryOutcome outcome = ValueEntryOutcome::Applied;
    // The caption decides what a ticked box means on a stock-in. With an empty entry the
    // all-correct caption fills in the expected quantities, while the whole-document caption just
    // closes.
    QString checkCaption = WholeDocumentCaption;
};

void PrintTo(const ApplyCase &c, std::ostream *out) { *out << c.name; }

QStringList cellsOf(const GridModel &lines, const std::vector<int> &cols) {
    QStringList out;
    // Starts at 1 because row 0 is the heading. An empty cell still takes its place between the
    // bars, so "|0" is an empty quantity with an amount of 0.
    for (int r = 1; r < lines.rows(); ++r) {
        QStringList row;
        for (const int c : cols)
            row << lines.text(r, c);
        out << row.join(u'|');
    }
    return out;
}

void fill(GridModel &lines, DK kind, const std::vector<RowCells> &rows) {
    // Filling with no rows prepares the grid for the kind and leaves the heading, so the rows
    // appended below start at 1.
    FillLines(lines, kind, {});
    for (const RowCells &cells : rows) {
        const int r = lines.rows();
        lines.setRows(r + 1);
        lines.setText(r, LineGrid::StyleName, QStringLiteral("款"));
        for (const auto &[col, text] : cells) {
            if (col < 0)
                lines.setTag(r, -col, text);
            else
                lines.setText(r, col, text);
        }
    }
}

class ApplyValueEntryTest : public ::testing::TestWithParam<ApplyCase> {};

// An unpriceable tag price still has to give a discount. At 0 it is 1.00 on both priced screens;
// at -10 a wholesale price of 50 also gives 1.00, but a purchase price of 5 gives -0.50. Over a
// tag price of 8 the same 5 gives 0.625, shown as 0.63.
TEST_P(ApplyValueEntryTest, WritesTheTargetRowsAndTheirFigures) {
    const ApplyCase &c = GetParam();
    GridModel lines;
    fill(lines, c.kind, c.rows);
    lines.setActiveCell(c.selection.first, 5);
    lines.selectRange(c.selection.first, 1, c.selection.second, 1);
    // Taken before the entry is applied, so that an entry which is refused or closes can be shown
    // to have changed none of these cells.
    const QStringList before = cellsOf(lines, c.cols);
    ValueEntry entry;
    entry.kind = c.kind;
    entry.field = c.field;
    entry.text = QString::fromUtf8(c.text);
    entry.ticked = c.ticked;
    entry.checkCaption = c.checkCaption;
    EXPECT_EQ(ApplyValueEntry(entry, lines), c.outcome);
    EXPECT_EQ(cellsOf(lines, c.cols), c.outcome == ValueEntryOutcome::Applied ? c.expected : before);
}

// Wholesale and purchase: 11 quantity, 12 tag price, 13 discount, 14 price, 15 amount.
const std::vector<int> Priced = {11, 13, 14, 15};
// Stock-in and stock-out: 11 quantity, 13 tag price, 14 amount at tag price.
const std::vector<int> Moved = {11, 14};
using Out = ValueEntryOutcome;

// A lone minus makes a quantity negative rather than flipping it: 3 becomes -3, -2 stays -2 and an
// empty cell stays empty. A discount is rounded before it prices: 0.856 becomes 0.86, so 100 gives
// 86 and two pieces 172. Stock-in and stock-out both drop the sign of the typed number but treat a
// negative tag price differently: 4 pieces at -2 come in as 8, while 4 at -2.5 go out as -10.
// All-correct gives a row without an expected quantity 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, ApplyValueEntryTest,
    ::testing::Values(
        ApplyCase{"MinusAloneTurnsTheSignOfEachQuantity", DK::Wholesale, VF::Quantity, " - ", false,
                  {{{11, "3"}, {14, "8"}}, {{11, "-2"}, {14, "8"}}, {{14, "8"}}}, {1, 3}, {11, 15},
                  {"-3|-24", "-2|-16", "|0"}},
        ApplyCase{"PlusAloneMakesItPositive", DK::Purchase, VF::Quantity, "+", true, {{{11, "-3"}, {14, "2.5"}}}, {1, 1},
                  {11, 15}, {"3|7.5"}},
        ApplyCase{"AQuantityOfZeroEmptiesTheCell", DK::Purchase, VF::Quantity, "0", true,
                  {{{11, "3"}, {14, "5"}}, {{11, "1"}, {14, "5"}}}, {1, 1}, {11, 15}, {"|0", "|0"}},
        ApplyCase{"OnlyTheSelectedRows", DK::Wholesale, VF::Quantity, "-2", false,
                  {{{11, "3"}, {14, "8"}, {15, "24"}}, {{11, "1"}, {14, "8"}}, {{11, "1"}, {14, "8"}, {15, "8"}}}, {2, 2},
                  {11, 15}, {"3|24", "-2|-16", "1|8"}},
        ApplyCase{"ASelectionMadeUpwardsTakesItsRowsAllTheSame", DK::Wholesale, VF::Quantity, "2", false,
                  {{{14, "1"}}, {{14, "1"}}, {{14, "1"}}}, {3, 2}, {11, 15}, {"|", "2|2", "2|2"}},
        ApplyCase{"DiscountRoundsToTwoDecimalsThenPrices", DK::Wholesale, VF::Discount, "0.856", true,
                  {{{11, "2"}, {12, "100"}}}, {1, 1}, Priced, {"2|0.86|86|172"}},
        ApplyCase{"DiscountHasNoRange", DK::Purchase, VF::Discount, "85", true, {{{11, "1"}, {12, "10"}}}, {1, 1}, Priced,
                  {"1|85.00|850|850"}},
        ApplyCase{"WholesalePriceWithoutATagPrice", DK::Wholesale, VF::DiscountPrice, "50", true,
                  {{{11, "2"}, {12, "0"}}, {{11, "1"}, {12, "-10"}}}, {1, 1}, Priced, {"2|1.00|50|100", "1|1.00|50|50"}},
        ApplyCase{"PurchasePriceOverANegativeTagPrice", DK::Purchase, VF::PurchasePrice, "5", true,
                  {{{11, "2"}, {12, "-10"}}, {{11, "3"}, {12, "0"}}, {{11, "1"}, {12, "8"}}}, {1, 1}, Priced,
                  {"2|-0.50|5|10", "3|1.00|5|15", "1|0.63|5|5"}},
        ApplyCase{"StockInToASourceLine", DK::StockIn, VF::Quantity, "3", false,
                  {{{11, "0/5"}, {-11, "5"}, {13, "19.9"}}, {{11, "2"}, {13, "1"}}}, {1, 2}, Moved,
                  {"3/5|59.7", "3|3"}},
        ApplyCase{"StockInAllCorrectTakesAnEmptyEntry", DK::StockIn, VF::Quantity, "", true,
                  {{{11, "0/5"}, {-11, "5"}, {13, "2"}}, {{11, "2"}, {13, "2"}}}, {1, 1}, Moved, {"5/5|10", "0|0"},
                  Out::Applied, AllCorrectCaption},
        ApplyCase{"StockInNegativeIsItsSize", DK::StockIn, VF::Quantity, "-4", false,
                  {{{11, "1/-6"}, {-11, "-6"}, {13, "-2"}}}, {1, 1}, Moved, {"4/6|8"}},
        ApplyCase{"StockOutTakesTheSize", DK::StockOut, VF::Quantity, "-4", false, {{{11, "1"}, {13, "-2.5"}}}, {1, 1},
                  Moved, {"4|-10"}},
        ApplyCase{"AFieldTheScreenDoesNotKeepChangesNothing", DK::StockOut, VF::Discount, "5", true,
                  {{{11, "1"}, {13, "2"}}}, {1, 1}, Moved, {"1|"}},
        // Entries that change nothing.
        ApplyCase{"NotANumber", DK::Wholesale, VF::Quantity, "abc", true, {{{11, "3"}}}, {1, 1}, {11}, {},
                  Out::Refused},
        ApplyCase{"ASlashIsNoNumber", DK::StockIn, VF::Quantity, "1/2", true, {{{11, "3"}}}, {1, 1}, {11}, {},
                  Out::Refused},
        ApplyCase{"ASignAloneOnlyOnPricedQuantities", DK::StockOut, VF::Quantity, "-", true, {{{11, "3"}}}, {1, 1},
                  {11}, {}, Out::Refused},
        ApplyCase{"ASignAloneIsNoDiscount", DK::Wholesale, VF::Discount, "+", true, {{{13, "0.5"}}}, {1, 1}, {13}, {},
                  Out::Refused},
        ApplyCase{"AnExponentIsNoNumber", DK::Purchase, VF::Quantity, "1e5", true, {{{11, "3"}}}, {1, 1}, {11}, {},
                  Out::Refused},
        ApplyCase{"HalfAPieceIsNoQuantity", DK::StockOut, VF::Quantity, "2.5", true, {{{11, "3"}}}, {1, 1}, {11}, {},
                  Out::Refused},
        ApplyCase{"APriceBeyondTheCent", DK::Purchase, VF::PurchasePrice, "5.555", true, {{{11, "1"}, {14, "5"}}},
                  {1, 1}, Priced, {}, Out::Refused},
        ApplyCase{"AnEmptyEntryCloses", DK::Wholesale, VF::Quantity, "  ", true, {{{11, "3"}}}, {1, 1}, {11}, {},
                  Out::Closed},
        ApplyCase{"EmptyUnderTheWholeDocumentBoxCloses", DK::StockIn, VF::Quantity, "", true, {{{11, "0/5"}}}, {1, 1},
                  {11}, {}, Out::Closed}),
    [](const ::testing::TestParamInfo<ApplyCase> &info) { return std::string(info.param.name); });

// Each field takes its unit: pieces whole, money to the cent, the rate any
// plain number; what is refused says why.
TEST(ValueEntryRefusal, EachFieldTakesItsUnit) {
    // A whole number may be written with decimals, so -3.0 passes. A lone minus passes only where
    // quantities are priced. "1e300" and "inf" are refused as no number, although common number
    // parsers would read them. An empty text gets no hint because it is not refused: it closes the
    // dialog or, under all-correct, is applied.
    const struct {
        DK kind;
        VF field;
        const char *typed;
        QString hint; // empty: taken
    } cases[] = {
        {DK::StockIn, VF::Quantity, "2.5", WholePiecesHint},
        {DK::StockTake, VF::Quantity, "0.5", WholePiecesHint},
        {DK::Purchase, VF::Quantity, "-3.0", QString()},
        {DK::Wholesale, VF::Quantity, "-", QString()},
        {DK::StockOut, VF::Quantity, "-", EnterANumberHint},
        {DK::Wholesale, VF::Received, "100.005", MoneyDecimalsHint},
        {DK::Purchase, VF::Paid, "99.99", QString()},
        {DK::Wholesale, VF::DiscountPrice, "1.234", MoneyDecimalsHint},
        {DK::Purchase, VF::PurchasePrice, "1e300", EnterANumberHint},
        {DK::Wholesale, VF::Discount, "0.856", QString()},
        {DK::Wholesale, VF::Discount, "inf", EnterANumberHint},
        {DK::StockIn, VF::Quantity, "", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ValueEntryRefusal({c.kind, c.field, QString::fromUtf8(c.typed), false, WholeDocumentCaption, {}}),
                  c.hint);
    }
}

TEST(ApplyValueEntry, StockInShowsADifferenceFromTheExpectedLarge) {
    GridModel lines;
    // Both rows expect 5 pieces. The first gets 3 and must stand out, the second gets 5 and must
    // look plain.
    fill(lines, DK::StockIn, {{{11, "0/5"}, {-11, "5"}}, {{11, "0/5"}, {-11, "5"}}});
    lines.setActiveCell(1, 5);
    lines.selectRange(1, 1, 1, 1);
    ValueEntry entry{DK::StockIn, VF::Quantity, QStringLiteral("3"), false, WholeDocumentCaption, {}};
    ASSERT_EQ(ApplyValueEntry(entry, lines), ValueEntryOutcome::Applied);
    EXPECT_EQ(lines.foreColour(1, 11), DarkRedColour);
    EXPECT_EQ(lines.fontSize(1, 11), 18);
    // The box is unticked, so the selection has to move to row 2 before the second entry, or row 1
    // would be overwritten.
    lines.selectRange(2, 1, 2, 1);
    entry.text = QStringLiteral("5");
    ASSERT_EQ(ApplyValueEntry(entry, lines), ValueEntryOutcome::Applied);
    EXPECT_EQ(lines.text(2, 11), QStringLiteral("5/5"));
    EXPECT_EQ(lines.foreColour(2, 11), BlackColour);
    EXPECT_EQ(lines.fontSize(2, 11), 10.5);
}

// The stock-take: the count of the active row only, then its group.
class StockTakeEntryTest : public ::testing::Test {
protected:
    // Rows of one variant (book stock 5, price 10) with their counts.
    void group(std::initializer_list<const char *> counts) {
        FillLines(lines, DK::StockTake, {});
        for (const char *count : counts) {
            const int r = lines.rows();
            lines.setRows(r + 1);
            LineRow row(lines, DK::StockTake, r);
            row.setProduct(1, 1, 20000001, QStringLiteral("A-1"), QStringLiteral("款"));
            row.setVariant(QStringLiteral("S"), QStringLiteral("红"), QStringLiteral("30000001"));
            row.setStockText(QStringLiteral("5"));
            row.setTagPriceText(QStringLiteral("10"));
            row.setCountedText(QString::fromUtf8(count));
            row.setGroupMarkText(QStringLiteral("0"));
        }
        // Marks the end of the group. The other rows keep the 0 set in the loop.
        LineRow(lines, DK::StockTake, lines.rows() - 1).setGroupMarkText(QStringLiteral("1"));
    }
    // The four figures are the row's own count, the count so far within the group, its difference
    // from the book stock, and that difference at tag price.
    QStringList figures() const { return cellsOf(lines, {10, 11, 12, 14}); }
    // Selects all rows but makes only the given one active, so that a wrong use of the selection
    // would show in the other rows' counts.
    ValueEntryOutcome type(const char *text, const QString &method, int row) {
        lines.setActiveCell(row, 10);
        lines.selectRange(1, 1, lines.rows() - 1, 1); // the selection is no target here
        return ApplyValueEntry({DK::StockTake, VF::Quantity, QString::fromUtf8(text), false, {}, method}, lines);
    }

    GridModel lines;
};

// The sign of the typed count is dropped: -3 counts as 3, which is 2 short of the book stock of 5
// and makes -20 at a price of 10. A count of 5 leaves no difference, so the cells for it are
// emptied and the colour and size go back to normal.
TEST_F(StockTakeEntryTest, UnderSingleRowTheTypedCountIsTheWholeCount) {
    group({"1"});
    LineRow(lines, DK::StockTake, 1).setAddedByAllProducts(true); // a row the all-products pass added
    ASSERT_EQ(type("-3", StockTakeDisplay::SingleRow, 1), ValueEntryOutcome::Applied);
    EXPECT_EQ(figures(), QStringList{"3|3|-2|-20"});
    EXPECT_EQ(lines.tag(1, 12), QStringLiteral("1"));
    EXPECT_EQ(lines.foreColour(1, 12), DarkRedColour);
    EXPECT_EQ(lines.fontSize(1, 12), 18);
    EXPECT_FALSE(ConstLineRow(lines, DK::StockTake, 1).addedByAllProducts()) << "a counted row is no longer the pass's";

    ASSERT_EQ(type("5", StockTakeDisplay::SingleRow, 1), ValueEntryOutcome::Applied);
    EXPECT_EQ(figures(), QStringList{"5|5||"}) << "no difference shows empty";
    EXPECT_EQ(lines.foreColour(1, 12), BlackColour);
    EXPECT_EQ(lines.fontSize(1, 12), 10.5);
}

// The typed 4 replaces the 1 in row 2, and the count so far becomes 2, 6 and 10. Less the book
// stock of 5 this gives -3, 1 and 5, each times 10 in the last figure. Row 3 changes too, although
// nothing was typed there, and the tags still single out the last row.
TEST_F(StockTakeEntryTest, UnderMultiRowTheGroupIsRecounted) {
    group({"2", "1", "4"});
    ASSERT_EQ(type("-4", StockTakeDisplay::MultiRow, 2), ValueEntryOutcome::Applied);
    EXPECT_EQ(figures(), (QStringList{"2|2|-3|-30", "4|6|1|10", "4|10|5|50"}));
    EXPECT_EQ(QStringList({lines.tag(1, 12), lines.tag(2, 12), lines.tag(3, 12)}), (QStringList{"0", "0", "1"}));
}

// Only the typed cell changes. The count so far and the differences stay as empty as group() left
// them.
TEST_F(StockTakeEntryTest, AnyOtherMethodChangesTheCountAlone) {
    group({"2", "1"});
    ASSERT_EQ(type("7", QStringLiteral("按款盘点"), 1), ValueEntryOutcome::Applied);
    EXPECT_EQ(figures(), (QStringList{"7|||", "1|||"}));
}

// The receipt spread: rows of (quantity, tag price); the cells 13, 14, 15 afterwards.
struct SpreadCase {
    const char *name;
    DK kind;
    // A double, so the case with 1234567.89 checks that cents survive in a large amount and are
    // not lost to a short number format.
    double amount;
    std::vector<RowCells> rows;
    QStringList expected;
};

void PrintTo(const SpreadCase &c, std::ostream *out) { *out << c.name; }

class ReceiptSpreadTest : public ::testing::TestWithParam<SpreadCase> {};

// Calls the spread directly, without text to parse or a selection, so a failure here lies in the
// arithmetic.
TEST_P(ReceiptSpreadTest, TheLastRowTakesWhatTheOthersLeft) {
    const SpreadCase &c = GetParam();
    GridModel lines;
    fill(lines, c.kind, c.rows);
    SpreadReceivedAmount(lines, c.kind, c.amount);
    EXPECT_EQ(cellsOf(lines, {13, 14, 15}), c.expected);
}

// The rate is the amount over the total at tag price: 1000 / (2 × 300 + 500) is 0.909, shown as
// 0.91. Prices come from the unrounded rate, so 300 becomes 272.73 and not 273. Two of them make
// 545.46, and the last row takes the remaining 454.54, which keeps the sum at exactly 1000. A
// total of 0 at tag price gives no rate, so the cells are left as they were, even when they hold
// text.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ReceiptSpreadTest,
    ::testing::Values(
        SpreadCase{"TwoRows", DK::Wholesale, 1000, {{{11, "2"}, {12, "300"}}, {{11, "1"}, {12, "500"}}},
                   {"0.91|272.73|545.46", "0.91|454.54|454.54"}},
        SpreadCase{"OneRow", DK::Purchase, 99.99, {{{11, "3"}, {12, "50"}}}, {"0.67|33.33|99.99"}},
        SpreadCase{"MoneyKeepsItsCents", DK::Wholesale, 1234567.89, {{{11, "1"}, {12, "1000000"}}},
                   {"1.23|1234567.89|1234567.89"}},
        SpreadCase{"ALastRowWithoutQuantityOrTagPrice", DK::Wholesale, 100,
                   {{{11, "1"}, {12, "80"}}, {{11, "0"}, {12, "0"}}}, {"1.25|100.00|100.00", "1.00|0|0"}},
        SpreadCase{"NothingAtTagPriceChangesNothing", DK::Purchase, 100,
                   {{{11, "0"}, {12, "80"}, {13, "a"}, {14, "b"}, {15, "c"}}, {{11, "2"}, {12, "0"}}},
                   {"a|b|c", "||"}}),
    [](const ::testing::TestParamInfo<SpreadCase> &info) { return std::string(info.param.name); });

TEST(ApplyValueEntry, ReceivedSpreadsOverEveryRowWhateverTheSelection) {
    GridModel lines;
    fill(lines, DK::Wholesale, {{{11, "2"}, {12, "300"}}, {{11, "1"}, {12, "500"}}});
    lines.setActiveCell(1, 5);
    // Only row 1 is selected and the box is unticked, yet both rows must be written, since a
    // receipt belongs to the whole document.
    lines.selectRange(1, 1, 1, 1);
    ASSERT_EQ(ApplyValueEntry({DK::Wholesale, VF::Received, QStringLiteral("1000"), false, {}, {}}, lines),
              ValueEntryOutcome::Applied);
    EXPECT_EQ(cellsOf(lines, {13, 14, 15}), (QStringList{"0.91|272.73|545.46", "0.91|454.54|454.54"}));
    // Applied does not prove that a cell was written: a field that the kind does not keep also
    // ends as Applied, so the cells are compared once more.
    EXPECT_EQ(ApplyValueEntry({DK::Purchase, VF::Received, QStringLiteral("1000"), false, {}, {}}, lines),
              ValueEntryOutcome::Applied)
        << "a purchase pays: received is no field of it";
    EXPECT_EQ(cellsOf(lines, {13, 14, 15}), (QStringList{"0.91|272.73|545.46", "0.91|454.54|454.54"}));
}

} // namespace
