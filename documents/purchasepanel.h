#pragma once

#include "documents/stockdocumentscreen.h"

// The screen 商品采购 (FrmCG): purchase documents.
class PurchasePanel : public StockDocumentScreen {
public:
    explicit PurchasePanel(ScreenHost &host);

    // The search bar and the toolbar first, then the header.
    void open() override;
    ToolbarPlan toolbarPlan() override;
};
