/*
 * Opens the shop editor for this installation's shop, for a new shop or for the chosen one. All
 * three commands check the same right first and then pass the shop list itself in the request. No
 * row number goes with it, so the commands for an existing shop settle the active row before
 * ShowFrm4.
 */
#include "masterdata/masterdatacommands.h"

#include "core/messagebox.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "masterdata/frm4.h"
#include "masterdata/shoplist.h"
#include "masterdata/shopscreen.h"
#include "platform/gridmodel.h"
#include "ui/screenhost.h"

namespace {

bool mayEditShops() { return HasRight(RightShopsView) > 0; }

} // namespace

void ThisShopEditor() {
    if (!mayEditShops())
        return;
    ShopListScreen *screen = ScreenOf<ShopListScreen>(ScreenId::Shops);
    if (!screen)
        return;
    // Refilled before the search, so that the row found belongs to the list as it now stands.
    screen->Fill_GridDP();
    GridModel &list = screen->List();
    // Without a confirmed shop there is no row of this shop to edit.
    const int row = FindShopListRow(list, Startup().ThisShopId);
    if (row == 0)
        return;
    list.setActiveCell(row, ShopListColumn::Name);
    ShowFrm4(Frm4Request::ForShop(list, false));
}

void AddShop(ShopListScreen &screen) {
    if (!mayEditShops())
        return;
    ShowFrm4(Frm4Request::ForShop(screen.List(), true));
}

void ModifyShop(ShopListScreen &screen) {
    if (!mayEditShops())
        return;
    GridModel &list = screen.List();
    const bool chosen = list.activeRow() >= 1 && list.activeRow() < list.rows();
    if (chosen && list.rowState(list.activeRow()) == ReturnsShopRow) {
        ShowMessage(ReturnsShopText, QStringLiteral("h"));
        return;
    }
    // Two rows are the header and a single shop, which is then taken without a click. The check
    // below comes afterwards, so it still catches a list holding the header alone.
    if (list.rows() == 2)
        list.setActiveCell(1, ShopListColumn::Name);
    if (list.activeRow() < 1 || list.activeRow() >= list.rows()) {
        ShowMessage(ChooseShopRowText, QStringLiteral("H"));
        return;
    }
    ShowFrm4(Frm4Request::ForShop(list, false));
}
