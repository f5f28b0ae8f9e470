/*
 * Drives the employee editor against a seeded database and checks what reaches its boxes, the ZLYG
 * rows, the employee cache and the journal. open() shows the dialog itself, so a test still holds
 * it after a save; edit() goes through Show_Fzyg as a modal dialog and gets back the employee
 * saved. A refused or failed save is proved harmless by comparing footprint(), and in places
 * cacheFingerprint(), from before and after. Rows seeded by SQL need reload() before a request is
 * built, because modifying() finds the employee in the cache.
 */
#include "core/rights.h"
#include "controls/tabbutton/corvanetab.h"
#include "core/rightsgrid.h"
#include "staff/employeesave.h"
#include "staff/fzyg.h"
#include "tests/staff/stafffixture.h"
#include "tests/support/programstate.h"
#include "tests/support/shownwindow.h"
#include "tests/dialogs/dialogsteps.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/staff.h"
#include "ui/gridcelleditor.h"
#include "ui/gridview.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// 员工资料 with 张三 (001, clerk post, rights 131 and 170) and 李四 (002) of
// this shop, an education, two posts and a leave reason.
class EmployeeEditorTest : public StaffFixture {
protected:
    void SetUp() override {
        // Widgets need the application object, so it is made before anything else here.
        EnsureApplication();
        StaffFixture::SetUp();
        SetCurrentScreen(ScreenTitle::EmployeesScreen);
        degree = addCode(112, QStringLiteral("本科"));
        // The rights are stored as "170,131" on purpose. Read back from the ticks they come as
        // "131,170", which shows that the order follows the grid and not the stored text.
        clerk = addCode(114, QStringLiteral("店员"), QStringLiteral("170,131"));
        manager = addCode(114, QStringLiteral("店长"), QStringLiteral("130,131,132,570"));
        quit = addCode(103, QStringLiteral("辞职"));
        zhang = addEmployee(QStringLiteral("001"), QStringLiteral("张三"), SeedShop, 0, QStringLiteral("131,170"));
        li = addEmployee(QStringLiteral("002"), QStringLiteral("李四"));
        // Adds the post, the rights group and a stored password to the employee already inserted.
        // The password lets a later test see that a change leaves it alone.
        sql(QStringLiteral("UPDATE ZLYG SET ZHWU=?,QXFZ=?,PASS='$argon2id$x' WHERE K1=?"),
            {whole(clerk), whole(clerk), whole(zhang)});
        reload();
    }
    // The failure counter and the rights reader are set through free functions, so they are
    // cleared here and do not reach the next test.
    void TearDown() override {
        FailNthWrite(0);
        SetOperatorRightsReader({});
    }

    // Takes the ID and the position from the cache at the moment of the call, so build a request
    // after the last reload() and do not keep it across another one.
    EmployeeEditorRequest modifying(std::int64_t key) const {
        const int index = Employees().findIndex(key);
        return {false, Employees()[index].ID, index, key};
    }
    // The editor made for the request and shown laid out, under the list's
    // command.
    std::unique_ptr<Fzyg> open(const EmployeeEditorRequest &request) {
        // The edit mode is program state beside the request. It is set before the dialog is built
        // so that the two agree on adding or modifying.
        SetEditMode(request.adding ? RecordCommand::Add : RecordCommand::Update);
        auto dialog = std::make_unique<Fzyg>(request);
        EXPECT_TRUE(ShowLaidOut(*dialog));
        return dialog;
    }
    // The editor opened as the list opens it, the step run in it once it is
    // shown and laid out; left open, it is closed with 退出. Answers the
    // employee it saved.
    std::optional<SavedEmployee> edit(const EmployeeEditorRequest &request, const std::function<void(Fzyg &)> &step) {
        SetEditMode(request.adding ? RecordCommand::Add : RecordCommand::Update);
        // Registered before Show_Fzyg, which runs the dialog modally and returns once it is
        // closed.
        auto answer = AnswerModal<Fzyg>([step](Fzyg &dialog) {
            step(dialog);
            // After a successful save the dialog is already hidden; one left open by the step has
            // to be closed or the call would not return.
            if (dialog.isVisible())
                QTest::mouseClick(dialog.CMD_End(), Qt::LeftButton);
        });
        const std::optional<SavedEmployee> saved = Show_Fzyg(request);
        EXPECT_TRUE(answer.answered());
        return saved;
    }
    // A failed ASSERT ends this helper alone: the caller goes on, without a click having been
    // made.
    static void clickSave(Fzyg &dialog) {
        ASSERT_TRUE(dialog.CMD_Save()->isVisible());
        QTest::mouseClick(dialog.CMD_Save(), Qt::LeftButton);
    }

