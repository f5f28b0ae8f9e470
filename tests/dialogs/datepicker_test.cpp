#include "core/clock.h"
#include "core/startupvalues.h"
#include "dialogs/datepicker.h"
#include "dialogs/frmd.h"
#include "tests/support/testfolder.h"

#include <QCalendarWidget>
#include <gtest/gtest.h>

namespace {

using T = DatePickTarget;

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
        const DatePickerPlan plan = PlanDatePicker(DatePickRequest{std::nullopt, c.target, QDate(2026, 4, 3)}, c.today,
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
    EXPECT_EQ(DatePickAnswer(DatePickRequest{ScreenId::StockIn, T::Date, {}}, day), day);
    EXPECT_EQ(DatePickAnswer(DatePickRequest{ScreenId::SalesHistory, T::To, {}}, day), day);
    EXPECT_FALSE(DatePickAnswer(DatePickRequest{ScreenId::SalesHistory, T::None, {}}, day));
    EXPECT_FALSE(DatePickAnswer(DatePickRequest{ScreenId::StockIn, T::Date, {}}, QDate()));
}

// The window on the fixed clock (2026-12-16): an operator without rights.
class FrmdTest : public ::testing::Test {
protected:
    void SetUp() override { OperatorId = 99999999; }
    TestProgramFolder folder;
};

TEST_F(FrmdTest, TheCalendarKeepsToThisMonthForARangeAndAnswersItsDoubleClick) {
    Frmd range(DatePickRequest{ScreenId::SalesHistory, T::From, QDate(2026, 12, 3)}, nullptr);
    EXPECT_EQ(range.windowTitle(), "选择日期（双击鼠标）");
    EXPECT_EQ(range.Month1()->minimumDate(), QDate(2026, 12, 1));
    EXPECT_EQ(range.Month1()->maximumDate(), QDate(2026, 12, 31));
    EXPECT_FALSE(range.Month1()->isNavigationBarVisible());
    EXPECT_EQ(range.Month1()->selectedDate(), QDate(2026, 12, 3));
    range.Month1_DblClick(QDate(2026, 12, 5));
    EXPECT_EQ(range.answer(), QDate(2026, 12, 5));

    Frmd document(DatePickRequest{ScreenId::StockIn, T::Date, QDate(2025, 1, 9)}, nullptr);
    EXPECT_TRUE(document.Month1()->isNavigationBarVisible());
    EXPECT_LT(document.Month1()->minimumDate(), QDate(2025, 1, 1));
    EXPECT_EQ(document.Month1()->selectedDate(), QDate(2025, 1, 9));

    Frmd none(DatePickRequest{std::nullopt, T::None, {}}, nullptr);
    none.Month1_DblClick(QDate(2026, 12, 5));
    EXPECT_FALSE(none.answer().has_value());
    EXPECT_EQ(none.result(), QDialog::Accepted); // closes all the same
}

} // namespace
