/*
 * Routes a click on a popup menu item to its action: PopupMenuClick picks the handler by menu
 * name, and the handler decides from the item text, the current screen or both. The handlers reach
 * grids, lists and documents through the functions in PopupTargets, so those commands have no
 * effect until a screen has installed its members there. An empty item text is dropped before a
 * handler is chosen.
 */
#include "core/popupcommands.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include "core/dateranges.h"
#include "core/gridsetup.h"
#include "core/linegridcolumns.h"
#include "core/menunames.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"

PopupCommandTargets &PopupTargets() {
    // One shared instance, built at the first call and returned by reference, so what a screen
    // installs is what the next click reads.
    static PopupCommandTargets targets;
    return targets;
}

// No separator is added here, so AppPath has to end with one.
QString LabelDataSheetPath() { return Startup().AppPath + QStringLiteral("Excel/条码打印表.xlsx"); }

namespace {

void OpenWithDesktop(const QString &path) {
    const PopupCommandTargets &targets = PopupTargets();
    if (targets.openFile) {
        targets.openFile(path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void Run(const std::function<void()> &command) {
    if (command)
        command();
}

} // namespace

// The fixed menu names are compared first; just a menu that matches none of them has its item text
// tried as a report title, and a title that is no report does nothing.
void PopupMenuClick(const QString &menuName, int itemNumber, const QString &itemText) {
    Q_UNUSED(itemNumber);
    if (itemText.isEmpty())
        return;
    if (menuName == MenuName::DateRange) {
        ApplyDateRange(itemText);
    } else if (menuName == MenuName::ScheduleTicks) {
        // Grid and column are asked for at the click, so neither is kept from an earlier screen.
        const PopupCommandTargets &targets = PopupTargets();
        GridModel *schedule = targets.scheduleGrid ? targets.scheduleGrid() : nullptr;
        if (schedule && targets.scheduleColumn)
            TickScheduleColumn(itemText, *schedule, targets.scheduleColumn());
    } else if (menuName == MenuName::Manager) {
        ManagerMenuClick(itemText);
    } else if (menuName == MenuName::LabelSheet) {
        LabelSheetMenuClick(itemText);
    } else if (menuName == MenuName::ProductFilter) {
        ProductFilterMenuClick(itemText);
    } else if (menuName == MenuName::StockTakeCopy) {
        GridPDCopyMenuClick(itemText);
    } else if (const std::optional<ScreenId> report = ScreenIdOf(itemText); report && IsReport(*report)) {
        // A menu of report titles: the item names the report to run.
        if (PopupTargets().openReport)
            PopupTargets().openReport(*report);
    }
}

void ManagerMenuClick(const QString &itemText) {
    struct Command {
        const QString &screen;
        const QString &item;
        const QString &right;
        std::function<void()> PopupCommandTargets::*action;
    };
    // A row matches by screen and item together, since the same menu serves both history screens.
    // The action is a pointer to a member, so the function itself is read from PopupTargets at the
    // click.
    const Command commands[] = {
        {ScreenTitle::PurchaseHistoryScreen, MenuItem::DeletePurchaseDoc, RightPurchaseDocDelete,
         &PopupCommandTargets::deletePurchaseDoc},
        {ScreenTitle::PurchaseHistoryScreen, MenuItem::RestorePurchaseDoc, RightPurchaseDocRestore,
         &PopupCommandTargets::restorePurchaseDoc},
        {ScreenTitle::WholesaleHistoryScreen, MenuItem::DeleteWholesaleDoc, RightWholesaleDocDelete,
         &PopupCommandTargets::deleteWholesaleDoc},
        {ScreenTitle::WholesaleHistoryScreen, MenuItem::RestoreWholesaleDoc, RightWholesaleDocRestore,
         &PopupCommandTargets::restoreWholesaleDoc},
    };
    for (const Command &command : commands) {
        if (CurrentScreen != command.screen || itemText != command.item)
            continue;
        // The menu offers only held rights, but the right is asked again
        // here: a held menu can outlive a re-login.
        if (HasRight(command.right) > 0)
            Run(PopupTargets().*command.action);
        return;
    }
}

void LabelSheetMenuClick(const QString &itemText) {
    Q_UNUSED(itemText);
    if (CurrentScreen != ScreenTitle::StockInHistoryScreen)
        return;
    const QString path = LabelDataSheetPath();
    // A missing workbook, or a folder of that name, makes the click do nothing.
    if (QFileInfo(path).isFile())
        OpenWithDesktop(path);
}

int ProductFilterKind(const QString &itemText) {
    const QString text = itemText.trimmed();
    const QString *words[] = {&MenuItem::NoMajorClass, &MenuItem::NoMinorClass, &MenuItem::NoPurchasePrice,
                              &MenuItem::NoTagPrice};
    // The position plus 1 keeps 0 free for no match: a text holding the third word gives i = 2 and
    // so kind 3.
    for (int i = 0; i < 4; ++i)
        if (text.contains(*words[i]))
            return i + 1;
    return 0;
}

void ProductFilterMenuClick(const QString &itemText) {
    const int kind = ProductFilterKind(itemText);
    if (kind == 0)
        return;
    // Has to keep the order of the words in ProductFilterKind, as kind 3 is turned back into
    // words[2] for the caption.
    const QString *words[] = {&MenuItem::NoMajorClass, &MenuItem::NoMinorClass, &MenuItem::NoPurchasePrice,
                              &MenuItem::NoTagPrice};
    const PopupCommandTargets &targets = PopupTargets();
    if (targets.refillProductList)
        targets.refillProductList(kind);
    if (targets.setProductFilterCaption)
        targets.setProductFilterCaption(*words[kind - 1]);
}

void GridPDCopyMenuClick(const QString &itemText) {
    const QString text = itemText.trimmed();
    int column = 0;
    if (text == MenuItem::CopyStyleNo)
        column = LineGrid::StyleNo;
    else if (text == MenuItem::CopyStyleName)
        column = LineGrid::StyleName;
    else
        return;
    const PopupCommandTargets &targets = PopupTargets();
    GridModel *grid = targets.stockTakeGrid ? targets.stockTakeGrid() : nullptr;
    if (!grid)
        return;
    const int row = grid->activeRow();
    // Without a valid active row the cell is empty, and that empty text still replaces the
    // clipboard's content.
    const QString cell = row >= 0 && row < grid->rows() ? grid->text(row, column) : QString();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(cell);
}
