#pragma once

#include "core/vocabulary.h"

#include <QString>

// Column positions of the document line grids (GridLS, GridPF, GridCK,
// GridRK, GridCG, GridPD) that line entry, totals, the temporary store and
// saving share.
namespace LineGrid {
constexpr int CacheIndex = 3;     // the product's cache index
constexpr int StyleNo = 5;        // 款号
constexpr int StyleName = 6;      // 款名
constexpr int VariantKeyTag = 7;  // the Tag of this column holds the variant key
constexpr int TillStock = 9;      // GridLS: the shop's stock of the line's variant
constexpr int IssueStock = 10;    // GridPF and GridCK: likewise
// GridPD: 盈亏数, the counted difference; its Tag "1" marks a computed
// difference, "0" one that a later line of the same variant superseded.
constexpr int StockTakeDifference = 12;

// The stock column of the open screen's line grid; 0 on screens whose
// lines show no stock.
inline int StockColumnOf(const QString &screen) {
    if (screen == ScreenTitle::RetailSaleScreen)
        return TillStock;
    if (screen == ScreenTitle::WholesaleScreen || screen == ScreenTitle::StockOutScreen)
        return IssueStock;
    return 0;
}
} // namespace LineGrid
