#pragma once

#include "core/documentheader.h"
#include "core/linegridcolumns.h"

#include <QStringView>

class GridModel;

// The money figures of the till: the sums of its lines and the member's
// balances against the points and gift-money lines.

// The four sums of the till's lines. Each line counts with its quantity,
// tag price and amount taken as whole numbers (halves to even).
struct RetailSums {
    double tagTotal = 0;  // T: quantity x tag price of the lines paid in money
    double saleTotal = 0; // S: the amounts of the lines paid in money
    double points = 0;    // P: the amounts of the points lines
    double gift = 0;      // G: the amounts of the gift-money lines
    bool operator==(const RetailSums &) const = default;
};

// The sums over every line of the grid.
RetailSums SumRetailLines(const GridModel &lines);
// What the line in the row adds to them; nothing for a row that is no line.
RetailSums RetailLineShare(const GridModel &lines, int row);
// What a line of the kind with these texts adds.
RetailSums RetailShareOf(RetailLineKind kind, QStringView quantity, QStringView tagPrice, QStringView amount);

// Loads the chosen member (the key in the party field) into the header: the
// member's name and level, and the balances in the Tags of the points,
// deposit and gift-money fields (gift money with the deposit when it counts
// as deposit).
void ShowRetailMember(DocumentHeader &header, bool giftIntoDeposit);

// Writes the totals from the sums: 应收, 销售 and 实收; with a member, each
// balance with what stays available, or with the excess in dark red, an
// excess being charged in money on 实收 and 应收; without one, the balances
// cleared.
void UpdateRetailTotals(const RetailSums &sums, DocumentHeader &header, bool giftIntoDeposit);

// Whether the header holds a member (the party's Tag reads above 0).
bool RetailMemberChosen(const DocumentHeader &header);
