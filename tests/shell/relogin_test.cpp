/*
 * Exercises the dialog for re-login, password change and attendance notes, on two levels: the
 * functions behind it are called directly with prepared input, and the dialog itself is opened and
 * operated with mouse and keyboard. Tests put rows into the database, set the operator in the
 * startup values, and then judge by the returned outcome, the messages, the stored row and the
 * journal in DWUP. Employee rows must exist before the caches are loaded, and the caches must be
 * loaded before an employee can be chosen by cache index.
 */
#include "tests/support/programstate.h"
#include "caches/cachelinks.h"
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "core/rights.h"
#include "platform/gridmodel.h"
#include "shell/relogin.h"
#include "shell/reloginlogic.h"
#include "tests/support/loginfixture.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/shell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// Adds to the login fixture the cache links, shortcuts for building input, and the means to run a
// step inside the open modal dialog.
class ReLoginTest : public LoginFixture {
protected:
    ReLoginTest() { LinkCachesToCore(); }
    // The rights reader and the employee cache are program-wide, so they are emptied here to keep
    // one test's employees out of the next.
    ~ReLoginTest() override {
        SetOperatorRightsReader({});
        Employees().clear();
    }

    // Call it after the employee rows are added, as later rows would be missing from the caches.
    // The connection is closed again, so the code under test does not start on the one opened for
    // loading.
    static void loadCaches() {
        Load_ZLK1Cache();
        Load_ZLYGCache();
        CloseDB();
    }
    // The text is deliberately no real employee, which shows that the key decides and not what the
    // list displayed. The last field marks the administrator's entry.
    static OperatorEntry entryFor(std::int64_t key) { return {QStringLiteral("x/y"), key, false}; }
    // Holds a position in the employee cache, not a key, so loadCaches must have run first and a
    // choice is good only while that position still means the same employee.
    static std::optional<EmployeeChoice> choiceFor(std::int64_t key) {
        return EmployeeChoice{QStringLiteral("x/y"), Find_ZLYGIndex(key)};
    }
    // One string with a line for each journal entry. group_concat over no rows is NULL, which
    // arrives as an empty string, so isEmpty() means nothing was journalled.
    static QString journalLines() {
        return QueryValue(QStringLiteral("SELECT group_concat(SS, '\n') FROM DWUP"), true);
    }

    // The dialog on the page as the program opens it, the step run on it once
    // shown and laid out; what the step leaves open is left by 退 出. False
    // when the dialog never showed.
    [[nodiscard]] static bool openDialog(ReLoginPage page, const std::function<void(Frmf &)> &step) {
        // Has to be set up before Show_Frmf, which does not come back until the modal dialog is
        // closed.
        const auto answer = AnswerModal<Frmf>([&step](Frmf &dialog) {
            step(dialog);
            // The step may have closed the dialog itself through a successful 确 定; only one still
            // open is left here.
            if (dialog.isVisible())
                clickButton(dialog, QStringLiteral("退 出"));
        });
        Show_Frmf(page);
        return answer.answered();
    }
    // Looks a button up by its exact caption, spaces included, and sends it a real mouse click. A
    // missing caption marks the test as failed without ending it.
    static void clickButton(Frmf &dialog, const QString &caption) {
        for (CommandButton *button : dialog.findChildren<CommandButton *>())
            if (button->caption() == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                // Leaves the loop straight after the click, which may already have closed the
                // dialog.
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
    }
    static void ok(Frmf &dialog) { clickButton(dialog, QStringLiteral("确 定")); }
};

// ---- re-login ----

TEST_F(ReLoginTest, TheListLeavesOutTheCurrentOperatorAndPreselectsTheNextOne) {
    // The fields are key, code, name, shop, whether the employee has left, rights and stored
    // password; shop 0 stands for all shops.
    addEmployee({20000001, "001", "张三"});
    addEmployee({20000002, "002", "李四", 0});
    addEmployee({20000003, "003", "王五"});
    EditStartup().OperatorId = 20000001;
    SetCurrentScreen(DialogPurpose::ReLoginMode);
    auto list = Fill_OperatorList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->entries.size(), 2);
    // 李四 belongs to all shops and is still offered; with 张三 as the operator, two of the three
    // remain.
    EXPECT_EQ(list->entries[0].text, QStringLiteral("002/李四"));
    EXPECT_EQ(list->current, 0);

