/*
 * Builds stock document screens on a test window, fills their line grids, runs toolbar buttons or
 * clicks cells, and checks the lines, the totals, the temporary document and the calls made to
 * other subsystems. The main fixture replaces the product picker, the value entry dialog and the
 * rights lookup with lambdas over its own members, so a test steers a command through the rights
 * string and sees what it asked for in the recorded requests. A screen is opened first, which
 * empties the recorded calls; then lines are filled, an active row is set and the button is run.
 * Row 0 of a grid is the caption row, so lines start at row 1 and active row 0 means that no line
 * is chosen.
 */
#include "core/linerow.h"
#include "core/menunames.h"
#include "core/popupcommands.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "documents/documenttotals.h"
#include "documents/documentpanel.h"
#include "documents/linecommands.h"
#include "documents/linegridevents.h"
#include "documents/purchasepanel.h"
#include "documents/stockinpanel.h"
#include "documents/stockoutpanel.h"
#include "documents/stocktakepanel.h"
#include "documents/tempdocumentstore.h"
#include "documents/valueentry.h"
#include "documents/wholesalepanel.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/documents/documentgrids.h"
#include "tests/documents/linefixture.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/testfolder.h"
#include "tests/support/testscreenhost.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/gridview.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The line rows of the stock document screens' toolbars, run as the
// toolbar runs them: each checks its right, works on the screen's own
// lines, keeps the totals and the temporary document, and resets the
// search box.

namespace {

using DK = DocumentKind;
using TB = ToolbarButton;

// The fixture signs this operator in, and its rights reader answers for this id alone; any other
// id gets an empty string.
constexpr std::int64_t Clerk = 10000005;

// The screen built as the window's first build builds it, then shown on
// the window laid out in place of the screen shown before, as its side-bar
// button shows it; what that asked of the other subsystems is forgotten.
void showOpen(StockDocumentScreen &screen, TestScreenHost &host, EntryPointRecorder &recorder) {
    screen.build(host, true);
    const QList<QFrame *> shown = screen.frames();
    // Only direct children are switched, so whatever is nested inside a screen's frame keeps its
    // own visibility. With several screens opened on one host, this hides the frames of the screen
    // shown before.
    for (QFrame *frame : host.findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
        if (frame != host.FrmTool() && frame != host.FrmPB())
            frame->setVisible(shown.contains(frame));
    EXPECT_TRUE(ShowLaidOut(host));
    EXPECT_TRUE(screen.panel().linesView()->isVisible());
    // Must stay last: calls recorded while building and showing would otherwise turn up in the
    // tests that compare the whole list of calls.
    recorder.calls.clear();
}

// A kind without a case of its own gets the purchase screen, so a test for a further kind needs a
// new case here first.
std::unique_ptr<StockDocumentScreen> makeScreen(DK kind, ScreenHost &host) {
    switch (kind) {
    case DK::StockTake: return std::make_unique<StockTakePanel>(host);
    case DK::StockIn: return std::make_unique<StockInPanel>(host);
    case DK::StockOut: return std::make_unique<StockOutPanel>(host);
    case DK::Wholesale: return std::make_unique<WholesalePanel>(host);
    default: return std::make_unique<PurchasePanel>(host);
    }
}

// A free-standing line view over the lines, shown laid out.
void showView(GridView &view, GridModel &lines) {
    view.setModel(&lines);
    lines.setGeometry(QRect(0, 0, 900, 300));
    EXPECT_TRUE(ShowLaidOut(view));
}

// Takes the click point from the cell's rectangle, so the view has to be laid out and the cell
// within the visible part before this is called.
void rightClickCell(GridView &view, int row, int col) {
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, view.cellRect(row, col).center());
}

class LineCommandsTest : public ::testing::Test {
protected:
    LineCommandsTest() {
        recorder.standIn();
        // Keeps the request and returns no pick, so a command that opens the picker leaves the
        // lines as they were. A test that needs the picker to write something installs its own
        // lambda over this one.
        DialogsEntry().Open_Frm5 = [this](const ProductPickRequest &request) -> std::optional<ProductPick> {
            picks.push_back(request);
            return std::nullopt;
        };
        ValueEntryDialogOpener() = [this](const ValueEntryTarget &target) { fields.push_back(target.field); };
        EditStartup().OperatorId = Clerk;
        // The string is read when a right is asked for, not when the screen is built, so a test
        // can change the rights of a screen that is already open.
        SetOperatorRightsReader([this](std::int64_t id) { return id == Clerk ? rights : QString(); });
    }
    // The opener outlives the fixture and its lambda holds this pointer; left in place, a later
    // call would write into a destroyed vector.
    ~LineCommandsTest() override { ValueEntryDialogOpener() = {}; }