    // What a save must leave alone when it fails or is refused.
    static QString footprint() {
        // Joins the employee count, the journal count, the key counter and the main texts of every
        // employee into one string. The ifnull calls matter: one NULL would make a row's joined
        // text NULL, and group_concat would leave that row out.
        return value(QStringLiteral("SELECT (SELECT COUNT(*) FROM ZLYG)||'/'||(SELECT COUNT(*) FROM DWUP)||'/'||"
                                    "(SELECT K1 FROM KEY1)||'/'||(SELECT group_concat(ifnull(CODE,'')||ifnull(NAME,'')||"
                                    "ifnull(QXXX,'')||ifnull(DIHU,'')||ifnull(DT,''),';') FROM ZLYG)"));
    }
    static QString cacheFingerprint() {
        QStringList entries;
        // The cache counts from 1, so the last index is count() itself. The rights text is added
        // to the row text so that a change of rights shows as well.
        for (int i = 1; i <= Employees().count(); ++i)
            entries << Employees()[i].ListRowText + Employees()[i].QXXX;
        return entries.join(u';');
    }
    // The column is joined into the SQL text, so an expression such as ifnull(PASS,'') can be
    // passed too.
    QString stored(std::int64_t key, const QString &column) const {
        return value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ZLYG WHERE K1=?"), {whole(key)});
    }

    std::int64_t degree = 0, clerk = 0, manager = 0, quit = 0, zhang = 0, li = 0;
};

TEST_F(EmployeeEditorTest, RefusedChecksWriteNothingAndKeepTheDialogOpen) {
    // " 001 " collides with 001, so numbers are compared without their outer blanks. The number
    // with a quote must save, which it could not do if it ended the SQL text early.
    const struct {
        const char *what;
        bool adding;
        QString code;
        QString name;
        QString message;
        bool saves;
        bool codeRefused; // else the name; the refused box takes the focus
    } cases[] = {
        {"add, number of blanks", true, QStringLiteral("   "), QStringLiteral("王五"), EmployeeCodeMissingText, false, true},
        {"add, name of blanks", true, QStringLiteral("003"), QStringLiteral("  "), EmployeeNameMissingText, false, false},
        {"add, number held", true, QStringLiteral(" 001 "), QStringLiteral("王五"), EmployeeCodeUsedText("001"), false,
         true},
        {"modify, another's number", false, QStringLiteral("001"), QStringLiteral("李四"),
         EmployeeCodeUsedText("001"), false, true},
        {"modify, empty name", false, QStringLiteral("002"), QString(), EmployeeNameMissingText, false, false},
        {"modify, a number with a quote", false, QStringLiteral("0'2"), QStringLiteral("李四"), QString(), true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = open(c.adding ? EmployeeEditorRequest{} : modifying(li));
        dialog->Text10()->setText(c.code);
        dialog->Text11()->setText(c.name);
        // Taken after the boxes are filled, so that the comparison covers the click on save alone.
        const QString before = footprint();
        folder.clearMessages();
        clickSave(*dialog);
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.saves);
        EXPECT_EQ(dialog->isVisible(), !c.saves);
        // The rest checks a refusal: the box at fault has the focus, one message was shown, and
        // the typed text stands as entered, blanks included.
        if (c.saves)
            continue;
        EXPECT_EQ(QApplication::focusWidget(), c.codeRefused ? dialog->Text10() : dialog->Text11());
        EXPECT_EQ(folder.messageTexts(), QStringList{c.message});
        EXPECT_EQ(footprint(), before);
        EXPECT_EQ(dialog->Text10()->text(), c.code);
        EXPECT_EQ(dialog->Text11()->text(), c.name);
    }
}

