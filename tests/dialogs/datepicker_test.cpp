/*
 * Checks the date picker in two layers: the plain functions that plan its limits and decide its
 * answer, and the window that applies them. The window tests register a step before calling
 * Open_Frmd, because that call blocks in the dialog's own loop until the step has closed it. They
 * rely on the fixed clock for the current month and on the operator set in SetUp for the missing
 * right.
 */
#include "core/clock.h"
#include "core/startupvalues.h"
#include "dialogs/datepicker.h"
#include "dialogs/frmd.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/support/testfolder.h"

#include <QCalendarWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using T = DatePickTarget;

// One row of the limit table. Rows that are not limited leave both bounds as null dates, which
// compare equal to the null bounds expected in the plan.
struct LimitCase {
    const char *name;
    T target;
    bool anyDateRange;
    QDate today;
    bool limited;
    QDate earliest;
    QDate latest;
};

TEST(DatePickerTest, OnlyARangeIsHeldToThisMonthAndOnlyWithoutTheRight) {
    const LimitCase cases[] = {
        {"from in May", T::From, false, QDate(2026, 5, 20), true, QDate(2026, 5, 1), QDate(2026, 5, 31)},
        {"to in December", T::To, false, QDate(2026, 12, 16), true, QDate(2026, 12, 1), QDate(2026, 12, 31)},
        {"February of a leap year", T::From, false, QDate(2028, 2, 3), true, QDate(2028, 2, 1), QDate(2028, 2, 29)},
        {"with the right", T::From, true, QDate(2026, 5, 20), false, {}, {}},
        {"a date of its own", T::Date, false, QDate(2026, 5, 20), false, {}, {}},
        {"no target", T::None, false, QDate(2026, 5, 20), false, {}, {}},
    };
    for (const LimitCase &c : cases) {
        // The requested date, 3 April 2026, lies outside each limited month in the table, so the
        // check on selected shows that the plan passes it on unchanged and does not move it into
        // the allowed range.
        const DatePickerPlan plan = PlanDatePicker(DatePickRequest{c.target, QDate(2026, 4, 3)}, c.today,
                                                   c.anyDateRange);
        EXPECT_EQ(plan.limited, c.limited) << c.name;
        EXPECT_EQ(plan.earliest, c.earliest) << c.name;
        EXPECT_EQ(plan.latest, c.latest) << c.name;
        EXPECT_EQ(plan.selected, QDate(2026, 4, 3)) << c.name;
    }
    // A button without a date opens on today.
    EXPECT_EQ(PlanDatePicker(DatePickRequest{}, QDate(2026, 5, 20), false).selected, QDate(2026, 5, 20));
}

TEST(DatePickerTest, ADoubleClickAnswersOnlyWithATarget) {
    const QDate day(2026, 12, 13);
    EXPECT_EQ(DatePickAnswer(DatePickRequest{T::Date, {}}, day), day);
    EXPECT_EQ(DatePickAnswer(DatePickRequest{T::To, {}}, day), day);
    EXPECT_FALSE(DatePickAnswer(DatePickRequest{T::None, {}}, day));
    // An invalid day gives no answer even though the target would accept one.
    EXPECT_FALSE(DatePickAnswer(DatePickRequest{T::Date, {}}, QDate()));
}

// The window on the fixed clock (2026-12-16): an operator without rights,
// the dialog opened as the date buttons open it.
class FrmdTest : public ::testing::Test {
protected:
    // Runs after the folder member has been constructed and before a test opens the dialog.
    void SetUp() override { EditStartup().OperatorId = 99999999; }

    // The calendar's day grid, which takes the user's keys.
    static QTableView *days(Frmd &dialog) { return dialog.Month1()->findChild<QTableView *>(); }
    // The whole calendar shows inside the dialog, none of it cut off.
    static void expectWhollyShown(Frmd &dialog) {
        QCalendarWidget *month = dialog.Month1();
        // geometry() is measured in the parent's coordinates and compared with the dialog's own
        // rectangle. Containment alone would also pass for a calendar squeezed too small, hence
        // the two size checks after it.
        EXPECT_TRUE(dialog.rect().contains(month->geometry()));
        EXPECT_GE(month->width(), month->sizeHint().width());
        EXPECT_GE(month->height(), month->sizeHint().height());
    }

    TestProgramFolder folder;
};

TEST_F(FrmdTest, TheCalendarKeepsToThisMonthForARangeAndAnswersTheDayChosen) {
    auto range = AnswerUntilClosed<Frmd>([](Frmd &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "选择日期（双击鼠标）");
        expectWhollyShown(dialog);
        EXPECT_TRUE(AllControlsWhole(dialog));
        // The clock stands at 16 December 2026, so the range runs from the 1st to the 31st, and
        // the navigation bar is hidden.
        EXPECT_EQ(dialog.Month1()->minimumDate(), QDate(2026, 12, 1));
        EXPECT_EQ(dialog.Month1()->maximumDate(), QDate(2026, 12, 31));
        EXPECT_FALSE(dialog.Month1()->isNavigationBarVisible());
        EXPECT_EQ(dialog.Month1()->selectedDate(), QDate(2026, 12, 3));
        // ASSERT leaves only this lambda, not the test. AnswerUntilClosed then finds the dialog
        // still open, reports it and rejects it, so the test does not hang.
        ASSERT_NE(days(dialog), nullptr);
        // Each Right moves one day, from the 3rd to the 5th, and Return answers with the day
        // reached.
        QTest::keyClick(days(dialog), Qt::Key_Right);
        QTest::keyClick(days(dialog), Qt::Key_Right);
        QTest::keyClick(days(dialog), Qt::Key_Return);
    });
    EXPECT_EQ(Frmd::Open_Frmd(DatePickRequest{T::From, QDate(2026, 12, 3)}), QDate(2026, 12, 5));
    EXPECT_TRUE(range.answered());

    // A document's date may be of any month.
    auto document = AnswerUntilClosed<Frmd>([](Frmd &dialog) {
        expectWhollyShown(dialog);
        EXPECT_TRUE(AllControlsWhole(dialog)); // the month and year buttons too
        EXPECT_TRUE(dialog.Month1()->isNavigationBarVisible());
        // The bound lies before the requested year, so neither the clock's month nor its year
        // confines a single date.
        EXPECT_LT(dialog.Month1()->minimumDate(), QDate(2025, 1, 1));
        EXPECT_EQ(dialog.Month1()->selectedDate(), QDate(2025, 1, 9));
        ASSERT_NE(days(dialog), nullptr);
        QTest::keyClick(days(dialog), Qt::Key_Up); // a week back
        QTest::keyClick(days(dialog), Qt::Key_Return);
    });
    // Up moves one row of seven days in the grid, so 9 January becomes 2 January.
    EXPECT_EQ(Frmd::Open_Frmd(DatePickRequest{T::Date, QDate(2025, 1, 9)}), QDate(2025, 1, 2));
    EXPECT_TRUE(document.answered());

    auto none = AnswerUntilClosed<Frmd>([](Frmd &dialog) {
        ASSERT_NE(days(dialog), nullptr);
        QTest::keyClick(days(dialog), Qt::Key_Return);
        // Accepted does not mean a date was chosen: without a target the dialog closes this way
        // and Open_Frmd still returns an empty optional, so a caller has to test the optional.
        EXPECT_EQ(dialog.result(), QDialog::Accepted); // closes all the same
    });
    EXPECT_FALSE(Frmd::Open_Frmd(DatePickRequest{T::None, {}}).has_value());
    EXPECT_TRUE(none.answered());
}

} // namespace