    // The current operator as the only holder of the login right: nobody to offer.
    ExecuteSQL(QStringLiteral("UPDATE ZLYG SET QXXX='101' WHERE K1<>20000001"), true);
    // The rights were changed in the table alone and no cache was reloaded, yet the list is now
    // empty: 100 is the right to log in, and 101 does not include it.
    list = Fill_OperatorList();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->entries.isEmpty());
    // With nobody to select, the dialog has no entry to pass on, which is a refusal of its own and
    // not a wrong password.
    EXPECT_EQ(Do_ReLogin(std::nullopt, QString()), ReLoginOutcome::NoOperator);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||没有选择操作员")});
}

TEST_F(ReLoginTest, AnEmployeeOfAllShopsTakesOver) {
    addEmployee({20000001, "001", "张三"});
    addEmployee({20000002, "002", "李四", 0, 0, "100", PasswordStoredForm(QStringLiteral("pw"))});
    EditStartup().OperatorId = 20000001;
    EditStartup().OperatorName = QStringLiteral("张三");
    // The entry's text is only "x/y", so the name 李四 below must come from the employee's record.
    EXPECT_EQ(Do_ReLogin(entryFor(20000002), QStringLiteral("pw")), ReLoginOutcome::Changed);
    EXPECT_EQ(Startup().OperatorId, 20000002);
    EXPECT_EQ(Startup().OperatorName, QStringLiteral("李四"));
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(ReLoginTest, RefusalsLeaveTheOperatorAsItWas) {
    addEmployee({20000001, "001", "张三"});
    addEmployee({20000002, "002", "李四", ThisShop, 0, "100", QStringLiteral("pw")});
    addEmployee({20000003, "003", "王五", ThisShop, 0, "101", QStringLiteral("pw")});
    addEmployee({20000004, "004", "赵六", ThisShop, 1, "100", QStringLiteral("pw")});
    // The stored passwords are plain text here and are compared with regard to case, so "PW" fails
    // against "pw". 王五 types the right password but lacks right 100 and hears about the right. An
    // employee who has left, an unknown key and the administrator all get the same answer as a
    // wrong password.
    const struct {
        OperatorEntry entry;
        const char *typed;
        ReLoginOutcome outcome;
        const char *message;
    } cases[] = {
        {entryFor(20000002), "PW", ReLoginOutcome::WrongPassword, "||密码错误"},
        {entryFor(20000003), "pw", ReLoginOutcome::NoRight, "||您没有登录权"},
        {entryFor(20000004), "pw", ReLoginOutcome::WrongPassword, "||密码错误"}, // left the shop
        {entryFor(20000009), "", ReLoginOutcome::WrongPassword, "||密码错误"},   // no such employee
        {{QStringLiteral("管理员"), AdministratorId, true}, "", ReLoginOutcome::WrongPassword, "||密码错误"},
    };
    for (const auto &c : cases) {
        // Set again for each case, so that one which wrongly changed the operator could not
        // influence the next.
        EditStartup().OperatorId = 20000001;
        EditStartup().OperatorName = QStringLiteral("张三");
        folder.clearMessages();
        EXPECT_EQ(Do_ReLogin(c.entry, QString::fromUtf8(c.typed)), c.outcome) << c.entry.key;
        EXPECT_EQ(messageTexts(), QStringList{QString::fromUtf8(c.message)}) << c.entry.key;
        EXPECT_EQ(Startup().OperatorId, 20000001);
        EXPECT_EQ(Startup().OperatorName, QStringLiteral("张三"));
    }
}

// With no employee rows the list falls back to the administrator alone, and pressing 确 定 with an
// empty password must not let that entry through.
TEST_F(ReLoginTest, ShopWithoutEmployeesOffersTheAdministratorWhoIsRefused) {
    EditStartup().OperatorId = AdministratorId;
    ASSERT_TRUE(openDialog(ReLoginPage::ReLogin, [this](Frmf &dialog) {
        EXPECT_TRUE(dialog.Frame1()->isVisible());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("重新登录"));
        EXPECT_EQ(dialog.Combo1()->currentText(), QStringLiteral("管理员"));
        ok(dialog);
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||密码错误")});
        EXPECT_TRUE(dialog.isVisible()); // still open
    }));
    EXPECT_EQ(Startup().OperatorId, AdministratorId);
}

