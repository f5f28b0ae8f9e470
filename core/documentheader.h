#pragma once

#include "core/startupvalues.h"

#include <QColor>
#include <QString>
#include <cstdint>

// What one header button of a document screen holds: a key text (its Tag)
// and the text it shows (its Caption). The states some buttons show in
// their colour are the header's own values (followsToday, pointsShort, …).
struct HeaderField {
    QString tag;
    QString caption;

    // The Tag's leading number as a whole number; an empty Tag reads as 0.
    std::int64_t key() const;
    bool operator==(const HeaderField &) const = default;
};

// The till's own header: the member's balances on the points, deposit and
// gift-money buttons, and its total labels.
struct TillHeader {
    HeaderField points;  // butLS_JF: Tag the points balance
    HeaderField deposit; // butLS_ZS: Tag the deposit ("0" while gift money counts as deposit)
    HeaderField gift;    // butLS_CZ: Tag the gift money (with the deposit while it counts as deposit)
    QString receivable;  // 应收: the sale at tag prices
    QString sale;        // 销售: the sum of the line amounts (never shown)
    QString received;    // 实收: the amount to be received
    // The sale needs more points or gift money than the member holds; the
    // button shows its balance in dark red.
    bool pointsShort = false;
    bool giftShort = false;
    // A received amount typed at the till differs from the sale's total;
    // 实收 shows in dark red.
    bool receivedDiffers = false;
    bool operator==(const TillHeader &) const = default;
};

// The header of the document a screen holds open. The screen's header
// buttons only show it; pickers write it, totals, checkout, saving and the
// temporary store read it. A field a screen has no button for stays empty.
struct DocumentHeader {
    HeaderField date;       // Caption "yyyy-mm-dd" (the till adds "  星期" and the weekday)
    HeaderField employee;   // Tag the employee's key, Caption the name
    HeaderField party;      // the member (till), customer (wholesale) or supplier (purchase)
    HeaderField shop;       // the till's shop, the counted shop, the shop goods leave
    HeaderField secondShop; // the shop goods are transferred to
    HeaderField method;     // the stock-in, stock-out or stock-taking method
    HeaderField source;     // the source document of a stock-in
    HeaderField remark;     // Caption the remark
    QString number;         // the document number
    // The date moves on with the clock until one is picked for another
    // day; the date button shows a picked day in dark red.
    bool followsToday = true;
    TillHeader till;
    bool operator==(const DocumentHeader &) const = default;
};

// The colour a button paints its state in: dark red for a picked day or a
// balance that falls short, black otherwise.
QColor StateColour(bool marked);
// The colour of the header's button that shows field (one of the header's
// own fields): the date's, points' and gift money's states; black for the
// others.
QColor HeaderForeColour(const DocumentHeader &header, const HeaderField &field);
