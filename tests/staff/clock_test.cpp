/*
 * Exercises the attendance clock on two levels: ClockList working on a GridModel, and the modal
 * terminal Frmc driven by mouse clicks. The fixture stores one shift row for 2026-12-16, and a
 * fixed clock decides what counts as now. load() lists the day's rows from the database, and
 * clock() stamps the active row and answers how that went. The tests then compare the cells, the
 * YGPB columns, the number of DWUP rows and the messages. A shift row written by SQL is seen at
 * the next load(), while employee and shift data pass through caches that need reload() first.
 */
#include "core/clock.h"
#include "platform/gridmodel.h"
#include "staff/clocklogic.h"
#include "staff/frmc.h"
#include "tests/staff/stafffixture.h"
#include "tests/support/programstate.h"
#include "tests/support/shownwindow.h"
#include "ui/commandbutton.h"
#include "ui/gridview.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <functional>

namespace {

using Col = QString;
namespace C = ClockListColumn;

// Today's schedule of this shop: 张三 on the early shift 09:00 to 18:00.
class ClockTest : public StaffFixture {
protected:
    // The shift type and the employee come first because the schedule row refers to both keys. The
    // reload at the end brings the caches up to date with what was just inserted.
    void SetUp() override {
        StaffFixture::SetUp();
        SetCurrentScreen(ScreenTitle::AttendanceScreen);
        early = addShift(QStringLiteral("早班"), QStringLiteral("09:00"), QStringLiteral("18:00"));
        zhang = addEmployee(QStringLiteral("001"), QStringLiteral("张三"));
        row = addShiftRow(QStringLiteral("2026-12-16"), zhang, early);
        reload();
    }
    // The write failure and the fixed clock are set through free functions and would outlive this
    // test object, so both are put back here.
    void TearDown() override {
        FailNthWrite(0);
        SetFixedClock(QDateTime(QDate(2026, 12, 16), QTime(9, 30, 0)));
    }

    // The time has no seconds, which is why the stored TM is later expected to end in ":00".
    static void at(const QString &time) {
        SetFixedClock(QDateTime(QDate(2026, 12, 16), QTime::fromString(time, QStringLiteral("HH:mm"))));
    }
    // Reads the fixture's own row, whatever row the list has active. The column name is joined
    // into the SQL text, while the key is bound.
    QString stored(const QString &column) const {
        return value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM YGPB WHERE ID=?"), {whole(row)});
    }
    // Compared before and after an action: one more row means the write was journalled, an equal
    // count means nothing was written.
    static std::int64_t journalRows() { return number(QStringLiteral("SELECT COUNT(*) FROM DWUP")); }

    std::int64_t early = 0;
    std::int64_t zhang = 0;
    std::int64_t row = 0;
    // Must stay declared before the clock, which is built on it: members are constructed in this
    // order and destroyed in reverse.
    GridModel list;
    ClockList clock{list, SeedShop};
};

TEST_F(ClockTest, MarksFollowTheStoredState) {
    // State 1 shows on the arrival side alone and state 2 on the departure side alone, while 3
    // marks both. Any other value, here 0 and -1, gives eight blanks, so a cell always has
    // something after its time.
    const struct {
        std::int64_t state;
        QString in;
        QString out;
    } cases[] = {
        {0, QString(8, u' '), QString(8, u' ')},
        {1, QStringLiteral("    迟到"), QString(8, u' ')},
        {2, QString(8, u' '), QStringLiteral("    早退")},
        {3, QStringLiteral("    正常"), QStringLiteral("    正常")},
        {-1, QString(8, u' '), QString(8, u' ')},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ClockInMark(c.state), c.in) << c.state;
        EXPECT_EQ(ClockOutMark(c.state), c.out) << c.state;
    }
}

