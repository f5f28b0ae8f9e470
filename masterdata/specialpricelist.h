#pragma once

#include <QString>
#include <cstdint>

class GridModel;
class SearchWords;
struct CategoryChoice;

// The special-price list of 商品特价 (GridTJ): this shop's active products,
// those with a special price here first, each with its special price and
// dates. A typed price waits in the product's cache entry
// (PendingSpecialPrice) until the toolbar's 保存 writes it.

namespace SpecialPriceColumn {
constexpr int Number = 1; // the product's cache index
constexpr int Id = 2;
constexpr int CacheIndex = 3;
constexpr int Key = 4;
constexpr int StyleNo = 5;
constexpr int StyleName = 6;
constexpr int Stock = 15;
constexpr int TagPrice = 16; // this shop's selling price
constexpr int From = 17;     // a date cell
constexpr int FromCopy = 18;
constexpr int To = 19; // a date cell
constexpr int ToCopy = 20;
constexpr int Price = 21;     // a special price, or a rate up to 1
constexpr int PriceCopy = 22; // editable, but sets nothing
constexpr int LastLocked = 16;
} // namespace SpecialPriceColumn

QString SpecialPriceListLayout();
// Init_GridTJ and the settings after it: editable from column 17 on, the
// dates as calendar cells, the prices as numbers, six columns held in view.
void LayOutSpecialPriceList(GridModel &list);

// Fill_GridTJ (without the category filter's reset, which its screen
// does): at a head office the active products it created, at a branch
// those with an entry here (found by the shop field) or created by a
// branch, at any other shop none. Special prices here come first.
void Fill_GridTJ(GridModel &list, int shopType, std::int64_t shop);
// Columns 17 to 22 of a product: start, start, end, end, price, price of
// this shop's special price; empty when the product has none.
QString Build_GridTJTail(int index);

// Filter_GridTJ with mode 0 (the search box) or 1 (the category filter). A
// text that is a whole barcode of a listed product makes that product's
// 特价 cell active and returns true (the caller empties the search box);
// otherwise, unless the bar scans barcodes and the mode is 0, the rows are
// shown by the category choice and the words and the first one shown
// becomes the active row.
bool Filter_GridTJ(GridModel &list, int mode, const SearchWords &words, bool scanning, const CategoryChoice &choice);

// The end of an edit of row and column: on a data row's 开始日期, 截止日期
// or 特价 the product's pending special price becomes this shop's entry
// from the row. A date cell that holds no date is emptied; the price is
// SpecialPriceValueText of the typed value on the row's 吊牌价. The cells
// keep what was typed.
void SetPendingSpecialPrice(GridModel &list, int row, int col, std::int64_t shop);

// A date cell's text as "yyyy-mm-dd", or empty when it is no date.
QString SpecialPriceDate(const QString &cell);
