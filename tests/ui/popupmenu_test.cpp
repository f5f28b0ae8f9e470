/*
 * Checks the popup menus in two layers. The geometry functions turn a list of separator flags and
 * a text height into heights, tops and hits; clsXPMenu uses such places for its window and, on a
 * click, closes the menus and dispatches the item's text as a command. The fixture takes the place
 * of the program on the receiving side: date commands change its two captions and report commands
 * add to its list, so a test reads there what a click has done.
 */
#include "ui/menugeometry.h"
#include "ui/popupmenu.h"

#include "core/dateranges.h"
#include "core/menunames.h"
#include "core/popupcommands.h"
#include "core/vocabulary.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(MenuGeometryTest, TextSeparatorTextIsFiftyEightHighWithBordersToTheUpperItem) {
    const QList<bool> items = {false, true, false};
    // A text item is the text height plus 8, a separator 9, with a margin of 3 above and 4 below:
    // 58 in all.
    EXPECT_EQ(MenuHeight(items, 13), 3 + 21 + 9 + 21 + 4);
    EXPECT_EQ(MenuItemTop(items, 13, 1), 3);
    EXPECT_EQ(MenuItemTop(items, 13, 2), 24);
    EXPECT_EQ(MenuItemTop(items, 13, 3), 33);
    struct Hit {
        double y;
        int item;
    };
    // A border between two items belongs to the upper one: 24 still hits item 1 and 24.5 hits item
    // 2. Zero means no item, as in both margins, above the menu and past its end at 54.
    for (const Hit &hit : {Hit{2, 0}, Hit{3, 1}, Hit{24, 1}, Hit{24.5, 2}, Hit{33, 2}, Hit{33.1, 3}, Hit{54, 3},
                           Hit{54.5, 0}, Hit{57, 0}, Hit{-1, 0}})
        EXPECT_EQ(MenuItemAt(items, 13, hit.y), hit.item) << hit.y;
    EXPECT_EQ(MenuItemAt({}, 13, 3), 0);
}

TEST(MenuGeometryTest, WidthsAndSubmenuPlace) {
    // Text width plus 20, and 14 more for an item that opens a submenu, so 40 gives 60 or 74.
    EXPECT_EQ(MenuItemWidth(0, false, 6), 20);
    EXPECT_EQ(MenuItemWidth(40, false, 6), 60);
    EXPECT_EQ(MenuItemWidth(40, true, 6), 74);
    // The submenu overlaps its parent by 5 pixels, 100 + 80 - 5 = 175, and starts level with its
    // item, 200 + 24.
    EXPECT_EQ(SubmenuPosition(100, 200, 80, 24), QPoint(175, 224));
}

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        DateRangeTarget target;
        target.fromCaption = [this] { return from; };
        target.toCaption = [this] { return to; };
        target.setCaptions = [this](const QString &f, const QString &t) {
            from = f;
            to = t;
        };
        SetDateRangeTarget(target);
        PopupTargets().openReport = [this](ScreenId report) { queries << ScreenTitleOf(report); };
    }
    void TearDown() override {
        // Windows are closed before the targets go. The targets hold this fixture, so they must
        // not outlive it.
        clsXPMenu::KillAllMenus();
        SetDateRangeTarget({});
        PopupTargets() = PopupCommandTargets{};
    }

    // 今天, a separator, 昨天.
    void buildDateMenu(clsXPMenu &menu) {
        menu.Init(MenuName::DateRange);
        menu.AddItem(0, QStringLiteral("今天"));
        menu.AddItem(0, QString(), false, true);
        menu.AddItem(0, QStringLiteral("昨天"));
    }
    // Item numbers start at 1 and the list at 0, hence the item - 1. With a text height of 13 the
    // separator in place 2 gives 24 + 9 / 2 = 28.
    int middleOf(const clsXPMenu &menu, int item) const {
        QList<bool> separators;
        for (int i = 1; i <= menu.ItemCount(); ++i)
            separators << menu.Item(i).bSeperator;
        return MenuItemTop(separators, menu.TextHeight(), item) + MenuItemHeight(separators[item - 1], menu.TextHeight()) / 2;
    }

    TestProgramFolder folder; // today is 2026-12-16
    QString from = QStringLiteral("2026-01-01");
    QString to = QStringLiteral("2026-01-31");
    QStringList queries;
};