TEST_F(ClockTest, TheListHoldsTodaysRowsOfThisShopOnly) {
    const std::int64_t li = addEmployee(QStringLiteral("002"), QStringLiteral("李四"));
    addShiftRow(QStringLiteral("2026-12-15"), li, early);                 // yesterday
    addShiftRow(QStringLiteral("2026-12-16"), li, early, OtherShop);      // another shop
    const std::int64_t late = addShiftRow(QStringLiteral("2026-12-16"), li, early, SeedShop, 1, 2); // clocked
    const std::int64_t orphan = addShiftRow(QStringLiteral("2026-12-16"), 11899999, 11999999); // nothing cached
    reload();
    // The three are the fixture's row, the clocked one and the orphan. Grid row 0 holds the
    // headings, so they stand in rows 1 to 3.
    ASSERT_EQ(clock.load(), 3);
    EXPECT_EQ(list.text(0, C::ClockIn), QStringLiteral("上班时间"));
    EXPECT_EQ(list.text(1, C::Id), QString::number(row));
    EXPECT_EQ(list.text(1, C::EmployeeKey), QString::number(zhang));
    EXPECT_EQ(list.text(1, C::Employee), QStringLiteral(" 001/张三"));
    EXPECT_EQ(list.text(1, C::Shift), QStringLiteral(" 早班"));
    // A cell is five blanks, the shift's time and the mark; for an unclocked row the mark is eight
    // blanks.
    EXPECT_EQ(list.text(1, C::ClockIn), QStringLiteral("     09:00") + QString(8, u' '));
    EXPECT_EQ(list.text(2, C::Id), QString::number(late));
    EXPECT_EQ(list.text(2, C::ClockIn), QStringLiteral("     09:00    迟到"));
    EXPECT_EQ(list.text(2, C::ClockOut), QStringLiteral("     18:00    早退"));
    EXPECT_EQ(list.text(3, C::Id), QString::number(orphan));
    // The stored key 11899999 has no cached employee, so the list shows 0 instead of repeating the
    // row's key.
    EXPECT_EQ(list.text(3, C::EmployeeKey), QStringLiteral("0"));
    EXPECT_EQ(list.text(3, C::Employee), QStringLiteral(" /"));
    // Without a shift the time is empty, leaving the 5 leading blanks and the 8 of the mark.
    EXPECT_EQ(list.text(3, C::ClockIn), QString(13, u' '));
    // Several rows: none is chosen for the employee.
    EXPECT_LT(list.activeRow(), 1);
}

TEST_F(ClockTest, ASingleRowIsChosenAndNoRowListsNothing) {
    ASSERT_EQ(clock.load(), 1);
    EXPECT_EQ(list.activeRow(), 1);
    sql(QStringLiteral("DELETE FROM YGPB"));
    EXPECT_EQ(clock.load(), 0);
    // The heading row remains, so an empty list still counts one row.
    EXPECT_EQ(list.rows(), 1);
    folder.clearMessages();
    // With no active row both kinds are turned down before any time is compared, each with its own
    // message.
    EXPECT_EQ(clock.clock(ClockKind::In), ClockAnswer::NoRowChosen);
    EXPECT_EQ(clock.clock(ClockKind::Out), ClockAnswer::NoRowChosen);
    EXPECT_EQ(folder.messageTexts(), QStringList({NoRowChosenText, NoRowChosenText}));
}

