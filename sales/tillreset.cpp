/*
 * Brings the till back to its state before a sale by asking for the next "XS" number and emptying
 * the lines and the header fields that belong to one sale.
 */
#include "sales/tillreset.h"

#include "caches/docnumbers.h"
#include "core/savecontext.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"

void ResetRetailTill(GridModel &lines, DocumentHeader &header) {
    SaveContext till = LiveSaveContext();
    // Set on a copy, so the number is asked for as the retail screen.
    till.screen = ScreenTitle::RetailSaleScreen;
    till.subMode.clear();
    header.number = NextDocNumber(till, QStringLiteral("XS"));
    lines.setRows(1);
    header.date.tag.clear();
    header.party = {QStringLiteral("0"), QString()};
    header.remark = {};
    header.till.receivable.clear();
    header.till.sale.clear();
    header.till.received.clear();
    header.till.receivedDiffers = false;
    header.till.points = {};
    header.till.deposit = {};
    header.till.gift = {};
    header.till.pointsShort = header.till.giftShort = false;
}
