#include "tests/support/programstate.h"
#include "masterdata/categoryfilter.h"
#include "masterdata/entrylist.h"
#include "masterdata/frm4.h"
#include "masterdata/frmb.h"
#include "masterdata/masterdatacommands.h"
#include "masterdata/shoplist.h"
#include "tests/masterdata/masterdatafixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace {

class CommandsTest : public MasterDataFixture {
protected:
    GridModel &shopList() { return MasterDataFixture::shops().List(); }
    ShopListScreen &shopScreen() { return MasterDataFixture::shops(); }
    CodeTablesScreen &codes() { return screen(); }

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

TEST_F(CommandsTest, ShopCommandsNeedTheShopRight) {
    SetCurrentScreen(ScreenTitle::ShopsScreen);
    logInClerk(QStringLiteral("120130"));
    for (const ToolbarButton button : {ToolbarButton::ADD, ToolbarButton::UPD}) {
        watchDialog();
        EXPECT_TRUE(shopScreen().run(button));
        QApplication::processEvents();
    }
    watchDialog();
    Subsystems().masterData.ThisShopEditor();
    QApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(folder.messages().empty());
    EXPECT_FALSE(shopScreen().run(ToolbarButton::DEL));

    logInClerk(QStringLiteral("110"));
    watchDialog();
    shopScreen().run(ToolbarButton::ADD);
    // The dialog journals its save as an addition on the shop list.
    EXPECT_EQ(opened, QStringList{QStringLiteral("shop ADD ")});
    EXPECT_TRUE(EditMode.isEmpty());
}

TEST_F(CommandsTest, ModifyingAShopNeedsAChosenRowUnlessThereIsOnlyOne) {
    SetCurrentScreen(ScreenTitle::ShopsScreen);
    // One shop: it is chosen by itself.
    watchDialog();
    shopScreen().run(ToolbarButton::UPD);
    EXPECT_EQ(opened, QStringList{QStringLiteral("shop UPD 本店")});
    EXPECT_TRUE(EditMode.isEmpty());

    sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,N1,N2,S1) VALUES (0,100,12000000,2,0,'东店')"));
    Codes().load();
    shopScreen().Fill_GridDP();
    opened.clear();
    watchDialog();
    shopScreen().run(ToolbarButton::UPD);
    QApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(folder.messages().back(), std::make_pair(ChooseShopRowText, QStringLiteral("h")));

    shopList().setActiveCell(2, ShopListColumn::Name);
    shopList().setForeColour(2, ShopListColumn::Name, BlueColour);
    shopScreen().run(ToolbarButton::UPD);
    EXPECT_EQ(folder.messages().back(), std::make_pair(ReturnsShopText, QStringLiteral("h")));
    shopList().setForeColour(2, ShopListColumn::Name, shopList().defaultForeColour());
    watchDialog();
    shopScreen().run(ToolbarButton::UPD);
    EXPECT_EQ(opened, QStringList{QStringLiteral("shop UPD 东店")});
}

TEST_F(CommandsTest, TheTitleLabelOpensThisShopOnlyWhenOneIsConfirmed) {
    SetCurrentScreen(ScreenTitle::ShopsScreen);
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
        posts << QString::number(key) + u' ' + name;
    };
    const std::int64_t post = addCode(CodeType::Post, QStringLiteral("收银员"));
    Codes().load();
    GridModel &types = codes().TypeList();
    types.setActiveCell(3, 2); // 职    位
    codes().Fill_Grid5();
    SetCurrentScreen(ScreenTitle::CodeTablesScreen);

    codes().run(ToolbarButton::QX);
    EXPECT_EQ(folder.messages().back(), std::make_pair(ChoosePostRowText, QStringLiteral("h")));
    codes().EntryList().setActiveCell(1, EntryListColumn::Name);
    logInClerk(QStringLiteral("120121"));
    codes().run(ToolbarButton::QX);
    EXPECT_TRUE(posts.isEmpty());

    logInClerk(QStringLiteral("120122"));
    codes().run(ToolbarButton::QX);
    EXPECT_EQ(posts, QStringList{QString::number(post) + QStringLiteral(" 收银员")});

    // Another type has no rights to give.
    types.setActiveCell(2, 2);
    codes().Fill_Grid5();
    codes().EntryList().setActiveCell(1, EntryListColumn::Name);
    codes().run(ToolbarButton::QX);
    EXPECT_EQ(posts.size(), 1);
}

