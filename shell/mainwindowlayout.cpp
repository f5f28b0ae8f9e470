/*
 * Pure arithmetic on twips that decides where the window, its frame pieces, caption buttons and
 * title links go. Nothing here touches a widget or keeps state, so equal inputs give equal
 * results. Results feed forward through the caller: the window size shapes the border, the title
 * bar's width places the caption buttons, and the minimise button's position anchors the links.
 */
#include "shell/mainwindowlayout.h"

#include "core/numbers.h"

#include <QStringList>

// A screen of 20490 (1366 pixels) with the task bar at 10920 scales to 546 pixels, or 8190, which
// the minimum lifts to 9240; the window then sits at left 2565, top 840.
MainWindowPlacement Place_FminRect(int screenWidth, int taskbarTop) {
    const int pixels = screenWidth / 15;
    int width = DesignedWindowWidth;
    int height = DesignedWindowHeight;
    if (pixels == 1024) {
        height = taskbarTop;
    } else if (pixels > 1024 && taskbarTop < DesignedWindowHeight) {
        // The work area's height scaled by 1024 / P, kept whole pixels.
        const double scaled = static_cast<double>(DesignedWindowWidth) / screenWidth * taskbarTop / 15.0;
        height = static_cast<int>(RoundHalfEven(scaled)) * 15;
        if (height < SmallestWindowHeight)
            height = SmallestWindowHeight;
    }
    // A window at least as large as the space is pinned to 0, so the title bar never starts off
    // screen.
    const int left = width >= screenWidth ? 0 : (screenWidth - width) / 2;
    const int top = height >= taskbarTop ? 0 : (taskbarTop - height) / 2;
    MainWindowPlacement placement;
    placement.rect = QRect(left, top, width, height);
    placement.fillsWorkArea = left == 0 && top == 0 && width == screenWidth && height == taskbarTop;
    return placement;
}

BorderLayout LayoutBorder(int sw, int sh) {
    BorderLayout layout;
    const int edgeHeight = sh - BottomEdgeHeight - TopCornerHeight;
    layout.pieces = {
        QRect(0, 0, TopCornerWidth, TopCornerHeight),
        QRect(TopCornerWidth, 0, sw - 2 * TopCornerWidth, TitleBarHeight),
        QRect(sw - TopCornerWidth, 0, TopCornerWidth, TopCornerHeight),
        QRect(0, TopCornerHeight, SideEdgeWidth, edgeHeight),
        QRect(sw - SideEdgeWidth, TopCornerHeight, SideEdgeWidth, edgeHeight),
        QRect(0, sh - BottomEdgeHeight, SideEdgeWidth, BottomEdgeHeight),
        QRect(SideEdgeWidth, sh - BottomEdgeHeight, sw - 2 * SideEdgeWidth, BottomEdgeHeight),
        QRect(sw - SideEdgeWidth, sh - BottomEdgeHeight, SideEdgeWidth, BottomEdgeHeight),
    };
    // The toolbar rests on the bottom edge, so the piece order matters: index 6 is that edge and 4
    // the right one. For 15360 x 11070 the toolbar starts at 10425 and the screen area is 15240 x
    // 9075.
    const int toolbarTop = layout.pieces[6].top() - ToolbarHeight;
    layout.toolbar = QRect(SideEdgeWidth, toolbarTop, sw - 2 * SideEdgeWidth, ToolbarHeight);
    layout.screenArea = QRect(SideEdgeWidth, TitleBarHeight, layout.pieces[4].left() - SideEdgeWidth,
                              toolbarTop - TitleBarHeight);
    return layout;
}

CaptionButtonLayout LayoutCaptionButtons(int titleBarWidth, bool firstBuild, bool windowAsWideAsScreen) {
    CaptionButtonLayout layout;
    layout.left[0] = titleBarWidth - 30 - CaptionButtonWidth;
    // Maximise and restore share one slot; when both are hidden, minimise moves into it instead of
    // standing one button further left.
    if (firstBuild && windowAsWideAsScreen) {
        layout.hideMaximiseAndRestore = true;
        layout.left[1] = layout.left[0] - CaptionButtonWidth;
        layout.left[2] = layout.left[1];
        layout.left[3] = layout.left[0] - CaptionButtonWidth;
    } else {
        layout.left[1] = layout.left[0] - CaptionButtonWidth;
        layout.left[2] = layout.left[0] - CaptionButtonWidth;
        layout.left[3] = layout.left[2] - CaptionButtonWidth;
    }
    return layout;
}

TitleLinkLayout LayoutTitleLinks(int minimiseLeft, int minimiseTop, const std::array<int, TitleLinkCount> &widths,
                                 const std::array<bool, TitleLinkCount> &allowed) {
    TitleLinkLayout layout;
    layout.top = minimiseTop + 30;
    int x = minimiseLeft;
    for (int i = 0; i < TitleLinkCount; ++i) {
        const auto at = static_cast<size_t>(i);
        layout.shown[at] = allowed[at];
        if (!allowed[at])
            continue;
        // Only a shown link moves x, so the next one closes the gap. A skipped link keeps left 0,
        // so check shown first.
        layout.left[at] = x - TitleLinkGap - widths[at];
        x = layout.left[at];
    }
    return layout;
}

QString WindowRectText(int flag, const QRect &rect) {
    return QStringList{QString::number(flag), QString::number(rect.left()), QString::number(rect.top()),
                       QString::number(rect.width()), QString::number(rect.height())}
        .join(QLatin1Char(','));
}

std::optional<QRect> ParseWindowRectText(const QString &text) {
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() < 5)
        return std::nullopt;
    // Field 0, the flag, is not returned, and fields past the fifth are ignored. Empty text splits
    // into one field and has already given none.
    const auto field = [&fields](int i) { return static_cast<int>(RoundHalfEven(Val(fields.at(i)))); };
    return QRect(field(1), field(2), field(3), field(4));
}

QRect CentredIn(QSize inner, QSize outer) {
    // An inner size larger than the outer gives negative offsets, overhanging both sides.
    return QRect((outer.width() - inner.width()) / 2, (outer.height() - inner.height()) / 2, inner.width(),
                 inner.height());
}
