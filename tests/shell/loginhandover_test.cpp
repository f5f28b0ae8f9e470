#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "platform/sqlitedb.h"
#include "shell/login.h"
#include "shell/mainwindow.h"
#include "tests/support/loginfixture.h"
#include "ui/commandbutton.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>
#include <QTest>

namespace {

// The main window loads once per run, so one test hands over.
class LoginHandOverTest : public LoginFixture {};

TEST_F(LoginHandOverTest, PracticeEntersTheMainWindowOnThePracticeDatabase) {
    // An employee of the working database and one of the practice shop.
    addEmployee({20000001, "001", "张三"});
    {
        SqliteDatabase practice;
        practice.open(folder.dataFile(QStringLiteral("demoLX.db")));
        practice.execute(QStringLiteral("INSERT INTO ZLYG (KD,K1,CODE,NAME,SSBR,BDTY,QXXX) "
                                        "VALUES (20000105,20000100,'101','练习员工',0,0,'100')"));
        // A party and a product for the pickers' texts.
        practice.execute(QStringLiteral("INSERT INTO ZLKH (TDX,KD,CS,K1,BAHA,MICE,BDTY) "
                                        "VALUES (0,12345678,1,11000101,'HY0001','张三',0)"));
        practice.execute(QStringLiteral("INSERT INTO ZLCP (K1,BAHA,MICE) VALUES (20000201,'S-1','衬衫')"));
    }
    SetLoginScreenWidth(1366);
    QPointer<Frm0> form = LoginForm();
    ASSERT_TRUE(ShowLaidOut(*form));
    int steps = 0;
    QObject::connect(form->PBar1(), &QProgressBar::valueChanged, [&steps, bar = form->PBar1()](int value) {
        ++steps;
        EXPECT_LE(value, bar->maximum());
    });
    QTest::mouseClick(form->But_Lianxi(), Qt::LeftButton);
    SetLoginScreenWidth(std::nullopt);

    EXPECT_TRUE(WaitUntilLaidOut(*MainWindow())) << "the main window shows";
    EXPECT_TRUE(MainWindow()->IsLoaded());
    EXPECT_EQ(Startup().OperatorId, AdministratorId);
    EXPECT_EQ(Startup().ThisShopId, ThisShop);
    EXPECT_GT(steps, 0);
    // The caches came from the practice database.
    EXPECT_GT(Find_ZLYGIndex(20000100), 0);
    EXPECT_EQ(Find_ZLYGIndex(20000001), 0);
    // The pickers' texts are made behind the shown window, and read as the
    // texts made from the entries.
    ASSERT_GT(Members().count(), 0);
    ASSERT_GT(Products().count(), 0);
    EXPECT_TRUE(Members().preparing());
    EXPECT_TRUE(Products().preparing());
    Members().waitForPrepared();
    Products().waitForPrepared();
    for (int i = 1; i <= Members().count(); ++i)
        EXPECT_EQ(Members().preparedPickRow(i).toString(), Members()[i].PickRowText.value()) << i;
    for (int i = 1; i <= Products().count(); ++i)
        EXPECT_EQ(Products().preparedPickRow(i).toString(), Products()[i].PickRowText.value()) << i;
    // The login form is gone for good.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    MainWindow()->hide();
}

} // namespace