TEST_F(CommandsTest, TheEntryDialogAndTheOrderingRunUnderTheirModeWords) {
    SetCurrentScreen(ScreenTitle::ProductsScreen);
    QTimer::singleShot(0, [this] {
        auto *dialog = qobject_cast<Frm4 *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->IsEntryFace());
        EXPECT_EQ(dialog->Kind(), CodeEntryKind::Shift);
        opened << dialog->windowTitle() + u' ' + CurrentScreen + u' ' + EditMode;
        dialog->reject();
    });
    ShowFrm4(Frm4Request::ForEntry(codes(), true));
    QTimer::singleShot(0, [this] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        opened << dialog->windowTitle() + u' ' + CurrentScreen + u' ' + EditMode;
        dialog->close();
    });
    ShowFrmb(codes());
    EXPECT_EQ(opened, (QStringList{"类别资料 类别资料 ADD", "排序 类别资料 SORT"}));
    EXPECT_EQ(CurrentScreen, ScreenTitle::ProductsScreen);
    EXPECT_TRUE(EditMode.isEmpty());
}

// 新增, 修改 and 排序 on 类别资料: each row asks its own right without a word;
// the ordering and entry dialogs then open under the row's mode word.
TEST_F(CommandsTest, TheCodeTableRowsNeedTheirOwnRightsSilently) {
    addCode(CodeType::MajorClass, QStringLiteral("上装"));
    Codes().load();
    choose(QStringLiteral("商品大类"));
    codes().EntryList().setActiveCell(1, EntryListColumn::Name);
    SetCurrentScreen(ScreenTitle::CodeTablesScreen);
    int refreshed = 0;
    Subsystems().masterData.Init_FzspGrids = [&refreshed] { ++refreshed; };
    const auto watchAny = [this] {
        QTimer::singleShot(0, [this] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            opened << dialog->windowTitle() + u' ' + EditMode;
            dialog->close();
        });
    };
    struct Case {
        ToolbarButton button;
        QString right;
        QString opened;
    };
    const Case cases[] = {
        {ToolbarButton::ADD, RightCodeTablesAdd, QStringLiteral("类别资料 ADD")},
        {ToolbarButton::UPD, RightCodeTablesModify, QStringLiteral("类别资料 UPD")},
        {ToolbarButton::PX, RightCodeTablesSort, QStringLiteral("排序 SORT")},
    };
    const QString all = RightCodeTablesView + RightCodeTablesAdd + RightCodeTablesModify + RightCodeTablesDelete +
                        RightCodeTablesSort;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.right.toStdString());
        opened.clear();
        logInClerk(QString(all).remove(c.right));
        watchAny();
        EXPECT_TRUE(codes().run(c.button));
        QApplication::processEvents();
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(folder.messages().empty());
        EXPECT_EQ(refreshed, 0);

        logInClerk(all);
        watchAny();
        EXPECT_TRUE(codes().run(c.button));
        EXPECT_EQ(opened, QStringList{c.opened});
        EXPECT_TRUE(EditMode.isEmpty());
        EXPECT_EQ(CurrentScreen, ScreenTitle::CodeTablesScreen);
        refreshed = 0;
    }
}