TEST_F(ClockTest, LatenessAndEarlinessTurnAtTheMinute) {
    // The limit itself is still in time on both sides. For a shift from 09:00 to 18:00, arriving
    // at 09:00 gives 3 and at 09:01 gives 1; leaving at 17:59 gives 2 and at 18:00 gives 3.
    const struct {
        ClockKind kind;
        QString time;
        std::int64_t state;
        QString cell;
    } cases[] = {
        {ClockKind::In, QStringLiteral("08:59"), 3, QStringLiteral("     09:00    正常")},
        {ClockKind::In, QStringLiteral("09:00"), 3, QStringLiteral("     09:00    正常")},
        {ClockKind::In, QStringLiteral("09:01"), 1, QStringLiteral("     09:00    迟到")},
        {ClockKind::Out, QStringLiteral("17:59"), 2, QStringLiteral("     18:00    早退")},
        {ClockKind::Out, QStringLiteral("18:00"), 3, QStringLiteral("     18:00    正常")},
        {ClockKind::Out, QStringLiteral("21:15"), 3, QStringLiteral("     18:00    正常")},
    };
    for (const auto &c : cases) {
        const bool in = c.kind == ClockKind::In;
        SCOPED_TRACE(c.time.toStdString());
        // Each case needs an unclocked row, otherwise the second arrival would be answered with
        // AlreadyClocked. The load below then brings the cleared states into the list.
        sql(QStringLiteral("UPDATE YGPB SET CS=0,SB=0,XB=0,SBSJ='',XBSJ=''"));
        at(c.time);
        clock.load();
        const std::int64_t journal = journalRows();
        ASSERT_EQ(clock.clock(c.kind), ClockAnswer::Clocked);
        EXPECT_EQ(list.text(1, in ? C::ClockIn : C::ClockOut), c.cell);
        EXPECT_EQ(stored(in ? QStringLiteral("SB") : QStringLiteral("XB")), QString::number(c.state));
        // The stamp holds month, day and minute, as in "12-16 09:01", without the year.
        EXPECT_EQ(stored(in ? QStringLiteral("SBSJ") : QStringLiteral("XBSJ")), QStringLiteral("12-16 ") + c.time);
        // Clocking also copies the shift's planned time into the row: the start on arrival, the
        // end on departure.
        EXPECT_EQ(stored(in ? QStringLiteral("SSTA") : QStringLiteral("SEND")),
                  in ? QStringLiteral("09:00") : QStringLiteral("18:00"));
        // CS counts the clock actions made on the row, so it reaches 2 once both are done.
        EXPECT_EQ(stored(QStringLiteral("CS")), QStringLiteral("1"));
        EXPECT_EQ(stored(QStringLiteral("DT")), QStringLiteral("2026-12-16"));
        EXPECT_EQ(stored(QStringLiteral("TM")), c.time + QStringLiteral(":00"));
        EXPECT_EQ(stored(QStringLiteral("OP")), QString::number(AdministratorId));
        // The stamp leaves the row's shop alone.
        EXPECT_EQ(stored(QStringLiteral("BR")), QString::number(SeedShop));
        EXPECT_EQ(journalRows(), journal + 1);
    }
}

TEST_F(ClockTest, EachClockActionIsMadeOnceInEitherOrder) {
    clock.load();
    at(QStringLiteral("17:00"));
    // Leaving is clocked before arriving on purpose: neither action may depend on the other having
    // been made.
    ASSERT_EQ(clock.clock(ClockKind::Out), ClockAnswer::Clocked);
    at(QStringLiteral("17:05"));
    ASSERT_EQ(clock.clock(ClockKind::In), ClockAnswer::Clocked);
    EXPECT_EQ(stored(QStringLiteral("CS")), QStringLiteral("2"));
    const std::int64_t journal = journalRows();
    folder.clearMessages();
    EXPECT_EQ(clock.clock(ClockKind::In), ClockAnswer::AlreadyClocked);
    EXPECT_EQ(clock.clock(ClockKind::Out), ClockAnswer::AlreadyClocked);
    // Opened again, the list shows the stored states and still refuses.
    clock.load();
    EXPECT_EQ(clock.clock(ClockKind::In), ClockAnswer::AlreadyClocked);
    // The third text comes from the attempt after the list was loaded again, so the refusal does
    // not hang on what the earlier list remembered.
    EXPECT_EQ(folder.messageTexts(), QStringList({ClockedInText, ClockedOutText, ClockedInText}));
    EXPECT_EQ(stored(QStringLiteral("CS")), QStringLiteral("2"));
    EXPECT_EQ(journalRows(), journal);
}

