#pragma once

#include "documents/stockdocumentscreen.h"

// The screen 商品批发 (FrmPF): wholesale documents.
class WholesalePanel : public StockDocumentScreen {
public:
    explicit WholesalePanel(ScreenHost &host);

    ToolbarPlan toolbarPlan() override;
};
