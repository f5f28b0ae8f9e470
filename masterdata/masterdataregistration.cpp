/*
 * Hooks the master-data screens, the product editor's grids, the category filter and the product
 * check menu into the program. The screens are registered by type with an identifier and a build
 * step, the rest as lambdas stored for later calls. Each lambda looks up its target when it is
 * called, so registration needs no window or screen to exist yet.
 */
#include "masterdata/masterdataregistration.h"

#include "core/popupcommands.h"
#include "masterdata/categoryfilter.h"
#include "masterdata/codetablesscreen.h"
#include "masterdata/customersscreen.h"
#include "masterdata/fzsp.h"
#include "masterdata/employeesscreen.h"
#include "masterdata/masterdatacommands.h"
#include "masterdata/productsscreen.h"
#include "masterdata/shopscreen.h"
#include "masterdata/specialpricesscreen.h"
#include "masterdata/stockscreen.h"
#include "masterdata/suppliersscreen.h"
#include "ui/entrypoints/masterdata.h"
#include "ui/screenhost.h"

void RegisterMasterData() {
    RegisterScreen<ShopListScreen>(ScreenId::Shops, BuildStep::FrmDP);
    RegisterScreen<CodeTablesScreen>(ScreenId::CodeTables, BuildStep::FrmLB);
    RegisterScreen<EmployeesScreen>(ScreenId::Employees, BuildStep::FrmYG);
    RegisterScreen<ProductsScreen>(ScreenId::Products, BuildStep::FrmSP);
    RegisterScreen<CustomersScreen>(ScreenId::Customers, BuildStep::FrmKH);
    RegisterScreen<SuppliersScreen>(ScreenId::Suppliers, BuildStep::FrmGH);
    RegisterScreen<SpecialPricesScreen>(ScreenId::SpecialPrices, BuildStep::FrmTJ);
    RegisterScreen<StockScreen>(ScreenId::Stock, BuildStep::FrmKC);
    // instance() stands inside the lambda because it makes the editor on first use; calling it
    // here would build the dialog during registration.
    MasterDataEntry().Init_FzspGrid1 = [] { Fzsp::instance().Init_FzspGrid1(); };
    MasterDataEntry().Init_FzspGrids = [] { Fzsp::instance().Init_FzspGrids(); };
    // The category filter stands before the frames that end at it.
    RegisterBuildStep(BuildStep::FrmFL, [](ScreenHost &host, bool) { CategoryFilter::of(host).Init_FrmFL(); });
    // 资料's check menu lists the products that lack a datum.
    PopupTargets().refillProductList = [](int kind) {
        // The number is cast to an enum below, which checks nothing itself, so values outside 1 to
        // 4 are turned away first.
        if (kind < 1 || kind > 4)
            return;
        if (ProductsScreen *products = ScreenOf<ProductsScreen>(ScreenId::Products))
            products->Init_GridSP_Data(static_cast<ProductListKind>(kind));
    };
}
