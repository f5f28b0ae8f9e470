#include "caches/employeekeepers.h"
#include "controls/tabbutton/corvanetab.h"
#include "core/rightsgrid.h"
#include "staff/fzyg.h"
#include "tests/staff/stafffixture.h"
#include "tests/support/programstate.h"
#include "tests/support/shownwindow.h"
#include "tests/support/useractions.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/staff.h"
#include "ui/gridview.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

// Once an employee is in service at the shop the administrator no longer
// logs in there: a save in 员工资料 that would leave no employee who can log
// in and look after the employees and their rights is refused with a hint,
// nothing saved and the editor left open with what was entered.

namespace {

const QString Keeper = QStringLiteral("100,130,131,132,137");

// A click on the tick of the right (its screen and action) on the
// rights page.
void tick(Fzyg &editor, const QString &screen, const QString &action) {
    QTest::mouseClick(editor.Tab(1), Qt::LeftButton);
    auto *view = editor.findChild<GridView *>(QStringLiteral("Grid1"));
    ASSERT_NE(view, nullptr);
    GridModel &grid = view->model();
    for (int row = 1; row < grid.rows(); ++row)
        for (int col = 1; col + 3 < grid.cols(); col += 4)
            if (grid.text(row, col) == screen && grid.text(row, col + 1) == action) {
                const QString before = grid.text(row, col + 3);
                grid.ensureVisible(row, col + 3);
                ClickCell(*view, row, col + 3);
                ASSERT_NE(grid.text(row, col + 3), before) << action.toStdString();
                return;
            }
    FAIL() << "no right " << screen.toStdString() << ' ' << action.toStdString();
}

// The item of that text chosen in the combo box.
void chooseItem(QComboBox *box, const QString &item) {
    const int index = box->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    box->setCurrentIndex(index);
}

class EmployeeKeepersTest : public StaffFixture {
protected:
    void SetUp() override {
        StaffFixture::SetUp();
        SetCurrentScreen(ScreenTitle::EmployeesScreen);
        SetEditMode(RecordCommand::Update);
        // Another shop of the chain, to move an employee to.
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,BR,KD,Z0,K1,N1,N2,S1,PX) VALUES (0,?,?,100,?,2,0,'东店',2)"),
            {whole(SeedShop), whole(OtherShop), whole(OtherShop)});
        reload();
    }

    EmployeeEditorRequest modifying(std::int64_t key) const {
        const int index = Employees().findIndex(key);
        return {false, Employees()[index].ID, index, key};
    }

    // The editor opened as 员工资料 opens it; the step runs in it once it is
    // shown and laid out, and a dialog left open is closed with 退出.
    // Whether it saved.
    bool edit(const EmployeeEditorRequest &request, const std::function<void(Fzyg &)> &step) {
        SetEditMode(request.adding ? RecordCommand::Add : RecordCommand::Update);
        auto answer = AnswerModal<Fzyg>([step](Fzyg &dialog) {
            step(dialog);
            if (dialog.isVisible())
                QTest::mouseClick(dialog.CMD_End(), Qt::LeftButton);
        });
        const bool saved = Show_Fzyg(request).has_value();
        EXPECT_TRUE(answer.answered());
        return saved;
    }

    // Every employee row, the journal and the key counter.
    static QString footprint() {
        return value(QStringLiteral("SELECT (SELECT COUNT(*) FROM DWUP)||'/'||(SELECT K1 FROM KEY1)||'/'||"
                                    "(SELECT group_concat(CODE||NAME||ifnull(QXXX,'')||BDTY||SSBR,';') FROM ZLYG)"));
    }
    static QString cached() {
        QStringList entries;
        for (int i = 1; i <= Employees().count(); ++i)
            entries << Employees()[i].NAME + Employees()[i].QXXX + QString::number(Employees()[i].BDTY);
        return entries.join(u';');
    }
};