TEST_F(PopupMenuTest, ClickOnATextItemClosesEveryMenuAndDispatchesIt) {
    clsXPMenu menu;
    buildDateMenu(menu);
    menu.ShowMenu(200, 300);
    MenuXP *window = menu.Window();
    ASSERT_TRUE(WaitUntilLaidOut(*window));
    EXPECT_EQ(window->pos(), QPoint(200, 300));
    EXPECT_EQ(window->size(), QSize(menu.Width(), menu.GetHeight()));
    EXPECT_EQ(window->Tag, QStringLiteral("XPMenu"));
    EXPECT_FALSE(menu.IsVisible());

    // Separator and margin: nothing happens, the menu stays.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, middleOf(menu, 2)));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 1));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(from, QStringLiteral("2026-01-01"));

    // Moving alone highlights the item; the click that follows closes the window, clears the
    // highlight to 0 and runs the command.
    QTest::mouseMove(window, QPoint(20, middleOf(menu, 3)));
    EXPECT_EQ(menu.GetHilightNum(), 3);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, middleOf(menu, 3)));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(menu.GetHilightNum(), 0);
    // The day before the test folder's date of 2026-12-16, set at both ends of the range.
    EXPECT_EQ(from, QStringLiteral("2026-12-15"));
    EXPECT_EQ(to, QStringLiteral("2026-12-15"));
}

TEST_F(PopupMenuTest, WidthGrowsWithItemsCarriesOverAndAGivenWidthReplacesIt) {
    clsXPMenu menu;
    menu.Init(QStringLiteral("A"));
    menu.AddItem(0, QStringLiteral("全部的日期范围都在这里"));
    const int wide = menu.Width();
    EXPECT_EQ(wide, QFontMetrics(menu.Window()->font()).horizontalAdvance(QStringLiteral("全部的日期范围都在这里")) + 20);
    // Init empties the list but keeps the width, so the short item below still gets the wide menu.
    menu.Init(QStringLiteral("B"));
    menu.AddItem(0, QStringLiteral("短"));
    EXPECT_EQ(menu.ItemCount(), 1);
    EXPECT_EQ(menu.Width(), wide);
    // A width passed in wins even where it is narrower than the text, and it too is carried over
    // by the next Init.
    menu.ShowMenu(10, 10, 30);
    ASSERT_TRUE(WaitUntilLaidOut(*menu.Window()));
    EXPECT_EQ(menu.Width(), 30);
    EXPECT_EQ(menu.Window()->width(), 30);
    menu.Init(QStringLiteral("C"));
    menu.AddItem(0, QString(), false, true);
    EXPECT_EQ(menu.Width(), 30);

    // Showing again moves and repaints.
    menu.ShowMenu(50, 60);
    ASSERT_TRUE(WaitUntilLaidOut(*menu.Window()));
    EXPECT_EQ(menu.Window()->pos(), QPoint(50, 60));
    // A lone separator between the margins, 16 pixels.
    EXPECT_EQ(menu.Window()->height(), 3 + 9 + 4);
}

