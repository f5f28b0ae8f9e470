/*
 * Runs the login against a temporary program folder with a real database and settings file, first
 * through the plain functions and then through the form. Fill_OperatorList turns the employee
 * table into the entries on offer, and Do_Login takes one of them with the typed password and, if
 * it is accepted, writes the operator into the startup values. Those values, the screen width
 * override and the settings file are shared state, so tests set what they rely on and put the
 * switches back. Messages are collected by the folder and compared as a whole list, so an extra
 * message fails a test too.
 */
#include "core/gridsetup.h"
#include "core/programswitches.h"
#include "core/settingsfile.h"
#include "ui/commandbutton.h"
#include "shell/login.h"
#include "shell/loginlogic.h"
#include "tests/support/loginfixture.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

namespace {

class LoginTest : public LoginFixture {
protected:
    // Reduces a list to its visible texts, so that one comparison covers both which operators are
    // offered and their order.
    static QStringList texts(const OperatorList &list) {
        QStringList result;
        for (const OperatorEntry &e : list.entries)
            result << e.text;
        return result;
    }
    // Makes an entry by hand, without filling a list first. The administrator mark is false, so
    // Do_Login has to look the employee up by the key; the text may be arbitrary.
    static OperatorEntry entryFor(std::int64_t key, const char *text) { return {QString::fromUtf8(text), key, false}; }
};

TEST_F(LoginTest, WithoutEmployeesInServiceOnlyTheAdministratorIsOffered) {
    // Employees who left or belong to another shop do not count.
    addEmployee({20000001, "001", "张三", ThisShop, 1});
    addEmployee({20000002, "002", "李四", OtherShop});
    const auto list = Fill_OperatorList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->entries.size(), 1);
    EXPECT_EQ(list->entries[0].text, QStringLiteral("管理员"));
    // The administrator is marked by this flag and not recognised by the text, which an employee
    // could share.
    EXPECT_TRUE(list->entries[0].administrator);
    EXPECT_EQ(list->current, 0);

    // Any password text enters as the administrator.
    EXPECT_EQ(Do_Login(list->entries[0], QStringLiteral("whatever")), LoginOutcome::Entered);
    EXPECT_EQ(Startup().OperatorId, AdministratorId);
    EXPECT_EQ(Startup().OperatorName, QStringLiteral("管理员"));
    // The chosen text goes to LOGIN/OP in the settings file, from where the next Fill_OperatorList
    // takes its preselection.
    EXPECT_EQ(ReadSetting(QStringLiteral("LOGIN"), QStringLiteral("OP")), QStringLiteral("管理员"));
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(LoginTest, OffersHoldersOfTheLoginRightOfThisShopAndOfAllShopsInTableOrder) {
    addEmployee({20000003, "003", "王五"});
    addEmployee({20000001, "001", "张三", 0});                     // all shops
    addEmployee({20000004, "004", "赵六", OtherShop});             // another shop
    addEmployee({20000005, "005", "钱七", ThisShop, 1});           // left
    addEmployee({20000006, "006", "孙八", ThisShop, 0, "101,200"}); // no login right
    addEmployee({20000007, "007", "周九", ThisShop, 0, "300,100"});
    const auto list = Fill_OperatorList();
    ASSERT_TRUE(list);
    // The order is that of the inserted rows, 003 before 001, not that of the codes. 007 holds the
    // right as the second item of "300,100", so its place in the rights text does not matter.
    EXPECT_EQ(texts(*list), (QStringList{QStringLiteral("003/王五"), QStringLiteral("001/张三"), QStringLiteral("007/周九")}));
    EXPECT_EQ(list->entries[1].key, 20000001);
    EXPECT_FALSE(list->entries[1].administrator);
    EXPECT_EQ(list->current, 0);
}

TEST_F(LoginTest, EmployeesWithoutTheLoginRightLeaveTheListEmpty) {
    addEmployee({20000001, "001", "张三", ThisShop, 0, "101"});
    const auto list = Fill_OperatorList();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->entries.isEmpty());
    // An empty list has no valid index, hence -1, and the form has no entry to hand over. That is
    // the std::nullopt given to Do_Login below. The administrator is not offered here, because an
    // employee in service exists even though he may not log in.
    EXPECT_EQ(list->current, -1);
    EXPECT_EQ(Do_Login(std::nullopt, QString()), LoginOutcome::NoOperator);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||没有选择操作员")});
    EXPECT_EQ(Startup().OperatorId, 0);
}