// The first employee of a new shop: with the login right alone the save is
// refused; with the rights to look after the employees it is stored.
TEST_F(EmployeeKeepersTest, TheFirstEmployeeMustBeAbleToLookAfterTheEmployees) {
    const bool saved = edit({}, [this](Fzyg &editor) {
        QTest::mouseClick(editor.Text10(), Qt::LeftButton);
        TypeKeys(QStringLiteral("101"));
        QTest::mouseClick(editor.Text11(), Qt::LeftButton);
        TypeKeys(QStringLiteral("林晓"));
        tick(editor, QStringLiteral("系统"), QStringLiteral("登录"));
        const QString before = footprint();
        folder.clearMessages();
        QTest::mouseClick(editor.CMD_Save(), Qt::LeftButton);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(folder.messages(),
                  (std::vector<std::pair<QString, QString>>{{NobodyLooksAfterEmployeesText, QStringLiteral("h")}}));
        EXPECT_EQ(footprint(), before);
        EXPECT_EQ(Employees().count(), 0);
        EXPECT_EQ(editor.Text10()->text(), QStringLiteral("101"));
        EXPECT_EQ(editor.Text11()->text(), QStringLiteral("林晓"));
        EXPECT_EQ(RightsTextOfTicks(editor.Grid1()), QStringLiteral("100"));

        for (const char *action : {"浏览", "新增", "修改"})
            tick(editor, QStringLiteral("员工资料"), QString::fromUtf8(action));
        QTest::mouseClick(editor.CMD_Save(), Qt::LeftButton);
        EXPECT_EQ(editor.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(value(QStringLiteral("SELECT QXXX FROM ZLYG WHERE CODE='101'")), QStringLiteral("100,130,131,132"));
}

// A change of the shop's one keeper, or of the clerk beside him, through
// the editor: refused when it leaves nobody in service here to look after
// the employees, stored otherwise.
struct ChangeCase {
    const char *name;
    bool clerk;   // a clerk (login and till rights) is in service too
    bool ofKeeper; // else of the clerk
    std::function<void(Fzyg &)> change;
    bool refused;
};

void PrintTo(const ChangeCase &c, std::ostream *out) { *out << c.name; }

class EmployeeKeeperChangeTest : public EmployeeKeepersTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EmployeeKeeperChangeTest, IsRefusedOnlyWhenNobodyWouldLookAfterTheEmployees) {
    const ChangeCase &c = GetParam();
    const std::int64_t keeper = addEmployee(QStringLiteral("001"), QStringLiteral("陈静"), SeedShop, 0, Keeper);
    const std::int64_t clerk = c.clerk ? addEmployee(QStringLiteral("002"), QStringLiteral("刘洋"), 0, 0,
                                                     QStringLiteral("100,300"))
                                       : 0;
    reload();
    const QString before = footprint();
    const QString cachedBefore = cached();
    folder.clearMessages();
    const bool saved = edit(modifying(c.ofKeeper ? keeper : clerk), [&c](Fzyg &editor) {
        c.change(editor);
        QTest::mouseClick(editor.CMD_Save(), Qt::LeftButton);
        // Refused: the editor stays with what was entered.
        EXPECT_EQ(editor.isVisible(), c.refused);
    });
    EXPECT_EQ(saved, !c.refused);
    if (c.refused) {
        EXPECT_EQ(folder.messages(),
                  (std::vector<std::pair<QString, QString>>{{NobodyLooksAfterEmployeesText, QStringLiteral("h")}}));
        EXPECT_EQ(footprint(), before);
        EXPECT_EQ(cached(), cachedBefore);
    } else {
        EXPECT_TRUE(folder.messages().empty());
        EXPECT_NE(footprint(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EmployeeKeeperChangeTest,
    ::testing::Values(
        ChangeCase{"KeeperLosesTheModifyRight", true, true,
                   [](Fzyg &e) { tick(e, QStringLiteral("员工资料"), QStringLiteral("修改")); }, true},
        ChangeCase{"KeeperLosesTheLoginRight", true, true,
                   [](Fzyg &e) { tick(e, QStringLiteral("系统"), QStringLiteral("登录")); }, true},
        ChangeCase{"KeeperLeaves", true, true, [](Fzyg &e) { chooseItem(e.Combo8(), QStringLiteral("离职")); },
                   true},
        ChangeCase{"KeeperMovesToAnotherShop", true, true,
                   [](Fzyg &e) { chooseItem(e.Combo9(), QStringLiteral("东店")); }, true},
        ChangeCase{"KeeperLosesTheExportRight", true, true,
                   [](Fzyg &e) { tick(e, QStringLiteral("员工资料"), QStringLiteral("导出")); }, false},
        ChangeCase{"KeeperRenamed", true, true, [](Fzyg &e) { e.Text11()->setText(QStringLiteral("陈静怡")); },
                   false},
        ChangeCase{"ClerkMadeAKeeper", true, false,
                   [](Fzyg &e) {
                       for (const char *action : {"浏览", "新增", "修改"})
                           tick(e, QStringLiteral("员工资料"), QString::fromUtf8(action));
                   },
                   false},
        ChangeCase{"ClerkLeaves", true, false, [](Fzyg &e) { chooseItem(e.Combo8(), QStringLiteral("离职")); },
                   false},
        // With nobody in service here the administrator logs in again.
        ChangeCase{"TheOnlyEmployeeLeaves", false, true,
                   [](Fzyg &e) { chooseItem(e.Combo8(), QStringLiteral("离职")); }, false}),
    [](const ::testing::TestParamInfo<ChangeCase> &info) { return std::string(info.param.name); });

} // namespace
