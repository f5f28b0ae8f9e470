/*
 * Builds the item lists of the toolbar's popup menus and shows them, either just above a toolbar
 * button or at the mouse pointer. The ShowMenu_ functions choose a name and items and pass them to
 * ShowMenuAbove or ShowMenuAtPointer, which refill the one shared menu object and then show it.
 * The list builders and the placement arithmetic touch no widget, so they work without a toolbar.
 */
#include "toolbars/toolbarmenus.h"

#include "core/dateranges.h"
#include "core/menunames.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/vocabulary.h"
#include "platform/twips.h"
#include "toolbars/toolbar.h"
#include "toolbars/toolbarbuttonset.h"
#include "ui/commandbutton.h"
#include "ui/popupmenu.h"
#include "ui/screenhost.h"

#include <QCursor>
#include <QFrame>
#include <QWidget>

namespace {

int pixels(double twips) { return static_cast<int>(RoundHalfEven(twips / TwipsPerPixel)); }

// Items with a separator between every two.
QStringList separated(const QStringList &items) {
    QStringList list;
    for (const QString &item : items) {
        // The separator goes in before an item, not after it, so {A, B} becomes {A, "", B} and no
        // separator ends up at either end; an empty list stays empty.
        if (!list.isEmpty())
            list << QString();
        list << item;
    }
    return list;
}

void fill(clsXPMenu &menu, const QString &name, const QStringList &items) {
    // The menu object is shared by all the toolbar's menus, so it takes its new name before the
    // new items go in.
    menu.Init(name);
    for (const QString &item : items)
        menu.AddItem(0, item, false, item.isEmpty());
}

} // namespace

MenuPlacement MenuAboveButton(int buttonLeft, int buttonTop, int buttonWidth, int windowLeft, int windowTop,
                              int toolbarTop, int menuHeight) {
    // Twips are summed first and rounded once, so roundings do not add up. The menu height is
    // already in pixels and comes off afterwards: a button top at pixel 500 and a height of 120
    // give y = 379, so the menu fills 379 to 498 and one row stays free.
    return {pixels(buttonLeft + windowLeft + 60), pixels(buttonTop + windowTop + toolbarTop) - menuHeight - 1,
            pixels(buttonWidth)};
}

QStringList DateRangeMenuItems(bool anyDateRange) {
    QStringList presets = DateRangePresets();
    if (anyDateRange)
        presets << RestrictedDateRangePresets();
    return separated(presets);
}

QStringList ProductFilterMenuItems(const QString &missingDataTag) {
    QStringList items;
    // This table fixes the order of the items, whatever the order of letters in the tag: "SD"
    // gives NoMajorClass, a separator, NoTagPrice.
    const std::pair<char, const QString *> kinds[] = {{'D', &MenuItem::NoMajorClass},
                                                      {'X', &MenuItem::NoMinorClass},
                                                      {'J', &MenuItem::NoPurchasePrice},
                                                      {'S', &MenuItem::NoTagPrice}};
    for (const auto &[letter, item] : kinds)
        if (missingDataTag.contains(QLatin1Char(letter)))
            items << *item;
    return separated(items);
}

clsXPMenu &ToolbarMenu() {
    // Made on the first call and never deleted, so the reference stays valid and no destructor
    // runs at exit.
    static clsXPMenu *menu = new clsXPMenu();
    return *menu;
}

void ShowMenuAbove(const QString &menuName, const QStringList &items, ToolbarButton button) {
    ScreenHost *host = Host();
    ToolbarButtonSet *toolbar = Toolbar();
    CommandButton *b = toolbar ? toolbar->button(button) : nullptr;
    if (!host || !b)
        return;
    clsXPMenu &menu = ToolbarMenu();
    fill(menu, menuName, items);
    const ToolbarButtonState state = toolbar->read()[button];
    const QWidget *window = host->MainWidget();
    // The height is asked for after fill, when the menu holds the new items. The widget positions
    // are in pixels and are turned into twips here, while state.left and state.width already are
    // twips.
    const MenuPlacement at =
        MenuAboveButton(state.left, PixelsToTwips(b->y()), state.width, PixelsToTwips(window->geometry().x()),
                        PixelsToTwips(window->geometry().y()), PixelsToTwips(host->FrmTool()->y()), menu.GetHeight());
    menu.ShowMenu(at.x, at.y, at.width);
}

void ShowMenuAtPointer(const QString &menuName, const QStringList &items) {
    clsXPMenu &menu = ToolbarMenu();
    fill(menu, menuName, items);
    const QPoint at = QCursor::pos();
    menu.ShowMenu(at.x(), at.y(), 0);
}

void ShowMenu_RIQIFANWEI() {
    ShowMenuAbove(MenuName::DateRange, DateRangeMenuItems(HasRight(RightAnyDateRange) > 0), ToolbarButton::KK);
}

void ShowMenu_TiaoMa() { ShowMenuAbove(MenuName::LabelSheet, {MenuItem::OpenLabelWorkbook}, ToolbarButton::SMM); }

void ShowMenu_SP_ZILIAO() {
    const ToolbarButtonSet *toolbar = Toolbar();
    const CommandButton *b = toolbar ? toolbar->button(ToolbarButton::JG) : nullptr;
    const QStringList items = ProductFilterMenuItems(b ? b->tag() : QString());
    // Without the button the tag counts as empty, which gives no items and therefore no menu.
    if (!items.isEmpty())
        ShowMenuAbove(MenuName::ProductFilter, items, ToolbarButton::JG);
}

void ShowMenu_GridPDCopy() {
    ShowMenuAtPointer(MenuName::StockTakeCopy, separated({MenuItem::CopyStyleNo, MenuItem::CopyStyleName}));
}

void ShowMenu_Manager(DocumentKind kind) {
    // Any kind other than Purchase gets the wholesale items.
    const bool purchase = kind == DocumentKind::Purchase;
    ShowMenuAbove(MenuName::Manager,
                  {purchase ? MenuItem::DeletePurchaseDoc : MenuItem::DeleteWholesaleDoc, QString(),
                   purchase ? MenuItem::RestorePurchaseDoc : MenuItem::RestoreWholesaleDoc},
                  ToolbarButton::GM);
}