    // The screen of the kind, open on the shown window.
    std::unique_ptr<StockDocumentScreen> screenOf(DK kind) {
        std::unique_ptr<StockDocumentScreen> screen = makeScreen(kind, host);
        showOpen(*screen, host, recorder);
        return screen;
    }

    // The recorded calls by name.
    QStringList called() const {
        // A recorded call is a name, then its arguments after a space. The part before the first
        // space is kept, so tests compare which calls came and in what order, but not their
        // arguments.
        QStringList names;
        for (const QString &call : recorder.calls)
            names << call.section(u' ', 0, 0);
        return names;
    }

    // Declared before the recorder and the host, so the folder is there before they are
    // constructed and goes after they are destroyed.
    TestProgramFolder folder;
    EntryPointRecorder recorder;
    TestScreenHost host;
    // Right codes joined by commas. The tests use 20A for stock-take, 21A for stock-in, 22A for
    // stock-out, 23A for wholesale and 24A for purchase. It starts empty, so a test that sets
    // nothing runs without any right.
    QString rights;
    std::vector<ProductPickRequest> picks;
    std::vector<ValueField> fields;
};

// ---- rights ----

struct Refusal {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char *name;
    DK kind;
    TB button;
};
// GoogleTest finds this by argument lookup and prints the name in its reports; without it the
// struct would be shown as raw bytes.
void PrintTo(const Refusal &c, std::ostream *out) { *out << c.name; }

class LineRightTest : public LineCommandsTest, public ::testing::WithParamInterface<Refusal> {};

// Runs the same button twice on the same screen, without and then with the line right. The second
// run proves that the silence of the first came from the missing right and not from a button that
// does nothing here.
TEST_P(LineRightTest, WithoutTheLineRightTheRowDoesNothing) {
    const Refusal &c = GetParam();
    const auto screen = screenOf(c.kind);
    // Everything but the line right: the button still on the toolbar.
    rights = screen->facts().viewRight + u',' + screen->facts().saveRight;
    GridModel &lines = screen->LineModel();
    // Each inner list is one line, given as pairs of column and text. A step changes column 10 on
    // a stock-take and column 11 on the other kinds, so both are filled to serve every row of the
    // suite.
    FillLines(lines, c.kind, {{{1, "1"}, {10, "2"}, {11, "2"}}, {{1, "2"}, {10, "3"}, {11, "3"}}});
    lines.setActiveCell(1, 5);
    const QString before = lines.describe();
    // A refused button still counts as handled and returns true; false is the answer for a row the
    // screen does not have.
    EXPECT_TRUE(screen->run(c.button));
    EXPECT_EQ(lines.describe(), before);
    EXPECT_TRUE(recorder.calls.isEmpty()) << recorder.calls.join(u',').toStdString();
    EXPECT_TRUE(folder.messages().empty());
    EXPECT_TRUE(picks.empty());
    EXPECT_TRUE(fields.empty());
    EXPECT_FALSE(ReadTempDocument(c.kind).has_value());

    // With the right the row acts.
    rights += u',' + screen->facts().lineRight;
    EXPECT_TRUE(screen->run(c.button));
    // Fails only when all three records are empty. Which one fills depends on the button: the
    // picker's rows add to the picks, the price row to the fields, and steps and deletions record
    // a call.
    EXPECT_FALSE(recorder.calls.isEmpty() && picks.empty() && fields.empty());
}

// The last argument names the cases, so a failure reads as
// Rows/LineRightTest.WithoutTheLineRightTheRowDoesNothing/PlusOneOnAStockTake instead of ending in
// a bare index.
INSTANTIATE_TEST_SUITE_P(
    Rows, LineRightTest,
    ::testing::Values(Refusal{"PlusOneOnAStockTake", DK::StockTake, TB::A1},
                      Refusal{"MinusOneOnAStockIn", DK::StockIn, TB::S1},
                      Refusal{"PlusOneOnAStockOut", DK::StockOut, TB::A1},
                      Refusal{"InsertOnAStockTake", DK::StockTake, TB::A2},
                      Refusal{"AddOnAPurchase", DK::Purchase, TB::ADD},
                      Refusal{"ModifyOnAWholesale", DK::Wholesale, TB::UPD},
                      Refusal{"DeleteOnAStockOut", DK::StockOut, TB::DEL},
                      Refusal{"DeleteOnAStockTake", DK::StockTake, TB::DEL},
                      Refusal{"PriceOnAWholesale", DK::Wholesale, TB::ZJ},
                      Refusal{"PriceOnAPurchase", DK::Purchase, TB::ZJ}),
    [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

TEST_F(LineCommandsTest, RowsAScreenDoesNotHaveAreLeftToItsOtherRows) {
    // Both screens have their line right and an active line, so a false result below can only mean
    // that the row is absent from the screen.
    rights = QStringLiteral("23A,20A");
    const auto wholesale = screenOf(DK::Wholesale);
    FillLines(wholesale->LineModel(), DK::Wholesale, {{{11, "2"}}});
    wholesale->LineModel().setActiveCell(1, 5);
    EXPECT_FALSE(wholesale->run(TB::A1));
    EXPECT_FALSE(wholesale->run(TB::A2));
    // 价格 on a stock-take opens nothing.
    const auto stockTake = screenOf(DK::StockTake);
    FillLines(stockTake->LineModel(), DK::StockTake, {{{10, "2"}}});
    stockTake->LineModel().setActiveCell(1, 5);
    // The return value is left unchecked on purpose of scope: this test asks only that no value
    // entry opens and no call is recorded.
    stockTake->run(TB::ZJ);
    EXPECT_TRUE(fields.empty());
    EXPECT_TRUE(recorder.calls.isEmpty());
    EXPECT_EQ(wholesale->LineModel().text(1, 11), QStringLiteral("2"));
}

// ---- steps ----

TEST_F(LineCommandsTest, AStepKeepsTheTotalsAndTheTemporaryDocument) {
    rights = QStringLiteral("21A");
    const auto screen = screenOf(DK::StockIn);
    GridModel &lines = screen->LineModel();
    // The first quantity is written with a second number after a slash. A step changes the part
    // before the slash and keeps the rest, so 2/5 becomes 3/5, and two steps down from there give
    // 1/5.
    FillLines(lines, DK::StockIn, {{{4, "20000001"}, {11, "2/5"}, {13, "20"}}, {{4, "20000002"}, {11, "1"}, {13, "10"}}});
    lines.setTag(1, 11, QStringLiteral("5"));
    lines.setTag(1, 7, QStringLiteral("21000011"));
    lines.setActiveCell(1, 5);
    EXPECT_TRUE(screen->run(TB::A1));
    EXPECT_EQ(lines.text(1, 11), QStringLiteral("3/5"));
    // Only the part before the slash is summed: 3 from 3/5 plus 1 from the second line makes 4.
    EXPECT_EQ(screen->TotalsModel().text(0, 11), QStringLiteral("4"));
    EXPECT_EQ(called(), QStringList{QStringLiteral("ResetSearchBox")});
    // Read back from the store rather than the grid, which shows that the step itself saved the
    // document. The whole text with its slash is kept.
    std::optional<TempDocument> stored = ReadTempDocument(DK::StockIn);
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->lines.size(), 2);
    EXPECT_EQ(stored->lines[0].quantity, QStringLiteral("3/5"));

    EXPECT_TRUE(screen->run(TB::S1));
    EXPECT_TRUE(screen->run(TB::S1));
    EXPECT_EQ(lines.text(1, 11), QStringLiteral("1/5"));
    stored = ReadTempDocument(DK::StockIn);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->lines[0].quantity, QStringLiteral("1/5"));
}

TEST_F(LineCommandsTest, AStepOrADeletionWithoutALineOnlyResetsTheSearchBox) {
    rights = QStringLiteral("20A,21A,22A");
    for (const DK kind : {DK::StockTake, DK::StockIn, DK::StockOut}) {
        const auto screen = screenOf(kind);
        GridModel &lines = screen->LineModel();
        FillLines(lines, kind, {{{10, "2"}, {11, "2"}}});
        // Row 0 leaves the commands without a line to work on, although the grid does hold one.
        lines.setActiveCell(0, 5);
        const QString before = lines.describe();
        for (const TB button : {TB::A1, TB::S1}) {
            recorder.calls.clear();
            EXPECT_TRUE(screen->run(button));
            EXPECT_EQ(called(), QStringList{QStringLiteral("ResetSearchBox")});
        }
        // 删除 says why.
        recorder.calls.clear();
        EXPECT_TRUE(screen->run(TB::DEL));
        EXPECT_EQ(called(), QStringList{QStringLiteral("ResetSearchBox")});
        EXPECT_EQ(folder.messageTexts(), QStringList{QStringLiteral("||请 先 选 择 一 行 记 录")});
        // The messages pile up over the three kinds of the loop, and the check above expects
        // exactly one each time.
        folder.clearMessages();
        EXPECT_EQ(lines.describe(), before);
        EXPECT_FALSE(ReadTempDocument(kind).has_value());
    }
}

// A stock-take counting under the method given.
class CountingPanel : public StockTakePanel {
public:
    // Sets the counting method through the header's caption during construction, so it is in place
    // before the screen is built and any step runs.
    CountingPanel(ScreenHost &host, const QString &method) : StockTakePanel(host) {
        editHeader().method.caption = method;
    }
};

TEST_F(LineCommandsTest, AStockTakeStepUnderMultiRowRecountsTheGroupAndItsTotals) {
    rights = QStringLiteral("20A");
    CountingPanel screen(host, StockTakeDisplay::MultiRow);
    showOpen(screen, host, recorder);
    GridModel &lines = screen.LineModel();
    // Both lines carry the same product key and, set below, the same tag in column 7, so they form
    // one group. Column 10 is the line's own count, column 11 the running count of the group (1,
    // then 1 + 2 = 3), and column 12 the difference from the 5 in column 9: 3 - 5 = -2.
    FillLines(lines, DK::StockTake,
              {{{4, "20000001"}, {9, "5"}, {10, "1"}, {11, "1"}, {13, "10"}},
               {{4, "20000001"}, {9, "5"}, {10, "2"}, {11, "3"}, {12, "-2"}, {13, "10"}}});
    lines.setTag(1, 7, QStringLiteral("21000011"));
    lines.setTag(2, 7, QStringLiteral("21000011"));
    // This tag sits on the line that shows the group's difference; after the deletion below it
    // must be found on the line that is left.
    lines.setTag(2, 12, QStringLiteral("1"));
    lines.setActiveCell(1, 5);
    EXPECT_TRUE(screen.run(TB::A1));
    EXPECT_EQ(lines.text(1, 10), QStringLiteral("2"));
    EXPECT_EQ(lines.text(2, 11), QStringLiteral("4"));
    EXPECT_EQ(screen.TotalsModel().text(0, 10), QStringLiteral("4")) << "the group's count";
    EXPECT_EQ(screen.TotalsModel().text(0, 12), QStringLiteral("-1"));

    // 删除 takes the active row alone and counts the group again.
    lines.setActiveCell(2, 5);
    // The selection spans both lines, yet one must survive; rows() is then 2 because the caption
    // row is counted too. The remaining count of 2 gives a difference of 2 - 5 = -3.
    lines.selectRange(1, 1, 2, 14);
    EXPECT_TRUE(screen.run(TB::DEL));
    ASSERT_EQ(lines.rows(), 2);
    EXPECT_EQ(lines.text(1, 11), QStringLiteral("2"));
    EXPECT_EQ(lines.tag(1, 12), QStringLiteral("1"));
    EXPECT_EQ(screen.TotalsModel().text(0, 12), QStringLiteral("-3"));
    const std::optional<TempDocument> stored = ReadTempDocument(DK::StockTake);
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->lines.size(), 1);
    EXPECT_EQ(stored->lines[0].countedTotal, QStringLiteral("2"));
}

