/*
 * Drives the import wizard through real mouse, keyboard and clipboard events, and tests the row
 * helpers behind it on a bare GridModel. Show_Frmg does not return until the wizard closes, so the
 * steps are handed to AnswerUntilClosed beforehand and run while the window is open. Each such
 * script ends by clicking Command2, after which Show_Frmg returns the number of rows saved. The
 * helpers ApplyStartRow, ApplyEndRow and HideRowOnClick hide a row by giving it height 0.
 */
#include "exchange/frmg.h"
#include "exchange/rowwindow.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/exchange/importfixture.h"
#include "tests/support/testscreenhost.h"
#include "ui/commandbutton.h"
#include "ui/gridview.h"

#include <QApplication>
#include <QClipboard>

#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

namespace {

class FrmgTest : public ImportFixture {
protected:
    void SetUp() override {
        // Widgets need a QApplication, so it must exist before the fixture and the tests create
        // anything.
        EnsureApplication();
        ImportFixture::SetUp();
    }
};

// The wizard as the list screen's 资料导入 opens it: over the main window,
// its grid and row boxes laid out inside it.
TEST_F(FrmgTest, OpensOverTheMainWindowWithTheKindsGrid) {
    TestScreenHost host;
    host.setGeometry(10, 20, 1000, 700);
    ASSERT_TRUE(ShowLaidOut(host));
    auto answer = AnswerUntilClosed<Frmg>([&host](Frmg &form) {
        EXPECT_EQ(form.windowTitle(), "资料导入 - 员工资料");
        EXPECT_EQ(form.geometry(), host.geometry());
        // The heading is row 0, so the end row 30 shown in Text2 makes 31 rows.
        EXPECT_EQ(form.Grid1().rows(), 31);
        EXPECT_EQ(form.Grid1().cols(), 11);
        EXPECT_EQ(form.Grid1().text(0, 10), "离职原因");
        EXPECT_EQ(form.Text2()->text(), "30");
        EXPECT_EQ(form.Text1()->text(), "1");
        EXPECT_FALSE(form.PB1()->isVisible());
        for (QWidget *control : std::initializer_list<QWidget *>{form.Text1(), form.Text2(), form.Command1(),
                                                                  form.Command2(), form.findChild<GridView *>()})
            EXPECT_TRUE(Reachable(control));
        EXPECT_TRUE(ColumnsFit(*form.findChild<GridView *>()));
        EXPECT_TRUE(AllControlsReachable(form));
        QTest::mouseClick(form.Command2(), Qt::LeftButton);
    });
    EXPECT_EQ(Show_Frmg(ScreenId::Employees), 0);
    // Proves the script ran; without this check its expectations could be skipped unnoticed.
    EXPECT_TRUE(answer.answered());
}

// The end row confirmed, a block pasted at the clicked cell, run, and run
// again after a correction typed into the grid: the saved rows are counted
// for the list screen, the refused stay.
TEST_F(FrmgTest, PastesRunsAndCountsTheSavedRows) {
    auto answer = AnswerUntilClosed<Frmg>([this](Frmg &form) {
        auto *view = form.findChild<GridView *>();
        ASSERT_NE(view, nullptr);
        // Selecting the old text lets the typed 2 replace "30" instead of being added to it.
        form.Text2()->selectAll();
        QTest::keyClicks(form.Text2(), QStringLiteral("2"));
        QTest::keyClick(form.Text2(), Qt::Key_Return);
        EXPECT_EQ(form.Grid1().rows(), 3);
        ClickCell(*view, 1, 1);
        EXPECT_EQ(form.Grid1().activeRow(), 1);
        // The customers' grid has five columns, column 0 included, so pasting five cells at column
        // 1 leaves no place for "extra" and one dropped column is reported. The third line does
        // not fit below the end row 2, so the grid grows to four rows and Text2 follows to 3.
        QApplication::clipboard()->setText(QStringLiteral("C1\t甲\t金卡\t123\textra\nC2\t\nC3\t丙\n"));
        // Ctrl+V as the keyboard sends it: the key with its control character.
        QTest::sendKeyEvent(QTest::Click, view, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
        EXPECT_EQ(form.Grid1().rows(), 4);
        EXPECT_EQ(form.Text2()->text(), "3");
        ASSERT_FALSE(folder.messages().empty());
        EXPECT_EQ(folder.messages().back().first, DroppedColumnsHint(1));

        // C1 and C3 are saved, and C2 is refused because its name is empty.
        QTest::mouseClick(form.Command1(), Qt::LeftButton);
        EXPECT_EQ(folder.messages().back().first, ImportSummaryText(ImportSummary{2, 1}));
        // The run adds a column for the reason of a refusal, here column 5, next to the customers'
        // own five.
        EXPECT_EQ(form.Grid1().cols(), 6);
        EXPECT_EQ(form.Grid1().text(2, 5), "没有姓名");
        EXPECT_TRUE(ColumnsFit(*view));
        ClickCell(*view, 2, 2);
        QTest::keyClick(view, Qt::Key_Return); // the cell's editor
        // Focus must have moved to the cell's editor, or the typed text would go to the grid
        // itself.
        ASSERT_NE(QApplication::focusWidget(), view);
        TypeText(QApplication::focusWidget(), QStringLiteral("乙"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(form.Grid1().text(2, 2), "乙");
        QTest::mouseClick(form.Command1(), Qt::LeftButton);
        // Only the corrected row is counted; the two rows saved by the first run are not imported
        // again.
        EXPECT_EQ(folder.messages().back().first, ImportSummaryText(ImportSummary{1, 0}));
        EXPECT_TRUE(form.Command1()->isEnabled());
        EXPECT_FALSE(form.running());
        QTest::mouseClick(form.Command2(), Qt::LeftButton);
    });
    // The return value adds up both runs: 2 + 1.
    EXPECT_EQ(Show_Frmg(ScreenId::Customers), 3);
    EXPECT_TRUE(answer.answered());
}

TEST_F(FrmgTest, TheRowWindow) {
    GridModel grid;
    grid.setRows(31);
    grid.setCols(5);
    grid.setText(20, 1, QStringLiteral("x"));
    ApplyStartRow(grid, QStringLiteral("5"));
    for (int r = 1; r < 5; ++r)
        EXPECT_EQ(grid.rowHeight(r), 0) << r;
    EXPECT_GT(grid.rowHeight(5), 0);
    // Moving the start row back from 5 to 2 only hides row 1 again; rows 2 to 4 keep the height 0
    // they got before.
    ApplyStartRow(grid, QStringLiteral("2"));
    EXPECT_EQ(grid.rowHeight(3), 0); // nothing shows a hidden row again
    // The return value is the end row actually applied, and the grid has one row more for the
    // heading.
    EXPECT_EQ(ApplyEndRow(grid, QStringLiteral("10")), 10);
    EXPECT_EQ(grid.rows(), 11);
    EXPECT_EQ(ApplyEndRow(grid, QStringLiteral("25")), 25);
    EXPECT_EQ(grid.text(20, 1), ""); // dropped, then back empty
    EXPECT_GT(grid.rowHeight(20), 0);
    // Text that is no number counts as 0 and leaves only the heading row.
    EXPECT_EQ(ApplyEndRow(grid, QStringLiteral("abc")), 0);
    EXPECT_EQ(grid.rows(), 1);
    // A number too large for 32 bits is held at the upper limit rather than wrapping round.
    EXPECT_EQ(ApplyEndRow(grid, QStringLiteral("99999999999")), MostImportRows);
    ApplyEndRow(grid, QStringLiteral("5"));
    // A start row beyond any integer type must hide the rows 1 to 5 that remain, without
    // overflowing.
    ApplyStartRow(grid, QStringLiteral("1e300"));
    for (int r = 1; r < grid.rows(); ++r)
        EXPECT_EQ(grid.rowHeight(r), 0) << r;
}

TEST_F(FrmgTest, AClickOnAOneInColumnOneHidesItsRow) {
    GridModel grid;
    grid.setRows(6);
    grid.setCols(5);
    // The cell is compared as a number and not as text: "1.0" and " 1" count as one, while "10"
    // does not although it begins with 1.
    const std::pair<const char *, bool> cells[] = {{"1", true}, {"1.0", true}, {" 1", true}, {"10", false}, {"", false}};
    for (int r = 1; r <= 5; ++r)
        grid.setText(r, 1, QString::fromUtf8(cells[r - 1].first));
    // Row 4 has 10 in column 1 and 1 in column 2, so a click on its column 2 shows that only
    // column 1 is looked at. The heading row is refused as well.
    grid.setText(4, 2, QStringLiteral("1"));
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(HideRowOnClick(grid, r, 1), cells[r - 1].second) << r;
    EXPECT_FALSE(HideRowOnClick(grid, 4, 2));
    EXPECT_FALSE(HideRowOnClick(grid, 0, 1));
}

// The entry point's route asks the add right before the wizard opens.
TEST_F(FrmgTest, WithoutTheAddRightTheWizardDoesNotOpen) {
    constexpr std::int64_t Clerk = 10000005;
    EditStartup().OperatorId = Clerk;
    // The reader grants the employees' add right whatever id it is asked for, so opening the
    // products' import must be refused with a message. No script waits here to close a wizard that
    // did open.
    SetOperatorRightsReader([](std::int64_t) { return RightEmployeesAdd; });
    EXPECT_EQ(Show_Frmg(ScreenId::Products), 0);
    EXPECT_FALSE(folder.messages().empty());
    EXPECT_EQ(Show_Frmg(ScreenId::Shops), 0);
}

} // namespace
