/*
 * Runs the commands of the shop list and the code table screen and checks which dialog opens,
 * under which mode word, and what the lists show afterwards. The watcher for a dialog is made
 * before the command that opens it, since it has to answer while the command is still running.
 * What the watchers see goes into opened, and refusals with a text are read from
 * folder.messages(). EditMode holds the mode word only while a dialog is up, so the tests expect
 * it empty once the command has returned.
 */
#include "tests/support/programstate.h"
#include "masterdata/categoryfilter.h"
#include "masterdata/entrylist.h"
#include "masterdata/frm4.h"
#include "masterdata/frmb.h"
#include "masterdata/masterdatacommands.h"
#include "masterdata/shoplist.h"
#include "tests/masterdata/masterdatafixture.h"
#include "ui/entrypoints/masterdata.h"
#include "ui/entrypoints/dialogs.h"

#include <QLineEdit>

namespace {

// GoogleTest makes a new object for each test, so opened starts empty; within a test it keeps
// growing across watchers and is cleared between steps where needed. The watchers are
// [[nodiscard]] because an unnamed result would be destroyed at the end of its statement, before
// the command runs.
class CommandsTest : public MasterDataFixture {
protected:
    GridModel &shopList() { return MasterDataFixture::shops().List(); }
    ShopListScreen &shopScreen() { return MasterDataFixture::shops(); }
    CodeTablesScreen &codes() { return screen(); }

    // What the next entry dialog is opened with, once it shows laid out:
    // its face, mode word and name; it is left at once. One that never
    // opens leaves `opened` empty.
    [[nodiscard]] ModalAnswer watchDialog() {
        return AnswerUntilClosed<Frm4>([this](Frm4 &dialog) {
            // Modifying the shop 本店 gives "shop UPD 本店". A new shop has no name yet, so its text
            // ends in the space: "shop ADD ".
            opened << (dialog.IsShopFace() ? QStringLiteral("shop ") : QStringLiteral("entry ")) + EditMode + u' ' +
                          dialog.Text2()->text();
            ClickButton(dialog, QStringLiteral("退出"));
        });
    }
    // Any dialog, by its title and the mode word; closed at once.
    [[nodiscard]] ModalAnswer watchAny() {
        // Matching on QDialog takes the entry dialog and the ordering dialog alike, so one watcher
        // serves commands that open different classes.
        return AnswerUntilClosed<QDialog>([this](QDialog &dialog) {
            opened << dialog.windowTitle() + u' ' + EditMode;
            dialog.close();
        });
    }