// ---- deletions ----

TEST_F(LineCommandsTest, DeletingSelectedLinesNumbersTheRestAndKeepsTheDocument) {
    rights = QStringLiteral("24A");
    const auto screen = screenOf(DK::Purchase);
    GridModel &lines = screen->LineModel();
    FillLines(lines, DK::Purchase,
              {{{1, "1"}, {5, "A"}, {11, "1"}}, {{1, "2"}, {5, "B"}, {11, "2"}}, {{1, "3"}, {5, "C"}, {11, "4"}},
               {{1, "4"}, {5, "D"}, {11, "8"}}});
    lines.setActiveCell(3, 5);
    // Selected upwards, from row 3 to row 2, to show that the direction does not matter. Unlike a
    // stock-take, a purchase loses every selected line: B and C go, D moves up to row 2 and is
    // renumbered from 4 to 2, and the total is 1 + 8 = 9.
    lines.selectRange(3, 1, 2, 1);
    EXPECT_TRUE(screen->run(TB::DEL));
    ASSERT_EQ(lines.rows(), 3);
    EXPECT_EQ(lines.text(2, 1), QStringLiteral("2"));
    EXPECT_EQ(lines.text(2, 5), QStringLiteral("D"));
    EXPECT_EQ(screen->TotalsModel().text(0, 11), QStringLiteral("9"));
    EXPECT_EQ(called(), QStringList{QStringLiteral("ResetSearchBox")});
    // The deletion asks for no confirmation and shows no hint.
    EXPECT_TRUE(folder.messages().empty());
    const std::optional<TempDocument> stored = ReadTempDocument(DK::Purchase);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->lines.size(), 2);
}

