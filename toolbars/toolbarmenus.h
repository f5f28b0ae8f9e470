#pragma once

#include "core/toolbarbuttons.h"
#include "core/vocabulary.h"

#include <QString>
#include <QStringList>

class clsXPMenu;

// The toolbar's popup menus and the commands of ButtonJG. Every menu is
// the one owner-drawn menu of the toolbar under its name; a click on an
// item goes to PopupMenuClick. Item lists hold "" for a separator.

struct MenuPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    bool operator==(const MenuPlacement &) const = default;
};

// Just above a toolbar button and exactly as wide: the button's box and the
// window's and toolbar's place in twips, the menu's height in pixels; the
// result in pixels of the screen.
MenuPlacement MenuAboveButton(int buttonLeft, int buttonTop, int buttonWidth, int windowLeft, int windowTop,
                              int toolbarTop, int menuHeight);

// "RIQIFANWEI": the nine presets, and the five wider ones only with the
// right to any date range.
QStringList DateRangeMenuItems(bool anyDateRange);
// "SP_ZILIAO": one item for each kind of missing data that the tag holds.
QStringList ProductFilterMenuItems(const QString &missingDataTag);

// The toolbar's menu object, for every menu in turn.
clsXPMenu &ToolbarMenu();
// Builds the menu and shows it above the button, or at the pointer.
void ShowMenuAbove(const QString &menuName, const QStringList &items, ToolbarButton button);
void ShowMenuAtPointer(const QString &menuName, const QStringList &items);

void ShowMenu_RIQIFANWEI();  // above 查询
void ShowMenu_TiaoMa();      // above the label export
void ShowMenu_SP_ZILIAO();   // above 资料
void ShowMenu_GridPDCopy();  // at the pointer

// 管理 on the purchase or wholesale history: delete and restore.
void ShowMenu_Manager(DocumentKind kind);
