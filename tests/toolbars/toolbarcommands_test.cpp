/*
 * Checks the functions that decide what a sort, filter or menu command will do, using plain values
 * and a GridModel instead of a window. Each test feeds a rule its inputs and compares the returned
 * plan: a sort request, a changed copy of a filter, a list of menu captions or a menu position.
 */
#include "platform/gridmodel.h"
#include "toolbars/filtercommands.h"
#include "toolbars/sortcommands.h"
#include "toolbars/toolbarmenus.h"

#include <gtest/gtest.h>

// The plans behind the toolbar's shared commands, without a window.

namespace {

TEST(SortRequestTest, TheRowOfAButtonAmongAScreensRows) {
    const std::vector<SortRow> rows = {{1, SortBy(SortGrid::List, 11, 0, 12)}, {3, SortCostBy(SortGrid::Report2, 5, 1)}};
    // Asserted rather than expected, because the lines below dereference the result.
    ASSERT_TRUE(SortRequestFor(rows, 1));
    EXPECT_EQ(SortRequestFor(rows, 1)->column, 11);
    EXPECT_EQ(SortRequestFor(rows, 1)->markedColumn, 12);
    EXPECT_EQ(SortRequestFor(rows, 3)->right, RightSeeCost);
    EXPECT_EQ(SortRequestFor(rows, 3)->grid, SortGrid::Report2);
    EXPECT_FALSE(SortRequestFor(rows, 2));
    EXPECT_FALSE(SortRequestFor({}, 1));
}

// The expected count is the number of rows less the last white row. With seven rows and white down
// to row 4 that is 7 - 4 = 3, and with row 6 white it is 7 - 6 = 1. Without a white row the count
// is 0, not 7.
TEST(SortRequestTest, MemberProductStatsCountsTheColouredRowsBelowTheMembers) {
    GridModel grid;
    grid.setCols(8);
    grid.setRows(7);
    grid.setBackColour(1, 2, 4, 2, QColor(255, 255, 255)); // the members
    grid.setBackColour(5, 2, 6, 2, QColor(236, 233, 216)); // two summary rows
    EXPECT_EQ(CountedBottomRows(grid), 3);
    grid.setBackColour(1, 2, 6, 2, QColor(236, 233, 216));
    EXPECT_EQ(CountedBottomRows(grid), 0);
    grid.setBackColour(6, 2, QColor(255, 255, 255));
    EXPECT_EQ(CountedBottomRows(grid), 1);
}

TEST(FilterPickTest, ADateGoesToItsEndOfTheRangeAndAPickToThePick) {
    ReportFilter filter;
    filter.from = QDate(2026, 12, 1);
    filter.to = QDate(2026, 12, 16);
    filter.pick = {30000012, QStringLiteral("王芳")};
    const ReportFilter from = WithDate(filter, FilterButton::DateFrom, QDate(2026, 11, 3));
    EXPECT_EQ(from.from, QDate(2026, 11, 3));
    EXPECT_EQ(from.to, filter.to);
    EXPECT_EQ(from.pick, filter.pick);
    EXPECT_EQ(WithDate(filter, FilterButton::DateTo, QDate(2026, 12, 20)).to, QDate(2026, 12, 20));
    // Member is not a date button, so the whole filter must come back unchanged. The last line
    // checks the reverse case, a pick sent to a date button.
    EXPECT_EQ(WithDate(filter, FilterButton::Member, QDate(2020, 1, 1)), filter);
    const ReportFilter member = WithPick(filter, FilterButton::Member, {30000015, QStringLiteral("李强")});
    EXPECT_EQ(member.pick, (FilterPick{30000015, QStringLiteral("李强")}));
    EXPECT_EQ(member.from, filter.from);
    EXPECT_EQ(WithPick(filter, FilterButton::DateFrom, {1, QStringLiteral("x")}), filter);
}

// Empty captions are separators and count as entries. List indexes start at 0 while menu items
// start at 1, so index 18 here is item 19 in a PopupMenuClick.
TEST(ToolbarMenuItemsTest, DateRangesEndWithThisMonthWithoutTheRight) {
    const QStringList basic = DateRangeMenuItems(false);
    EXPECT_EQ(basic.size(), 17);
    EXPECT_EQ(basic.first(), QStringLiteral("今天"));
    EXPECT_EQ(basic.last(), QStringLiteral("本月"));
    EXPECT_TRUE(basic[1].isEmpty());
    const QStringList all = DateRangeMenuItems(true);
    EXPECT_EQ(all.size(), 27);
    EXPECT_EQ(all[18], QStringLiteral("上月"));
    EXPECT_EQ(all.last(), QStringLiteral("全部"));
}

// The letters D, X, J and S in the tag select the captions, with a separator between neighbours:
// two kinds give three entries, four give seven, and an empty tag gives none. The digits do not
// show up in the captions.
TEST(ToolbarMenuItemsTest, ProductFilterOffersTheKindsTheTagHolds) {
    EXPECT_EQ(ProductFilterMenuItems(QStringLiteral("D3S12")),
              (QStringList{QStringLiteral("大类"), QString(), QStringLiteral("吊牌价")}));
    EXPECT_EQ(ProductFilterMenuItems(QStringLiteral("D1X2J3S4")),
              (QStringList{QStringLiteral("大类"), QString(), QStringLiteral("小类"), QString(), QStringLiteral("进货价"),
                           QString(), QStringLiteral("吊牌价")}));
    EXPECT_EQ(ProductFilterMenuItems(QStringLiteral("J7")), QStringList{QStringLiteral("进货价")});
    EXPECT_TRUE(ProductFilterMenuItems(QString()).isEmpty());
}

// At 15 twips to the pixel, the expected left is 13140 + 1500 + 60 = 14700 twips, or 980 pixels.
// The top is 75 + 750 + 9000 = 9825 twips, or 655 pixels, less the menu's 120 and one more, so
// 534. The 60 also explains the 337 below, which starts from 277.
TEST(ToolbarMenuItemsTest, AMenuSitsJustAboveItsButtonAndAsWide) {
    // A button at 13140 twips, 1395 wide; the window at (100, 50) pixels,
    // its toolbar 9000 twips down; a menu 120 pixels high.
    EXPECT_EQ(MenuAboveButton(13140, 75, 1395, 1500, 750, 9000, 120), (MenuPlacement{980, 534, 93}));
    // Twips go to the nearest pixel: 337 to 22, 112 to 7.
    EXPECT_EQ(MenuAboveButton(277, 0, 112, 0, 0, 0, 0), (MenuPlacement{22, -1, 7}));
}

} // namespace
