#pragma once

#include "core/unitofwork.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class GridModel;

// The 保存 of 商品特价: the special prices typed into the list, waiting in
// the products' cache entries, written into their TJSS.

// A product of the list with a special price to write.
struct SpecialPriceWrite {
    int row = 0;           // the list row
    int cacheIndex = 0;
    std::int64_t id = 0;   // the product row
    std::int64_t key = 0;  // K1
    QString tjss;          // its new TJSS: this shop's entry, or "" when the 特价 cell is blank
    bool operator==(const SpecialPriceWrite &) const = default;
};

// The list's products whose cache entry holds a pending special price, in
// row order.
std::vector<SpecialPriceWrite> ReadSpecialPriceWrites(const GridModel &list);

// Writes them in one unit of work: each product row found once gets its
// TJSS, the audit stamp and a special-price journal row, and its cache entry
// is read again (which ends its pending price). A row missing or not unique
// is passed over, its price left pending. A failure rolls everything back,
// the pending prices included, and shows one message. progress(row) after
// each list row. The value: the rows written.
SaveResult<int> Save_ZLCP_TJSS(const std::vector<SpecialPriceWrite> &writes,
                               const std::function<void(int row)> &progress = {});