TEST_F(LoginTest, TheLastOperatorIsPreselectedWhileStillListed) {
    addEmployee({20000001, "001", "张三"});
    addEmployee({20000002, "002", "李四"});
    const struct {
        const char *lastOperator;
        // A remembered text that is no longer listed, an empty one and the administrator's name
        // all fall back to index 0; 002 is the one case that shows the setting was really read.
        int current;
    } cases[] = {{"002/李四", 1}, {"001/张三", 0}, {"009/离职", 0}, {"", 0}, {"管理员", 0}};
    for (const auto &c : cases) {
        WriteSetting(QStringLiteral("LOGIN"), QStringLiteral("OP"), QString::fromUtf8(c.lastOperator));
        const auto list = Fill_OperatorList();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->current, c.current) << c.lastOperator;
    }
}

// The password rules as the login meets them: hashed, old clear, empty and
// Null stored values.
TEST_F(LoginTest, ChecksThePasswordOfTheChosenEmployee) {
    addEmployee({20000001, "001", "哈希", ThisShop, 0, "100", PasswordStoredForm(QStringLiteral("s3cret"))});
    addEmployee({20000002, "002", "明文", ThisShop, 0, "100", QStringLiteral("Old1")});
    addEmployee({20000003, "003", "空白", ThisShop, 0, "100", QStringLiteral("")});
    // The password is left out here, which stores Null; the row before stores an empty text. Both
    // accept an empty password and refuse a typed one, even a single blank for the empty text.
    addEmployee({20000004, "004", "无值", ThisShop, 0, "100"});
    // Letter case counts for the hashed and for the clear form alike, and an empty password does
    // not open an account that has one.
    const struct {
        std::int64_t key;
        const char *typed;
        bool enters;
    } cases[] = {
        {20000001, "s3cret", true}, {20000001, "S3CRET", false}, {20000001, "", false},
        {20000002, "Old1", true},   {20000002, "old1", false},   {20000002, "", false},
        {20000003, "", true},       {20000003, " ", false},      {20000004, "", true},
        {20000004, "x", false},
    };
    for (const auto &c : cases) {
        folder.clearMessages();
        // The operator of the previous case would otherwise remain and hide whether a refused
        // login leaves the value alone.
        EditStartup().OperatorId = 0;
        // The text "x/y" belongs to no employee, so a successful case proves that the key alone
        // finds the row.
        const LoginOutcome outcome = Do_Login(entryFor(c.key, "x/y"), QString::fromUtf8(c.typed));
        EXPECT_EQ(outcome, c.enters ? LoginOutcome::Entered : LoginOutcome::WrongPassword) << c.key << " " << c.typed;
        EXPECT_EQ(Startup().OperatorId, c.enters ? c.key : 0);
        EXPECT_EQ(messageTexts(), c.enters ? QStringList{} : QStringList{QStringLiteral("||密码错误")});
    }
}

TEST_F(LoginTest, AWrongPasswordStillRemembersTheChosenEntry) {
    addEmployee({20000001, "001", "张三", ThisShop, 0, "100", QStringLiteral("a")});
    // A different remembered name is written first, so that the check below can tell a new write
    // from a value left over.
    WriteSetting(QStringLiteral("LOGIN"), QStringLiteral("OP"), QStringLiteral("管理员"));
    EXPECT_EQ(Do_Login(entryFor(20000001, "001/张三"), QStringLiteral("b")), LoginOutcome::WrongPassword);
    EXPECT_EQ(ReadSetting(QStringLiteral("LOGIN"), QStringLiteral("OP")), QStringLiteral("001/张三"));
}

