/*
 * Gives each document kind its column layout for the line grid and for the totals grid beneath it.
 * KindRulesOf names the shape of a kind's lines, and the two lookups turn that shape into one
 * shared, constant table. A figure that a layout does not set stays 0, which BasicLineRow takes as
 * "no such column". A change of position here therefore moves reading and writing through
 * BasicLineRow together.
 */
#include "core/linegridcolumns.h"

#include "core/documentkindrules.h"
#include "core/startupvalues.h"

namespace {

LineColumns priceDocumentColumns() { // GridCG, GridPF
    LineColumns c;
    c.columnCount = 16;
    c.rowHeight = 28;
    c.stock = 10;
    c.quantity = 11;
    c.tagPrice = 12;
    c.discount = 13;
    c.price = 14;
    c.amount = 15;
    return c;
}

// Column 12 is LineGrid::MovementBalance and has no member here. Discount and unit price stay 0,
// as these lines have none.
LineColumns stockMovementColumns() { // GridRK, GridCK
    LineColumns c;
    c.columnCount = 15;
    c.rowHeight = 28;
    c.stock = 10;
    c.quantity = 11;
    c.tagPrice = 13;
    c.amount = 14;
    return c;
}

// Quantity and difference are the same column 12, so writing one overwrites the other.
LineColumns stockTakeColumns() { // GridPD
    LineColumns c;
    c.columnCount = 15;
    c.rowHeight = 28;
    c.stock = 9;
    c.counted = 10;
    c.countedTotal = 11;
    c.difference = LineGrid::StockTakeDifference;
    c.quantity = LineGrid::StockTakeDifference; // only the group's last row is saved, with its difference
    c.tagPrice = 13;
    c.amount = 14;
    return c;
}

LineColumns retailColumns() { // GridLS
    LineColumns c;
    c.columnCount = 17;
    c.rowHeight = 38;
    c.stock = 9;
    c.quantity = 10;
    c.tagPrice = 11;
    c.discount = 12;
    c.price = 13;
    c.memberPrice = 14;
    c.specialPrice = 15;
    c.amount = 16;
    return c;
}

// The totals stand at the numbers of the line columns they add up: stock 10, quantity 11, amount
// 15.
TotalsColumns priceDocumentTotals() {
    TotalsColumns c;
    c.lineCount = 1;
    c.stock = 10;
    c.quantity = 11;
    c.tagAmount = 12;
    c.discount = 13;
    c.amount = 15;
    return c;
}

// The total goes into tagAmount, at column 14 where the lines keep their amount; amount itself
// stays 0.
TotalsColumns stockMovementTotals() {
    TotalsColumns c;
    c.lineCount = 1;
    c.stock = 10;
    c.quantity = 11;
    c.tagAmount = 14;
    return c;
}

// Here quantity is column 10, the counted figure, whereas the line layout's quantity is the
// difference in column 12.
TotalsColumns stockTakeTotals() {
    TotalsColumns c;
    c.lineCount = 1;
    c.productStock = 5;
    c.stock = 9;
    c.quantity = 10;
    c.difference = 12;
    c.amount = 14;
    return c;
}

} // namespace

// The tables are built on the first call and live until the program ends, so callers may keep the
// reference or its address. A shape without a layout gets the all-zero table, not an error.
const LineColumns &LineColumnsOf(DocumentKind kind) {
    static const LineColumns none;
    static const LineColumns priceDocument = priceDocumentColumns();
    static const LineColumns stockMovement = stockMovementColumns();
    static const LineColumns stockTake = stockTakeColumns();
    static const LineColumns retail = retailColumns();
    switch (KindRulesOf(kind).lines) {
    case LineShape::Priced: return priceDocument;
    case LineShape::Movement: return stockMovement;
    case LineShape::Counted: return stockTake;
    case LineShape::Retail: return retail;
    case LineShape::None: break;
    }
    return none;
}

const TotalsColumns &TotalsColumnsOf(DocumentKind kind) {
    static const TotalsColumns none;
    static const TotalsColumns priceDocument = priceDocumentTotals();
    static const TotalsColumns stockMovement = stockMovementTotals();
    static const TotalsColumns stockTake = stockTakeTotals();
    // Retail lines have a line layout but no totals layout, so they share the empty table with
    // None.
    switch (KindRulesOf(kind).lines) {
    case LineShape::Priced: return priceDocument;
    case LineShape::Movement: return stockMovement;
    case LineShape::Counted: return stockTake;
    case LineShape::Retail:
    case LineShape::None: break;
    }
    return none;
}

int LineGrid::StockColumnOf(DocumentKind kind) {
    // A kind can show a stock column and still give 0 here, because the rule decides and not the
    // layout.
    return KindRulesOf(kind).heldAgainstStock ? LineColumnsOf(kind).stock : 0;
}

QColor RetailLineColour(RetailLineKind kind) {
    switch (kind) {
    case RetailLineKind::SpecialPrice: return BlueColour;
    case RetailLineKind::PointsExchange: return DarkRedColour;
    case RetailLineKind::GiftMoney: return MagentaColour;
    case RetailLineKind::Normal: break;
    }
    // Also the answer for a number that matches no enumerator.
    return BlackColour;
}