TEST_F(ClockTest, AShiftTypeGoneIsLateInAndInTimeOut) {
    // Deleting the type and reloading empties the cached shift, while the schedule row goes on
    // referring to it.
    sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=115"));
    reload();
    clock.load();
    EXPECT_EQ(list.text(1, C::Shift), QStringLiteral(" "));
    ASSERT_EQ(clock.clock(ClockKind::In), ClockAnswer::Clocked);
    ASSERT_EQ(clock.clock(ClockKind::Out), ClockAnswer::Clocked);
    // With no planned times, now counts as past both of them: the arrival is late (1) and the
    // departure is not early (3).
    EXPECT_EQ(stored(QStringLiteral("SB")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("XB")), QStringLiteral("3"));
    EXPECT_EQ(stored(QStringLiteral("SSTA")), QString());
}

TEST_F(ClockTest, AListOfAnEarlierDayWritesNothingAndListsToday) {
    clock.load();
    const std::int64_t tomorrows = addShiftRow(QStringLiteral("2026-12-17"), zhang, early);
    // Five minutes past midnight, with the list still showing the 16th. The clock must notice the
    // change of day before it stamps anything.
    SetFixedClock(QDateTime(QDate(2026, 12, 17), QTime(0, 5, 0)));
    const std::int64_t journal = journalRows();
    folder.clearMessages();
    EXPECT_EQ(clock.clock(ClockKind::In), ClockAnswer::ListReloaded);
    EXPECT_EQ(folder.messageTexts(), QStringList{ListOutdatedText});
    // This reads the row of the 16th, which the refused action must not have touched.
    EXPECT_EQ(stored(QStringLiteral("CS")), QStringLiteral("0"));
    EXPECT_EQ(journalRows(), journal);
    EXPECT_EQ(clock.day(), QDate(2026, 12, 17));
    // The heading and the new day's one row. Being alone it is chosen by the reload, so the next
    // action needs no click.
    ASSERT_EQ(list.rows(), 2);
    EXPECT_EQ(list.text(1, C::Id), QString::number(tomorrows));
    // Asked again, the new day's row is clocked.
    EXPECT_EQ(clock.clock(ClockKind::In), ClockAnswer::Clocked);
}

TEST_F(ClockTest, ARowRemovedMeanwhileIsReportedAndTodayListedAgain) {
    const std::int64_t li = addEmployee(QStringLiteral("002"), QStringLiteral("李四"));
    addShiftRow(QStringLiteral("2026-12-16"), li, early);
    reload();
    clock.load();
    // With two rows listed load() chooses none, so the row about to vanish has to be activated by
    // hand.
    list.setActiveCell(1, 1);
    // Removed behind the list's back: the grid still shows the row, and the action has to find out
    // from the database that it is gone.
    sql(QStringLiteral("DELETE FROM YGPB WHERE ID=?"), {whole(row)});
    const std::int64_t journal = journalRows();
    folder.clearMessages();
    EXPECT_EQ(clock.clock(ClockKind::In), ClockAnswer::ListReloaded);
    EXPECT_EQ(folder.messageTexts(), QStringList{ShiftRowGoneText});
    EXPECT_EQ(journalRows(), journal);
    EXPECT_EQ(list.rows(), 2);
    EXPECT_EQ(list.text(1, C::Employee), QStringLiteral(" 002/李四"));
}

