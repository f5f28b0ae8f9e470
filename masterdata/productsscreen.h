#pragma once

#include "masterdata/categoryfilter.h"
#include "masterdata/listscreen.h"
#include "masterdata/productlist.h"

#include <QString>
#include <cstdint>

class ProductCache;
struct ProductCacheEntry;

// Products lacking data, each counted once under its first lack: no major
// class (D), no minor class (X), no purchase price here (J), no selling
// price here (S). Removed products are not counted.
struct MissingDataCounts {
    std::int64_t majorClass = 0;
    std::int64_t minorClass = 0;
    std::int64_t purchasePrice = 0;
    std::int64_t sellingPrice = 0;
};
void CountMissingData(MissingDataCounts &counts, const ProductCacheEntry &product);
MissingDataCounts CountMissingData(const ProductCache &products);
// "D3J12": each letter with its count, in the order D, X, J, S, only the
// counts above 0.
QString MissingDataTag(const MissingDataCounts &counts);

// The screen 商品资料 (FrmSP): the product list beside the category filter.
// Its shop is this shop, set in its filter before any fill.
class ProductsScreen : public ListScreen, public CategoryFiltered {
public:
    explicit ProductsScreen(ScreenHost &host);

    // The frame from the screen area's left to the category filter.
    void Init_FrmSP(ScreenHost &host);
    // The full list of a kind (the opener's 0, the check menu's 1 to 4).
    void Init_GridSP_Data(ProductListKind kind);
    // The list by the search box's text and the category filter.
    void Filter_GridSP();

    void build(ScreenHost &host, bool firstBuild) override { Init_FrmSP(host); }
    // The search bar, the category filter, the toolbar, the full list.
    void open() override;
    void opened() override;
    QList<QFrame *> frames() const override;
    SearchBarUse searchBarUse() const override { return SearchBarUse::List; }
    bool searchBarShownWithFrames() const override { return true; }
    void searchTextChanged(const QString &text, SearchMode mode) override;
    // Enter takes no codes here.
    SearchEnter searchEntered(const QString &, SearchMode) override { return SearchEnter::Ignored; }
    void categoryFilterChanged() override { Filter_GridSP(); }
    ToolbarPlan toolbarPlan() override;
    bool run(ToolbarButton button) override;
    // 导出 under its right: the list on the desktop, its hidden 进货价
    // not written.
    void ExportProductList();

private:
    ScreenHost &m_host;
};
