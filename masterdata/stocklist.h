#pragma once

#include <QRect>
#include <QString>
#include <cstdint>

class GridModel;
class SearchWords;

// The stock screen 商品库存 (FrmKC): the stock list GridKC1, one row per
// product the shop carries, and beside it the matrix GridKC2, the chosen
// product's stock by size and colour in that shop. Both are filled from the
// product and code caches and are read-only: nothing here writes a stock
// figure.

namespace StockListColumn {
constexpr int Number = 1; // the product's cache index
constexpr int Id = 2;
constexpr int CacheIndex = 3;
constexpr int Key = 4;
constexpr int StyleNo = 5;
constexpr int StyleName = 6;
constexpr int Quantity = 7;
constexpr int TagPrice = 8;
constexpr int ShownTagPrice = 9;
} // namespace StockListColumn

namespace StockMatrixColumn {
constexpr int Row = 1;
constexpr int Size = 2;
constexpr int Model = 3;
constexpr int Quantity = 4;
} // namespace StockMatrixColumn

// The stock filter of the list: 全部商品, 缺货商品, 无货商品.
enum class StockListMode { AllProducts = 0, MissingSizes = 2, NoStock = 3 };

QString StockListLayout();
// The matrix's columns by the two variant options; with neither it is hidden.
QString StockMatrixLayout(bool useSpec, bool useModel);

// Twips inside the frame: the list on the left, the matrix from where the
// category filter would begin (filterLeft, twips of the window) to the
// frame's right edge; without sizes and colours the list takes it all.
struct StockScreenGeometry {
    QRect list;
    QRect matrix;
    bool matrixShown = true;
};
StockScreenGeometry LayoutStockScreen(int frameWidth, int frameHeight, int filterLeft, bool useSpec, bool useModel);
// Init_FrmKC's grids: both laid out (rows cut), placed in pixels.
void LayOutStockGrids(GridModel &list, GridModel &matrix, const StockScreenGeometry &geometry, bool useSpec,
                      bool useModel);

// The shop's kind as its code-table row gives it (1 head office, 2 branch,
// anything else neither).
std::int64_t StockShopKind(std::int64_t shop);

// ListStockByShop: the list refilled for the shop under the filter, newest
// product first, the matrix emptied. A head office lists every product
// under 全部商品, a branch those with an entry for it, any other shop none;
// 缺货商品 and 无货商品 look at the shop's entry only.
void ListStockByShop(GridModel &list, GridModel &matrix, StockListMode mode, std::int64_t shop);

// 1 when the product's entry for the shop holds stock while one of its
// variants is sold out (a whole group with a quantity of 0 or less), else 0.
int ShopHasSoldOutVariant(std::int64_t shop, int index);

// The matrix of a product in the shop: at a head office every variant of
// the product, at a branch those of the branch's own entry in its order,
// at any other shop none; quantities above 0 only.
void ShowProductStock(GridModel &matrix, int index, std::int64_t shop);

// The search box on the stock list: rows hidden by the words, then the
// matrix of the active row when it is a shown data row (the last row too).
void FilterSearch_Stock(GridModel &list, GridModel &matrix, const SearchWords &words, std::int64_t shop);

// A double-click marks the active data row in MarkColour, or unmarks it.
void ToggleStockRowMark(GridModel &list);
// The matrix cut back to its header row.
void ClearStockMatrix(GridModel &matrix);
