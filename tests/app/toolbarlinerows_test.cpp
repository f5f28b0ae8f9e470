#include "app/subsystems.h"
#include "core/linerow.h"
#include "core/popupcommands.h"
#include "documents/tempdocumentstore.h"
#include "platform/gridmodel.h"
#include "reports/reportscreen.h"
#include "staff/shiftschedulescreen.h"
#include "tests/support/screenfixture.h"
#include "toolbars/toolbar.h"
#include "toolbars/toolbarbuttonset.h"
#include "toolbars/toolbarmenus.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/documents.h"
#include "ui/notice.h"
#include "ui/popupmenu.h"

#include <QTest>

// 查询 and the stock documents' line rows pressed on the real main window's
// toolbar: the button goes to the open screen, whatever it is; the other
// subsystems' entry points stand in where a screen calls out.

namespace {

using TB = ToolbarButton;

class ToolbarLineRowsTest : public ScreenFixture {
protected:
    void SetUp() override {
        RegisterSubsystems();
        ScreenFixture::SetUp();
        EditStartup().ThisShopId = 11000000;
        EditStartup().ThisShopName = QStringLiteral("本店");
        ASSERT_TRUE(buildAndShow());
    }
    void TearDown() override {
        clsXPMenu::KillAllMenus();
        PopupTargets() = PopupCommandTargets{};
        ScreenFixture::TearDown();
    }

    static CommandButton *button(TB b) { return Toolbar()->button(b); }
    // The body of the split button 查询, away from its drop-down part.
    static void query() { QTest::mousePress(button(TB::KK), Qt::LeftButton, {}, QPoint(10, 5)); }
};

TEST_F(ToolbarLineRowsTest, QueryOnTheShiftScheduleShowsTheScheduleAgain) {
    rights = QStringLiteral("170");
    ASSERT_TRUE(clickSideBar(SideBarIndex::Schedule));
    auto *schedule = ScreenOf<ShiftScheduleScreen>(ScreenId::ShiftSchedule);
    ASSERT_NE(schedule, nullptr);
    ASSERT_EQ(window->ActiveScreenId(), ScreenId::ShiftSchedule);
    GridModel &grid = schedule->Schedule();
    query();
    const QString shown = grid.describe();
    const QString notice = schedule->NoticeText();
    grid.setRows(0);
    grid.setCols(0);
    query();
    EXPECT_EQ(grid.describe(), shown);
    EXPECT_EQ(schedule->NoticeText(), notice);
    EXPECT_GT(grid.cols(), 0);

    // Its 查询 has no date presets: the right edge queries too.
    grid.setRows(0);
    QTest::mousePress(button(TB::KK), Qt::LeftButton, {}, QPoint(button(TB::KK)->width() - 5, 5));
    EXPECT_EQ(grid.describe(), shown);
    EXPECT_FALSE(ToolbarMenu().Window() && ToolbarMenu().Window()->isVisible());
}

TEST_F(ToolbarLineRowsTest, QueryOnAReportRunsTheReportAgain) {
    rights = QStringLiteral("603");
    window->OpenScreen(*ScreenIdOf(ScreenTitle::RetailRankingScreen));
    ASSERT_TRUE(WaitUntilLaidOut(*window));
    auto *report = ScreenOf<ReportScreen>(*ScreenIdOf(ScreenTitle::RetailRankingScreen));
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(window->ActiveScreenId(), report->id());
    GridModel &grid = report->Grid(1);
    grid.addItem(QStringLiteral("1\t旧行"));
    // The run asks the right again: taken away since the report opened, the
    // run refuses, the rows go and the notice says why.
    rights.clear();
    query();
    EXPECT_EQ(grid.rows(), grid.fixedRows());
    EXPECT_TRUE(noticeShows(NoViewRightNotice));
}

TEST_F(ToolbarLineRowsTest, PlusOneOnTheStockInStepsTheChosenLine) {
    rights = QStringLiteral("210,21A");
    ASSERT_TRUE(clickSideBar(SideBarIndex::StockIn));
    ASSERT_FALSE(button(TB::A1)->isHidden());
    GridModel &lines = *DocumentsEntry().LineModel(DocumentKind::StockIn);
    lines.setCols(LineColumnsOf(DocumentKind::StockIn).columnCount);
    lines.setRows(2);
    LineRow line(lines, DocumentKind::StockIn, 1);
    line.setProduct(1, 0, 20000001, QStringLiteral("A1"), QStringLiteral("衬衫"));
    line.setQuantityText(QStringLiteral("2/5"));
    line.setExpectedQuantityText(QStringLiteral("5"));
    lines.setActiveCell(1, 5);
    button(TB::A1)->click();
    EXPECT_EQ(line.quantityText(), QStringLiteral("3/5"));
    const std::optional<TempDocument> stored = ReadTempDocument(DocumentKind::StockIn);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->lines.value(0).quantity, QStringLiteral("3/5"));

    // The right gone since the layout: the button does nothing.
    rights = QStringLiteral("210");
    button(TB::A1)->click();
    EXPECT_EQ(line.quantityText(), QStringLiteral("3/5"));
}

} // namespace