TEST_F(CommandsTest, AddingAndModifyingAnEntryRefreshTheListsBuiltFromTheCodeTable) {
    choose(QStringLiteral("商品大类"));
    SetCurrentScreen(ScreenTitle::CodeTablesScreen);
    int refreshed = 0;
    Subsystems().masterData.Init_FzspGrids = [&refreshed] { ++refreshed; };
    // The dialog gets a name typed and is saved; it must close by itself.
    const auto typeAndSave = [this](const QString &name) {
        QTimer::singleShot(0, [this, name] {
            auto *dialog = qobject_cast<Frm4 *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            opened << EditMode + u' ' + dialog->Text1()->text();
            dialog->Text1()->setText(name);
            dialog->CMD_Save_Click();
            if (dialog->isVisible()) {
                opened << QStringLiteral("still open");
                dialog->reject();
            }
        });
    };
    const auto majors = [this] {
        QStringList names;
        const GridModel &list = CategoryFilter::of(*host).lists().list(CategoryList::Majors);
        for (int r = 1; r < list.rows(); ++r)
            names << list.text(r, CategoryListColumn::Name).trimmed();
        return names;
    };

    typeAndSave(QStringLiteral("夹克"));
    codes().run(ToolbarButton::ADD);
    GridModel &entries = codes().EntryList();
    ASSERT_EQ(entries.rows(), 2);
    EXPECT_EQ(entries.text(1, EntryListColumn::Name), QStringLiteral("夹克"));
    EXPECT_EQ(majors(), QStringList{QStringLiteral("夹克")});
    EXPECT_EQ(refreshed, 1);

    // 修改 wants a chosen entry; the header row is none.
    entries.setActiveCell(0, EntryListColumn::Name);
    watchDialog();
    codes().run(ToolbarButton::UPD);
    QApplication::processEvents();
    EXPECT_EQ(folder.messages().back(), std::make_pair(ChooseEntryRowText, QStringLiteral("h")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("ADD ")});
    EXPECT_EQ(refreshed, 1);

    entries.setActiveCell(1, EntryListColumn::Name);
    typeAndSave(QStringLiteral("风衣"));
    codes().run(ToolbarButton::UPD);
    EXPECT_EQ(opened, (QStringList{"ADD ", "UPD 夹克"}));
    EXPECT_EQ(entries.rows(), 2);
    EXPECT_EQ(entries.text(1, EntryListColumn::Name), QStringLiteral("风衣"));
    EXPECT_EQ(cachedNames(CodeType::MajorClass), QStringList{QStringLiteral("风衣")});
    EXPECT_EQ(majors(), QStringList{QStringLiteral("风衣")});
    EXPECT_EQ(refreshed, 2);
}

TEST_F(CommandsTest, TheSortRowShowsTheSavedOrderAtOnce) {
    addCode(CodeType::MajorClass, QStringLiteral("上装"), 0, 0, {}, {}, 0, 1);
    addCode(CodeType::MajorClass, QStringLiteral("下装"), 0, 0, {}, {}, 0, 2);
    Codes().load();
    choose(QStringLiteral("商品大类"));
    SetCurrentScreen(ScreenTitle::CodeTablesScreen);
    int refreshed = 0;
    Subsystems().masterData.Init_FzspGrids = [&refreshed] { ++refreshed; };
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<Frmb *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Grid1().setActiveCell(1, 2);
        dialog->CMD_Xia_Click();
        dialog->CMD_Save_Click();
        if (dialog->isVisible())
            dialog->reject();
    });
    codes().run(ToolbarButton::PX);
    const GridModel &entries = codes().EntryList();
    ASSERT_EQ(entries.rows(), 3);
    EXPECT_EQ(entries.text(1, EntryListColumn::Name), QStringLiteral("下装"));
    EXPECT_EQ(entries.text(2, EntryListColumn::Name), QStringLiteral("上装"));
    const GridModel &majors = CategoryFilter::of(*host).lists().list(CategoryList::Majors);
    ASSERT_EQ(majors.rows(), 3);
    EXPECT_EQ(majors.text(1, CategoryListColumn::Name).trimmed(), QStringLiteral("下装"));
    EXPECT_EQ(refreshed, 1);
}

} // namespace
