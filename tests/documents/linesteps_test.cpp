/*
 * Checks the corrections a user makes to document lines: stepping a quantity by one, deleting
 * rows, showing the sum of a selection beside a total, and marking rows. A case table feeds most
 * groups: a struct holds one case, the test body fills a grid from it, makes the call and compares
 * texts, tags, colours and fonts. Row 0 of a grid is the caption row, so lines begin at row 1.
 * Cells are addressed by bare column numbers, which have to agree with the layout the line code
 * uses for that kind. The tests build their own grids and do not depend on one another's order.
 */
#include "core/linerow.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "documents/linesteps.h"
#include "platform/gridmodel.h"
#include "tests/documents/documentgrids.h"

#include <gtest/gtest.h>

// The line corrections without a dialog, on bare line grids: the steps of
// one piece, the deletions, the selection sum and the marks.

namespace {

using DK = DocumentKind;
// The two row modes of a stock-take. Under Multi several rows may hold one variant and are counted
// as a group; the single-row cases work out a row from its own figures.
const QString Multi = StockTakeDisplay::MultiRow;
const QString Single = StockTakeDisplay::SingleRow;

// ---- steps on the stock-in and stock-out ----

struct QuantityStep {
    // Becomes the suffix of the test's name, so it must be unique within the table and hold only
    // letters, digits or underscores, as GoogleTest demands.
    const char *name;
    DK kind;
    // Either a plain number such as "3" or counted over expected, such as "2/5".
    const char *quantity;
    const char *expected; // the quantity's Tag
    bool up;
    const char *after;
    const char *amount; // at the tag price 20
    bool warning;       // dark red and large
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const QuantityStep &c, std::ostream *out) { *out << c.name; }

class QuantityStepTest : public ::testing::TestWithParam<QuantityStep> {};

// The stepped line stands between two others, so a step that hits a neighbour shows up as a
// changed 9. The active cell is in column 5 while the quantity is in column 11, so the step must
// go by the active row. The amount is the counted part times the tag price: "2/5" up gives "3/5"
// and 3 x 20 = 60.
TEST_P(QuantityStepTest, StepsTheActiveLineAndItsAmountAndLook) {
    const QuantityStep &c = GetParam();
    GridModel lines;
    FillLines(lines, c.kind, {{{11, "9"}}, {{11, QString::fromUtf8(c.quantity)}, {13, "20"}}, {{11, "9"}}});
    // The expected quantity lives in the cell's tag, apart from its text. That is how a plain "3"
    // with the tag "5" can turn into "2/5" on the way down.
    lines.setTag(2, 11, QString::fromUtf8(c.expected));
    lines.setActiveCell(2, 5);
    EXPECT_TRUE(StepActiveLine(c.kind, lines, c.up, Single));
    EXPECT_EQ(lines.text(2, 11), QString::fromUtf8(c.after));
    EXPECT_EQ(lines.text(2, 14), QString::fromUtf8(c.amount));
    EXPECT_EQ(lines.foreColour(2, 11), c.warning ? DarkRedColour : BlackColour);
    // Both sizes, 18 and 10.5, are exact in binary floating point, so comparing with EXPECT_EQ
    // holds.
    EXPECT_EQ(lines.fontSize(2, 11), c.warning ? 18 : 10.5);
    EXPECT_EQ(lines.text(1, 11), QStringLiteral("9")) << "the other lines stay";
    EXPECT_EQ(lines.text(3, 11), QStringLiteral("9"));
    // A step that switches redrawing off has to switch it on again before it returns, or the grid
    // would stop showing changes.
    EXPECT_TRUE(lines.redraw());
}

// The warning look belongs to the slash form when both parts differ, over as well as under: "6/5"
// warns, "5/5" does not. A plain number stays plain on the way up, even with an expectation. An
// expectation of "-5" is used as 5. Going down stops at 0, and an issued "-3" goes to 0, not to
// -4.
INSTANTIATE_TEST_SUITE_P(
    Lines, QuantityStepTest,
    ::testing::Values(
        QuantityStep{"ReceivedTwoOfFiveUpStaysShort", DK::StockIn, "2/5", "5", true, "3/5", "60", true},
        QuantityStep{"ReceivedUpToWhatWasExpected", DK::StockIn, "4/5", "5", true, "5/5", "100", false},
        QuantityStep{"ReceivedBeyondWhatWasExpected", DK::StockIn, "5/5", "5", true, "6/5", "120", true},
        QuantityStep{"ReceivedDownNeverBelowNoneOfExpected", DK::StockIn, "0/5", "5", false, "0/5", "0", true},
        QuantityStep{"ANegativeExpectationShowsItsSize", DK::StockIn, "3/5", "-5", false, "2/5", "40", true},
        QuantityStep{"PlainUpStaysPlainThoughExpected", DK::StockIn, "3", "5", true, "4", "80", false},
        QuantityStep{"PlainDownTakesTheExpectedForm", DK::StockIn, "3", "5", false, "2/5", "40", true},
        QuantityStep{"PlainOneDownWithoutExpectation", DK::StockIn, "1", "", false, "0", "0", false},
        QuantityStep{"PlainNoneDownStaysNone", DK::StockIn, "0", "", false, "0", "0", false},
        QuantityStep{"AnEmptyQuantityUp", DK::StockIn, "", "", true, "1", "20", false},
        QuantityStep{"IssuedUp", DK::StockOut, "2", "", true, "3", "60", false},
        QuantityStep{"IssuedOneDown", DK::StockOut, "1", "", false, "0", "0", false},
        QuantityStep{"IssuedNoneDownStaysNone", DK::StockOut, "0", "", false, "0", "0", false},
        QuantityStep{"IssuedNegativeDownBecomesNone", DK::StockOut, "-3", "", false, "0", "0", false}),
    [](const ::testing::TestParamInfo<QuantityStep> &info) { return std::string(info.param.name); });

// The warning look is put on by hand before the step. A stock-out step from 4 to 3 must restore
// both colour and font size, or the line would go on warning.
TEST(LineStepTest, AStockOutStepTakesBackAWarningLook) {
    GridModel lines;
    FillLines(lines, DK::StockOut, {{{11, "4"}, {13, "20"}}});
    lines.setForeColour(1, 11, DarkRedColour);
    lines.setFontSize(1, 11, 18);
    lines.setActiveCell(1, 5);
    SubtractOne_GridCK(lines);
    EXPECT_EQ(lines.text(1, 11), QStringLiteral("3"));
    EXPECT_EQ(lines.foreColour(1, 11), BlackColour);
    EXPECT_EQ(lines.fontSize(1, 11), 10.5);
}

// The result says whether the document kind has steps at all, not whether a line changed: a
// stock-in answers true even with the caption row active, a purchase answers false. In both cases
// the quantity stays as it was.
TEST(LineStepTest, NoStepOnTheCaptionRowOrOnADocumentWithoutSteps) {
    GridModel lines;
    FillLines(lines, DK::StockIn, {{{11, "2"}}});
    lines.setActiveCell(0, 5);
    EXPECT_TRUE(StepActiveLine(DK::StockIn, lines, true, Single));
    EXPECT_EQ(lines.text(0, 11), QString());
    EXPECT_EQ(lines.text(1, 11), QStringLiteral("2"));

    FillLines(lines, DK::Purchase, {{{11, "2"}}});
    lines.setActiveCell(1, 5);
    EXPECT_FALSE(StepActiveLine(DK::Purchase, lines, true, Single));
    EXPECT_EQ(lines.text(1, 11), QStringLiteral("2"));
}

// ---- steps on the stock-take ----

struct CountStep {
    const char *name;
    const char *counted; // 盘点数 and 合计 alike
    // Book stock, put in column 9. The difference is the count less this figure.
    const char *stock;
    bool up;
    QStringList after; // 盘点数, 合计, 盈亏数, 吊牌价, 盈亏金额 at the tag price 99.5
};
void PrintTo(const CountStep &c, std::ostream *out) { *out << c.name; }

class CountStepTest : public ::testing::TestWithParam<CountStep> {};

// One step has to move count, total, difference and difference amount together while the price
// stays. From an empty count with a stock of 2, one up gives count 1, difference 1 - 2 = -1 and
// amount -99.5.
TEST_P(CountStepTest, SingleRowCountsStepWithTheirDifference) {
    const CountStep &c = GetParam();
    GridModel lines;
    const QString counted = QString::fromUtf8(c.counted);
    FillLines(lines, DK::StockTake,
              {{{4, "20000001"}, {9, QString::fromUtf8(c.stock)}, {10, counted}, {11, counted}, {13, "99.5"}}});
    lines.setTag(1, 7, QStringLiteral("21000011"));
    lines.setActiveCell(1, 5);
    StepActiveLine(DK::StockTake, lines, c.up, Single);
    QStringList figures;
    // Gathering columns 10 to 14 in one list makes a failing case print the five figures together.
    for (int col = 10; col <= 14; ++col)
        figures << lines.text(1, col);
    EXPECT_EQ(figures, c.after);
}

// Zero is written as an empty text, for counts and differences alike. Count 1 with stock 3 goes
// down to an empty count, difference -3 and amount -3 x 99.5 = -298.5; with stock 0 the difference
// and its amount are empty as well.
INSTANTIATE_TEST_SUITE_P(
    Lines, CountStepTest,
    ::testing::Values(
        CountStep{"OneDownEmptiesTheCount", "1", "3", false, {"", "", "-3", "99.5", "-298.5"}},
        CountStep{"OneDownWithoutStockLeavesNothing", "1", "0", false, {"", "", "", "99.5", ""}},
        CountStep{"EmptyDownStaysEmpty", "", "2", false, {"", "", "-2", "99.5", "-199"}},
        CountStep{"EmptyUpCountsOne", "", "2", true, {"1", "1", "-1", "99.5", "-99.5"}},
        CountStep{"UpToTheStockLeavesNoDifference", "1", "2", true, {"2", "2", "", "99.5", ""}},
        CountStep{"UpBeyondTheStock", "2", "2", true, {"3", "3", "1", "99.5", "99.5"}}),
    [](const ::testing::TestParamInfo<CountStep> &info) { return std::string(info.param.name); });

// Changing row 1 must also refresh row 3, further down in the same group. Row 1 goes from 1 to 2,
// so the running total on row 3 becomes 2 + 2 = 4, the difference 4 - 5 = -1 and its amount -1 x
// 10 = -10.
TEST(LineStepTest, AMultiRowStepRecountsTheVariantsGroup) {
    GridModel lines;
    // Two rows of one variant (counted 1 then 2, book stock 5) around
    // another variant.
    FillLines(lines, DK::StockTake,
              {{{4, "20000001"}, {9, "5"}, {10, "1"}, {11, "1"}, {12, "-4"}, {13, "10"}},
               {{4, "20000001"}, {9, "5"}, {10, "1"}, {11, "1"}, {12, "-4"}, {13, "10"}},
               {{4, "20000001"}, {9, "5"}, {10, "2"}, {11, "3"}, {12, "-2"}, {13, "10"}}});
    // The tag of column 7 tells the variants apart. The three rows share the text in column 4, so
    // grouping by that would wrongly count row 2 with the others.
    lines.setTag(1, 7, QStringLiteral("21000011"));
    lines.setTag(2, 7, QStringLiteral("21000012"));
    lines.setTag(3, 7, QStringLiteral("21000011"));
    lines.setActiveCell(1, 5);
    AddOne_GridPD(lines, Multi);
    EXPECT_EQ(lines.text(1, 10), QStringLiteral("2"));
    EXPECT_EQ(lines.text(1, 11), QStringLiteral("2"));
    EXPECT_EQ(lines.text(3, 11), QStringLiteral("4")) << "the running total of the group's last row";
    EXPECT_EQ(lines.text(3, 12), QStringLiteral("-1"));
    EXPECT_EQ(lines.text(3, 14), QStringLiteral("-10"));
    // The tag of column 12 is "1" on the row that carries the group's result and "0" on the
    // group's other row.
    EXPECT_EQ(lines.tag(1, 12), QStringLiteral("0"));
    EXPECT_EQ(lines.tag(3, 12), QStringLiteral("1")) << "the result stays on the last row";
    EXPECT_EQ(lines.text(2, 11), QStringLiteral("1")) << "another variant is not counted with it";
}

// ---- deletions ----

// Five lines A to E numbered 1 to 5.
void fiveLines(GridModel &lines, DK kind) {
    // Column 1 gets the number and column 5 a letter that travels with its line, so renumbering
    // and removal can be told apart afterwards.
    FillLines(lines, kind, {{{1, "1"}, {5, "A"}}, {{1, "2"}, {5, "B"}}, {{1, "3"}, {5, "C"}}, {{1, "4"}, {5, "D"}},
                            {{1, "5"}, {5, "E"}}});
}

// Joins number and letter of the rows below the caption. "1A 2E" means that B, C and D are gone
// and E went from number 5 to 2.
QString numberedStyles(const GridModel &lines) {
    QStringList out;
    for (int r = 1; r < lines.rows(); ++r)
        out << lines.text(r, 1) + lines.text(r, 5);
    return out.join(u' ');
}

struct Deletion {
    const char *name;
    DK kind;
    int activeRow;
    // Dragging upwards gives a toRow smaller than fromRow, so deletion may not rely on their
    // order.
    int fromRow, toRow; // the selection, as dragged
    int hiddenRow;      // a row the search filter hides; 0 none
    const char *left;
};
void PrintTo(const Deletion &c, std::ostream *out) { *out << c.name; }

class DeletionTest : public ::testing::TestWithParam<Deletion> {};

// Active row and selection are set separately because the cases need them to disagree: a selection
// of the caption row alone falls back on the active row 4 and removes D.
TEST_P(DeletionTest, RemovesTheSelectedLinesAndNumbersTheRest) {
    const Deletion &c = GetParam();
    GridModel lines;
    fiveLines(lines, c.kind);
    // A height of 0 is what makes a row hidden here. With rows 2 to 4 selected and row 3 hidden, B
    // and D go and C stays, giving "1A 2C 3E".
    if (c.hiddenRow)
        lines.setRowHeight(c.hiddenRow, 0);
    lines.setActiveCell(c.activeRow, 5);
    lines.selectRange(c.fromRow, 1, c.toRow, 14);
    DeleteLines(c.kind, lines, Single);
    EXPECT_EQ(numberedStyles(lines), QString::fromUtf8(c.left));
    // The selection left behind is one row: a second 删除 takes one line.
    EXPECT_EQ(lines.selectionFirstRow(), lines.selectionLastRow());
}

// For a stock-take the selection of rows 1 to 4 is ignored and only the active row 2 goes. The
// rows left keep their old numbers 1, 3, 4 and 5, because the deletion itself does not renumber
// this kind.
INSTANTIATE_TEST_SUITE_P(
    Grids, DeletionTest,
    ::testing::Values(Deletion{"ThreeSelectedStockInLines", DK::StockIn, 2, 2, 4, 0, "1A 2E"},
                      Deletion{"SelectedUpwardsOnAStockOut", DK::StockOut, 4, 4, 2, 0, "1A 2E"},
                      Deletion{"TheActiveLineAlone", DK::Wholesale, 3, 3, 3, 0, "1A 2B 3D 4E"},
                      Deletion{"ASelectionReachingTheCaptionRowTakesLinesOnly", DK::Purchase, 2, 0, 2, 0, "1C 2D 3E"},
                      Deletion{"ASelectionOfTheCaptionRowAloneTakesTheActiveLine", DK::StockIn, 4, 0, 0, 0,
                               "1A 2B 3C 4E"},
                      Deletion{"ALineTheFilterHidesStays", DK::Purchase, 2, 2, 4, 3, "1A 2C 3E"},
                      Deletion{"TheLastLine", DK::StockOut, 5, 5, 5, 0, "1A 2B 3C 4D"},
                      Deletion{"StockTakeTakesTheActiveRowOnlyAndIsNumberedByItsTotals", DK::StockTake, 2, 1, 4, 0,
                               "1A 3C 4D 5E"}),
    [](const ::testing::TestParamInfo<Deletion> &info) { return std::string(info.param.name); });

// With the first row gone, the running total of the other must start afresh: 2 instead of 3, and a
// difference of 2 - 5 = -3. That row keeps the "1" tag as the last of its group.
TEST(StockTakeDeletionTest, AStockTakeRowDeletedRecountsWhatIsLeftOfItsGroup) {
    GridModel lines;
    FillLines(lines, DK::StockTake,
              {{{4, "20000001"}, {9, "5"}, {10, "1"}, {11, "1"}, {13, "10"}},
               {{4, "20000001"}, {9, "5"}, {10, "2"}, {11, "3"}, {12, "-2"}, {13, "10"}}});
    lines.setTag(1, 7, QStringLiteral("21000011"));
    lines.setTag(2, 7, QStringLiteral("21000011"));
    lines.setTag(2, 12, QStringLiteral("1"));
    lines.setActiveCell(1, 5);
    DeleteRow_GridPD(lines, Multi);
    // Stops the test here if the row count is wrong, since the checks after it read row 1.
    ASSERT_EQ(lines.rows(), 2);
    EXPECT_EQ(lines.text(1, 11), QStringLiteral("2"));
    EXPECT_EQ(lines.text(1, 12), QStringLiteral("-3"));
    EXPECT_EQ(lines.tag(1, 12), QStringLiteral("1"));

    lines.setActiveCell(1, 5);
    DeleteRow_GridPD(lines, Multi);
    EXPECT_EQ(lines.rows(), 1);
    DeleteRow_GridPD(lines, Multi); // no line left: nothing happens
    EXPECT_EQ(lines.rows(), 1);
}

// ---- the selection sum ----

struct SelectionSum {
    const char *name;
    DK kind;
    // Text of the total cell before the call. It may still carry a sum in brackets from an earlier
    // selection.
    const char *total;
    int fromRow, toRow;
    const char *shown;
};
void PrintTo(const SelectionSum &c, std::ostream *out) { *out << c.name; }

class SelectionSumTest : public ::testing::TestWithParam<SelectionSum> {};

// The sum goes to column 10 for a stock-take and to column 11 for the other kinds. The
// neighbouring total is checked as well, so a sum written to the wrong column is noticed.
TEST_P(SelectionSumTest, ShowsTheSumOfTheSelectedQuantitiesBesideTheTotal) {
    const SelectionSum &c = GetParam();
    GridModel lines;
    const int col = c.kind == DK::StockTake ? 10 : 11;
    // A slash quantity adds its counted part only: rows 2 to 4 give 2 + 4 + 2 = 8. Rows 4 and 5
    // come to 2 + 1.5 = 3.5, which is shown as 4.
    FillLines(lines, c.kind, {{{col, "1"}}, {{col, "2"}}, {{col, "4"}}, {{col, "2/5"}}, {{col, "1.5"}}});
    GridModel totals;
    KeepTotals(totals, c.kind);
    // Must come after KeepTotals, which would otherwise overwrite the total under test.
    totals.setText(0, col, QString::fromUtf8(c.total));
    lines.selectRange(c.fromRow, 1, c.toRow, 1);
    ShowSelectionSum(lines, c.kind, totals);
    EXPECT_EQ(totals.text(0, col), QString::fromUtf8(c.shown));
    EXPECT_EQ(totals.text(0, col == 10 ? 11 : 10), QStringLiteral("keep"));
}

// One selected row adds no sum and strips an old one, so "120(8)" turns back into "120". An empty
// total counts as 0 once there is a sum to show: 1 + 2 + 4 gives "0(7)".
INSTANTIATE_TEST_SUITE_P(
    Grids, SelectionSumTest,
    ::testing::Values(SelectionSum{"RowsFourToTwoUpwards", DK::StockIn, "120", 4, 2, "120(8)"},
                      SelectionSum{"RowsTwoToFourDownwards", DK::StockOut, "120", 2, 4, "120(8)"},
                      SelectionSum{"ReachingTheCaptionRow", DK::Wholesale, "120", 0, 2, "120(3)"},
                      SelectionSum{"RoundedAfterEachAddition", DK::Purchase, "10", 4, 5, "10(4)"},
                      SelectionSum{"ASingleRowShowsTheTotalAgain", DK::StockIn, "120(8)", 3, 3, "120"},
                      SelectionSum{"AnEmptyTotalStaysEmptyForOneRow", DK::StockTake, "", 2, 2, ""},
                      SelectionSum{"StockTakeSumsItsCounts", DK::StockTake, "", 1, 3, "0(7)"}),
    [](const ::testing::TestParamInfo<SelectionSum> &info) { return std::string(info.param.name); });

// Row 2 lies inside the selection but has no height, so the sum is 1 + 4 = 5. The total 7 in front
// of the bracket is left as it stands.
TEST(HiddenLineSumTest, AHiddenLineIsNotSummed) {
    GridModel lines;
    FillLines(lines, DK::StockIn, {{{11, "1"}}, {{11, "2"}}, {{11, "4"}}});
    lines.setRowHeight(2, 0);
    GridModel totals;
    KeepTotals(totals, DK::StockIn);
    totals.setText(0, 11, QStringLiteral("7"));
    lines.selectRange(1, 1, 3, 1);
    ShowSelectionSum(lines, DK::StockIn, totals);
    EXPECT_EQ(totals.text(0, 11), QStringLiteral("7(5)"));
}

// ---- marks and flags ----

struct Marking {
    const char *name;
    std::vector<int> clicks; // columns double-clicked, in turn
    // Flag and highlight are checked apart because they can differ: a row may be pink without
    // being highlighted.
    RowFlag flag;
    bool marked;
};
void PrintTo(const Marking &c, std::ostream *out) { *out << c.name; }

class MarkingTest : public ::testing::TestWithParam<Marking> {};

// A double-click on column 1 toggles the pink flag, one on a later column toggles the highlight of
// the whole line.
TEST_P(MarkingTest, DoubleClicksCycleTheFlagAndTheMark) {
    const Marking &c = GetParam();
    GridModel lines;
    FillLines(lines, DK::StockIn, {{}, {}});
    for (const int col : c.clicks)
        MarkLine(lines, 1, col);
    const ConstLineRow row(lines, DK::StockIn, 1);
    EXPECT_EQ(row.rowFlag(), c.flag);
    EXPECT_EQ(row.highlighted(), c.marked);
    // Starts at column 2 because the number cell may carry the flag while the rest of the line is
    // unmarked.
    for (int col = 2; col < lines.cols(); ++col)
        EXPECT_EQ(lines.backColour(1, col), c.marked ? MarkColour : WhiteColour) << col;
    EXPECT_EQ(lines.backColour(2, 1), WhiteColour) << "the other line stays";
    EXPECT_EQ(lines.backColour(2, 5), WhiteColour);
}

// Taking the flag away falls back on the state of the highlight. Clicks on 5, 1, 1 give Mark, then
// Pink, then Mark again, since the line is still highlighted. With 1, 7, 7, 1 the highlight is
// already gone by the last click, so the flag ends as None.
INSTANTIATE_TEST_SUITE_P(
    Clicks, MarkingTest,
    ::testing::Values(Marking{"NumberFlagsPink", {1}, RowFlag::Pink, false},
                      Marking{"NumberTwiceBackToWhite", {1, 1}, RowFlag::None, false},
                      Marking{"ALineCellMarksTheWholeLine", {5}, RowFlag::Mark, true},
                      Marking{"ALineCellTwiceUnmarks", {5, 2}, RowFlag::None, false},
                      Marking{"AFlaggedLineMarkedStaysPink", {1, 5}, RowFlag::Pink, true},
                      Marking{"TheFlagTakenAwayFollowsTheMark", {5, 1, 1}, RowFlag::Mark, true},
                      Marking{"TheFlagTakenAwayOfAnUnmarkedLine", {1, 7, 7, 1}, RowFlag::None, false},
                      Marking{"NothingOnColumnZero", {0}, RowFlag::None, false}),
    [](const ::testing::TestParamInfo<Marking> &info) { return std::string(info.param.name); });

// The grid has one line, so row 2 lies past its end, as does column 99. The caption's colour is
// read beforehand and compared with itself, so the test does not depend on which colour it is.
TEST(MarkingPlaceTest, NothingOnTheCaptionRowOrOutsideTheGrid) {
    GridModel lines;
    FillLines(lines, DK::Purchase, {{}});
    const QColor caption = lines.backColour(0, 5);
    MarkLine(lines, 0, 5);
    MarkLine(lines, 2, 5);
    MarkLine(lines, 1, 99);
    EXPECT_EQ(lines.backColour(0, 5), caption);
    EXPECT_EQ(lines.backColour(1, 5), WhiteColour);
}

} // namespace
