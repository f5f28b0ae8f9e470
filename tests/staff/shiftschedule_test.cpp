/*
 * Drives the shift schedule screen in a test window and checks its layout, header menu, filter,
 * save and export. SetUp() wires the staff subsystem, stands in for what is still unset and builds
 * the FrmKQ part of the window. The tests then work on the grid from screen->Schedule(), filled by
 * threeDays() or built from the database when the screen opens or its query runs. Menu choices go
 * through PopupMenuClick() and toolbar buttons through run(), which act on the column and the
 * filter set before.
 */
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/menunames.h"
#include "core/popupcommands.h"
#include "core/startupvalues.h"
#include "staff/attendancescreen.h"
#include "staff/shiftschedule.h"
#include "staff/shiftschedulescreen.h"
#include "staff/staffregistration.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"
#include "tests/support/testscreenhost.h"
#include "tests/support/workbookfile.h"
#include "ui/entrypoints/staff.h"
#include "ui/gridview.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The schedule screen on a test window; today is 2026-12-16.
class ShiftScheduleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // standIn() fills what is unset, so the staff entry points have to be registered ahead of
        // it to stay real.
        RegisterStaff();
        recorder.standIn();
        host = std::make_unique<TestScreenHost>();
        host->build(true, {BuildStep::FrmKQ});
        ASSERT_TRUE(ShowLaidOut(*host));
        screen = ScreenOf<ShiftScheduleScreen>(ScreenId::ShiftSchedule);
        ASSERT_NE(screen, nullptr);
    }
    // The window goes while the recorder still keeps the screens and build steps registered; its
    // destructor removes them.
    void TearDown() override { host.reset(); }

    // A schedule as the schedule view lays it out: three days, two employees.
    void threeDays() {
        // The five tab-separated fields go into columns 1 to 5: sequence, day, shift and one tick
        // for each employee column, 4 and 5. With the header the grid then has four rows, and row
        // 3 is the one day after today.
        GridModel &grid = screen->Schedule();
        grid.setCols(6);
        for (const char *day : {"2026-12-15", "2026-12-16", "2026-12-17"})
            grid.addItem(QStringLiteral("1\t%1\t早班\t0\t0").arg(QLatin1String(day)));
    }

    TestProgramFolder folder;
    EntryPointRecorder recorder;
    std::unique_ptr<TestScreenHost> host;
    ShiftScheduleScreen *screen = nullptr;
};

