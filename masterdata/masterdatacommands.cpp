#include "masterdata/masterdatacommands.h"

#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "masterdata/codetablesscreen.h"
#include "masterdata/codetypes.h"
#include "masterdata/entrylist.h"
#include "masterdata/frm4.h"
#include "masterdata/shoplist.h"
#include "masterdata/shopscreen.h"
#include "platform/gridmodel.h"
#include "ui/entrypoints.h"

namespace {

bool mayEditShops() { return HasRight(RightShopsView) > 0; }

// Shows the entry dialog with the mode word set, and clears it afterwards.
void showEntryDialog(const QString &mode) {
    EditMode = mode;
    ShowFrm4();
    EditMode.clear();
}

} // namespace

void ThisShopEditor() {
    if (!mayEditShops())
        return;
    ShopListScreen *screen = ShopListScreen::instance();
    if (!screen)
        return;
    screen->Fill_GridDP();
    GridModel &list = screen->List();
    // Without a confirmed shop there is no row of this shop to edit.
    const int row = FindShopListRow(list, ThisShopId);
    if (row == 0)
        return;
    list.setActiveCell(row, ShopListColumn::Name);
    const QString keptMode = EditMode;
    EditMode = RecordCommand::Update;
    ShowFrm4();
    EditMode = keptMode;
}

void AddShop() {
    if (!mayEditShops() || CurrentScreen != ScreenTitle::ShopsScreen)
        return;
    showEntryDialog(RecordCommand::Add);
}

void ModifyShop() {
    if (!mayEditShops() || CurrentScreen != ScreenTitle::ShopsScreen)
        return;
    ShopListScreen *screen = ShopListScreen::instance();
    if (!screen)
        return;
    GridModel &list = screen->List();
    const bool chosen = list.activeRow() >= 1 && list.activeRow() < list.rows();
    if (chosen && list.foreColour(list.activeRow(), ShopListColumn::Name) == BlueColour) {
        ShowMessage(ReturnsShopText, QStringLiteral("h"));
        return;
    }
    if (list.rows() == 2)
        list.setActiveCell(1, ShopListColumn::Name);
    if (list.activeRow() < 1 || list.activeRow() >= list.rows()) {
        ShowMessage(ChooseShopRowText, QStringLiteral("H"));
        EditMode.clear();
        return;
    }
    showEntryDialog(RecordCommand::Update);
}

void ButtonQX_Click() {
    if (CurrentScreen != ScreenTitle::CodeTablesScreen || HasRight(RightCodeTablesModify) <= 0)
        return;
    CodeTablesScreen *screen = CodeTablesScreen::instance();
    // Only a post has rights to give.
    if (!screen || ValWhole(screen->EntryTag()) != CodeType::Post)
        return;
    GridModel &list = screen->EntryList();
    if (!HasChosenEntryRow(list)) {
        ShowMessage(ChoosePostRowText, QStringLiteral("h"));
        return;
    }
    const int row = list.activeRow();
    const QString keptMode = EditMode;
    EditMode = DialogCommand::PositionRights;
    Subsystems().sales.Frmk_PostRights(ValWhole(list.text(row, EntryListColumn::Key)),
                                       list.text(row, EntryListColumn::Name));
    EditMode = keptMode;
}