// The row, the journal row and the commit failed in turn: nothing stays,
// the cell keeps its text and the failure hint shows; the next write
// number lets the action through.
TEST_F(ClockTest, AFailedWriteLeavesTheRowAndTheCellAsTheyWere) {
    // Both kinds run on the same row, so the departure pass starts from a row whose arrival is
    // already stored.
    for (const ClockKind kind : {ClockKind::In, ClockKind::Out}) {
        const int col = kind == ClockKind::In ? C::ClockIn : C::ClockOut;
        clock.load();
        const QString cell = list.text(1, col);
        // One text for the whole row state. Without ifnull a single NULL would turn the joined
        // text into NULL, group_concat would skip the row and a change could go unseen.
        const QString rowBefore = value(QStringLiteral("SELECT group_concat(ifnull(DT,'')||ifnull(TM,'')||CS||SB||XB||"
                                                       "ifnull(SBSJ,'')||ifnull(XBSJ,'')) FROM YGPB"));
        const std::int64_t journal = journalRows();
        int n = 1;
        // The limit of 10 ends the loop if the action never gets through; n would then be 10 and
        // the check after the loop would fail.
        for (; n < 10; ++n) {
            SCOPED_TRACE(n);
            folder.clearMessages();
            FailNthWrite(n);
            const ClockAnswer answer = clock.clock(kind);
            // Switched off before anything is checked, so that a failure still waiting cannot hit
            // a later write.
            FailNthWrite(0);
            if (answer == ClockAnswer::Clocked)
                break;
            EXPECT_EQ(answer, ClockAnswer::Failed);
            EXPECT_EQ(folder.messageTexts(), QStringList{ClockFailedText});
            EXPECT_EQ(list.text(1, col), cell);
            EXPECT_EQ(value(QStringLiteral("SELECT group_concat(ifnull(DT,'')||ifnull(TM,'')||CS||SB||XB||"
                                           "ifnull(SBSJ,'')||ifnull(XBSJ,'')) FROM YGPB")),
                      rowBefore);
            EXPECT_EQ(journalRows(), journal);
        }
        EXPECT_EQ(n, 4); // the journal row, the row, the commit
        // Shows that the last try really changed the cell, so the equal cells before it mean
        // something.
        EXPECT_NE(list.text(1, col), cell);
    }
}

// The terminal opened as the clock-in screen opens it, `step` run in it
// once it is shown and laid out; left open, it is closed with 退出.
void onTerminal(const std::function<void(Frmc &)> &step) {
    EnsureApplication();
    // Registered before the terminal opens, because Show_Frmc runs it modally and the step has to
    // run meanwhile.
    auto answer = AnswerModal<Frmc>([step](Frmc &dialog) {
        step(dialog);
        // A step may have closed the dialog itself; a second click on a hidden button is avoided.
        if (dialog.isVisible())
            QTest::mouseClick(dialog.CMD_End(), Qt::LeftButton);
    });
    Show_Frmc();
    // If the dialog had never appeared, the checks inside the step would not have run and the test
    // would pass unnoticed.
    EXPECT_TRUE(answer.answered());
}