// ---- the product picker's rows ----

struct PickRow {
    const char *name;
    DK kind;
    TB button;
    // 0 stands for no active line; adding works without one, while modifying and inserting need
    // one.
    int activeRow;
    const char *command; // "" when the picker does not open
    const char *hint;    // "" for none
};
void PrintTo(const PickRow &c, std::ostream *out) { *out << c.name; }

class PickRowTest : public LineCommandsTest, public ::testing::WithParamInterface<PickRow> {};

TEST_P(PickRowTest, OpensThePickerOnTheScreensLinesAndHeader) {
    const PickRow &c = GetParam();
    // All five line rights are granted, so the outcome of a case depends only on its button and
    // active row.
    rights = QStringLiteral("20A,21A,22A,23A,24A");
    const auto screen = screenOf(c.kind);
    GridModel &lines = screen->LineModel();
    FillLines(lines, c.kind, {{{5, "A"}}, {{5, "B"}}});
    lines.setActiveCell(c.activeRow, 5);
    EXPECT_TRUE(screen->run(c.button));
    const QString command = QString::fromUtf8(c.command);
    if (command.isEmpty()) {
        EXPECT_TRUE(picks.empty());
    } else {
        ASSERT_EQ(picks.size(), 1u);
        EXPECT_EQ(picks[0].command, command);
        EXPECT_EQ(picks[0].kind, c.kind);
        // Addresses are compared, not contents: the request must point at the screen's own lines
        // and header, because a copy would leave the screen unchanged when the picker writes.
        EXPECT_EQ(picks[0].lines, &lines);
        EXPECT_EQ(picks[0].header, &screen->header());
        EXPECT_FALSE(picks[0].tracking);
        EXPECT_TRUE(static_cast<bool>(picks[0].write));
    }
    const QString hint = QString::fromUtf8(c.hint);
    EXPECT_EQ(folder.messageTexts(), hint.isEmpty() ? QStringList() : QStringList{hint});
    // The search box is reset in every case, including those where the picker stays closed.
    EXPECT_EQ(called(), QStringList{QStringLiteral("ResetSearchBox")});
}

