#include "exchange/frmg.h"
#include "exchange/rowwindow.h"
#include "tests/exchange/importfixture.h"
#include "ui/commandbutton.h"

#include <QLineEdit>
#include <QProgressBar>

namespace {

class FrmgTest : public ImportFixture {
protected:
    void SetUp() override {
        EnsureApplication();
        ImportFixture::SetUp();
    }
};

TEST_F(FrmgTest, OpensOverTheMainWindowWithTheKindsGrid) {
    Frmg form(ImportKind::Employees, QRect(10, 20, 1000, 700));
    EXPECT_EQ(form.windowTitle(), "资料导入 - 员工资料");
    EXPECT_EQ(form.geometry(), QRect(10, 20, 1000, 700));
    EXPECT_EQ(form.Grid1().rows(), 31);
    EXPECT_EQ(form.Grid1().cols(), 11);
    EXPECT_EQ(form.Grid1().text(0, 10), "离职原因");
    EXPECT_EQ(form.Text2()->text(), "30");
    EXPECT_EQ(form.Text1()->text(), "1");
    EXPECT_TRUE(form.PB1()->isHidden());
}

// Pasted at the active cell, run, and run again after a correction: the
// saved rows are counted for the list screen, the refused stay.
TEST_F(FrmgTest, PastesRunsAndCountsTheSavedRows) {
    Frmg form(ImportKind::Customers, QRect(0, 0, 900, 600));
    form.Text2()->setText(QStringLiteral("2"));
    emit form.Text2()->editingFinished();
    EXPECT_EQ(form.Grid1().rows(), 3);
    form.Grid1().setActiveCell(1, 1);
    form.pasteText(QStringLiteral("C1\t甲\t金卡\t123\textra\nC2\t\nC3\t丙\n"));
    EXPECT_EQ(form.Grid1().rows(), 4);
    EXPECT_EQ(form.Text2()->text(), "3");
    ASSERT_FALSE(folder.messages().empty());
    EXPECT_EQ(folder.messages().back().first, DroppedColumnsHint(1));
    EXPECT_EQ(form.startImport(), (std::optional<ImportSummary>{ImportSummary{2, 1}}));
    EXPECT_EQ(form.Grid1().cols(), 6);
    EXPECT_EQ(form.Grid1().text(2, 5), "没有姓名");
    form.Grid1().setText(2, 2, QStringLiteral("乙"));
    EXPECT_EQ(form.startImport(), (std::optional<ImportSummary>{ImportSummary{1, 0}}));
    EXPECT_EQ(form.savedRows(), 3);
    EXPECT_TRUE(form.Command1()->isEnabled());
    EXPECT_FALSE(form.running());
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
    ApplyStartRow(grid, QStringLiteral("2"));
    EXPECT_EQ(grid.rowHeight(3), 0); // nothing shows a hidden row again
    EXPECT_EQ(ApplyEndRow(grid, QStringLiteral("10")), 10);
    EXPECT_EQ(grid.rows(), 11);
    EXPECT_EQ(ApplyEndRow(grid, QStringLiteral("25")), 25);
    EXPECT_EQ(grid.text(20, 1), ""); // dropped, then back empty
    EXPECT_GT(grid.rowHeight(20), 0);
    EXPECT_EQ(ApplyEndRow(grid, QStringLiteral("abc")), 0);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(ApplyEndRow(grid, QStringLiteral("99999999999")), MostImportRows);
    ApplyEndRow(grid, QStringLiteral("5"));
    ApplyStartRow(grid, QStringLiteral("1e300"));
    for (int r = 1; r < grid.rows(); ++r)
        EXPECT_EQ(grid.rowHeight(r), 0) << r;
}

TEST_F(FrmgTest, AClickOnAOneInColumnOneHidesItsRow) {
    GridModel grid;
    grid.setRows(6);
    grid.setCols(5);
    const std::pair<const char *, bool> cells[] = {{"1", true}, {"1.0", true}, {" 1", true}, {"10", false}, {"", false}};
    for (int r = 1; r <= 5; ++r)
        grid.setText(r, 1, QString::fromUtf8(cells[r - 1].first));
    grid.setText(4, 2, QStringLiteral("1"));
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(HideRowOnClick(grid, r, 1), cells[r - 1].second) << r;
    EXPECT_FALSE(HideRowOnClick(grid, 4, 2));
    EXPECT_FALSE(HideRowOnClick(grid, 0, 1));
}

// The entry point's route asks the add right before the wizard opens.
TEST_F(FrmgTest, WithoutTheAddRightTheWizardDoesNotOpen) {
    constexpr std::int64_t Clerk = 10000005;
    OperatorId = Clerk;
    SetOperatorRightsReader([](std::int64_t) { return RightEmployeesAdd; });
    EXPECT_EQ(Show_Frmg(ScreenId::Products), 0);
    EXPECT_FALSE(folder.messages().empty());
    EXPECT_EQ(Show_Frmg(ScreenId::Shops), 0);
}

} // namespace
