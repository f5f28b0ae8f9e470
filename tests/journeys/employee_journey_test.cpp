#include "controls/tabbutton/corvanetab.h"
#include "core/clock.h"
#include "dialogs/frmd.h"
#include "core/vocabulary.h"
#include "controls/picturebutton/virauc.h"
#include "shell/sidebar.h"
#include "staff/frmc.h"
#include "staff/fzyg.h"
#include "tests/support/journey.h"
#include "ui/commandbutton.h"
#include "ui/gridview.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLineEdit>

// A new shop takes on its first employee: the administrator adds her in
// 员工资料 with the rights to log in and to keep the employee list and its
// rights (with the login right alone the save is refused: once she is in
// service the administrator no longer logs in, and nobody could look after
// the employees), and puts her on tomorrow's shift; the next morning she
// logs in at the login form and clocks in at 考勤.

namespace {

const QString Code = QStringLiteral("101");
const QString Name = QStringLiteral("林晓");
const QDateTime NextMorning(QDate(2026, 12, 17), QTime(8, 55, 0));

class EmployeeJourney : public Journey {
protected:
    // The cell of the grid whose row holds the texts in consecutive columns
    // from first on, at the column offset after them; (-1, -1) for none.
    static QPoint cellAfter(const GridModel &g, const QStringList &texts, int offset) {
        for (int row = 0; row < g.rows(); ++row)
            for (int col = 0; col + texts.size() <= g.cols(); ++col) {
                bool match = true;
                for (int i = 0; i < texts.size() && match; ++i)
                    match = g.text(row, col + i) == texts[i];
                if (match)
                    return {col + static_cast<int>(texts.size()) - 1 + offset, row};
            }
        return {-1, -1};
    }
    // Scrolled to, then clicked, as staff do.
    static void clickCell(GridView *grid, QPoint cell) {
        ASSERT_GE(cell.x(), 0);
        grid->model().ensureVisible(cell.y(), cell.x());
        ClickCell(*grid, cell.y(), cell.x());
    }
    // The right's box in the rights grid: screen, action, then the box.
    static void tickRight(Fzyg &editor, const QString &screen, const QString &action) {
        GridView *grid = editor.findChild<GridView *>(QStringLiteral("Grid1"));
        // (the right's code sits hidden between the captions and the box)
        const QPoint box = cellAfter(grid->model(), {screen, action}, 2);
        clickCell(grid, box);
        EXPECT_EQ(grid->model().text(box.y(), box.x()), QStringLiteral("1")) << action.toStdString();
    }
    QString employeeKey() { return value(QStringLiteral("SELECT K1 FROM ZLYG WHERE CODE=?"), {Code}); }
};

TEST_F(EmployeeJourney, AddedScheduledLoggedInAndClockedIn) {
    logIn(QStringLiteral("管理员"));
    open(SideBarIndex::Employees);
    expectDialog<Fzyg>([this](Fzyg &editor) {
        QTest::mouseClick(editor.Text10(), Qt::LeftButton);
        TypeKeys(Code);
        QTest::mouseClick(editor.Text11(), Qt::LeftButton);
        TypeKeys(Name);
        QTest::mouseClick(editor.Tab(1), Qt::LeftButton);
        tickRight(editor, QStringLiteral("系统"), QStringLiteral("登录"));
        QTest::mouseClick(editor.CMD_Save(), Qt::LeftButton);
        ASSERT_TRUE(editor.isVisible()) << "saved with the login right alone";
        EXPECT_TRUE(employeeKey().isEmpty());
        for (const char *action : {"浏览", "新增", "修改"})
            tickRight(editor, QStringLiteral("员工资料"), QString::fromUtf8(action));
        QTest::mouseClick(editor.CMD_Save(), Qt::LeftButton);
    });
    expectMessage(QStringLiteral("至少要保留一名可以登录并能修改员工资料和权限的员工"));
    clickToolbar(QStringLiteral("新增"));
    const QString key = employeeKey();
    ASSERT_FALSE(key.isEmpty()) << "the employee was not saved";
    EXPECT_EQ(value(QStringLiteral("SELECT NAME FROM ZLYG WHERE K1=?"), {key}), Name);
    const QStringList rights = value(QStringLiteral("SELECT QXXX FROM ZLYG WHERE K1=?"), {key}).split(u',');
    for (const QString &right : {RightLogin, RightEmployeesView, RightEmployeesAdd, RightEmployeesModify})
        EXPECT_TRUE(rights.contains(right)) << right.toStdString();
    EXPECT_EQ(rights.size(), 4) << "only the rights ticked";

    // Tomorrow's shift: the schedule shown up to tomorrow, its box ticked.
    open(SideBarIndex::Schedule);
    expectDialog<Frmd>([](Frmd &picker) {
        auto *days = picker.Month1()->findChild<QAbstractItemView *>();
        days->setFocus();
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
    });
    clickToolbar(QStringLiteral("2026-12-16"));
    clickToolbar(QStringLiteral("查询"));
    GridView *schedule = find<GridView>(QStringLiteral("GridPB"));
    ASSERT_NE(schedule, nullptr);
    int column = -1; // the employee's column, headed by number and name
    for (int col = 0; col < schedule->model().cols(); ++col)
        if (schedule->model().text(0, col).contains(Name))
            column = col;
    const QPoint day = cellAfter(schedule->model(), {QStringLiteral("2026-12-17")}, 0);
    ASSERT_GE(column, 0);
    ASSERT_GE(day.y(), 0);
    clickCell(schedule, {column, day.y()});
    clickToolbar(QStringLiteral("保存"));
    EXPECT_EQ(rows(QStringLiteral("SELECT RQ, SBSJ FROM YGPB WHERE K1=?"), {key}), QStringList{"2026-12-17|"});

    // The next morning.
    SetFixedClock(NextMorning);
    restart();
    logIn(Name);
    open(SideBarIndex::Employees);
    EXPECT_FALSE(CmdBut(SideBarIndex::Products)->isVisible()) << "a screen she holds no right to is not offered";
    expectDialog<Frmc>([](Frmc &clock) {
        QTest::mouseClick(clock.CMD_Shang(), Qt::LeftButton);
        QTest::mouseClick(clock.CMD_End(), Qt::LeftButton);
    });
    open(SideBarIndex::Attendance);
    EXPECT_EQ(rows(QStringLiteral("SELECT RQ, SBSJ FROM YGPB WHERE K1=?"), {key}),
              QStringList{"2026-12-17|12-17 08:55"});
}

} // namespace