// Without an active line, modifying shows a hint while inserting stays silent; the two cases at
// row 0 with an empty command pin that difference.
INSTANTIATE_TEST_SUITE_P(
    Rows, PickRowTest,
    ::testing::Values(PickRow{"AddOnAStockTake", DK::StockTake, TB::ADD, 0, "新增", ""},
                      PickRow{"AddOnAPurchaseWithoutALine", DK::Purchase, TB::ADD, 0, "新增", ""},
                      PickRow{"ModifyOnAStockIn", DK::StockIn, TB::UPD, 2, "修改", ""},
                      PickRow{"ModifyWithoutALineHints", DK::Wholesale, TB::UPD, 0, "", "||请先选择一行记录"},
                      PickRow{"ModifyOnAStockTake", DK::StockTake, TB::UPD, 1, "修改", ""},
                      PickRow{"InsertOnAStockTake", DK::StockTake, TB::A2, 2, "插入", ""},
                      PickRow{"InsertWithoutALineSaysNothing", DK::StockTake, TB::A2, 0, "", ""}),
    [](const ::testing::TestParamInfo<PickRow> &info) { return std::string(info.param.name); });

TEST_F(LineCommandsTest, AddNumbersTheLinesThePickerWrote) {
    rights = QStringLiteral("22A");
    const auto screen = screenOf(DK::StockOut);
    GridModel &lines = screen->LineModel();
    FillLines(lines, DK::StockOut, {{{1, "1"}, {5, "A"}}});
    // The picker's stand-in writes a line above the first.
    DialogsEntry().Open_Frm5 = [&lines](const ProductPickRequest &) -> std::optional<ProductPick> {
        // Pushes line A, still numbered 1, down to row 2 and leaves the new line without a number.
        // The command has to number the lines after the picker returns, and has to do so even
        // though no pick comes back.
        lines.insertRows(1);
        lines.setText(1, 5, QStringLiteral("B"));
        return std::nullopt;
    };
    EXPECT_TRUE(screen->run(TB::ADD));
    EXPECT_EQ(lines.text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(lines.text(2, 1), QStringLiteral("2"));
}

TEST_F(LineCommandsTest, PriceOpensTheValueEntryOnTheDocumentsPriceField) {
    rights = QStringLiteral("23A,24A");
    const auto wholesale = screenOf(DK::Wholesale);
    FillLines(wholesale->LineModel(), DK::Wholesale, {{{11, "1"}}});
    wholesale->LineModel().setActiveCell(0, 5);
    EXPECT_TRUE(wholesale->run(TB::ZJ));
    EXPECT_EQ(folder.messageTexts(), QStringList{QStringLiteral("||请 选 择 一 行 记 录")});
    EXPECT_TRUE(fields.empty());
    wholesale->LineModel().setActiveCell(1, 5);
    EXPECT_TRUE(wholesale->run(TB::ZJ));
    const auto purchase = screenOf(DK::Purchase);
    FillLines(purchase->LineModel(), DK::Purchase, {{{11, "1"}}});
    purchase->LineModel().setActiveCell(1, 5);
    EXPECT_TRUE(purchase->run(TB::ZJ));
    // The list gathers the openings of both screens in order. The same button leads to the
    // discount price on a wholesale document and to the purchase price on a purchase.
    EXPECT_EQ(fields, (std::vector<ValueField>{ValueField::DiscountPrice, ValueField::PurchasePrice}));
}

// ---- grid events ----

TEST_F(LineCommandsTest, TheSelectionSumFollowsTheSelection) {
    const auto screen = screenOf(DK::StockOut);
    GridModel &lines = screen->LineModel();
    FillLines(lines, DK::StockOut, {{{11, "3"}}, {{11, "4"}}, {{11, "5"}}});
    // The lines were put straight into the grid, so the totals are worked out here once to give
    // the selection sum a known start of 3 + 4 + 5 = 12.
    UpdateDocumentTotals(DK::StockOut, lines, screen->TotalsModel());
    ASSERT_EQ(screen->TotalsModel().text(0, 11), QStringLiteral("12"));
    // Rows 3 and 2 are selected, so their sum 5 + 4 = 9 is added in brackets behind the full
    // total. Setting an active cell afterwards ends the range, and the brackets go.
    lines.selectRange(3, 1, 2, 14);
    EXPECT_EQ(screen->TotalsModel().text(0, 11), QStringLiteral("12(9)"));
    lines.setActiveCell(1, 5);
    EXPECT_EQ(screen->TotalsModel().text(0, 11), QStringLiteral("12"));
}

TEST_F(LineCommandsTest, TheCopyMenuCopiesTheStockTakesActiveLine) {
    auto screen = screenOf(DK::StockTake);
    GridModel &lines = screen->LineModel();
    FillLines(lines, DK::StockTake, {{{5, "A-1"}, {6, "衬衫"}}, {{5, "B-2"}, {6, "长裤"}}});
    // An open stock-take offers its grid as the source for the copy menu. The menu's handler
    // reaches the lines through this target alone, so it has to be emptied when the screen is
    // destroyed, as the end of the test checks.
    ASSERT_TRUE(static_cast<bool>(PopupTargets().stockTakeGrid));
    EXPECT_EQ(PopupTargets().stockTakeGrid(), &lines);

    GridView view;
    ConnectLineGridView(view, DK::StockTake);
    showView(view, lines);
    lines.setActiveCell(0, 5);
    rightClickCell(view, 0, 5); // on the caption row: no menu
    ClickCell(view, 2, 5);
    EXPECT_EQ(lines.activeRow(), 2);
    // Covers both clicks before it: neither the right click on the captions nor the left click on
    // a line may bring up the menu.
    EXPECT_TRUE(recorder.calls.isEmpty());
    rightClickCell(view, 2, 5);
    EXPECT_EQ(called(), QStringList{QStringLiteral("ShowMenu_GridPDCopy")});

    // The recorder only notes that the menu was shown, so choosing an item is played here by hand.
    // The text comes from the active line, row 2: column 5 for the style number, column 6 for the
    // style name.
    PopupMenuClick(MenuName::StockTakeCopy, 1, MenuItem::CopyStyleNo);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("B-2"));
    PopupMenuClick(MenuName::StockTakeCopy, 3, MenuItem::CopyStyleName);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("长裤"));

    // A double-click marks the line under it.
    DoubleClickCell(view, 1, 5);
    EXPECT_TRUE(ConstLineRow(lines, DK::StockTake, 1).highlighted());

    screen.reset();
    EXPECT_FALSE(static_cast<bool>(PopupTargets().stockTakeGrid)) << "no grid left to copy from";
}

