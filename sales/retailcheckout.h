#pragma once

#include "core/documentheader.h"

#include <QString>
#include <functional>

class GridModel;
class Options;

// The gate to the checkout: why a sale cannot be settled, tested in order.
enum class CheckoutRefusal {
    None,
    NoGoods,     // no line in the grid
    PointsShort, // the points lines need more than the balance, and no top-up in money
    GiftShort,   // the gift-money lines likewise
    NoMember,    // points or gift-money lines without a member
};

CheckoutRefusal CheckCheckout(const GridModel &lines, const DocumentHeader &header, const Options &options);
// The hint a refusal shows; "" for none.
QString CheckoutRefusalText(CheckoutRefusal refusal);

// The steps before the gate when a sale is settled (结算, or a second
// empty Enter in the scan box): with lines, their stock column rewritten
// with the stock of the sale's shop (this shop when the shop button holds
// no shop's key) and the lines checked against that shop's stock records.
// False when the check failed; it has shown its message.
bool CheckRetailStock(GridModel &lines, const DocumentHeader &header);

// What the gate opens when the sale passes, run with EditMode 结算 on the
// till, in place of the checkout dialog (tests stand in for it); false
// when none is set and the till opens the dialog itself.
using RetailCheckout = std::function<void()>;
void SetRetailCheckout(RetailCheckout checkout);
bool RunRetailCheckout();
