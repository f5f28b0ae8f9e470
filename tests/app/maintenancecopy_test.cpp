/*
 * Drives one maintenance copy through the real login form, from seeding both databases to
 * comparing the employee list before and after. The old employee and the two in the source have
 * different codes, so the list alone shows which data is in use. The maintenance switch, message
 * box and screen width outlive the form and are put back at the end.
 */
#include "app/subsystems.h"
#include "core/database.h"
#include "core/programswitches.h"
#include "core/schema.h"
#include "core/startupvalues.h"
#include "exchange/copytool.h"
#include "shell/login.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"
#include "ui/commandbutton.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

// The login form under --maintenance with every subsystem wired in: 复制数据
// copies a Data/1.db of the folder, ends with "OK", and the login list then
// offers the copied employees instead of the old ones.
namespace {

TEST(MaintenanceCopy, TheLoginFormCopiesAndOffersTheCopiedEmployees) {
    EnsureApplication();
    TestProgramFolder folder;
    EntryPointRecorder cleanUp;
    RegisterSubsystems();
    InitGlobals();
    ExecuteSQL(QStringLiteral("INSERT INTO ZLYG (K1,CODE,NAME,QXXX,BDTY,SSBR) VALUES (11000091,'900','旧员工','100',0,0)"),
               true);
    {
        // The block ends the source's life before the copy has to open the same file.
        SqliteDatabase source;
        source.open(folder.dataFile(QStringLiteral("1.db")), SqliteDatabase::OpenMode::Create);
        source.executeScript(WorkingSchemaSql());
        // The product gets no PYFH here, so the value checked at the end must have been filled in
        // by the copy.
        source.executeScript(QStringLiteral(
            "INSERT INTO KEY1 (K1) VALUES (50);"
            "INSERT INTO ZLYG (K1,CODE,NAME,QXXX,BDTY,SSBR) VALUES (21000001,'001','王员工','100,101',0,0);"
            "INSERT INTO ZLYG (K1,CODE,NAME,QXXX,BDTY,SSBR) VALUES (21000002,'002','李员工','100',0,0);"
            "INSERT INTO ZLCP (K1,MICE,MRJJ) VALUES (21000003,'运动衫',10);"));
    }
    CloseDB();
    EditStartup().MaintenanceMode = true;
    QStringList boxes;
    SetPlainMessageBox([&](const QString &text) { boxes << text; });
    SetLoginScreenWidth(1366);
    Frm0 *form = LoginForm();
    ASSERT_TRUE(ShowLaidOut(*form));
    // Entries read CODE/NAME, here from the single row inserted above.
    ASSERT_EQ(form->Combo1()->count(), 1);
    EXPECT_EQ(form->Combo1()->itemText(0), QStringLiteral("900/旧员工"));

    QTest::mouseClick(form->Command5(), Qt::LeftButton);
    // The click returns only once the copy is through, so the results are read without waiting.
    EXPECT_EQ(folder.messageTexts(), QStringList{CopyQuestionText});
    EXPECT_EQ(boxes, QStringList{QStringLiteral("OK")});
    QStringList offered;
    for (int i = 0; i < form->Combo1()->count(); ++i)
        offered << form->Combo1()->itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("001/王员工"), QStringLiteral("002/李员工")}));
    // Three copied rows counted, then the passes: none of them has one.
    EXPECT_EQ(form->Command5()->caption(), QString());
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT MICE||' '||PYFH FROM ZLCP"), true), QStringLiteral("运动衫 YUNDONGSHAN"));

    delete form;
    EditStartup().MaintenanceMode = false;
    // The handler refers to the local boxes, so it must be gone before this function returns.
    SetPlainMessageBox({});
    SetLoginScreenWidth(std::nullopt);
}

} // namespace
