/*
 * Computes popup menu sizes and positions by plain addition. The total height, an item's top and
 * the hit test all add up MenuItemHeight from FirstItemTop, so they agree on where an item lies.
 */
#include "ui/menugeometry.h"

using namespace MenuGeometry;

int MenuItemHeight(bool separator, int textHeight) { return separator ? SeparatorHeight : textHeight + TextPadding; }

int MenuHeight(const QList<bool> &separators, int textHeight) {
    int height = FirstItemTop + BottomMargin;
    for (bool separator : separators)
        height += MenuItemHeight(separator, textHeight);
    return height;
}

// With text height 12 and a separator as item 2, item 3 starts at 3 + 20 + 9 = 32.
int MenuItemTop(const QList<bool> &separators, int textHeight, int item) {
    int top = FirstItemTop;
    for (int i = 1; i < item && i <= separators.size(); ++i)
        top += MenuItemHeight(separators.at(i - 1), textHeight);
    return top;
}

int MenuItemAt(const QList<bool> &separators, int textHeight, double y) {
    int top = FirstItemTop;
    for (int i = 0; i < separators.size(); ++i) {
        const int height = MenuItemHeight(separators.at(i), textHeight);
        // With two items 20 high, y = 23 gives 1, 23.5 gives 2, and the bottom edge at 43 still
        // gives 2.
        if (top <= y && y <= top + height)
            return i + 1;
        top += height;
    }
    return 0;
}

int MenuItemWidth(int textWidth, bool popup, int arrowWidth) {
    int width = textWidth + WidthPadding;
    if (popup)
        width += arrowWidth + PopupArrowGap;
    return width;
}

QPoint SubmenuPosition(int parentLeft, int parentTop, int parentWidth, int highlightedTop) {
    return QPoint(parentLeft + parentWidth - SubmenuOverlap, parentTop + highlightedTop);
}
