#pragma once

#include "core/vocabulary.h"

#include <QString>
#include <cstdint>

class GridModel;

// Reads a product's variant stock in a shop from the product cache.
class StockReader {
public:
    virtual ~StockReader() = default;
    // The stock of the variant (its key) of the product at the cache index in the shop.
    virtual std::int64_t variantStock(std::int64_t shop, std::int64_t productIndex, const QString &variantKey) const = 0;
};

// Rewrites the stock column of a sale's, wholesale's or stock-out's line
// grid with the shop's current stock; nothing for the other kinds or while
// issuing at zero stock is allowed.
void RefreshGridStock(std::int64_t shop, DocumentKind kind, GridModel &grid, const StockReader &stock);
