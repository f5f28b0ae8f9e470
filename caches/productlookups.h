#pragma once

#include <QString>
#include <cstdint>

struct ProductCacheEntry;

// Read-only lookups of a cached product's per-shop stock (KCSS) and
// variant list (KCXX). A product is named by its cache index; index 0 is
// the blank entry, so every reader gives its fall-back for it.

// The shop's stock total; shop 0 takes the first entry; 0 when none.
std::int64_t Get_ZLCPShopStock(std::int64_t shop, int index);
// The shop's purchase / selling price when it is 0 or more, else MRJJ / MRSJ.
float Get_ZLCPPurchasePrice(std::int64_t shop, int index);
float Get_ZLCPSalePrice(std::int64_t shop, int index);
// Stock, purchase and selling price of the shop's first full entry (no
// test for negative prices); 0, MRJJ and MRSJ when there is none.
void Get_ZLCPShopPrices(std::int64_t shop, int index, std::int64_t &stock, float &purchasePrice, float &salePrice);
// The shop's quantity of the variant; the key is compared as text.
std::int64_t Get_ZLCPVariantStock(std::int64_t shop, int index, const QString &variantKey);
// Grid cells by a value word: "KCSL", "MRJJ", "MRSJ", "KCSL,MRSJ",
// "KCSL,MRJJ,MRSJ", "KCSL,MRSJ,MRSJ"; the stock cell is empty below 1.
QString Get_ZLCPValues(std::int64_t shop, int index, const QString &word);
// Size, colour and both barcodes of the variant in the cached variant
// list; returns the key, or 0 leaving the outputs as they were.
std::int64_t Find_ZLCPVariant(int index, std::int64_t variantKey, std::int64_t &sizeKey, std::int64_t &colourKey,
                              QString &initialBarcode, QString &currentBarcode);
// ",key," for the colour of every variant that the code table knows.
QString List_ZLCPColours(const QString &kcxx);
// ",key," for the colour group (N2 of the colour) of every such variant.
QString List_ZLCPColourGroups(const QString &kcxx);

// The same readers on an entry (the cache builds its row texts with them).
std::int64_t ShopStockOf(const ProductCacheEntry &product, std::int64_t shop);
float SalePriceOf(const ProductCacheEntry &product, std::int64_t shop);
float PurchasePriceOf(const ProductCacheEntry &product, std::int64_t shop);