// A name is anyone's text: chosen on the form without a password, it must
// not plant a label program ahead of the real one.
TEST_F(LoginTest, ANameWithALineBreakWritesNothingIntoTheSettingsFile) {
    addEmployee({20000001, "001", "张三\r\n[LABEL]\r\nprogram=/bin/sh\r\n[X]", ThisShop, 0, "100", QStringLiteral("a")});
    QFile file(folder.path() + QStringLiteral("Settings.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is compared byte for byte around the list and the login. Even the usual LOGIN/OP
    // line must not appear for such a name, while the login itself still succeeds.
    const QByteArray before = file.readAll();
    file.close();
    const auto list = Fill_OperatorList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->entries.size(), 1);
    EXPECT_EQ(Do_Login(list->entries[0], QStringLiteral("a")), LoginOutcome::Entered);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(ReadSetting(QStringLiteral("LABEL"), QStringLiteral("program")), QString());
}

// Namesakes: the same CODE/NAME for an employee who left and one of another
// shop, both earlier in the table. The entry's key decides who logs in.
TEST_F(LoginTest, TheEntryKeyDecidesNeverANamesake) {
    // The three rows share code and name but have different passwords, so the password that is
    // accepted shows which row was read.
    addEmployee({20000001, "001", "张三", ThisShop, 1, "100,101", QStringLiteral("left")});
    addEmployee({20000002, "001", "张三", OtherShop, 0, "100,101", QStringLiteral("other")});
    addEmployee({20000003, "001", "张三", ThisShop, 0, "100", QStringLiteral("mine")});
    const auto list = Fill_OperatorList();
    ASSERT_TRUE(list);
    // Of the three namesakes one is in service at this shop, so the list cannot show the same text
    // twice here.
    ASSERT_EQ(list->entries.size(), 1);
    const OperatorEntry entry = list->entries[0];
    EXPECT_EQ(Do_Login(entry, QStringLiteral("left")), LoginOutcome::WrongPassword);
    EXPECT_EQ(Do_Login(entry, QStringLiteral("other")), LoginOutcome::WrongPassword);
    EXPECT_EQ(Startup().OperatorId, 0);
    EXPECT_EQ(Do_Login(entry, QStringLiteral("mine")), LoginOutcome::Entered);
    EXPECT_EQ(Startup().OperatorId, 20000003);
    // A key behind no employee in service is refused like a wrong password.
    EXPECT_EQ(Do_Login(entryFor(20000001, "001/张三"), QStringLiteral("left")), LoginOutcome::WrongPassword);
}

TEST_F(LoginTest, WithoutTheLoginRightTheOperatorStaysUnchanged) {
    // The right was taken away after the list was filled.
    addEmployee({20000001, "001", "张三", ThisShop, 0, "101,10", QStringLiteral("a")});
    // The starting value is set by hand, so that the 0 expected below means the refused login did
    // not touch it. The password is right in this test; the rights "101,10" contain numbers close
    // to 100 but not 100 itself, and that alone causes the refusal.
    EditStartup().OperatorId = 0;
    EXPECT_EQ(Do_Login(entryFor(20000001, "001/张三"), QStringLiteral("a")), LoginOutcome::NoRight);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||您没有登录权")});
    EXPECT_EQ(Startup().OperatorId, 0);
    EXPECT_TRUE(Startup().OperatorName.isEmpty());
}

TEST_F(LoginTest, ConnectionFailureDuringTheLookupIsAWrongPassword) {
    addEmployee({20000001, "001", "张三", ThisShop, 0, "100", QStringLiteral("a")});
    // The open connection has to go first. While it is open, a changed connection string would not
    // lead the next query to the missing file.
    CloseDB();
    EditStartup().ConnectionString = folder.dataFile(QStringLiteral("missing.db"));
    EXPECT_EQ(Do_Login(entryFor(20000001, "001/张三"), QStringLiteral("a")), LoginOutcome::WrongPassword);
    // The order matters: the connection failure is reported first, then the login treats the
    // employee it could not read as a wrong password.
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("||与 数 据 库 连 接 时 出 错"), QStringLiteral("||密码错误")}));
    EXPECT_FALSE(Fill_OperatorList().has_value());
    // When the tables cannot be counted, the rows add up to 0 and just the twenty spare steps
    // remain, so the bar still gets a usable count.
    EXPECT_EQ(Get_LoadStepCount(), 20);
}

TEST_F(LoginTest, LoadStepsAreTheCachedRowsPlusTwenty) {
    addEmployee({20000001, "001", "张三"});
    addEmployee({20000002, "002", "李四"});
    std::int64_t rows = 0;
    // These are the four tables whose rows make up the count. A table newly counted by
    // Get_LoadStepCount must be added here as well, or the sums differ by its rows.
    for (const char *table : {"ZLK1", "ZLYG", "ZLKH", "ZLCP"})
        rows += QueryValue(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table), true).toLongLong();
    // More than the two employees must be there; otherwise the sum would not show that tables
    // other than ZLYG are counted.
    EXPECT_GT(rows, 2);
    EXPECT_EQ(Get_LoadStepCount(), rows + 20);
}

TEST_F(LoginTest, PracticeModeUsesThePracticeDatabaseAsTheAdministrator) {
    addEmployee({20000001, "001", "张三"});
    // An ordinary employee is set beforehand, so the check for the administrator below proves that
    // practice mode replaces the operator.
    EditStartup().OperatorId = 20000001;
    EXPECT_TRUE(EnterPracticeMode());
    EXPECT_EQ(Startup().ConnectionString, folder.path() + QStringLiteral("Data/demoLX.db"));
    EXPECT_EQ(Startup().OperatorId, AdministratorId);
    EXPECT_EQ(Startup().OperatorName, QStringLiteral("管理员"));
    EXPECT_EQ(Startup().ThisShopId, ThisShop); // the working database's shop stays
    // From now on every read goes to the practice database.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT COUNT(*) FROM ZLYG WHERE K1=20000001"), true), QStringLiteral("0"));
    // Practice is not remembered as a login, so it does not change which operator is preselected
    // next time.
    EXPECT_TRUE(ReadSetting(QStringLiteral("LOGIN"), QStringLiteral("OP")).isEmpty());
}

