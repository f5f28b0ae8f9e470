#pragma once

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

// Rewrites the stock column of the open sale, wholesale or stock-out
// document's line grid with the shop's current stock; nothing on other
// screens or while issuing at zero stock is allowed.
void RefreshGridStock(std::int64_t shop, GridModel &grid, const StockReader &stock);
