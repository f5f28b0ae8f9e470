#pragma once

#include "documents/stockdocumentscreen.h"

// The screen 商品入库 (FrmRK): stock-in documents.
class StockInPanel : public StockDocumentScreen {
public:
    explicit StockInPanel(ScreenHost &host);

    // A failing step does not stop the opener.
    void open() override;
    ToolbarPlan toolbarPlan() override;
};
