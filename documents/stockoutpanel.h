#pragma once

#include "documents/stockdocumentscreen.h"

// The screen 商品出库 (FrmCK): stock-out and transfer documents.
class StockOutPanel : public StockDocumentScreen {
public:
    explicit StockOutPanel(ScreenHost &host);

    ToolbarPlan toolbarPlan() override;
};
