#pragma once

#include "masterdata/listscreen.h"

// The screen 商品库存 (FrmKC): stock on hand by shop.
class StockScreen : public ListScreen {
public:
    explicit StockScreen(ScreenHost &host);

    void open() override;
    void opened() override;
    SearchBarUse searchBarUse() const override { return SearchBarUse::Report; }
    bool searchBarShownWithFrames() const override { return true; }
    ToolbarPlan toolbarPlan() override;
};
