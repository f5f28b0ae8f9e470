#pragma once

#include "core/linegridcolumns.h"
#include "sales/retaillinecommands.h"

class GridModel;

// Lines paid with the member's points or gift money. They stand together
// at the grid's foot, below one separator row, in the order they were
// marked; the lines paid in money stay above it.

// The selected line paid with points (PointsExchange) or gift money
// (GiftMoney): a line paid in money moves to the foot, below the separator
// (made with the first such line), priced for its kind while a member is
// chosen; a points line becomes a gift-money line in place, or the other
// way round, priced for its kind. Any other kind is refused.
RetailCommandResult MarkRetailLineKind(GridModel &lines, RetailLineKind kind, bool memberChosen,
                                       const RetailLineOptions &options, const RetailPricer &price);
// The selected points or gift-money line paid in money again: it moves up
// to stand directly above the separator, priced afresh for the member
// (a special-price line when its special price applies); the separator
// goes with the last such line.
RetailCommandResult RevertRetailLineKind(GridModel &lines, const RetailPricer &price);
