#include "dialogs/employeepicker.h"
#include "dialogs/frm6.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/staff/stafffixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Four employees of this shop, all shops, another shop, one who left, and
// one removed from the cache since the start.
class EmployeePickerTest : public StaffFixture {
protected:
    void SetUp() override {
        StaffFixture::SetUp();
        sql(QStringLiteral("DELETE FROM ZLYG"));
        wang = addEmployee(QStringLiteral("001"), QStringLiteral("王芳"));
        li = addEmployee(QStringLiteral("002"), QStringLiteral("李娜AB"), 0);
        zhao = addEmployee(QStringLiteral("003"), QStringLiteral("赵强"), OtherShop);
        addEmployee(QStringLiteral("004"), QStringLiteral("钱多"), SeedShop, 1);
        gone = addEmployee(QStringLiteral("005"), QStringLiteral("孙去"));
        reload();
        Employees().remove(gone, Employees().findIndex(gone));
    }

    static QStringList names(const EmployeePicker &picker) {
        QStringList out;
        for (int r = 1; r < picker.Grid1().rows(); ++r)
            out << picker.Grid1().text(r, 1) + u' ' + picker.Grid1().text(r, 6);
        return out;
    }

    std::int64_t wang = 0, li = 0, zhao = 0, gone = 0;
};

// A caller that takes the pick unless told otherwise.
EmployeePickRequest requestFor(bool answers = true, StaffPick kind = StaffPick::Employee) {
    EmployeePickRequest request{kind, 0};
    request.answers = answers;
    return request;
}

TEST_F(EmployeePickerTest, TheOpeningListHoldsThisShopsEmployeesInService) {
    EmployeePicker picker(requestFor());
    picker.Init_Frm6();
    EXPECT_EQ(names(picker), (QStringList{"1 王芳", "2 李娜AB"}));
    EXPECT_EQ(picker.Grid1().text(1, 4), QString::number(wang));
    EXPECT_EQ(picker.Grid1().text(1, 5), "001");
    EXPECT_EQ(picker.Grid1().columnWidth(4), 0); // the key is hidden
    EXPECT_EQ(picker.Grid1().activeRow(), 0);     // nothing chosen yet
}

TEST_F(EmployeePickerTest, TheSearchCoversEveryShopAndSelectsASingleMatch) {
    struct Case {
        const char *text;
        QStringList listed;
        int active;
    };
    const Case cases[] = {
        {"赵", {"1 赵强"}, 1},                        // another shop's employee is found
        {"00", {"1 王芳", "2 李娜AB", "3 赵强"}, 0},  // several: none chosen
        {"ab", {"1 李娜AB"}, 1},                       // lower case finds upper case
        {"Ab", {"1 李娜AB"}, 1},
        {"钱", {}, 0},                                 // left
        {"孙", {}, 0},                                 // removed from the cache
        {"", {"1 王芳", "2 李娜AB", "3 赵强"}, 0},    // every shop, not the opening list
    };
    EmployeePicker picker(requestFor());
    picker.Init_Frm6();
    for (const Case &c : cases) {
        picker.Search_EmployeeList(QString::fromUtf8(c.text));
        EXPECT_EQ(names(picker), c.listed) << c.text;
        EXPECT_EQ(picker.Grid1().activeRow(), c.active) << c.text;
    }
}

TEST_F(EmployeePickerTest, UpAndDownWrapRound) {
    EmployeePicker picker(requestFor());
    picker.Init_Frm6();
    picker.Search_EmployeeList(QString()); // three rows, none chosen
    const std::pair<int, int> steps[] = {{1, 1}, {1, 2}, {1, 3}, {1, 1}, {-1, 3}, {-1, 2}, {-1, 1}, {-1, 3}};
    for (const auto &[step, row] : steps) {
        picker.moveSelection(step);
        EXPECT_EQ(picker.Grid1().activeRow(), row);
    }
    picker.Grid1().setActiveCell(0, 1);
    picker.moveSelection(-1); // Up on the header row: nothing
    EXPECT_EQ(picker.Grid1().activeRow(), 0);
    picker.Search_EmployeeList(QStringLiteral("无此人"));
    picker.moveSelection(1); // an empty list: nothing
    EXPECT_EQ(picker.Grid1().activeRow(), 0);
}