    QStringList opened;
};

// The first clerk lacks the right: the commands end without a dialog and without a message, and
// ThisShopEditor obeys the same rule. The second clerk has it, and the dialog opens.
TEST_F(CommandsTest, ShopCommandsNeedTheShopRight) {
    openScreen(ScreenId::Shops);
    SetCurrentScreen(ScreenTitle::ShopsScreen);
    logInClerk(QStringLiteral("120130"));
    for (const ToolbarButton button : {ToolbarButton::ADD, ToolbarButton::UPD}) {
        const ModalAnswer watched = watchDialog();
        // True although nothing opened: the result says that the screen knows the button, not that
        // the clerk may use it. DEL below is not a command of this screen and gives false.
        EXPECT_TRUE(shopScreen().run(button));
    }
    {
        const ModalAnswer watched = watchDialog();
        ThisShopEditor();
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(folder.messages().empty());
    EXPECT_FALSE(shopScreen().run(ToolbarButton::DEL));

    logInClerk(QStringLiteral("110"));
    const ModalAnswer watched = watchDialog();
    shopScreen().run(ToolbarButton::ADD);
    // The dialog journals its save as an addition on the shop list.
    EXPECT_EQ(opened, QStringList{QStringLiteral("shop ADD ")});
    EXPECT_TRUE(EditMode.isEmpty());
}

// The steps build on each other: a single shop needs no click, a second one makes the choice
// necessary, and a chosen row can still be refused by its row state.
TEST_F(CommandsTest, ModifyingAShopNeedsAChosenRowUnlessThereIsOnlyOne) {
    openScreen(ScreenId::Shops);
    SetCurrentScreen(ScreenTitle::ShopsScreen);
    // One shop: it is chosen by itself.
    {
        const ModalAnswer watched = watchDialog();
        shopScreen().run(ToolbarButton::UPD);
    }
    EXPECT_EQ(opened, QStringList{QStringLiteral("shop UPD 本店")});
    EXPECT_TRUE(EditMode.isEmpty());

    sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,N1,N2,S1) VALUES (0,100,12000000,2,0,'东店')"));
    Codes().load();
    // Loading renews the cache but the grid has its own rows, so it is filled again before the
    // command counts two shops.
    shopScreen().Fill_GridDP();
    opened.clear();
    {
        const ModalAnswer watched = watchDialog();
        shopScreen().run(ToolbarButton::UPD);
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(folder.messages().back(), std::make_pair(ChooseShopRowText, QStringLiteral("h")));

    ClickCell(view(*shopScreen().Frame(), shopList()), 2, ShopListColumn::Name);
    ASSERT_EQ(shopList().activeRow(), 2);
    // The same row is refused while it carries this state and accepted once the state is back to
    // 0, so the state alone makes the difference. No watcher is alive here; the command has to
    // stop at its message.
    shopList().setRowState(2, ReturnsShopRow);
    shopScreen().run(ToolbarButton::UPD);
    EXPECT_EQ(folder.messages().back(), std::make_pair(ReturnsShopText, QStringLiteral("h")));
    shopList().setRowState(2, 0);
    const ModalAnswer watched = watchDialog();
    shopScreen().run(ToolbarButton::UPD);
    EXPECT_EQ(opened, QStringList{QStringLiteral("shop UPD 东店")});
}

// ThisShopEditor goes by ThisShopId and not by a chosen row: with two shops stored and nothing
// clicked it still opens 本店. With the id at 0 it opens nothing.
TEST_F(CommandsTest, TheTitleLabelOpensThisShopOnlyWhenOneIsConfirmed) {
    SetCurrentScreen(ScreenTitle::ShopsScreen);
    sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,N1,N2,S1) VALUES (0,100,12000000,1,0,'甲店')"));
    Codes().load();
    {
        const ModalAnswer watched = watchDialog();
        ThisShopEditor();
        EXPECT_TRUE(watched.answered());
    }
    EXPECT_EQ(opened, QStringList{QStringLiteral("shop UPD 本店")});

    EditStartup().ThisShopId = 0;
    opened.clear();
    const ModalAnswer watched = watchDialog();
    ThisShopEditor();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(CommandsTest, PostRightsGoToTheRightsGridWithThePostChosen) {
    QStringList posts;
    // The rights grid is replaced by a recorder of the key and name passed to it. It holds posts
    // by reference, so it may not be called once this test has ended.
    DialogsEntry().Frmk_PostRights = [&posts](std::int64_t key, const QString &name) {
        posts << QString::number(key) + u' ' + name;
    };
    const std::int64_t post = addCode(CodeType::Post, QStringLiteral("收银员"));
    // Added so that the last step has a row to click: the command is then turned down because of
    // the type, not for want of a chosen entry.
    addCode(CodeType::MajorClass, QStringLiteral("上装"));
    Codes().load();
    choose(QStringLiteral("职    位"));
    SetCurrentScreen(ScreenTitle::CodeTablesScreen);
    GridView &entries = view(*codes().Frame(), codes().EntryList());

    codes().run(ToolbarButton::QX);
    // The missing choice is told with a message, while the missing right of the next clerk just
    // leaves posts empty.
    EXPECT_EQ(folder.messages().back(), std::make_pair(ChoosePostRowText, QStringLiteral("h")));
    ClickCell(entries, 1, EntryListColumn::Name);
    logInClerk(QStringLiteral("120121"));
    codes().run(ToolbarButton::QX);
    EXPECT_TRUE(posts.isEmpty());

    logInClerk(QStringLiteral("120122"));
    codes().run(ToolbarButton::QX);
    EXPECT_EQ(posts, QStringList{QString::number(post) + QStringLiteral(" 收银员")});

    // Another type has no rights to give.
    choose(QStringLiteral("商品大类"));
    ClickCell(entries, 1, EntryListColumn::Name);
    codes().run(ToolbarButton::QX);
    EXPECT_EQ(posts.size(), 1);
}

// A different screen is current at the start, which shows the switch: both dialogs run with 类别资料
// as the current screen, and the products screen is back afterwards. In "类别资料 类别资料 ADD" the first
// word is the window title and the second the current screen.
TEST_F(CommandsTest, TheEntryDialogAndTheOrderingRunUnderTheirModeWords) {
    SetCurrentScreen(ScreenTitle::ProductsScreen);
    auto entry = AnswerUntilClosed<Frm4>([this](Frm4 &dialog) {
        EXPECT_TRUE(dialog.IsEntryFace());
        // No type was chosen in this test, so the dialog takes the one the screen starts with, the
        // shifts.
        EXPECT_EQ(dialog.Kind(), CodeEntryKind::Shift);
        opened << dialog.windowTitle() + u' ' + CurrentScreen + u' ' + EditMode;
        ClickButton(dialog, QStringLiteral("退出"));
    });
    ShowFrm4(Frm4Request::ForEntry(codes(), true));
    EXPECT_TRUE(entry.answered());
    auto ordering = AnswerUntilClosed<Frmb>([this](Frmb &dialog) {
        opened << dialog.windowTitle() + u' ' + CurrentScreen + u' ' + EditMode;
        dialog.close();
    });
    ShowFrmb(codes());
    EXPECT_TRUE(ordering.answered());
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
    // Modifying needs a chosen entry; without this click that case would fail for another reason
    // than the right.
    ClickCell(view(*codes().Frame(), codes().EntryList()), 1, EntryListColumn::Name);
    SetCurrentScreen(ScreenTitle::CodeTablesScreen);
    int refreshed = 0;
    MasterDataEntry().Init_FzspGrids = [&refreshed] { ++refreshed; };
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
        // remove changes the string in place, so it works on a copy and all stays whole for the
        // next case. The clerk keeps the other four rights, so the refusal must come from the
        // missing one.
        logInClerk(QString(all).remove(c.right));
        {
            const ModalAnswer watched = watchAny();
            EXPECT_TRUE(codes().run(c.button));
        }
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(folder.messages().empty());
        EXPECT_EQ(refreshed, 0);

        logInClerk(all);
        const ModalAnswer watched = watchAny();
        EXPECT_TRUE(codes().run(c.button));
        EXPECT_EQ(opened, QStringList{c.opened});
        EXPECT_TRUE(EditMode.isEmpty());
        EXPECT_EQ(CurrentScreen, ScreenTitle::CodeTablesScreen);
        // The count after an allowed command is not checked here; it is set back so that the
        // refused half of the next case starts from 0.
        refreshed = 0;
    }
}

TEST_F(CommandsTest, AddingAndModifyingAnEntryRefreshTheListsBuiltFromTheCodeTable) {
    choose(QStringLiteral("商品大类"));
    SetCurrentScreen(ScreenTitle::CodeTablesScreen);
    int refreshed = 0;
    MasterDataEntry().Init_FzspGrids = [&refreshed] { ++refreshed; };
    // The dialog gets a name typed and is saved; it must close by itself.
    const auto typeAndSave = [this](const QString &name) {
        // The name is captured by value because the handler runs after typeAndSave has returned.
        // It notes the text before typing over it, so an addition records "ADD " and the later
        // change "UPD 夹克", the old name.
        return AnswerUntilClosed<Frm4>([this, name](Frm4 &dialog) {
            opened << EditMode + u' ' + dialog.Text1()->text();
            Retype(dialog.Text1(), name);
            ClickButton(dialog, QStringLiteral("保存"));
            // If saving leaves the dialog open, the extra word breaks the comparison of opened
            // further down, and leaving it here keeps the modal command from waiting forever.
            if (dialog.isVisible()) {
                opened << QStringLiteral("still open");
                ClickButton(dialog, QStringLiteral("退出"));
            }
        });
    };
    // Reads the category filter's own list anew on each call, without its header row; the names
    // are trimmed so that padding does not count.
    const auto majors = [this] {
        QStringList names;
        const GridModel &list = CategoryFilter::of(*host).lists().list(CategoryList::Majors);
        for (int r = 1; r < list.rows(); ++r)
            names << list.text(r, CategoryListColumn::Name).trimmed();
        return names;
    };

    {
        const ModalAnswer typed = typeAndSave(QStringLiteral("夹克"));
        codes().run(ToolbarButton::ADD);
        EXPECT_TRUE(typed.answered());
    }
    GridModel &entries = codes().EntryList();
    ASSERT_EQ(entries.rows(), 2);
    EXPECT_EQ(entries.text(1, EntryListColumn::Name), QStringLiteral("夹克"));
    EXPECT_EQ(majors(), QStringList{QStringLiteral("夹克")});
    EXPECT_EQ(refreshed, 1);

    // 修改 wants a chosen entry; the header row is none.
    entries.setActiveCell(0, EntryListColumn::Name);
    {
        const ModalAnswer watched = watchDialog();
        codes().run(ToolbarButton::UPD);
    }
    EXPECT_EQ(folder.messages().back(), std::make_pair(ChooseEntryRowText, QStringLiteral("h")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("ADD ")});
    // Still 1: a refused command must not refresh the lists.
    EXPECT_EQ(refreshed, 1);

    ClickCell(view(*codes().Frame(), entries), 1, EntryListColumn::Name);
    ASSERT_EQ(entries.activeRow(), 1);
    const ModalAnswer typed = typeAndSave(QStringLiteral("风衣"));
    codes().run(ToolbarButton::UPD);
    EXPECT_TRUE(typed.answered());
    EXPECT_EQ(opened, (QStringList{"ADD ", "UPD 夹克"}));
    EXPECT_EQ(entries.rows(), 2);
    EXPECT_EQ(entries.text(1, EntryListColumn::Name), QStringLiteral("风衣"));
    // The new name has to arrive in three places: the entry grid, the cache and the category
    // filter. The row count of 2 shows that the entry was changed and not added a second time.
    EXPECT_EQ(cachedNames(CodeType::MajorClass), QStringList{QStringLiteral("风衣")});
    EXPECT_EQ(majors(), QStringList{QStringLiteral("风衣")});
    EXPECT_EQ(refreshed, 2);
}

TEST_F(CommandsTest, TheSortRowShowsTheSavedOrderAtOnce) {
    // The last argument is the stored order, 1 and 2. Moving the first row down once and saving
    // swaps them, so 下装 leads in the entry grid and in the category filter with no load called
    // here.
    addCode(CodeType::MajorClass, QStringLiteral("上装"), 0, 0, {}, {}, 0, 1);
    addCode(CodeType::MajorClass, QStringLiteral("下装"), 0, 0, {}, {}, 0, 2);
    Codes().load();
    choose(QStringLiteral("商品大类"));
    SetCurrentScreen(ScreenTitle::CodeTablesScreen);
    int refreshed = 0;
    MasterDataEntry().Init_FzspGrids = [&refreshed] { ++refreshed; };
    auto ordered = AnswerUntilClosed<Frmb>([](Frmb &dialog) {
        GridView &order = view(dialog, dialog.Grid1());
        // A hidden column has no cell to click, so the first shown one is asked for.
        ClickCell(order, 1, FirstShownColumn(order));
        ClickButton(dialog, QStringLiteral("下移"));
        ClickButton(dialog, QStringLiteral("保存"));
    });
    codes().run(ToolbarButton::PX);
    EXPECT_TRUE(ordered.answered());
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
