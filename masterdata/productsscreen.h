#pragma once

#include "masterdata/listscreen.h"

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

// The screen 商品资料 (FrmSP): the product list.
class ProductsScreen : public ListScreen {
public:
    explicit ProductsScreen(ScreenHost &host);

    void open() override;
    void opened() override;
    SearchBarUse searchBarUse() const override { return SearchBarUse::List; }
    bool searchBarShownWithFrames() const override { return true; }
    ToolbarPlan toolbarPlan() override;
    bool run(ToolbarButton button) override;
};