TEST_F(ShiftScheduleTest, TheFrameFillsTheScreenAreaWithTheGridBorderOutside) {
    const QRect area = host->ScreenArea();
    QFrame *frame = host->frame(QStringLiteral("FrmKQ"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->geometry(), area);
    // The grid reaches one pixel beyond the frame on each side, which makes it two pixels wider
    // and higher: an area 1000 wide gives a grid 1002 wide whose border the frame cuts off.
    EXPECT_EQ(screen->Schedule().geometry(), QRect(-1, -1, area.width() + 2, area.height() + 2));
    EXPECT_EQ(screen->Schedule().rowHeight(0), 28);
    EXPECT_TRUE(screen->Schedule().redraw());
    // A rebuild moves the grid and keeps what the schedule view laid out.
    threeDays();
    host->resize(1200, 700);
    host->build(false, {BuildStep::FrmKQ});
    ASSERT_TRUE(WaitUntilLaidOut(*host));
    EXPECT_EQ(screen->Schedule().rows(), 4);
    EXPECT_EQ(screen->Schedule().cols(), 6);
    const QRect wider = host->ScreenArea();
    EXPECT_EQ(frame->geometry(), wider);
    auto *view = frame->findChild<GridView *>(QStringLiteral("GridPB"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->geometry(), QRect(-1, -1, wider.width() + 2, wider.height() + 2));
}

TEST_F(ShiftScheduleTest, OnlyAnEmployeesHeaderCellOpensTheMenu) {
    threeDays();
    struct Case {
        int row;
        int col;
        bool opens;
    };
    // Row 0 is the header and the employees start at column 4; row -1 is a position outside the
    // grid. After the first two cases the chosen column is 5, and the four refused ones must leave
    // it at 5.
    const Case cases[] = {{0, 4, true}, {0, 5, true}, {0, 3, false}, {0, 1, false}, {1, 4, false}, {-1, 4, false}};
    int chosen = screen->ScheduleColumn();
    for (const Case &c : cases) {
        EXPECT_EQ(screen->ShowScheduleColumnMenu(c.row, c.col), c.opens) << c.row << "," << c.col;
        if (c.opens)
            chosen = c.col;
        EXPECT_EQ(screen->ScheduleColumn(), chosen) << c.row << "," << c.col; // a click elsewhere keeps it
        clsXPMenu::KillAllMenus();
    }
    screen->ShowScheduleColumnMenu(0, 5);
    EXPECT_EQ(screen->Menu().GetMenuName(), MenuName::ScheduleTicks);
    EXPECT_EQ(screen->Menu().GetItemText(1), MenuItem::TickAll);
    EXPECT_EQ(screen->Menu().GetItemText(2), MenuItem::TickNone);
    clsXPMenu::KillAllMenus();
}

TEST_F(ShiftScheduleTest, TheMenuTicksTheClickedColumnAfterToday) {
    GridModel &grid = screen->Schedule();
    EditStartup().OperatorId = AdministratorId;
    // Opening builds the schedule of the filter, which would replace rows laid out earlier, so
    // threeDays() comes after it.
    host->OpenScreen(ScreenId::ShiftSchedule);
    ASSERT_TRUE(WaitUntilLaidOut(*host));
    threeDays();
    auto *view = host->frame(QStringLiteral("FrmKQ"))->findChild<GridView *>(QStringLiteral("GridPB"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    const QRect header = view->cellRect(0, 5);
    ASSERT_TRUE(view->viewport()->rect().contains(header.center())) << "the column's header shows";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, header.center());
    // The menu box is closed and the choice delivered directly; the clicked column, 5, stays
    // chosen meanwhile.
    clsXPMenu::KillAllMenus();
    PopupMenuClick(MenuName::ScheduleTicks, 1, MenuItem::TickAll);
    EXPECT_EQ(grid.text(1, 5), QStringLiteral("0"));
    EXPECT_EQ(grid.text(2, 5), QStringLiteral("0")); // today keeps its tick
    EXPECT_EQ(grid.text(3, 5), QStringLiteral("1"));
    EXPECT_EQ(grid.text(3, 4), QStringLiteral("0"));
    PopupMenuClick(MenuName::ScheduleTicks, 2, MenuItem::TickNone);
    EXPECT_EQ(grid.text(3, 5), QStringLiteral("0"));
}

TEST_F(ShiftScheduleTest, OpeningAndQueryBuildTheScheduleOfTheFilter) {
    EditStartup().OperatorId = AdministratorId;
    InitGlobals();
    ExecuteSQL(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=115"), false);
    ExecuteSQL(QStringLiteral("INSERT INTO ZLK1 (TDX,KD,Z0,K1,S1,T1,B1,TY,PX) VALUES (0,11900001,115,11900001,'早班',"
                              "'09:00','18:00',0,1)"),
               false);
    ExecuteSQL(QStringLiteral("INSERT INTO ZLYG (KD,K1,CODE,NAME,SSBR,BDTY) VALUES (11800001,11800001,'001','张三',?,0)"),
               true, {SqlValue(static_cast<long long>(Startup().ThisShopId))});
    // The inserts bypass the caches, so both are loaded again before the schedule is built from
    // them.
    Codes().load();
    Employees().load();
    CloseDB();
    // This month up to today: every row shaded and locked.
    screen->toolbarPlan();
    screen->open();
    GridModel &grid = screen->Schedule();
    // The header and one row for each of the 16 days from 1 to 16 December, as there is a single
    // shift type; the five columns are the four fixed ones and one employee.
    EXPECT_EQ(grid.rows(), 1 + 16);
    EXPECT_EQ(grid.cols(), 5);
    EXPECT_EQ(grid.backColour(16, 4), MarkColourLight);
    EXPECT_EQ(screen->NoticeText(), QString());

    screen->filter()->from = QDate(2026, 12, 17);
    screen->filter()->to = QDate(2026, 12, 18);
    EXPECT_TRUE(screen->run(ToolbarButton::KK));
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_TRUE(grid.editable(1, 4));
    // 保存 writes the tick of a day to come; the progress frame is hidden after.
    grid.setText(1, 4, QStringLiteral("1"));
    EXPECT_TRUE(screen->run(ToolbarButton::OK));
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT RQ||' '||K1||' '||BR FROM YGPB"), true),
              QStringLiteral("2026-12-17 11800001 %1").arg(Startup().ThisShopId));
    EXPECT_FALSE(host->FrmPB()->isVisible());

    ExecuteSQL(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=115"), true);
    // Without this the cache would still offer the deleted shift type and the notice would not
    // show.
    Codes().load();
    CloseDB();
    screen->run(ToolbarButton::KK);
    EXPECT_EQ(screen->NoticeText(), NoShiftTypeNotice);
    EXPECT_EQ(grid.rows(), 1);
}

TEST_F(ShiftScheduleTest, TheClockInScreenOpensTheTerminal) {
    int shown = 0;
    StaffEntry().Frmc = [&shown] { ++shown; };
    AttendanceScreen attendance(*host);
    attendance.opened();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(attendance.showsToolbar());
}

TEST_F(ShiftScheduleTest, TheExportWritesTicksAsCheckMarksWithoutTheSequenceAndLeavesTheScheduleAlone) {
    QTemporaryDir desktop;
    EditStartup().DesktopPath = desktop.path();
    // The fixed clock is lifted so that ORLINSOFT_NOW sets the time in the file name.
    SetFixedClock(std::nullopt);
    qputenv("ORLINSOFT_NOW", "2024-03-05 14:07:09");
    threeDays();
    GridModel &grid = screen->Schedule();
    grid.setText(0, 4, QStringLiteral("001/陈静"));
    grid.setText(0, 5, QStringLiteral("002/李娜"));
    grid.setText(1, 4, QStringLiteral("1"));
    grid.setText(3, 5, QStringLiteral("1"));
    const QString shown = grid.describe();

    constexpr std::int64_t clerk = 10000005;
    EditStartup().OperatorId = clerk;
    // 177 is missing here, so the first run reports true and yet writes no file.
    QString rights = QStringLiteral("137,176"); // other lists' export, this screen's view
    // The reader refers to the local rights text, so the change to 177 below takes effect at once;
    // it has to be taken away before the test returns.
    SetOperatorRightsReader([&rights](std::int64_t id) { return id == clerk ? rights : QString(); });
    EXPECT_TRUE(screen->run(ToolbarButton::XLS));
    EXPECT_TRUE(QDir(desktop.path()).isEmpty());

    rights = QStringLiteral("177");
    EXPECT_TRUE(screen->run(ToolbarButton::XLS));
    qunsetenv("ORLINSOFT_NOW");
    SetOperatorRightsReader({});
    EditStartup().DesktopPath.clear();
    const WorkbookSheet sheet = ReadWorkbook(desktop.filePath(QStringLiteral("员工排班24-03-05 14.07.09.xlsx")));
    ASSERT_TRUE(sheet.read);
    // Column 1 (序号) is sheet column A, hidden; the header row is row 1.
    ASSERT_FALSE(sheet.columns.empty());
    EXPECT_EQ(sheet.columns.front().first, 1);
    EXPECT_TRUE(sheet.columns.front().hidden);
    EXPECT_FALSE(sheet.has(QStringLiteral("A2")));
    EXPECT_EQ(sheet.text(QStringLiteral("D1")), QStringLiteral("001/陈静"));
    EXPECT_EQ(sheet.text(QStringLiteral("E1")), QStringLiteral("002/李娜"));
    // Sheet columns B to E of rows 2 to 4: a tick of 1 becomes five blanks and a check mark, a
    // tick of 0 an empty cell. WorkbookRef(1, 1) is B2.
    const char *const expected[][4] = {{"2026-12-15", "早班", "     √", ""},
                                       {"2026-12-16", "早班", "", ""},
                                       {"2026-12-17", "早班", "", "     √"}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(sheet.text(WorkbookRef(row + 1, col + 1)), QString::fromUtf8(expected[row][col]))
                << row << "," << col;
    EXPECT_EQ(grid.describe(), shown);
}

} // namespace