TEST_F(LineCommandsTest, OtherGridsOfferNoCopyMenu) {
    const auto screen = screenOf(DK::StockIn);
    GridModel &lines = screen->LineModel();
    FillLines(lines, DK::StockIn, {{{5, "A-1"}}});
    GridView view;
    ConnectLineGridView(view, DK::StockIn);
    showView(view, lines);
    rightClickCell(view, 1, 5);
    // A right click still makes the line under it active on a grid that has no copy menu.
    EXPECT_EQ(lines.activeRow(), 1);
    EXPECT_TRUE(recorder.calls.isEmpty());
    // The column decides what a double-click does: column 1 sets the pink flag, whereas column 5
    // highlights the line.
    DoubleClickCell(view, 1, 1);
    EXPECT_EQ(ConstLineRow(lines, DK::StockIn, 1).rowFlag(), RowFlag::Pink);
}

TEST_F(LineCommandsTest, ThePanelsOwnLineViewMarksAndOffersTheCopyMenu) {
    const auto screen = screenOf(DK::StockTake);
    GridModel &lines = screen->LineModel();
    FillLines(lines, DK::StockTake, {{{5, "A-1"}, {6, "衬衫"}}});
    // This view was connected by the panel itself, so the test does not connect it; it would fail
    // if the panel stopped doing so.
    GridView &view = *screen->panel().linesView();
    DoubleClickCell(view, 1, 5);
    EXPECT_TRUE(ConstLineRow(lines, DK::StockTake, 1).highlighted());
    recorder.calls.clear();
    rightClickCell(view, 1, 5);
    EXPECT_EQ(called(), QStringList{QStringLiteral("ShowMenu_GridPDCopy")});
}

