#include "masterdata/masterdataregistration.h"

#include "masterdata/codetablesscreen.h"
#include "masterdata/frm4.h"
#include "masterdata/frmb.h"
#include "masterdata/masterdatacommands.h"
#include "masterdata/shopscreen.h"
#include "ui/entrypoints.h"
#include "ui/screenhost.h"

void RegisterMasterData() {
    MasterDataEntryPoints &masterData = Subsystems().masterData;
    masterData.Fill_GridDP = [] {
        if (ShopListScreen *screen = ShopListScreen::instance())
            screen->Fill_GridDP();
    };
    masterData.SelectCodeType = [] {
        if (CodeTablesScreen *screen = CodeTablesScreen::instance())
            screen->SelectCodeType();
    };
    masterData.CodeTables = []() -> CodeTablesView {
        CodeTablesScreen *screen = CodeTablesScreen::instance();
        return screen ? screen->View() : CodeTablesView{};
    };
    masterData.ThisShopEditor = ThisShopEditor;
    masterData.AddShop = AddShop;
    masterData.ModifyShop = ModifyShop;
    masterData.ButtonQX_Click = ButtonQX_Click;
    masterData.Frm4 = ShowFrm4;
    masterData.Frmb = ShowFrmb;
    RegisterBuildStep(BuildStep::FrmDP, BuildShopListScreen);
    RegisterBuildStep(BuildStep::FrmLB, BuildCodeTablesScreen);
}
