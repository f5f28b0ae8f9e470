#pragma once

#include "core/documentheader.h"
#include "core/retailline.h"

#include <QString>
#include <functional>

class GridModel;
class Options;

// The till's commands on the selected line (the row of the grid's active
// cell) or on the whole sale. Each reads its value from the scan box's
// text, as typed; none shows a message of its own. The till runs them
// after their rights, then refreshes the totals and resets its scan box as
// the result says.

// The options the commands read at the moment of use.
struct RetailLineOptions {
    bool specialPriceEditable = false;    // a special-price line takes a price and rate
    bool redeemedItemsDiscounted = false; // a points line is priced as a normal one
    bool giftMoneyDiscounted = false;     // a gift-money line is priced as a normal one
};
RetailLineOptions RetailLineOptionsOf(const Options &options);

// A product (its cache index) at a tag price, priced for the sale's member.
using RetailPricer = std::function<RetailPrice(int productIndex, const QString &tagPrice)>;

// The hint for a typed quantity, price or received amount beyond what a
// till line holds.
inline const QString OutOfRangeHint = QStringLiteral("||数值超出范围");
inline constexpr double MaxLineQuantity = 99999;
inline constexpr double MaxLineMoney = 99999999;

// How a command ended.
struct RetailCommandResult {
    bool changed = false;    // cells changed: the totals follow
    bool keepText = false;   // refused before it began: the scan box keeps its text
    bool outOfRange = false; // the value was beyond its range: nothing changed, the hint shows, the text stays
    bool operator==(const RetailCommandResult &) const = default;
};

// A new unit price: the size of the typed value, unrounded; the rate
// follows from the tag price (unless it is 0) and the amount is rounded.
// A special-price, points or gift-money line takes it only while its
// option allows.
RetailCommandResult SetLinePrice(GridModel &lines, const QString &boxText, const RetailLineOptions &options);
// A new discount rate of at most 1 in size, written "0.00"; price and
// amount follow, rounded. Never on a points or gift-money line.
RetailCommandResult SetLineDiscount(GridModel &lines, const QString &boxText, const RetailLineOptions &options);
// A new quantity, whole (halves to even), negative for a return; the
// amount follows.
RetailCommandResult SetLineQuantity(GridModel &lines, const QString &boxText);
// The amount received for the sale ("+" before it or not) spread over the
// normal lines as one rate of their tag prices, beside what the special-
// price lines take; the first normal line takes the rounding difference.
// 实收 turns dark red when the amount differs from the sale's total.
RetailCommandResult ApplyReceivedAmount(GridModel &lines, const QString &boxText, TillHeader &till);
// "+" and the rounded share of the receivable that the text's rate names
// (the rate command's text for ApplyReceivedAmount).
QString ReceivedShareText(const QString &boxText, const QString &receivable);
// Removes the selected line (and a separator left last); the lines are
// numbered again.
RetailCommandResult DeleteRetailLine(GridModel &lines);

// Prices the line in the row again for the sale's member by its kind: a
// normal line (and a points or gift-money line while its option says so)
// at the member's price, any other points or gift-money line at its tag
// price; a special-price line stays. False when the row was left as it
// was.
bool Recalc_GridLS_Line(GridModel &lines, int row, const RetailLineOptions &options, const RetailPricer &price);
// Every line priced again after the member changed; special-price lines
// only while their price may be edited.
void RepriceRetailLines(GridModel &lines, const RetailLineOptions &options, const RetailPricer &price);

// The Up and Down keys: the selection steps line by line over the
// separator and wraps around at both ends.
void MoveRetailSelection(GridModel &lines, bool up);