// A mark or flag is in the temporary document as soon as it is set, so a
// restart before the next change keeps it; a double-click beside the lines
// writes nothing.
TEST_F(LineCommandsTest, AMarkOnThePanelsViewIsKeptAtOnce) {
    for (const DK kind : {DK::StockTake, DK::StockIn, DK::StockOut}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // A document left in the store would make the check after the click on the caption row
        // fail, so the store is emptied before the screen is opened.
        DeleteTempDocument(kind);
        const auto screen = screenOf(kind);
        GridModel &lines = screen->LineModel();
        FillLines(lines, kind, {{{4, "11000297"}, {5, "A-1"}, {6, "衬衫"}}, {{4, "11000310"}, {5, "B-2"}, {6, "长裤"}}});
        GridView &view = *screen->panel().linesView();
        DoubleClickCell(view, 0, 5);
        EXPECT_FALSE(ReadTempDocument(kind).has_value());
        // Stored lines count from 0 and grid rows from 1: this click on row 2 shows up in lines[1]
        // as mark 1 with the highlight, and the next one, on row 1, in lines[0] as mark 2 without
        // it.
        DoubleClickCell(view, 2, 5);
        DoubleClickCell(view, 1, 1);
        const std::optional<TempDocument> kept = ReadTempDocument(kind);
        ASSERT_TRUE(kept.has_value());
        ASSERT_EQ(kept->lines.size(), 2);
        EXPECT_EQ(kept->lines[0].mark, 2) << "the pink flag";
        EXPECT_FALSE(kept->lines[0].highlighted);
        EXPECT_EQ(kept->lines[1].mark, 1);
        EXPECT_TRUE(kept->lines[1].highlighted);
    }
}

} // namespace