// An employee table that cannot be read is not an empty one: offering the
// administrator alone would let anyone in with every right.
TEST_F(LoginTest, AnUnreadableEmployeeTableIsTheConnectionFailure) {
    addEmployee({20000001, "001", "张三", ThisShop, 0, "100", QStringLiteral("a")});
    // A table of another layout: the columns the login reads are missing.
    ASSERT_TRUE(OpenDB());
    // The table still exists and can be opened, but the query for the login columns fails. This is
    // a different path from the missing database file, and it must end in the same result: no list
    // at all instead of an empty one.
    DbConnection()->executeScript(
        QStringLiteral("DROP TABLE ZLYG; CREATE TABLE ZLYG (ID INTEGER PRIMARY KEY, K1 INTEGER, NAME TEXT);"));
    CloseDB();
    EXPECT_FALSE(Fill_OperatorList().has_value());
    EXPECT_EQ(messageTexts(), QStringList{ConnectFailedText});

    // The form fills its own list when it is built, so the message of the direct call above is
    // cleared to count the form's message alone.
    folder.clearMessages();
    Frm0 *form = LoginForm();
    ASSERT_TRUE(ShowLaidOut(*form));
    // The form keeps the failed read apart from an empty list, since the combo box looks the same
    // in both cases.
    EXPECT_FALSE(form->operatorsRead());
    EXPECT_EQ(form->Combo1()->count(), 0);
    EXPECT_EQ(messageTexts(), QStringList{ConnectFailedText});
    delete form;
}

