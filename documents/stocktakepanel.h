#pragma once

#include "documents/stockdocumentscreen.h"

// The screen 商品盘点 (FrmPD): stock-taking documents.
class StockTakePanel : public StockDocumentScreen {
public:
    explicit StockTakePanel(ScreenHost &host);

    void open() override;
    // 盈亏 as well as the value buttons.
    bool run(ToolbarButton button) override;
    ToolbarPlan toolbarPlan() override;
    // A scanned line takes the stock of the shop being counted.
    std::int64_t scanShop() const override { return header().shop.key(); }
};

// 盈亏 on 商品盘点: hides the superseded lines and those without a
// difference, or shows every line again when some are hidden.
void ToggleDiffRows(GridModel &grid);
