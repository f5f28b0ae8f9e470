#include "caches/shopstockfigures.h"

#include "caches/productcache.h"
#include "core/numbers.h"
#include "core/startupvalues.h"

std::int64_t SumShopStock(std::int64_t &shop) {
    shop = Startup().ThisShopId;
    const ProductCache &products = Products();
    std::int64_t total = 0;
    for (int i = 1; i <= products.count(); ++i)
        total += products[i].ShopStockTotal;
    return total;
}

double SumShopStockValue(std::int64_t &shop) {
    shop = Startup().ThisShopId;
    const ProductCache &products = Products();
    double total = 0;
    for (int i = 1; i <= products.count(); ++i)
        total += products[i].ShopStockValue;
    return total;
}

std::int64_t StockValueWhole(double value) { return RoundHalfEven(value); }
