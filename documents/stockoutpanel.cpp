#include "documents/stockoutpanel.h"

#include "core/vocabulary.h"

StockOutPanel::StockOutPanel(ScreenHost &host)
    : StockDocumentScreen(host, {ScreenId::StockOut, DocumentKind::StockOut, QStringLiteral("FrmCK"), RightStockOutView, RightStockOutSave,
                                 RightStockOutEdit, QStringLiteral("CK"), DocNumberTarget::StockOutButton}) {}

ToolbarPlan StockOutPanel::toolbarPlan() { return LineCommandsToolbar(facts(), false); }
