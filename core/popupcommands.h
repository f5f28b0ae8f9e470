#pragma once

#include "core/vocabulary.h"

#include <QString>
#include <functional>

class GridModel;

// The one dispatcher of the owner-drawn popup menus: a click on a text item
// arrives here as menu name, item number and item text, and goes by the
// menu name to the command the item stands for. Screen code never handles
// a menu item itself.

// What the commands act on. Each screen installs its own members when it
// is built; a member left empty makes its command do nothing.
struct PopupCommandTargets {
    std::function<GridModel *()> scheduleGrid;  // GridPB
    std::function<int()> scheduleColumn;        // the column of GridPB that "PanBan" ticks
    std::function<GridModel *()> stockTakeGrid; // GridPD; its active row is copied
    // The product list refilled with a missing-data kind (1 to 4), and the
    // caption of the list's filter button that names the kind.
    std::function<void(int kind)> refillProductList;
    std::function<void(const QString &caption)> setProductFilterCaption;
    // The history toolbar's delete and restore of the selected document.
    std::function<void()> deletePurchaseDoc;
    std::function<void()> restorePurchaseDoc;
    std::function<void()> deleteWholesaleDoc;
    std::function<void()> restoreWholesaleDoc;
    // A menu of report titles: the report an item names opens.
    std::function<void(ScreenId report)> openReport;
    // Opens a file with the desktop's program for it; the default asks the
    // desktop services and ignores every failure.
    std::function<void(const QString &path)> openFile;
};
PopupCommandTargets &PopupTargets();

// The label data workbook under the program folder.
QString LabelDataSheetPath();

void PopupMenuClick(const QString &menuName, int itemNumber, const QString &itemText);

// The commands, by menu; each takes the item text.
void ManagerMenuClick(const QString &itemText);
void LabelSheetMenuClick(const QString &itemText);
void ProductFilterMenuClick(const QString &itemText);
void GridPDCopyMenuClick(const QString &itemText);

// The missing-data kind an item of "SP_ZILIAO" names (1 大类, 2 小类,
// 3 进货价, 4 吊牌价, looked for in that order in the trimmed text), 0 for
// none.
int ProductFilterKind(const QString &itemText);