TEST_F(EmployeePickerTest, TheAnswersFollowTheCaller) {
    // Every caller that takes the pick asks the same way: the request names no screen.
    {
        EmployeePicker picker(requestFor());
        picker.Init_Frm6();
        picker.Grid1().setActiveCell(2, 1);
        bool closes = false;
        EXPECT_EQ(picker.CMD_Ok_Click(&closes), (EmployeePick{li, QStringLiteral("李娜AB")}));
        EXPECT_TRUE(closes);
        EXPECT_EQ(picker.CMD_Server_Click(), EmployeePick{});
    }
    // A caller that only shows the list, or not an employee asked for: 选择
    // closes without an answer, 取消选择 leaves the dialog open.
    for (const EmployeePickRequest &request : {requestFor(false),
                                               requestFor(true, StaffPick::SalesPerson)}) {
        EmployeePicker picker(request);
        picker.Init_Frm6();
        picker.Grid1().setActiveCell(1, 1);
        bool closes = false;
        EXPECT_FALSE(picker.CMD_Ok_Click(&closes).has_value());
        EXPECT_TRUE(closes);
        EXPECT_FALSE(picker.CMD_Server_Click().has_value());
    }
    EXPECT_TRUE(folder.messageTexts().isEmpty());
}

TEST_F(EmployeePickerTest, ChoosingWithoutARowShowsTheHintAndStaysOpen) {
    EmployeePicker picker(requestFor());
    picker.Init_Frm6();
    bool closes = true;
    EXPECT_FALSE(picker.CMD_Ok_Click(&closes).has_value());
    EXPECT_FALSE(closes);
    picker.Search_EmployeeList(QStringLiteral("无此人"));
    closes = true;
    EXPECT_FALSE(picker.CMD_Ok_Click(&closes).has_value());
    EXPECT_FALSE(closes);
    EXPECT_EQ(folder.messageTexts(), (QStringList{EmployeePicker::NoRowText, EmployeePicker::NoRowText}));
    EXPECT_EQ(picker.CMD_Server_Click(), EmployeePick{}); // still clears on an empty list
}

// The form as the employee buttons open it: the search box takes the
// keys, Up and Down move the choice and type nothing.
TEST_F(EmployeePickerTest, TheFormSearchesAsTypedAndAnswersItsButtons) {
    auto typed = AnswerUntilClosed<Frm6>([](Frm6 &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "选择员工");
        EXPECT_TRUE(dialog.Text1()->hasFocus());
        for (QWidget *control : std::initializer_list<QWidget *>{dialog.Text1(), dialog.CMD_Ok(), dialog.CMD_Server(),
                                                                  dialog.CMD_End()})
            EXPECT_TRUE(Reachable(control));
        EXPECT_TRUE(AllControlsWhole(dialog));
        EXPECT_TRUE(ColumnsFit(*dialog.Grid1View()));
        TypeText(dialog.Text1(), QStringLiteral("赵"));
        EXPECT_EQ(dialog.picker().Grid1().activeRow(), 1);
        QTest::mouseClick(dialog.CMD_Ok(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_EQ(Frm6::Open_Frm6(requestFor()), (EmployeePick{zhao, QStringLiteral("赵强")}));
    EXPECT_TRUE(typed.answered());

    auto keys = AnswerUntilClosed<Frm6>([](Frm6 &dialog) {
        QTest::keyClicks(dialog.Text1(), QStringLiteral("0"));
        QTest::keyClick(dialog.Text1(), Qt::Key_Down);
        EXPECT_EQ(dialog.picker().Grid1().activeRow(), 1);
        QTest::keyClick(dialog.Text1(), Qt::Key_Up);
        EXPECT_EQ(dialog.picker().Grid1().activeRow(), 3);
        EXPECT_EQ(dialog.Text1()->text(), "0"); // the keys type nothing
        QTest::mouseClick(dialog.CMD_Server(), Qt::LeftButton);
    });
    EXPECT_EQ(Frm6::Open_Frm6(requestFor()), EmployeePick{});
    EXPECT_TRUE(keys.answered());
}

} // namespace
