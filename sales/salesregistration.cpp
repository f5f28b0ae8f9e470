/*
 * Connects the sales screens and functions to the rest of the program: the screens are registered
 * with their build steps, and the SalesEntry() slots are filled with lambdas that forward to them.
 */
#include "sales/salesregistration.h"

#include "core/clock.h"
#include "sales/frm8.h"
#include "sales/frm9.h"
#include "sales/receivablesscreen.h"
#include "sales/retaillines.h"
#include "sales/retailpricing.h"
#include "sales/retailtillscreen.h"
#include "sales/settlementhistory.h"
#include "ui/entrypoints/sales.h"
#include "ui/screenhost.h"

namespace {

// Looked up anew at each call, so no pointer to a screen is kept; the lambdas below do nothing
// when it is null.
RetailTillScreen *till() { return ScreenOf<RetailTillScreen>(ScreenId::RetailSale); }

} // namespace

void RegisterSales() {
    RegisterScreen<RetailTillScreen>(ScreenId::RetailSale, BuildStep::FrmLS);
    RegisterScreen<ReceivablesScreen>(ScreenId::Receivables, BuildStep::FrmSF);

    SalesEntryPoints &sales = SalesEntry();
    sales.Focus_txtSM_LS = [] {
        if (RetailTillScreen *screen = till())
            screen->Focus_txtSM_LS();
    };
    sales.Init_GridLS = [] {
        if (RetailTillScreen *screen = till())
            screen->Init_GridLS(true);
    };
    sales.Arrange_FrmLS_MemberMoney = [] {
        if (RetailTillScreen *screen = till())
            screen->Arrange_FrmLS_MemberMoney();
    };
    sales.Frm8 = [](const SettlementRequest &request) { return OpenFrm8(request); };
    // OpenFrm8 is handed in as the way to open the payment form, so SettleSelectedRow receives it
    // as an argument.
    sales.SettleSelectedRow = [](GridModel &openItems, GridModel &settlements) {
        SettleSelectedRow(openItems, settlements, [](const SettlementRequest &request) { return OpenFrm8(request); });
    };
    sales.GridSF1_Click = [](GridModel &openItems, GridModel &settlements) { GridSF1_Click(openItems, settlements); };
    // The source is fixed to History here, so callers of the slot cannot choose another.
    sales.ShowSettlementHistory = [](GridModel &source, GridModel &lines) {
        ShowSettlementHistory(source, lines, SettlementSource::History);
    };
}
