#pragma once

#include "core/vocabulary.h"

#include <QColor>

// Column positions of the document line grids (GridLS, GridPF, GridCK,
// GridRK, GridCG, GridPD) and of the totals grids under the five stock
// document grids, which line entry, totals, the temporary store and saving
// share. Row 0 is the caption row; column 0 is a fixed column nothing
// writes. Readers go through LineRow (core/linerow.h), which takes these.
namespace LineGrid {

// Columns 1 to 8, the same in every line grid.
constexpr int Number = 1;        // 序号, the line number
constexpr int ProductId = 2;     // ZLCP.ID
constexpr int CacheIndex = 3;    // the product's cache index, above 0 on every product line
constexpr int ProductKey = 4;    // the product's K1
constexpr int StyleNo = 5;       // 款号
constexpr int StyleName = 6;     // 款名; a row is a line while it is not empty
constexpr int Size = 7;          // 规格, the size's name
constexpr int VariantKeyTag = 7; // the Tag of this column holds the variant key
constexpr int Colour = 8;        // 型号, the colour's name

// GridPD: 盈亏数, the counted difference; its Tag "1" marks the last row of
// a group (the row that carries the group's result), "0" a row a later
// row of the same variant superseded.
constexpr int StockTakeDifference = 12;

// GridRK, GridCK: the hidden quantity less stock of a picked line.
constexpr int MovementBalance = 12;

} // namespace LineGrid

// Where a line grid of one kind keeps its figures; 0 for a figure the
// kind's lines do not have.
struct LineColumns {
    int columnCount = 0;  // columns 0 to columnCount - 1
    int rowHeight = 0;    // pixels
    int stock = 0;        // the variant's stock (GridPD: the book stock)
    int quantity = 0;     // what saving takes as the line's quantity
    int counted = 0;      // GridPD: 盘点数, counted on this row
    int countedTotal = 0; // GridPD: 合计, the group's running count
    int tagPrice = 0;     // 吊牌价
    int discount = 0;     // 折扣, "0.00"
    int price = 0;        // the unit price charged
    int memberPrice = 0;  // GridLS: 会员价
    int specialPrice = 0; // GridLS: 特价
    int amount = 0;       // the line's amount (GridRK, GridCK: 吊牌金额; GridPD: 盈亏金额)
    int difference = 0;   // GridPD: 盈亏数
};

// The line grid of a kind; all zero for the kinds that have none.
const LineColumns &LineColumnsOf(DocumentKind kind);

// The totals grid under a stock document grid: its one row, row 0.
struct TotalsColumns {
    int lineCount = 0;    // lines (GridHJPD: rows below the caption)
    int stock = 0;        // stock total (GridHJPD: book stock)
    int quantity = 0;     // quantity total (GridHJPD: counted total)
    int tagAmount = 0;    // quantity x tag price
    int discount = 0;     // GridHJCG, GridHJPF: amount total / tagAmount, "0.00"
    int amount = 0;       // amount total (GridHJPD: difference amount)
    int difference = 0;   // GridHJPD: counted total less book stock
    int productStock = 0; // GridHJPD: the shop's stock of every product
};

// The totals grid of a kind; all zero for the till and the kinds without one.
const TotalsColumns &TotalsColumnsOf(DocumentKind kind);

namespace LineGrid {
// The stock column that is rewritten with the shop's current stock before
// a document is settled and that saving holds the quantity against (a line
// is short when its quantity is above it): GridLS, GridPF and GridCK; 0 for
// the kinds whose lines are never short.
int StockColumnOf(DocumentKind kind);
} // namespace LineGrid

// The kind of a till line, held in the line's row state and shown as the
// fore colour of the whole line.
enum class RetailLineKind {
    Normal,         // BlackColour
    SpecialPrice,   // BlueColour: sold at its special price
    PointsExchange, // DarkRedColour: bought with points
    GiftMoney,      // MagentaColour: paid from gift money
};
QColor RetailLineColour(RetailLineKind kind);
// Points and gift-money lines stand below the separator at the grid's foot.
constexpr bool IsPaidFromBalance(RetailLineKind kind) {
    return kind == RetailLineKind::PointsExchange || kind == RetailLineKind::GiftMoney;
}

// The column-1 flag of a stock document line, held in its row state and
// shown as column 1's back colour: none (WhiteColour), the mark following
// the line's highlight (MarkColour) or the flag the user set (PinkColour).
enum class RowFlag { None, Mark, Pink };
