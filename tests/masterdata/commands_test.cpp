#include "masterdata/entrylist.h"
#include "masterdata/frm4.h"
#include "masterdata/masterdatacommands.h"
#include "masterdata/shoplist.h"
#include "tests/masterdata/masterdatafixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace {

class CommandsTest : public MasterDataFixture {
protected:
    GridModel &shops() { return ShopListScreen::instance()->List(); }
    CodeTablesScreen &codes() { return *CodeTablesScreen::instance(); }

    // What the next modal dialog is opened with: its face, mode word and
    // name; it is closed at once.
    void watchDialog() {
        QTimer::singleShot(0, [this] {
            auto *dialog = qobject_cast<Frm4 *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            opened << (dialog->IsShopFace() ? QStringLiteral("shop ") : QStringLiteral("entry ")) + EditMode + u' ' +
                          dialog->Text2()->text();
            dialog->reject();
        });
    }

    QStringList opened;
};

TEST_F(CommandsTest, ShopCommandsNeedTheShopRightAndTheShopScreen) {
    CurrentScreen = ScreenTitle::ShopsScreen;
    logInClerk(QStringLiteral("120130"));
    for (const auto &command : {Subsystems().masterData.AddShop, Subsystems().masterData.ModifyShop,
                                Subsystems().masterData.ThisShopEditor}) {
        watchDialog();
        command();
        QApplication::processEvents();
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(folder.messages().empty());

    logInClerk(QStringLiteral("110"));
    CurrentScreen = ScreenTitle::EmployeesScreen;
    watchDialog();
    Subsystems().masterData.AddShop();
    QApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());

    CurrentScreen = ScreenTitle::ShopsScreen;
    watchDialog();
    Subsystems().masterData.AddShop();
    EXPECT_EQ(opened, QStringList{QStringLiteral("shop ADD ")});
    EXPECT_TRUE(EditMode.isEmpty());
}

TEST_F(CommandsTest, ModifyingAShopNeedsAChosenRowUnlessThereIsOnlyOne) {
    CurrentScreen = ScreenTitle::ShopsScreen;
    // One shop: it is chosen by itself.
    watchDialog();
    Subsystems().masterData.ModifyShop();
    EXPECT_EQ(opened, QStringList{QStringLiteral("shop UPD 本店")});
    EXPECT_TRUE(EditMode.isEmpty());

    sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,N1,N2,S1) VALUES (0,100,12000000,2,0,'东店')"));
    Codes().load();
    Subsystems().masterData.Fill_GridDP();
    opened.clear();
    watchDialog();
    Subsystems().masterData.ModifyShop();
    QApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(folder.messages().back(), std::make_pair(ChooseShopRowText, QStringLiteral("h")));

    shops().setActiveCell(2, ShopListColumn::Name);
    shops().setForeColour(2, ShopListColumn::Name, BlueColour);
    Subsystems().masterData.ModifyShop();
    EXPECT_EQ(folder.messages().back(), std::make_pair(ReturnsShopText, QStringLiteral("h")));
    shops().setForeColour(2, ShopListColumn::Name, shops().defaultForeColour());
    watchDialog();
    Subsystems().masterData.ModifyShop();
    EXPECT_EQ(opened, QStringList{QStringLiteral("shop UPD 东店")});
}

TEST_F(CommandsTest, TheTitleLabelOpensThisShopOnlyWhenOneIsConfirmed) {
    CurrentScreen = ScreenTitle::ShopsScreen;
    sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,N1,N2,S1) VALUES (0,100,12000000,1,0,'甲店')"));
    Codes().load();
    watchDialog();
    Subsystems().masterData.ThisShopEditor();
    EXPECT_EQ(opened, QStringList{QStringLiteral("shop UPD 本店")});

    ThisShopId = 0;
    opened.clear();
    watchDialog();
    Subsystems().masterData.ThisShopEditor();
    QApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(CommandsTest, PostRightsGoToTheRightsGridWithThePostChosen) {
    QStringList posts;
    Subsystems().sales.Frmk_PostRights = [&posts](std::int64_t key, const QString &name) {
        posts << QString::number(key) + u' ' + name + u' ' + EditMode;
    };
    const std::int64_t post = addCode(CodeType::Post, QStringLiteral("收银员"));
    Codes().load();
    GridModel &types = codes().TypeList();
    types.setActiveCell(3, 2); // 职    位
    codes().Fill_Grid5();
    CurrentScreen = ScreenTitle::CodeTablesScreen;

    Subsystems().masterData.ButtonQX_Click();
    EXPECT_EQ(folder.messages().back(), std::make_pair(ChoosePostRowText, QStringLiteral("h")));
    codes().EntryList().setActiveCell(1, EntryListColumn::Name);
    logInClerk(QStringLiteral("120121"));
    Subsystems().masterData.ButtonQX_Click();
    EXPECT_TRUE(posts.isEmpty());

    logInClerk(QStringLiteral("120122"));
    Subsystems().masterData.ButtonQX_Click();
    EXPECT_EQ(posts, QStringList{QString::number(post) + QStringLiteral(" 收银员 权限")});
    EXPECT_TRUE(EditMode.isEmpty());

    // Another type has no rights to give.
    types.setActiveCell(2, 2);
    codes().Fill_Grid5();
    codes().EntryList().setActiveCell(1, EntryListColumn::Name);
    Subsystems().masterData.ButtonQX_Click();
    EXPECT_EQ(posts.size(), 1);
}

TEST_F(CommandsTest, TheEntryDialogAndTheOrderingOpenThroughTheirEntryPoints) {
    CurrentScreen = ScreenTitle::CodeTablesScreen;
    EditMode = RecordCommand::Add;
    QTimer::singleShot(0, [this] {
        auto *dialog = qobject_cast<Frm4 *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->IsEntryFace());
        EXPECT_EQ(dialog->Kind(), CodeEntryKind::Shift);
        opened << dialog->windowTitle();
        dialog->reject();
    });
    Subsystems().masterData.Frm4();
    QTimer::singleShot(0, [this] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        opened << dialog->windowTitle();
        dialog->close();
    });
    Subsystems().masterData.Frmb();
    EXPECT_EQ(opened, (QStringList{"类别资料", "排序"}));
}

} // namespace
