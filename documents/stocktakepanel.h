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

    // The method button's caption, which decides how counted rows group.
    QString method() const { return header().method.caption; }
    // 全部商品: adds every stocked variant of the counted shop that has no
    // row, or removes those rows while one is uncounted. The pass shows
    // the progress frame; until it ends a second start is refused and the
    // screen takes no input. Then the totals and the closing step (the
    // temporary document kept), and the search box is reset.
    void butPD_AllCP_Click();
    bool allProductsRunning() const { return m_allProductsRunning; }
    // The group of the active row recounted after its count was typed.
    void GridPD_Shuliang();

protected:
    void allProductsClicked() override { butPD_AllCP_Click(); }

private:
    bool m_allProductsRunning = false;
};

// 盈亏 on 商品盘点: hides the superseded lines and those without a
// difference, or shows every line again when some are hidden.
void ToggleDiffRows(GridModel &grid);