TEST_F(ReLoginTest, TheDialogClosesOnlyOnceTheOperatorIsDecided) {
    addEmployee({20000001, "001", "张三"});
    addEmployee({20000002, "002", "李四", ThisShop, 0, "100", QStringLiteral("pw")});
    EditStartup().OperatorId = 20000001;
    ASSERT_TRUE(openDialog(ReLoginPage::ReLogin, [](Frmf &dialog) {
        // An ASSERT inside the lambda ends only the lambda; openDialog then closes the dialog, so
        // the test cannot hang.
        ASSERT_EQ(dialog.Combo1()->currentText(), QStringLiteral("002/李四"));
        QTest::keyClicks(dialog.Text1(), QStringLiteral("bad"));
        ok(dialog);
        EXPECT_TRUE(dialog.isVisible());
        // The refused password stays selected, so the next typing replaces it.
        EXPECT_EQ(dialog.Text1()->selectedText(), QStringLiteral("bad"));
        dialog.Text1()->clear();
        QTest::keyClicks(dialog.Text1(), QStringLiteral("pw"));
        ok(dialog);
        EXPECT_FALSE(dialog.isVisible());
        // Accepted tells a decided operator from a dialog left by 退 出.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }));
    EXPECT_EQ(Startup().OperatorId, 20000002);
}

// Shown, each page gives its employee list the keyboard, never the first
// button.
TEST_F(ReLoginTest, EachPageOpensWithItsEmployeeListInHand) {
    addEmployee({20000001, "001", "张三"});
    addEmployee({20000002, "002", "李四"});
    loadCaches();
    EditStartup().OperatorId = 20000001;
    // Each page is paired with the accessor of its list as a member function pointer, so one loop
    // serves both.
    const struct {
        ReLoginPage page;
        QComboBox *(Frmf::*list)() const;
    } pages[] = {{ReLoginPage::ReLogin, &Frmf::Combo1}, {ReLoginPage::ChangePassword, &Frmf::Combo2}};
    for (const auto &p : pages) {
        EXPECT_TRUE(openDialog(p.page, [&p](Frmf &dialog) {
            // focusWidget() gives the child chosen for the keyboard even when the window system
            // has not made the dialog active, which hasFocus() would require.
            const QWidget *focus = dialog.focusWidget();
            EXPECT_EQ(focus, (dialog.*p.list)())
                << static_cast<int>(p.page) << ": " << (focus ? focus->metaObject()->className() : "nothing");
        }));
    }
}

// ---- password change ----

TEST_F(ReLoginTest, ThePasswordListHoldsThisShopsEmployeesWithTheOperatorPreselected) {
    addEmployee({20000001, "001", "张三"});
    addEmployee({20000002, "002", "李四", ThisShop, 1}); // left: still listed
    addEmployee({20000003, "003", "王五", 0});           // all shops: not listed
    addEmployee({20000004, "004", "赵六", OtherShop});
    loadCaches();
    EditStartup().OperatorId = 20000002;
    EmployeeChoices choices = Fill_PasswordCombo();
    ASSERT_EQ(choices.entries.size(), 2);
    EXPECT_EQ(choices.entries[0].text, QStringLiteral("001/张三"));
    EXPECT_EQ(choices.entries[1].text, QStringLiteral("002/李四"));
    // The position within the list, not a key: 李四 is the second entry, and is preselected although
    // marked as having left.
    EXPECT_EQ(choices.current, 1);
    EditStartup().OperatorId = AdministratorId;
    // The administrator has no entry in the list, so nothing is preselected.
    EXPECT_EQ(Fill_PasswordCombo().current, -1);
}

// Each case spoils one thing and leaves the rest right, so the outcome points at a single check.
// Both comparisons respect case: "New" does not confirm "new", and "OLD" is not "old".
TEST_F(ReLoginTest, PasswordChangeRefusals) {
    addEmployee({20000001, "001", "张三", ThisShop, 0, "100", QStringLiteral("old")});
    loadCaches();
    const struct {
        std::optional<EmployeeChoice> employee;
        const char *oldPassword, *newPassword, *confirmation;
        bool forced;
        PasswordOutcome outcome;
        const char *message;
    } cases[] = {
        {std::nullopt, "old", "new", "new", false, PasswordOutcome::NoEmployee, "||没有选择员工"},
        {choiceFor(20000001), "old", "new", "New", false, PasswordOutcome::ConfirmationDiffers, "||新密码和确认密码不一致"},
        {choiceFor(20000001), "", "new", "new", false, PasswordOutcome::WrongOldPassword, "||原密码错误"},
        {choiceFor(20000001), "OLD", "new", "new", false, PasswordOutcome::WrongOldPassword, "||原密码错误"},
    };
    for (const auto &c : cases) {
        folder.clearMessages();
        const PasswordChange change{c.employee, QString::fromUtf8(c.oldPassword), QString::fromUtf8(c.newPassword),
                                    QString::fromUtf8(c.confirmation), c.forced};
        EXPECT_EQ(Save_Password(change), c.outcome) << c.message;
        EXPECT_EQ(messageTexts(), QStringList{QString::fromUtf8(c.message)});
    }
    // After four refusals the row and the journal must both be untouched.
    EXPECT_EQ(storedPassword(20000001), QStringLiteral("old"));
    EXPECT_TRUE(journalLines().isEmpty());
}

TEST_F(ReLoginTest, ANewPasswordIsStoredHashedJournalledAndLogsIn) {
    addEmployee({20000001, "001", "张三", ThisShop, 0, "100", QStringLiteral("old")});
    loadCaches();
    EditStartup().OperatorId = 20000001;
    // The old password is stored as plain text and is still accepted; the change then replaces it
    // with a hash.
    const PasswordChange change{choiceFor(20000001), QStringLiteral("old"), QStringLiteral("新的1"),
                                QStringLiteral("新的1"), false};
    EXPECT_EQ(Save_Password(change), PasswordOutcome::Saved);
    EXPECT_TRUE(folder.messages().empty());
    const QString stored = storedPassword(20000001);
    // The marker tells a hashed value from a plain one in the same column.
    EXPECT_TRUE(stored.startsWith(PasswordHashMarker));
    EXPECT_FALSE(stored.contains(QStringLiteral("新的1")));
    // The cache entry follows, so the next change asks for the new password.
    EXPECT_EQ(Employees()[Find_ZLYGIndex(20000001)].PASS, stored);
    // Stamped and journalled, the clear text nowhere.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT OP || ' ' || DT || ' ' || BR FROM ZLYG WHERE K1=20000001"), true),
              QStringLiteral("20000001 2026-12-16 11000000"));
    // The journal carries the stored form of the password, so it may show the hash but not the
    // typed text.
    const QString journal = journalLines();
    EXPECT_TRUE(journal.startsWith(QStringLiteral("ZLYG=2|K1=20000001|"))) << journal.toStdString();
    EXPECT_TRUE(journal.contains(QStringLiteral("PASS=$argon2id$")));
    EXPECT_FALSE(journal.contains(QStringLiteral("新的1")));

    // No operator is set, so that the two logins below start from nobody and are decided by the
    // password alone.
    EditStartup().OperatorId = 0;
    EXPECT_EQ(Do_Login(OperatorEntry{QStringLiteral("001/张三"), 20000001, false}, QStringLiteral("old")),
              LoginOutcome::WrongPassword);
    EXPECT_EQ(Do_Login(OperatorEntry{QStringLiteral("001/张三"), 20000001, false}, QStringLiteral("新的1")),
              LoginOutcome::Entered);
}

// Right 401 is what separates the two operators here: with "100,401" the forced change is offered,
// with "100" it is not.
TEST_F(ReLoginTest, ForcedChangeIgnoresTheOldPasswordAndAnEmptyOneIsStoredEmpty) {
    addEmployee({20000001, "001", "张三", ThisShop, 0, "100,401", QStringLiteral("old")});
    addEmployee({20000002, "002", "李四", ThisShop, 0, "100", PasswordStoredForm(QStringLiteral("x"))});
    loadCaches();
    EditStartup().OperatorId = 20000002;
    EXPECT_FALSE(ForcedPasswordChange());
    EditStartup().OperatorId = 20000001;
    EXPECT_TRUE(ForcedPasswordChange());
    // The old password is wrong on purpose; the last field, true, makes Save_Password skip that
    // check.
    EXPECT_EQ(Save_Password({choiceFor(20000002), QStringLiteral("wrong"), QString(), QString(), true}),
              PasswordOutcome::Saved);
    // An empty password is kept as an empty text, not as the hash of one, and the login below
    // accepts an empty entry for it.
    EXPECT_EQ(storedPassword(20000002), QString());
    EXPECT_EQ(Do_Login(OperatorEntry{QStringLiteral("002/李四"), 20000002, false}, QString()), LoginOutcome::Entered);
}

// Three ways to fail, reusing one prepared change. In each the outcome is NotSaved, and the
// message separates a failed write from a failed connection.
TEST_F(ReLoginTest, AFailedPasswordWriteKeepsTheOldPassword) {
    addEmployee({20000001, "001", "张三", ThisShop, 0, "100", QStringLiteral("old")});
    loadCaches();
    const PasswordChange change{choiceFor(20000001), QStringLiteral("old"), QStringLiteral("n"), QStringLiteral("n"), false};

    // The row was deleted meanwhile.
    ExecuteSQL(QStringLiteral("DELETE FROM ZLYG"), true);
    // The cache still knows the employee, so the failure shows up only when the update finds no
    // row.
    EXPECT_EQ(Save_Password(change), PasswordOutcome::NotSaved);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||保 存 失 败")});

    // No key can be given: nothing is written, not even the journal line.
    addEmployee({20000001, "001", "张三", ThisShop, 0, "100", QStringLiteral("old")});
    // The change still holds its index from the first load, so the cache is emptied and filled
    // again with the same employee.
    Employees().clear();
    loadCaches();
    // Without KEY1 the save cannot get a new key, and it must then leave both the password and the
    // journal as they were.
    ExecuteSQL(QStringLiteral("DELETE FROM KEY1"), true);
    folder.clearMessages();
    EXPECT_EQ(Save_Password(change), PasswordOutcome::NotSaved);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||保 存 失 败")});
    EXPECT_EQ(storedPassword(20000001), QStringLiteral("old"));
    EXPECT_TRUE(journalLines().isEmpty());

    // The database cannot be opened.
    CloseDB();
    // The connection was closed just before; an open one would let the save go on without looking
    // at this path.
    EditStartup().ConnectionString = folder.dataFile(QStringLiteral("missing.db"));
    folder.clearMessages();
    EXPECT_EQ(Save_Password(change), PasswordOutcome::NotSaved);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||与 数 据 库 连 接 时 出 错")});
}

// The hash takes its time. Meanwhile another writer (a second till on the
// same database) must not find the database locked by a transaction that
// waits for it: only the short write itself may hold the lock.
TEST_F(ReLoginTest, ThePasswordIsHashedBeforeTheWriteLocksTheDatabase) {
    addEmployee({20000001, "001", "张三", ThisShop, 0, "100", QStringLiteral("old")});
    loadCaches();
    const PasswordChange change{choiceFor(20000001), QStringLiteral("old"), QStringLiteral("n1"), QStringLiteral("n1"),
                                false};
    using Clock = std::chrono::steady_clock;
    // A cost at which one hash takes at least 0.4 s here, far longer than
    // the write itself.
    PasswordHashCost cost{2, 32u << 20};
    Clock::duration hashTime{};
    // Doubles the cost from 2 up to 32 at most and stops at the first that takes 400 ms. The cost
    // is set before measuring, so the one last timed is also the one Save_Password uses. At 400 ms
    // the lock may last less than 300 ms.
    for (; cost.operations < 64; cost.operations *= 2) {
        SetPasswordHashCost(cost);
        const auto start = Clock::now();
        PasswordStoredForm(QStringLiteral("n1"));
        hashTime = Clock::now() - start;
        if (hashTime >= std::chrono::milliseconds(400))
            break;
    }

    // Read by the writer thread while this one sets it, hence atomic.
    std::atomic<bool> done{false};
    // Written by the other thread alone and read here only after join(), so it needs no lock of
    // its own.
    Clock::duration longestLocked{};
    std::thread otherWriter([&] {
        SqliteDatabase db;
        db.open(folder.dataFile(QStringLiteral("demo.db")));
        // With no waiting time a locked database fails at once. Otherwise SQLite would wait
        // quietly and the lock would go unnoticed.
        db.query(QStringLiteral("PRAGMA busy_timeout=0"));
        // Start of the current locked stretch; empty while the database can be had.
        std::optional<Clock::time_point> lockedSince;
        while (!done) {
            try {
                // A transaction that does begin is rolled back at once, so this thread gives the
                // lock up again for the save to take.
                db.begin();
                db.rollback();
                lockedSince.reset();
            } catch (const DbError &) {
                // Only the first failure sets the start, so later ones lengthen the same stretch:
                // failures at 10, 12 and 14 ms count as 4 ms.
                if (!lockedSince)
                    lockedSince = Clock::now();
                longestLocked = std::max(longestLocked, Clock::now() - *lockedSince);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    const PasswordOutcome outcome = Save_Password(change);
    done = true;
    // Waits for the thread to finish before its measurement is read.
    otherWriter.join();
    EXPECT_EQ(outcome, PasswordOutcome::Saved);
    // A hash inside the lock would hold it at least about as long as one
    // hash takes; the write alone is far shorter, even on a busy machine.
    EXPECT_LT(longestLocked, hashTime * 3 / 4)
        << std::chrono::duration_cast<std::chrono::milliseconds>(longestLocked).count() << " ms locked, hash "
        << std::chrono::duration_cast<std::chrono::milliseconds>(hashTime).count() << " ms";
}

TEST_F(ReLoginTest, TickingChangePasswordSwitchesToThePasswordPage) {
    addEmployee({20000001, "001", "张三"});
    loadCaches();
    EditStartup().OperatorId = 20000001;
    // Some other screen's word, so that its return after the dialog can be told from the dialog's
    // own two words.
    SetCurrentScreen(ScreenTitle::ProductsScreen);
    ASSERT_TRUE(openDialog(ReLoginPage::ReLogin, [](Frmf &dialog) {
        EXPECT_EQ(CurrentScreen, DialogPurpose::ReLoginMode);
        // A real click, so the switch runs through the check box's own signal; page, title and
        // screen word must all follow it.
        QTest::mouseClick(dialog.Check2(), Qt::LeftButton);
        EXPECT_EQ(CurrentScreen, QStringLiteral("修改密码"));
        EXPECT_FALSE(dialog.Frame1()->isVisible());
        EXPECT_TRUE(dialog.Frame2()->isVisible());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("修改密码"));
        EXPECT_EQ(dialog.Combo2()->currentText(), QStringLiteral("001/张三"));
        EXPECT_FALSE(dialog.Check1()->isChecked());
        EXPECT_FALSE(dialog.Check1()->isVisible());
    }));
    // Closed, the dialog gives the screen its word back.
    EXPECT_EQ(CurrentScreen, ScreenTitle::ProductsScreen);
}

// ---- attendance note ----

class AttendanceNoteTest : public ReLoginTest {
protected:
    // The first character of SBBZ and XBBZ is a flag and the rest is the note, so the day starts
    // with "0早" and "1晚". The row's shop differs from the one in the request, which lets a test
    // see whose shop the journal names.
    AttendanceNoteTest() {
        ExecuteSQL(QStringLiteral("INSERT INTO YGPB (ID,BR,KK,K1,RQ,SBBZ,XBBZ) VALUES (7,?,20000077,20000001,'2026-12-15','0早','1晚')"),
                   true, {SqlValue(static_cast<long long>(ThisShop))});
        EditStartup().OperatorId = 20000001;
        SetCurrentScreen(ScreenTitle::AttendanceHistoryScreen); // the note is written from the history
    }
    // The name is put into the SQL as it stands, so an expression joining several columns works as
    // well.
    static QString column(const char *name) {
        return QueryValue(QStringLiteral("SELECT %1 FROM YGPB WHERE ID=7").arg(QLatin1String(name)), true);
    }
    // The day as 考勤历史 asks for it: worked in another shop.
    const AttendanceNoteRequest day{7, 13000000, QStringLiteral("2026-12-15")};
};

TEST_F(AttendanceNoteTest, TheNoteIsStoredWithItsFlagAndShownAsTheReportShowsIt) {
    // 63 characters with 60 that count. Trimming comes first and cutting to 50 second; the other
    // way round the two leading spaces would leave only 48.
    const QString longNote = QStringLiteral("  ") + QString(60, QChar(u'字')) + QStringLiteral(" ");
    // The first field picks the column, false for SBBZ and true for XBBZ; the second sets the flag
    // to 1 and puts (不计入) before the shown text. The cases write to the same row one after
    // another, so each also expects what the earlier ones left in the other column, and their
    // order matters.
    const struct {
        AttendanceNote note;
        const char *sbbz, *xbbz;
        QString shown;
    } cases[] = {
        {{false, true, QStringLiteral("  病假 ")}, "1病假", "1晚", QStringLiteral("(不计入)病假")},
        {{true, false, QStringLiteral("加班")}, "1病假", "0加班", QStringLiteral("加班")},
        {{false, false, longNote}, nullptr, "0加班", QString(50, QChar(u'字'))},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Save_AttendanceNote(day, c.note), NoteOutcome::Saved);
        // A null here stands for the long note, whose expected text is built at run time: the flag
        // 0 and 50 characters.
        EXPECT_EQ(column("SBBZ"), c.sbbz ? QString::fromUtf8(c.sbbz) : QStringLiteral("0") + QString(50, QChar(u'字')));
        EXPECT_EQ(column("XBBZ"), QString::fromUtf8(c.xbbz));
        EXPECT_EQ(ShownAttendanceNote(c.note), c.shown);
    }
    // The save also stamps the row with operator, date and time.
    EXPECT_EQ(column("OP || ' ' || DT || ' ' || TM"), QStringLiteral("20000001 2026-12-16 09:30:00"));
    EXPECT_TRUE(journalLines().contains(QStringLiteral("YGPB=2|K1=20000077|")));
    // Journalled for the shop the day was worked in.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT group_concat(DISTINCT DB) FROM DWUP"), true), QStringLiteral("13000000"));
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(AttendanceNoteTest, NothingIsWrittenWithoutADayOrWhenTheDayIsGone) {
    // No day (a summary row carries none): silently nothing.
    EXPECT_EQ(Save_AttendanceNote(AttendanceNoteRequest{}, {false, true, QStringLiteral("x")}), NoteOutcome::NoRow);
    EXPECT_TRUE(folder.messages().empty());

    // The row now holds another day, then it is gone: nothing written.
    AttendanceNoteRequest moved = day;
    // The ID still matches but the date does not, so a row reused for another day is not
    // overwritten.
    moved.date = QStringLiteral("2026-12-16");
    EXPECT_EQ(Save_AttendanceNote(moved, {false, true, QStringLiteral("x")}), NoteOutcome::Failed);
    ExecuteSQL(QStringLiteral("DELETE FROM YGPB"), true);
    EXPECT_EQ(Save_AttendanceNote(day, {false, true, QStringLiteral("x")}), NoteOutcome::Failed);
    // Two messages for the two failures; the request without a day added none.
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("||保 存 时 出 错"), QStringLiteral("||保 存 时 出 错")}));
    EXPECT_TRUE(journalLines().isEmpty());
}

TEST_F(AttendanceNoteTest, TheNotePageStartsFreshAndAnswersTheSavedNote) {
    std::optional<SavedAttendanceNote> saved;
    // Installed before the call that opens the dialog, since that call blocks until the dialog
    // closes.
    const auto answer = AnswerModal<Frmf>([](Frmf &dialog) {
        EXPECT_TRUE(dialog.Frame3()->isVisible());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("考勤历史 管理"));
        EXPECT_EQ(dialog.Text5()->toPlainText(), QStringLiteral("备注"));
        EXPECT_EQ(dialog.Combo3()->currentText(), QStringLiteral("上班"));
        dialog.Text5()->setPlainText(QString(70, QChar(u'a')));
        // The limit holds for text set by code too: 70 characters come down to 50.
        EXPECT_EQ(dialog.Text5()->toPlainText().size(), 50);
        // The second entry selects XBBZ, where the page starts on 上班 for SBBZ. Together with the
        // tick below it gives the stored "1" followed by the text.
        dialog.Combo3()->setCurrentIndex(1);
        QTest::mouseClick(dialog.Check3(), Qt::LeftButton);
        ok(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    saved = Show_AttendanceNote(day);
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(column("XBBZ"), QStringLiteral("1") + QString(50, QChar(u'a')));
    // The answer names the column by its first field and carries the text as the report shows it,
    // not with the stored flag.
    EXPECT_EQ(saved, (SavedAttendanceNote{true, QStringLiteral("(不计入)") + QString(50, QChar(u'a'))}));

    // Left by 退 出: nothing saved, nothing answered.
    const auto left = AnswerModal<Frmf>([](Frmf &dialog) { clickButton(dialog, QStringLiteral("退 出")); });
    // No value, rather than an empty note, tells the caller that the row has not changed.
    EXPECT_FALSE(Show_AttendanceNote(day).has_value());
    EXPECT_TRUE(left.answered());
}

} // namespace
