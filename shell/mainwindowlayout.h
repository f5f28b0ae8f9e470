#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <optional>

// Where the main window and the pieces of its frame go, worked out without a
// window. Every measure is in twips (15 a pixel).

// The main window's designed size.
constexpr int DesignedWindowWidth = 15360;  // 1024 pixels
constexpr int DesignedWindowHeight = 11070; // 738 pixels
constexpr int SmallestWindowHeight = 9240;  // the window never gets lower

struct MainWindowPlacement {
    QRect rect;               // left, top, width, height
    bool fillsWorkArea = false; // the restore button shows, not the maximise button
};

// The window's size and place on a screen screenWidth twips wide whose task
// bar starts at taskbarTop twips (the usable height). On a screen of exactly
// 1024 pixels the window fills the work area; on a wider one it keeps the
// designed size, scaled down to the work area's proportions when the work
// area is lower, but never lower than 9240; it is centred in the work area.
MainWindowPlacement Place_FminRect(int screenWidth, int taskbarTop);

// The frame's pieces (Img_Border 0 to 7), the toolbar strip and the area
// left for screens, for a window of inner size sw x sh.
constexpr int TitleBarHeight = 1350;
constexpr int TopCornerHeight = 1365;
constexpr int TopCornerWidth = 75;
constexpr int SideEdgeWidth = 60;
constexpr int BottomEdgeHeight = 60;
constexpr int ToolbarHeight = 585;

struct BorderLayout {
    std::array<QRect, 8> pieces; // corners, title bar, edges, in the frame's order
    QRect toolbar;               // FrmTool
    QRect screenArea;            // below the title bar, between the edges, above the toolbar
};
BorderLayout LayoutBorder(int sw, int sh);

// The caption buttons inside the title bar: 0 close, 1 maximise, 2 restore,
// 3 minimise; each 40 x 19 pixels at Top 15.
constexpr int CaptionButtonWidth = 600;
constexpr int CaptionButtonHeight = 285;
constexpr int CaptionButtonTop = 15;

struct CaptionButtonLayout {
    std::array<int, 4> left{};
    // Set when the buttons must be hidden (first build of a window as wide as
    // the screen: only minimise and close remain); otherwise the maximise
    // and restore buttons keep the visibility they have.
    bool hideMaximiseAndRestore = false;
};
CaptionButtonLayout LayoutCaptionButtons(int titleBarWidth, bool firstBuild, bool windowAsWideAsScreen);

// The title links, right to left from the minimise button with 240 twips
// between them; a link without its right is left out and takes no room.
constexpr int TitleLinkGap = 240;
constexpr int TitleLinkCount = 5; // OP, CK, XP, TM, FK in this order
struct TitleLinkLayout {
    std::array<bool, TitleLinkCount> shown{};
    std::array<int, TitleLinkCount> left{};
    int top = 0;
};
TitleLinkLayout LayoutTitleLinks(int minimiseLeft, int minimiseTop, const std::array<int, TitleLinkCount> &widths,
                                 const std::array<bool, TitleLinkCount> &allowed);

// The rectangle kept by maximise and restore: "flag,left,top,width,height",
// flag 1 while the maximise button shows, 2 while the restore button does.
QString WindowRectText(int flag, const QRect &rect);
// The rectangle of fields 1 to 4 (their numeric values); none for a text
// with fewer fields.
std::optional<QRect> ParseWindowRectText(const QString &text);

// A frame of size inner centred in a window of size outer (FrmPB).
QRect CentredIn(QSize inner, QSize outer);
