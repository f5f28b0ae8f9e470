#pragma once

// This shop's stock before and after a save, as the document header records
// it: the quantity over every product and its value at the shop's selling
// prices. Both add the figures each product cache entry keeps of this
// shop's first stock entry, so a save never parses every KCSS.

#include <cstdint>

struct ShopStockFigures {
    std::int64_t stock = 0;
    // Stock total times selling price, added in double and not rounded: the
    // header rounds once (YK to a whole number, XK to two decimals).
    double value = 0;
};

// Both figures from one pass over the product cache (the header always
// takes the two together). Sets shop to ThisShopId (whatever was handed
// in) and counts that shop.
ShopStockFigures SumShopStock(std::int64_t &shop);

// The value as YK takes it: a whole number, halves to the even neighbour.
std::int64_t StockValueWhole(double value);