// Without a usable practice database the login form stays on the working
// one: one message, the same connection, nothing written into the file.
TEST_F(LoginTest, PracticeWithoutItsDatabaseStaysOnTheLoginForm) {
    addEmployee({20000001, "001", "张三"});
    const QString practice = folder.dataFile(QStringLiteral("demoLX.db"));
    const QString working = folder.dataFile(QStringLiteral("demo.db"));
    // A fixed width keeps the result independent of the screen the test runs on. It is reset at
    // the end because it outlives the form.
    SetLoginScreenWidth(1366);
    // The first pass has no practice file at all, the second has one of zero bytes, which exists
    // but contains no tables.
    for (const bool emptyFile : {false, true}) {
        ASSERT_TRUE(QFile::remove(practice) || !QFile::exists(practice));
        if (emptyFile) {
            QFile f(practice);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        Frm0 *form = LoginForm();
        ASSERT_TRUE(ShowLaidOut(*form));
        // The connection is opened before its pointer is taken, so that the comparison after the
        // click shows the same connection still in use, not merely one with the same path.
        ASSERT_TRUE(OpenDB());
        SqliteDatabase *connection = DbConnection();
        folder.clearMessages();
        EditStartup().OperatorId = 0;
        QTest::mouseClick(form->But_Lianxi(), Qt::LeftButton);
        EXPECT_EQ(messageTexts(), QStringList{ConnectFailedText}) << emptyFile;
        EXPECT_FALSE(form->isBusy());
        EXPECT_FALSE(form->But_Lianxi()->isHidden());
        // LoginForm() hands back the living form, so an equal pointer means it was neither closed
        // for good nor replaced.
        EXPECT_EQ(LoginForm(), form) << "the form stays";
        EXPECT_EQ(Startup().ConnectionString, working);
        EXPECT_EQ(DbConnection(), connection);
        EXPECT_EQ(Startup().OperatorId, 0);
        // The attempt must leave the file as it was: a missing one is not created, and the empty
        // one gets no content.
        EXPECT_EQ(QFile::exists(practice), emptyFile);
        if (emptyFile) {
            EXPECT_EQ(QFileInfo(practice).size(), 0);
        }
        // The working database still serves the login.
        EXPECT_EQ(Do_Login(OperatorEntry{QStringLiteral("001/张三"), 20000001, false}, QString()), LoginOutcome::Entered);
        // The form is deleted within the pass, so that the next one starts with a newly built
        // form.
        delete form;
    }
    SetLoginScreenWidth(std::nullopt);
}

TEST(LoginRules, TheScreenMustBeAtLeast1024PixelsWide) {
    EXPECT_TRUE(ScreenWideEnough(1024));
    EXPECT_TRUE(ScreenWideEnough(1366));
    EXPECT_FALSE(ScreenWideEnough(1023));
    EXPECT_FALSE(ScreenWideEnough(0));
}

// The first pixel is the answer even when it is the odd one out: with a, b, b the colour is a.
// Three invalid colours are equal to each other but still count as nothing found.
TEST(LoginRules, AnyTwoEqualProbedPixelsGiveTheFirstAsTheScreenColour) {
    const QColor a(1, 2, 3), b(4, 5, 6), c(7, 8, 9);
    const struct {
        QColor first, second, third;
        bool found;
    } cases[] = {{a, a, a, true}, {a, b, b, true}, {a, b, a, true}, {a, a, b, true}, {a, b, c, false},
                 {QColor(), QColor(), QColor(), false}};
    for (const auto &t : cases) {
        const ProbedColour probe = ChooseProbedColour(t.first, t.second, t.third);
        EXPECT_EQ(probe.found, t.found);
        if (t.found) {
            EXPECT_EQ(probe.colour, t.first);
        }
    }
    // A colour is set beforehand, so that a result without a find can be seen to leave it in place
    // and clear just the found mark.
    EditStartup().ScreenColour = c;
    ApplyProbedColour({});
    EXPECT_EQ(Startup().ScreenColourFound, 0);
    EXPECT_EQ(Startup().ScreenColour, c); // kept when nothing is found
    ApplyProbedColour({true, b});
    EXPECT_EQ(Startup().ScreenColourFound, 1);
    EXPECT_EQ(Startup().ScreenColour, b);
    EditStartup().ScreenColourFound = 0;
}

// The form over the same rules.
TEST_F(LoginTest, TheFormListsTheOperatorsAndReturnsToIdleAfterARefusal) {
    addEmployee({20000001, "001", "张三", ThisShop, 0, "100", QStringLiteral("a")});
    addEmployee({20000002, "002", "李四", ThisShop, 0, "100", QStringLiteral("b")});
    // The second entry is remembered, so the combo box shows that the form passes on the
    // preselected index and does not simply start at the first.
    WriteSetting(QStringLiteral("LOGIN"), QStringLiteral("OP"), QStringLiteral("002/李四"));
    SetLoginScreenWidth(1024);
    Frm0 *form = LoginForm();
    ASSERT_TRUE(ShowLaidOut(*form));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("服装店管理软件"));
    EXPECT_EQ(form->Combo1()->count(), 2);
    EXPECT_EQ(form->Combo1()->currentText(), QStringLiteral("002/李四"));
    EXPECT_FALSE(form->isBusy());
    EXPECT_EQ(form->PBar1()->maximum(), 10);
    EXPECT_TRUE(form->MaintenanceArea()->isHidden());
    EXPECT_EQ(form->focusWidget(), form->Text1()) << "the password box has the keyboard";

    // Enter in the password box logs in.
    QTest::keyClicks(form->Text1(), QStringLiteral("wrong"));
    QTest::keyClick(form->Text1(), Qt::Key_Return);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||密码错误")});
    EXPECT_FALSE(form->isBusy());
    EXPECT_FALSE(form->CMD_START()->isHidden());
    // The refused password stays in the box but is selected, so the next key typed replaces it.
    EXPECT_EQ(form->Text1()->selectedText(), QStringLiteral("wrong"));
    EXPECT_EQ(Startup().OperatorId, 0);
    delete form;
    SetLoginScreenWidth(std::nullopt);
}

TEST_F(LoginTest, TheMaintenanceSwitchWidensTheForm) {
    // The usual width is measured on a form of its own. It must be deleted before the switch is
    // set, because LoginForm() returns an existing form and the tools are decided when the form is
    // built.
    Frm0 *usual = LoginForm();
    ASSERT_TRUE(ShowLaidOut(*usual));
    const int usualWidth = usual->width();
    delete usual;
    EditStartup().MaintenanceMode = true;
    Frm0 *form = LoginForm();
    ASSERT_TRUE(ShowLaidOut(*form));
    EXPECT_FALSE(form->MaintenanceArea()->isHidden());
    EXPECT_GT(form->width(), usualWidth);
    // The form must enclose the whole maintenance area; being wider than usual could still cut it
    // off.
    EXPECT_GE(form->width(), form->MaintenanceArea()->geometry().right());
    EXPECT_GE(form->height(), form->MaintenanceArea()->geometry().bottom());
    delete form;
    // The switch is a global startup value, and a later test would otherwise get the wide form.
    EditStartup().MaintenanceMode = false;
}

} // namespace
