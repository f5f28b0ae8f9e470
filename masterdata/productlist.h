#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

class GridModel;
class SearchWords;
struct CategoryChoice;
struct ProductCacheEntry;

// The product list of 商品资料 (GridSP): one row per product from the
// product cache, newest first, without any database access.

namespace ProductListColumn {
constexpr int Number = 1; // the product's cache index, kept when sorted
constexpr int Id = 2;
constexpr int CacheIndex = 3;
constexpr int Key = 4;
constexpr int Created = 5; // always empty
constexpr int Changed = 6;
constexpr int StyleNo = 7;
constexpr int StyleName = 8;
constexpr int Stock = 9;
constexpr int PurchasePrice = 10; // hidden; empty without the cost right
constexpr int TagPrice = 11;      // hidden, sorts
constexpr int ShownTagPrice = 12;
} // namespace ProductListColumn

// Which products the full fill lists: every one, or those lacking a datum
// (the check menu of 资料, kinds 1 to 4).
enum class ProductListKind { All = 0, NoMajorClass = 1, NoMinorClass = 2, NoPurchasePrice = 3, NoTagPrice = 4 };

QString ProductListLayout();
// The layout on the grid as it stands (its width gives the shares).
void LayOutProductList(GridModel &list);

// What the fills read besides the product cache.
struct ProductListInputs {
    std::int64_t shop = 0;      // the list's shop
    int shopType = 0;           // ThisShopType: a head office lists every product
    bool backOfficeOnly = false; // 纯后台: no shop test, the shop's stock figure always shown
    bool showCost = false;      // the cost right 14A: 进货价 filled
};
// The inputs as the program holds them, for the shop.
ProductListInputs CurrentProductListInputs(std::int64_t shop);

// Init_GridSP_Data: the list refilled with the products of the kind, their
// 款号 and 款名 painted by Get_GridSPColour. It reads neither the search
// text nor the category filter.
void Init_GridSP_Data(GridModel &list, ProductListKind kind, const ProductListInputs &inputs);

// Filter_GridSP: a typed text that is a whole barcode lists that product
// alone (whatever its shop or class) and makes it the active row; any
// other text lists the products of the category choice whose search text
// holds every word, with this shop's figures from BuildProductRow.
void Filter_GridSP(GridModel &list, const SearchWords &words, const CategoryChoice &choice,
                   const ProductListInputs &inputs);

// Columns 9 to 12 of the product's row for the shop, joined by tabs: the
// figures of the shop's first full stock entry as stored when the product
// has an entry for the shop (found by its shop field; empty when none of
// them is full), else the product's own KCSL, MRJJ and MRSJ.
QString BuildProductRow(std::int64_t shop, int index);

// The fore colour of a product's 款号 and 款名 at this installation: the
// products a franchise shop created stand out in blue at the head office
// and the branches, the others at a franchise shop.
QColor Get_GridSPColour(int index, int shopType);

// Whether the product passes the category choice: the classes, the colour
// group, the colour and every ticked feature (its key in TEZE, or its name
// in the product's name). Shared by the product and special-price lists.
bool MatchesCategoryChoice(const ProductCacheEntry &product, const CategoryChoice &choice);