TEST_F(ClockTest, TheTerminalClocksTheOnlyRowAndRefusesASecondTime) {
    onTerminal([this](Frmc &dialog) {
        // A failed ASSERT leaves just this lambda; onTerminal goes on and still closes the dialog.
        ASSERT_EQ(dialog.List().rows(), 2);
        EXPECT_FALSE(dialog.Frame1()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog.findChild<GridView *>()) << "the list takes the focus";
        // The time moves while the terminal is open: the lateness is judged at the click, not at
        // the opening.
        at(QStringLiteral("09:01"));
        QTest::mouseClick(dialog.CMD_Shang(), Qt::LeftButton);
        EXPECT_EQ(dialog.List().text(1, C::ClockIn), QStringLiteral("     09:00    迟到"));
        EXPECT_FALSE(dialog.Frame1()->isVisible());
        // The button stays usable after clocking; a second click is answered with a message
        // instead.
        EXPECT_TRUE(dialog.CMD_Shang()->isVisible());
        EXPECT_TRUE(dialog.CMD_Shang()->isEnabled());
        folder.clearMessages();
        QTest::mouseClick(dialog.CMD_Shang(), Qt::LeftButton);
        EXPECT_EQ(folder.messageTexts(), QStringList{ClockedInText});
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_EQ(stored(QStringLiteral("CS")), QStringLiteral("1"));
}

// Names stored before control characters were refused: the list keeps
// its columns and the clock compares the shift's own times, so an hour
// late is late and an hour early is early.
TEST_F(ClockTest, ATabInAStoredNameShiftsNeitherTheListNorTheClock) {
    // char(9) puts the tab in through SQL, past the editor. The cell must show it as part of its
    // text and not break into two columns.
    const struct {
        const char *what;
        const char *update;
        QString shown; // the cell that holds the tab
        int col;
    } cases[] = {
        {"the employee's name", "UPDATE ZLYG SET NAME='张'||char(9)||'三'", QStringLiteral(" 001/张\t三"), C::Employee},
        {"the shift's name", "UPDATE ZLK1 SET S1='早'||char(9)||'班' WHERE Z0=115", QStringLiteral(" 早\t班"), C::Shift},
        {"the employee's number", "UPDATE ZLYG SET CODE='0'||char(9)||'01'", QStringLiteral(" 0\t01/张三"),
         C::Employee},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back the names, the number and the clock fields, so that each case has its own tab
        // alone and an unclocked row.
        sql(QStringLiteral("UPDATE ZLYG SET NAME='张三',CODE='001'"));
        sql(QStringLiteral("UPDATE ZLK1 SET S1='早班' WHERE Z0=115"));
        sql(QStringLiteral("UPDATE YGPB SET CS=0,SB=0,XB=0,SSTA='',SEND='',SBSJ='',XBSJ=''"));
        sql(QString::fromUtf8(c.update));
        reload();
        at(QStringLiteral("10:00"));
        onTerminal([&](Frmc &dialog) {
            const GridModel &shown = dialog.List();
            ASSERT_EQ(shown.rows(), 2);
            EXPECT_EQ(shown.text(1, c.col), c.shown);
            EXPECT_EQ(shown.text(1, C::ClockIn), QStringLiteral("     09:00") + QString(8, u' '));
            QTest::mouseClick(dialog.CMD_Shang(), Qt::LeftButton);
            // Clocked at 10:00 against 09:00. Had the tab shifted the columns, another text would
            // have been taken for the start time.
            EXPECT_EQ(shown.text(1, C::ClockIn), QStringLiteral("     09:00    迟到"));
            at(QStringLiteral("17:00"));
            QTest::mouseClick(dialog.CMD_Xia(), Qt::LeftButton);
            EXPECT_EQ(shown.text(1, C::ClockOut), QStringLiteral("     18:00    早退"));
        });
        EXPECT_EQ(stored(QStringLiteral("SB")), QStringLiteral("1"));
        EXPECT_EQ(stored(QStringLiteral("XB")), QStringLiteral("2"));
        // Both planned times are read in one comparison: "09:00" followed by "18:00".
        EXPECT_EQ(stored(QStringLiteral("SSTA")) + stored(QStringLiteral("SEND")), QStringLiteral("09:0018:00"));
    }
}

TEST_F(ClockTest, WithoutScheduleTheTerminalSaysSoAndOnlyLetsGo) {
    sql(QStringLiteral("DELETE FROM YGPB"));
    onTerminal([](Frmc &dialog) {
        EXPECT_TRUE(dialog.Frame1()->isVisible());
        EXPECT_EQ(dialog.Label1()->text(), NoScheduleText);
        EXPECT_TRUE(dialog.Label1()->isVisible());
        // With nothing to clock both actions are disabled, while the button that closes the
        // terminal stays enabled and visible.
        EXPECT_FALSE(dialog.CMD_Shang()->isEnabled());
        EXPECT_FALSE(dialog.CMD_Xia()->isEnabled());
        EXPECT_TRUE(dialog.CMD_End()->isEnabled());
        EXPECT_TRUE(dialog.CMD_End()->isVisible());
        // The step closes the terminal itself to look at its result, so onTerminal finds it hidden
        // and does not click again.
        QTest::mouseClick(dialog.CMD_End(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
    });
}

} // namespace