// The menu has four items, so 0, -1, -4 and 5 lie outside it. Such numbers give false, an empty
// text or 0.
TEST_F(PopupMenuTest, ItemQueriesAnswerSafelyOutsideTheList) {
    clsXPMenu sub;
    sub.Init(QStringLiteral("SUB"));
    sub.AddItem(0, QStringLiteral("x"));
    clsXPMenu menu;
    buildDateMenu(menu);
    menu.AddItem(0, QStringLiteral("更多"), true, false, &sub);
    EXPECT_TRUE(menu.IsTextItem(1));
    EXPECT_FALSE(menu.IsTextItem(2)); // separator
    EXPECT_FALSE(menu.IsTextItem(4)); // opens a submenu
    EXPECT_FALSE(menu.IsTextItem(0));
    EXPECT_FALSE(menu.IsTextItem(-1));
    EXPECT_FALSE(menu.IsTextItem(5));
    EXPECT_EQ(menu.GetItemText(3), QStringLiteral("昨天"));
    EXPECT_TRUE(menu.GetItemText(5).isEmpty());
    EXPECT_EQ(menu.GetHilightedItem(-4), 0);
}

TEST_F(PopupMenuTest, SubmenuOpensBesideItsItemAndStaysWhileShown) {
    clsXPMenu sub;
    sub.Init(QStringLiteral("SUB"));
    sub.AddItem(0, QStringLiteral("入库历史"));
    clsXPMenu menu;
    menu.Init(QStringLiteral("TOP"));
    menu.AddItem(0, QStringLiteral("报表"));
    menu.AddItem(0, QStringLiteral("历史"), true, false, &sub);
    menu.ShowMenu(100, 100);
    ASSERT_TRUE(WaitUntilLaidOut(*menu.Window()));
    // Setting the highlight is enough to open the submenu; no pointer is involved.
    menu.setHilightedItem(2);
    EXPECT_TRUE(menu.PopupShown());
    ASSERT_TRUE(WaitUntilLaidOut(*sub.Window()));
    // Item 2 starts below the top margin of 3 and one text item, which is the text height plus 8.
    EXPECT_EQ(sub.Window()->pos(), QPoint(100 + menu.Width() - 5, 100 + 3 + menu.TextHeight() + 8));

    // Clicking the submenu item closes both and runs the report it names.
    QTest::mouseClick(sub.Window(), Qt::LeftButton, {}, QPoint(10, 3 + menu.TextHeight() / 2));
    EXPECT_FALSE(sub.Window()->isVisible());
    EXPECT_FALSE(menu.Window()->isVisible());
    // The report comes from the item's text: the title recorded by openReport is the caption that
    // was clicked.
    EXPECT_EQ(queries, QStringList{QStringLiteral("入库历史")});
}

TEST_F(PopupMenuTest, PointerOffTheMenuClearsTheHighlight) {
    clsXPMenu menu;
    buildDateMenu(menu);
    menu.ShowMenu(300, 300);
    ASSERT_TRUE(WaitUntilLaidOut(*menu.Window()));
    // MouseMove takes just the height within the menu, so it cannot tell that the pointer has left
    // sideways; CheckHover looks at the real cursor for that.
    menu.MouseMove(middleOf(menu, 1));
    EXPECT_EQ(menu.GetHilightNum(), 1);
    menu.MouseMove(1); // a margin keeps the highlight
    EXPECT_EQ(menu.GetHilightNum(), 1);
    QCursor::setPos(5, 5);
    menu.CheckHover();
    // Leaving the menu gives -1, unlike the 0 found after a click has closed it.
    EXPECT_EQ(menu.GetHilightNum(), -1);
    EXPECT_TRUE(menu.Window()->isVisible());
}

// The two menus are not linked as parent and submenu, yet the one static call reaches both.
TEST_F(PopupMenuTest, KillAllMenusClosesEveryMenuWindow) {
    clsXPMenu first;
    buildDateMenu(first);
    clsXPMenu second;
    buildDateMenu(second);
    first.ShowMenu(10, 10);
    second.ShowMenu(200, 10);
    ASSERT_TRUE(WaitUntilLaidOut(*first.Window()));
    ASSERT_TRUE(WaitUntilLaidOut(*second.Window()));
    clsXPMenu::KillAllMenus();
    EXPECT_FALSE(first.Window()->isVisible());
    EXPECT_FALSE(second.Window()->isVisible());
}

} // namespace
