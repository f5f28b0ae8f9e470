#include "sales/salesregistration.h"

#include "sales/receivablesscreen.h"
#include "sales/retailtillscreen.h"
#include "ui/screenhost.h"

void RegisterSales() {
    RegisterScreen<RetailTillScreen>(ScreenId::RetailSale, BuildStep::FrmLS);
    RegisterScreen<ReceivablesScreen>(ScreenId::Receivables, BuildStep::FrmSF);
}
