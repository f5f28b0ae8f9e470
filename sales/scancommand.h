#pragma once

#include "core/trimblanks.h"

#include <QString>

// The till's scan box language: what one entry, completed with Enter, asks
// for. The tests run in a fixed order and the first that fits decides.

// The longest text the scan box holds.
constexpr int ScanBoxMaxLength = 128;

// The scan box's text as it may stand: control characters dropped (a
// carriage return stays; line entry cuts the code there), cut to the
// box's length.
QString CleanScanText(const QString &text);

// The command text of an entry: blanks removed at both ends, upper case.
QString ScanCommandText(const QString &boxText);

enum class ScanEntry {
    Empty,           // an Enter on an empty box: counted, the second opens the checkout
    PickLines,       // "+": lines added through the product picker
    ModifyLine,      // "*": the selected line replaced through the picker
    DeleteLine,      // "-"
    PickEmployee,    // "//": the employee picker
    PickMember,      // "/*": the member picker
    PickRemark,      // "/-": the remark editor
    PayWithPoints,   // "++"
    PayWithGift,     // "+-"
    PayInMoney,      // "--"
    EmployeeByCode,  // "/" and three digits
    MemberByMobile,  // eleven digits beginning with 1, "/" before them or not
    Remark,          // "/" and a remark
    ReceivedShare,   // "+" and a rate: that share of the receivable received
    ReceivedAmount,  // "+" and an amount
    Quantity,        // a small whole number for the selected line
    Discount,        // a rate for the selected line
    Price,           // a unit price for the selected line
    Barcode,         // anything else: a code for line entry
};

// What the entry asks for. The line's own commands (quantity, discount,
// price) are told only while the selected row is a line; otherwise such
// an entry is a code.
ScanEntry ParseScanCommand(const QString &boxText, bool selectedLineFilled);
