#pragma once

#include <QList>
#include <QPoint>

// The sizes and hit test of the owner-drawn popup menus, in pixels, worked
// out without a window. Items are numbered from 1; an item is a separator
// (9 high) or carries a text (the text height plus 8).
namespace MenuGeometry {
constexpr int FirstItemTop = 3;
constexpr int BottomMargin = 4;
constexpr int SeparatorHeight = 9;
constexpr int TextPadding = 8;     // a text item is the text height plus this
constexpr int TextLeft = 9;        // where an item's text starts
constexpr int WidthPadding = 20;   // 16 for the icon column, 2 and 2 beside the text
constexpr int PopupArrowGap = 8;   // after the submenu arrow
constexpr int SubmenuOverlap = 5;  // a submenu covers the parent's right edge by this
} // namespace MenuGeometry

int MenuItemHeight(bool separator, int textHeight);
// 3, the heights of the items, 4.
int MenuHeight(const QList<bool> &separators, int textHeight);
// The top of the item (1..count); the bottom of the last one for a number
// beyond the count.
int MenuItemTop(const QList<bool> &separators, int textHeight, int item);
// The item whose span top..top+height holds y (a y on the border between
// two items belongs to the upper one); 0 in the margins.
int MenuItemAt(const QList<bool> &separators, int textHeight, double y);
// The width an item asks for: its text width plus 20, and for an item that
// opens a submenu also the arrow's width plus 8. A separator has no text
// and asks for 20.
int MenuItemWidth(int textWidth, bool popup, int arrowWidth);
// Where a submenu opens: overlapping the parent window's right edge by 5
// pixels, level with the highlighted item.
QPoint SubmenuPosition(int parentLeft, int parentTop, int parentWidth, int highlightedTop);
