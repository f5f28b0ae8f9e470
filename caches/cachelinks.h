#pragma once

#include "core/gridstock.h"

// Points the core services that read cached rows at the caches: the rights
// of the logged-in operator, this shop's kind for the journal, the
// polyphone list. Called once, before the caches are first used.
void LinkCachesToCore();

// The shops' stock of a product's variants, as the caches hold it.
class CachedStockReader : public StockReader {
public:
    std::int64_t variantStock(std::int64_t shop, std::int64_t productIndex, const QString &variantKey) const override;
};
