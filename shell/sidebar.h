#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <map>
#include <optional>

#include "core/vocabulary.h"

class ViraUC;

// The side bar: a row of picture buttons (CmdBut) in the title bar, one per
// working screen, offered by the operator's view rights; a click marks its
// button and has the window open the button's screen. Two buttons at the
// right end open the help pages and the shop's web page.

// ---- the row, worked out without a window ----

namespace SideBarIndex {
constexpr int StockOut = 0;
constexpr int Wholesale = 1;
constexpr int CodeTables = 2;
constexpr int Employees = 3;
constexpr int Products = 4;
constexpr int Customers = 5;
constexpr int Suppliers = 6;
constexpr int StockIn = 7;
constexpr int Settings = 8;
constexpr int SpecialPrices = 10;
constexpr int WebPage = 11;
constexpr int StockTake = 12;
constexpr int Attendance = 13;
constexpr int Reports = 14;
constexpr int Purchase = 15;
constexpr int Receivables = 17;
constexpr int Schedule = 18;
constexpr int Shops = 20; // never offered: reached through the title bar and while no shop is confirmed
constexpr int Retail = 21;
constexpr int Help = 23;
constexpr int Stock = 24;
} // namespace SideBarIndex

struct SideBarButton {
    int index;
    std::optional<ScreenId> screen; // the screen it opens; none for help and the web page
    QString right;  // the view right; "" when offered to everyone
    int normalPicture; // ImageButton pictures
    int hotPicture;
};
// The buttons from left to right as the row offers them, then 店铺资料.
const QList<SideBarButton> &SideBarButtons();
const SideBarButton *FindSideBarButton(int index);

// Twips inside the title bar.
namespace SideBarGeometry {
constexpr int ButtonTop = 300;
constexpr int ButtonWidth = 720;
constexpr int ButtonHeight = 1020;
constexpr int SeparatorGap = 30; // left of the separator after the first group
constexpr int SeparatorTop = 420;
constexpr int SeparatorWidth = 30;
constexpr int SeparatorHeight = 810;
constexpr int SeparatorAdvance = 90; // the separator's gap, width and the gap after it
} // namespace SideBarGeometry

struct SideBarLayout {
    std::map<int, int> left; // the placed buttons and their lefts
    QList<int> order;        // the placed buttons from left to right
    bool separatorShown = false;
    int separatorLeft = 0;
    int helpLeft = 0; // the help and web buttons at the right end
    int webLeft = 0;
    bool placed(int index) const { return left.count(index) > 0; }
};
// Where each button goes: master data and settings first, by right; the
// separator only after a placed first group; then attendance, the screens
// of the second group by right (no wholesale or retail while the shop is
// back office only), and reports. holds tells whether a right is held.
SideBarLayout LayoutSideBar(const std::function<bool(const QString &right)> &holds, bool backOfficeOnly,
                            int titleBarWidth);

// What a click on a button does.
enum class SideBarAction {
    OpenWebPage, // the open screen stays
    ShowHelp,    // likewise
    OpenScreen,  // the button's own screen
    ShopScreen,  // 店铺资料; asked for a shop while none is confirmed
};
struct SideBarClickPlan {
    SideBarAction action = SideBarAction::OpenScreen;
    std::optional<ScreenId> screen;
    bool askForShop = false; // the hint "||请先“确认本店”。" and the arrow
};
SideBarClickPlan PlanSideBarClick(int index, int thisShopType);

// The help page of a topic selector (0 "00-00.htm", 2 "00-02.htm"); "" for
// any other selector.
QString HelpTopicPage(int selector);

// ---- the row on the main window ----

// Mode 0 first build with pictures (nothing once the window shows), 1
// rebuild by rights, 2 re-place the right-hand buttons only.
void Init_CmdBut(int mode);
void CmdBut_Click(int index);
// The button of that index; null for indices the row does not use.
ViraUC *CmdBut(int index);
// The index of the button shown marked (hot picture kept); 0 at start.
int MarkedMenuButton();

void ShowHelpTopic(int selector);

// The shop's web page: Settings.ini [WEB] address=; none when empty.
QUrl WebPageAddress();
// Who opens help pages and the web page. The default asks the desktop and
// ignores every failure; tests record the address instead.
void SetUrlOpener(std::function<void(const QUrl &url)> opener);
