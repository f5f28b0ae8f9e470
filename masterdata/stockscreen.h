#pragma once

#include "masterdata/listscreen.h"
#include "masterdata/stocklist.h"

// The screen 商品库存 (FrmKC): the shop's stock list and, beside it, the
// chosen product's stock by size and colour. Its shop is the filter's.
class StockScreen : public ListScreen {
public:
    explicit StockScreen(ScreenHost &host);

    // The frame over the screen area, the matrix laid out by the variant
    // options (emptied), the list beside it.
    void Init_FrmKC(ScreenHost &host);
    void ListStockByShop(StockListMode mode);
    void ShowProductStock(int index);
    void FilterSearch_Stock();

    GridModel &Matrix() { return m_matrix; }
    // The shop the list shows: the filter's, this shop when none.
    std::int64_t shop() const;

    void build(ScreenHost &host, bool firstBuild) override { Init_FrmKC(host); }
    void open() override;
    void opened() override;
    SearchBarUse searchBarUse() const override { return SearchBarUse::Report; }
    bool searchBarShownWithFrames() const override { return true; }
    void searchTextChanged(const QString &text, SearchMode mode) override;
    ToolbarPlan toolbarPlan() override;
    // 全部商品, 缺货商品 and 无货商品: the list again for the filter's shop,
    // under the screen's own right.
    bool run(ToolbarButton button) override;

private:
    GridView *m_matrixView = nullptr;
    GridModel m_matrix;
};