// A tab or line break pasted into a text the employee lists show would
// shift their rows: refused with the box's caption, the box focused,
// nothing written; the save refuses it too on a route past the checks.
TEST_F(EmployeeEditorTest, AControlCharacterInAListedTextIsRefused) {
    const struct {
        const char *what;
        bool adding;
        int box; // 0 工号, 1 姓名, 2 联系信息
        // The contact case splits its literal after \x01, because a hex escape takes in all hex
        // digits that follow and would swallow the zeros.
        QString pasted;
        QString caption;
    } cases[] = {
        {"a tab in a new name", true, 1, QStringLiteral("王\t五"), QStringLiteral("姓名")},
        {"a line feed in a new number", true, 0, QStringLiteral("00\n3"), QStringLiteral("工号")},
        {"a control character in the contact", true, 2, QStringLiteral("138\x01" "0000"), QStringLiteral("联系信息")},
        {"a line separator in a changed name", false, 1, QStringLiteral("李\u2028四"), QStringLiteral("姓名")},
        {"a tab in a changed number", false, 0, QStringLiteral("0\t02"), QStringLiteral("工号")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = open(c.adding ? EmployeeEditorRequest{} : modifying(li));
        // A new employee gets a valid number and name first, so that the pasted text is the one
        // reason for the refusal.
        if (c.adding) {
            dialog->Text10()->setText(QStringLiteral("003"));
            dialog->Text11()->setText(QStringLiteral("王五"));
        }
        QLineEdit *const boxes[] = {dialog->Text10(), dialog->Text11(), dialog->Text14()};
        QLineEdit *box = boxes[c.box];
        // Pasted over what the box holds, as from another program.
        QApplication::clipboard()->setText(c.pasted);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // Makes sure the character really got into the box; otherwise the refusal below would be
        // tested with a harmless text.
        ASSERT_EQ(box->text(), c.pasted);
        const QString before = footprint();
        // The database and the cache are watched separately, since a refused save could leave one
        // right and the other changed.
        const QString cache = cacheFingerprint();
        folder.clearMessages();
        clickSave(*dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(folder.messageTexts(), QStringList{QStringLiteral("||‘%1’不能有控制字符。").arg(c.caption)});
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(footprint(), before);
        EXPECT_EQ(cacheFingerprint(), cache);

        // Straight to the save, past the editor's checks.
        folder.clearMessages();
        // The same form is handed to the save function itself. It must refuse with the same
        // message and report a rollback, so the rule does not depend on the dialog.
        EXPECT_TRUE(Save_ZLYG(dialog->FormOf(), c.adding ? EmployeeEditorRequest{} : modifying(li)).rolledBack());
        EXPECT_EQ(folder.messageTexts(), QStringList{QStringLiteral("||‘%1’不能有控制字符。").arg(c.caption)});
        EXPECT_EQ(footprint(), before);
        EXPECT_EQ(cacheFingerprint(), cache);
    }
}

// Each date box clicked and typed into key by key, as the shop does.
TEST_F(EmployeeEditorTest, EachDateIsStoredAsTyped) {
    // Short, compact, slashed and dotted forms all end as year-month-day with two digits each:
    // 2026-1-5 becomes 2026-01-05 and 20261201 becomes 2026-12-01. 30 February does not exist, so
    // it is refused and stored empty.
    const struct {
        int box; // GDTP0 出生日期, 1 入职日期, 2 离职日期, 3 合同起日, 4 合同止日
        const char *column;
        const char *keys;
        const char *stored;
        bool refused;
    } cases[] = {
        {1, "RZRQ", "2026-12-01", "2026-12-01", false}, {3, "HTQR", "2026-12-01", "2026-12-01", false},
        {1, "RZRQ", "2026-1-5", "2026-01-05", false},   {3, "HTQR", "20261201", "2026-12-01", false},
        {0, "SHRI", "1990-5-1", "1990-05-01", false},   {4, "HTZR", "2027/11/30", "2027-11-30", false},
        {2, "LZRQ", "2026.12.31", "2026-12-31", false}, {1, "RZRQ", "2026-02-30", "", true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        // Every case adds an employee, and a number already held would be refused, so they are
        // numbered D1, D2 and so on.
        const QString code = QStringLiteral("D%1").arg(++n);
        folder.clearMessages();
        const std::optional<SavedEmployee> saved = edit({}, [&](Fzyg &dialog) {
            Retype(dialog.Text10(), code);
            Retype(dialog.Text11(), QStringLiteral("日期"));
            auto *box = dialog.findChild<GridView *>(QStringLiteral("GDTP%1").arg(c.box));
            ASSERT_NE(box, nullptr);
            ClickCell(*box, 1, 1);
            TypeKeys(QString::fromLatin1(c.keys));
            // Return ends the cell's editing; the wrong date is reported at this point, before any
            // save.
            PressKey(Qt::Key_Return);
            if (c.refused) {
                EXPECT_EQ(folder.messageTexts(), QStringList{DateWrongText});
                // Escape drops the refused text. The cell is then empty and the employee can still
                // be saved without that date.
                PressKey(Qt::Key_Escape);
            }
            EXPECT_EQ(dialog.GDTP(c.box).text(1, 1), QString::fromLatin1(c.stored));
            clickSave(dialog);
        });
        // Also holds for the refused date, because the editor was left with an empty and therefore
        // acceptable cell.
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(stored(saved->key, QString::fromLatin1(c.column)), QString::fromLatin1(c.stored));
    }
}

TEST_F(EmployeeEditorTest, ANewEmployeeIsStoredWithEveryFieldAndAnswered) {
    // Read before the editor opens, so that the save can be shown to use up exactly one key.
    const std::int64_t counter = number(QStringLiteral("SELECT K1 FROM KEY1"));
    const std::optional<SavedEmployee> answered = edit({}, [](Fzyg &dialog) {
        EXPECT_EQ(QApplication::focusWidget(), dialog.CMD_End()) << "the editor opens on 退出";
        dialog.Text10()->setText(QStringLiteral("  003 "));
        dialog.Text11()->setText(QStringLiteral("王五"));
        QTest::mouseClick(dialog.Option2(), Qt::LeftButton);
        EXPECT_TRUE(dialog.Option2()->isChecked());
        dialog.GDTP(0).setText(1, 1, QStringLiteral("1990-05-01"));
        dialog.Combo1()->setCurrentText(QStringLiteral("本科"));
        dialog.Text12()->setText(QStringLiteral("330102199005011234"));
        dialog.Text14()->setText(QString(40, u'8')); // the box takes 30
        // setCurrentText does not emit activated() as a user's choice would, so the handler that
        // ticks the post's rights is called directly.
        dialog.Combo2()->setCurrentText(QStringLiteral("店长"));
        dialog.Combo2_Click();
        dialog.GDTP(1).setText(1, 1, QStringLiteral("2026-12-01"));
        dialog.Combo8()->setCurrentIndex(1);
        // Longer than the field takes: of the 700 characters 600 are expected in the row.
        dialog.Text1()->setPlainText(QString(700, u'r'));
        dialog.Text2()->setPlainText(QStringLiteral("  培训 "));
        clickSave(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(answered.has_value());

    const SavedEmployee &saved = *answered;
    // The digits above the last six are the shop's, so dividing both keys by 1000000 must give the
    // same number.
    EXPECT_EQ(saved.key / 1000000, SeedShop / 1000000);
    EXPECT_EQ(number(QStringLiteral("SELECT K1 FROM KEY1")), counter + 1);
    const QString k = QString::number(saved.key);
    EXPECT_EQ(stored(saved.key, QStringLiteral("KD")), k);
    EXPECT_EQ(stored(saved.key, QStringLiteral("BR")), QString::number(SeedShop));
    EXPECT_EQ(stored(saved.key, QStringLiteral("CODE")), QStringLiteral("003"));
    EXPECT_EQ(stored(saved.key, QStringLiteral("XIBI")), QStringLiteral("1"));
    EXPECT_EQ(stored(saved.key, QStringLiteral("SHRI")), QStringLiteral("1990-05-01"));
    EXPECT_EQ(stored(saved.key, QStringLiteral("XULI")), QString::number(degree));
    EXPECT_EQ(stored(saved.key, QStringLiteral("DIHU")), QString(30, u'8'));
    // The post chosen goes into two columns, ZHWU and QXFZ.
    EXPECT_EQ(stored(saved.key, QStringLiteral("ZHWU")), QString::number(manager));
    EXPECT_EQ(stored(saved.key, QStringLiteral("QXFZ")), QString::number(manager));
    EXPECT_EQ(stored(saved.key, QStringLiteral("SSBR")), QString::number(SeedShop));
    EXPECT_EQ(stored(saved.key, QStringLiteral("RZRQ")), QStringLiteral("2026-12-01"));
    EXPECT_EQ(stored(saved.key, QStringLiteral("LZRQ")), QString());
    // No leave reason was chosen, which is stored as 0, while the leave date beside it is an empty
    // text.
    EXPECT_EQ(stored(saved.key, QStringLiteral("LZYY")), QStringLiteral("0"));
    EXPECT_EQ(stored(saved.key, QStringLiteral("BDTY")), QStringLiteral("1"));
    EXPECT_EQ(stored(saved.key, QStringLiteral("BZXX")).size(), 600);
    EXPECT_EQ(stored(saved.key, QStringLiteral("PXLS")), QStringLiteral("培训"));
    // The test ticked nothing by hand; these are the default rights of the post 店长.
    EXPECT_EQ(stored(saved.key, QStringLiteral("QXXX")), QStringLiteral("130,131,132,570"));
    // A new employee logs in with the empty password.
    EXPECT_EQ(stored(saved.key, QStringLiteral("ifnull(PASS,'')")), QString());
    // The seeded rows were not journalled, so the single row belongs to this save.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM DWUP")), 1);

    // Cache positions start at 1. The new employee must be in the cache without a reload().
    ASSERT_GT(saved.cacheIndex, 0);
    EXPECT_EQ(Employees()[saved.cacheIndex].K1, saved.key);
    EXPECT_EQ(saved.cells.value(0), QString());
    // From column 1: 序号, ID, Arr, K1, 工号, 姓名, 学历, 职位, 联系信息.
    EXPECT_EQ(saved.cells.value(1), stored(saved.key, QStringLiteral("ID")));
    // The cells answered to the list carry the cache position and the key, and these must name the
    // same employee as the checks above.
    EXPECT_EQ(saved.cells.value(2), QString::number(saved.cacheIndex));
    EXPECT_EQ(saved.cells.value(3), k);
    EXPECT_EQ(saved.cells.value(4), QStringLiteral("003"));
    EXPECT_EQ(saved.cells.value(6), QStringLiteral("本科"));
    EXPECT_EQ(saved.cells.value(7), QStringLiteral("店长"));
    EXPECT_EQ(saved.cells.value(8), QString(30, u'8'));
}

TEST_F(EmployeeEditorTest, AChangeKeepsTheKeyAndPasswordAndNoChangeClosesQuietly) {
    const std::int64_t journal = number(QStringLiteral("SELECT COUNT(*) FROM DWUP"));
    // Saving without a change closes the editor as Rejected, answers no employee and writes no
    // journal row, so the caller can treat it like leaving.
    const std::optional<SavedEmployee> unchanged = edit(modifying(zhang), [](Fzyg &dialog) {
        EXPECT_EQ(dialog.Text10()->text(), QStringLiteral("001"));
        EXPECT_EQ(dialog.Combo2()->currentText(), QStringLiteral("店员"));
        EXPECT_EQ(RightsTextOfTicks(dialog.Grid1()), QStringLiteral("131,170"));
        clickSave(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_FALSE(unchanged.has_value());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM DWUP")), journal);

    const std::optional<SavedEmployee> changed = edit(modifying(zhang), [](Fzyg &dialog) {
        dialog.Text11()->setText(QStringLiteral("张三丰"));
        clickSave(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->key, zhang);
    EXPECT_EQ(stored(zhang, QStringLiteral("NAME")), QStringLiteral("张三丰"));
    EXPECT_EQ(stored(zhang, QStringLiteral("PASS")), QStringLiteral("$argon2id$x"));
    // The name alone was changed, so the rights read back from the ticks must equal those stored
    // before.
    EXPECT_EQ(stored(zhang, QStringLiteral("QXXX")), QStringLiteral("131,170"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM DWUP")), journal + 1);
    // The save also renews the cached entry; no reload() was made in between.
    EXPECT_EQ(Employees()[Employees().findIndex(zhang)].NAME, QStringLiteral("张三丰"));
}

TEST_F(EmployeeEditorTest, APostReplacesEveryTickWithItsDefaults) {
    auto dialog = open(modifying(zhang));
    GridModel &grid = dialog->Grid1();
    ASSERT_TRUE(dialog->RightsLoaded());
    // Ticks set by hand that the first post must replace: 110 is not among the rights of 店长 and
    // has to go, while 570 is and comes back with them.
    SetRightsTicks(grid, QStringLiteral("110,570"));
    const struct {
        QString post;
        QString rights;
    } cases[] = {
        {QStringLiteral("店长"), QStringLiteral("130,131,132,570")},
        {QStringLiteral("店长"), QStringLiteral("130,131,132,570")},
        {QStringLiteral("店员"), QStringLiteral("131,170")},
        {QString(), QString()},
    };
    for (const auto &c : cases) {
        dialog->Combo2()->setCurrentText(c.post);
        // The case without a post takes the list's last entry, which must clear every tick.
        if (c.post.isEmpty())
            dialog->Combo2()->setCurrentIndex(dialog->Combo2()->count() - 1);
        dialog->Combo2_Click();
        EXPECT_EQ(RightsTextOfTicks(grid), c.rights) << c.post.toStdString();
    }
    // A new employee starts with nothing ticked.
    EXPECT_EQ(RightsTextOfTicks(open({})->Grid1()), QString());
}

TEST_F(EmployeeEditorTest, WithoutTheTemplateTheStoredRightsStay) {
    // Removed before the editor is built, so that it opens without its rights grid.
    QFile::remove(RightsTemplatePath());
    auto dialog = open(modifying(zhang));
    EXPECT_FALSE(dialog->RightsLoaded());
    EXPECT_EQ(dialog->RightsNotice()->text(), RightsTemplateMissingText);
    // Choosing a post would normally replace the rights. Without the grid the post is stored, but
    // the rights must stay at 131,170 instead of being emptied.
    dialog->Combo2()->setCurrentText(QStringLiteral("店长"));
    dialog->Combo2_Click();
    dialog->Text11()->setText(QStringLiteral("张三丰"));
    clickSave(*dialog);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(stored(zhang, QStringLiteral("QXXX")), QStringLiteral("131,170"));
    EXPECT_EQ(stored(zhang, QStringLiteral("ZHWU")), QString::number(manager));
}

TEST_F(EmployeeEditorTest, SavingNeedsTheAddRightAndOnAChangeTheModifyRight) {
    // 131 is the right to add and 132 the right to modify. With 131 alone on a change the button
    // is shown and the save still refuses; 132 alone does not even show the button.
    const struct {
        QString rights;
        bool adding;
        bool shown;
        bool saves;
    } cases[] = {
        {QStringLiteral("131"), true, true, true},
        {QStringLiteral("132"), false, false, false},
        {QStringLiteral("131"), false, true, false},
        {QStringLiteral("131,132"), false, true, true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rights.toStdString());
        // The seeded employee becomes the operator, and the reader below answers the case's rights
        // for whatever id it is asked about.
        EditStartup().OperatorId = li;
        // Copied into the lambda because the reader stays installed until TearDown, after this
        // case and its table are gone.
        const QString rights = c.rights;
        SetOperatorRightsReader([rights](std::int64_t) { return rights; });
        auto dialog = open(c.adding ? EmployeeEditorRequest{} : modifying(zhang));
        EXPECT_EQ(dialog->CMD_Save()->isVisible(), c.shown);
        // The numbers run 11, 12, 13 and 14, so no case can fail because its number is held.
        dialog->Text10()->setText(QStringLiteral("1%1").arg(++n));
        dialog->Text11()->setText(QStringLiteral("名%1").arg(n));
        const QString before = footprint();
        // Called directly because a hidden button cannot be clicked, and clickSave would stop at
        // its visibility check.
        dialog->CMD_Save_Click(); // every route checks the rights
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.saves);
        if (!c.saves) {
            EXPECT_EQ(footprint(), before);
        }
    }
}

// The key counter, the journal row, the row and the commit failed in turn:
// no row, journal row or counter step, the cache as before, the dialog
// open with what was typed.
TEST_F(EmployeeEditorTest, AFailedWriteLeavesNothingBehind) {
    for (const bool adding : {true, false}) {
        SCOPED_TRACE(adding);
        // One dialog serves all tries of a pass: after each failure it must still be able to save,
        // which the last try proves.
        auto dialog = open(adding ? EmployeeEditorRequest{} : modifying(li));
        dialog->Text10()->setText(adding ? QStringLiteral("009") : QStringLiteral("002"));
        dialog->Text11()->setText(QStringLiteral("赵六"));
        const QString before = footprint();
        const QString cache = cacheFingerprint();
        int n = 1;
        // The limit of 20 ends the loop if no save ever gets through; the check of n below would
        // then fail.
        for (; n < 20; ++n) {
            SCOPED_TRACE(n);
            folder.clearMessages();
            FailNthWrite(n);
            clickSave(*dialog);
            // Switched off before the checks, so that a failure not yet used cannot hit something
            // else.
            FailNthWrite(0);
            if (dialog->result() == QDialog::Accepted)
                break;
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(footprint(), before);
            EXPECT_EQ(cacheFingerprint(), cache);
            EXPECT_EQ(folder.messageTexts(), QStringList{EmployeeSaveFailedText});
            EXPECT_EQ(dialog->Text11()->text(), QStringLiteral("赵六"));
        }
        // Adding makes four writes, so the fifth number hits nothing and the save passes. A change
        // needs no new key, which leaves three writes and makes 4 the first number to pass.
        EXPECT_EQ(n, adding ? 5 : 4);
        EXPECT_NE(footprint(), before);
    }
}

TEST_F(EmployeeEditorTest, AnEmployeeRowGoneMeanwhileFailsTheSave) {
    auto dialog = open(modifying(li));
    // Deleted behind the editor, which still holds the request with the old key. An update that
    // finds no row must count as a failure, not as a save.
    sql(QStringLiteral("DELETE FROM ZLYG WHERE K1=?"), {whole(li)});
    dialog->Text11()->setText(QStringLiteral("李四四"));
    folder.clearMessages();
    clickSave(*dialog);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(folder.messageTexts(), QStringList{EmployeeSaveFailedText});
    // 张三 alone is left: the failed change was not turned into a new row.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZLYG")), 1);
}

TEST_F(EmployeeEditorTest, PagesSwitchByTheirTabsAndKeepWhatWasEntered) {
    auto dialog = open({});
    // Checks that the tab can be seen before clicking it. The ASSERT returns from this lambda, so
    // the test itself goes on.
    const auto clickTab = [&dialog](int i) {
        ASSERT_TRUE(dialog->Tab(i)->isVisible()) << i;
        QTest::mouseClick(dialog->Tab(i), Qt::LeftButton);
    };
    EXPECT_EQ(dialog->Page(), 0);
    EXPECT_EQ(dialog->Tab(0)->ViraInitImage(), 1);
    dialog->Text11()->setText(QStringLiteral("王五"));
    clickTab(2);
    EXPECT_TRUE(dialog->Text2()->isVisible());
    dialog->Text2()->setPlainText(QStringLiteral("培训"));
    clickTab(1);
    clickTab(1); // the page shown: nothing
    EXPECT_EQ(dialog->Page(), 1);
    // The two tab values are opposites: the page shown has image 1 and move 0, the other three
    // have image 0 and move 1.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog->Tab(i)->ViraInitImage(), i == 1 ? 1 : 0) << i;
        EXPECT_EQ(dialog->Tab(i)->ViraMove(), i == 1 ? 0 : 1) << i;
    }
    // The boxes of the pages left are hidden, not emptied; their texts are read again further
    // down.
    EXPECT_FALSE(dialog->Frame1()->isVisible());
    EXPECT_FALSE(dialog->Text2()->isVisible());
    clickTab(0);
    EXPECT_TRUE(dialog->Frame1()->isVisible());
    EXPECT_EQ(dialog->Text11()->text(), QStringLiteral("王五"));
    EXPECT_EQ(dialog->Text2()->toPlainText(), QStringLiteral("培训"));
}

TEST_F(EmployeeEditorTest, HostileTextIsCutToWhatIsStored) {
    auto dialog = open({});
    // The lists' texts take no control character (a tab around them is
    // trimmed); the work history, never listed, keeps its own.
    const QString flood = QStringLiteral("a b'\"") + QString(10000, u'x');
    // Unlike the listed texts this one has a tab and a line break in the middle, which must be
    // stored unchanged.
    const QString history = QStringLiteral("a\tb\n'\"") + QString(10000, u'x');
    dialog->Text10()->setText(QStringLiteral("0'9\t"));
    dialog->Text11()->setText(flood);
    dialog->Text14()->setText(flood);
    dialog->Text3()->setPlainText(history);
    // The boxes cut the text as it is set, before any save, so the user sees exactly what will be
    // stored.
    EXPECT_EQ(dialog->Text11()->text().size(), EmployeeLength::Name);
    EXPECT_EQ(dialog->Text14()->text().size(), EmployeeLength::Contact);
    EXPECT_EQ(dialog->Text3()->toPlainText().size(), EmployeeLength::Remark);
    clickSave(*dialog);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    const std::int64_t key = dialog->Saved()->key;
    // The outer tab is trimmed away and the quote is kept.
    EXPECT_EQ(stored(key, QStringLiteral("CODE")), QStringLiteral("0'9"));
    EXPECT_EQ(stored(key, QStringLiteral("NAME")), flood.left(EmployeeLength::Name));
    EXPECT_EQ(stored(key, QStringLiteral("GZJL")), history.left(EmployeeLength::Remark));
    // The two seeded employees and the new one: the quotes in the texts did not disturb the table.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZLYG")), 3);
}

} // namespace