namespace {

// The picker's writer of a screen's request, on the fixture's products.
class PickWriterTest : public LineFixture {
protected:
    EntryPointRecorder recorder;
    TestScreenHost host;
};

// Calls the writer of a request directly, with a pick made by hand, so the path from a finished
// pick to the lines, the totals and the store is tested without any picker.
TEST_F(PickWriterTest, TheRequestsWriterFillsTheScreensLinesTotalsAndTemporaryDocument) {
    PurchasePanel screen(host);
    showOpen(screen, host, recorder);
    shape(screen.LineModel(), DocumentKind::Purchase);
    const ProductPickRequest request = LinePickRequest(screen, LineCommand::New);
    ProductPick pick;
    pick.kind = DocumentKind::Purchase;
    pick.command = LineCommand::New;
    // The product is given by its position in the product cache, not by its key, so the fixture's
    // products must be loaded before this lookup.
    pick.productIndex = indexOf(Shirt);
    pick.tagPrice = QStringLiteral("200");
    // Of the two numbers at the end, the last one becomes the line's quantity: the line and the
    // total both show 3.
    pick.variants = {PickedVariant{QString::number(ShirtM), QStringLiteral("M"), QStringLiteral("红色"),
                                   QStringLiteral("2"), QStringLiteral("3")}};
    ASSERT_TRUE(static_cast<bool>(request.write));
    EXPECT_EQ(request.write(pick), PickWriteResult::Written);
    ASSERT_EQ(screen.LineModel().rows(), 2);
    EXPECT_EQ(ConstLineRow(screen.LineModel(), DocumentKind::Purchase, 1).quantityText(), QStringLiteral("3"));
    EXPECT_EQ(screen.TotalsModel().text(0, 11), QStringLiteral("3"));
    const std::optional<TempDocument> stored = ReadTempDocument(DocumentKind::Purchase);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->lines.size(), 1);
}

} // namespace
