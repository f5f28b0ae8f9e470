/*
 * Copies what a save needs out of the grids, the header and the option boxes into plain values.
 * ReadDocumentDraft serves the document screens and the till: it picks the operation from the
 * kind's rules and gathers the results of the smaller readers. The sources are only read, and the
 * draft keeps no reference to them.
 */
#include "core/documentdraft.h"

#include "core/documentkindrules.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "platform/gridmodel.h"

DocumentKind DocumentKindOfOperation(SaveOperation operation, DocumentKind documentKind) {
    switch (operation) {
    case SaveOperation::Document:
        return documentKind;
    case SaveOperation::RetailSale:
    // Undoing a sale runs under the sale's own kind, whatever kind the caller passed in.
    case SaveOperation::SaleReversal:
        return DocumentKind::RetailSale;
    case SaveOperation::WholesaleReversal:
        return DocumentKind::Wholesale;
    case SaveOperation::MemberRecharge:
    case SaveOperation::MemberWithdrawal:
    case SaveOperation::BalanceEdit:
    case SaveOperation::PointsEdit:
        return DocumentKind::MemberAccount;
    case SaveOperation::Settlement:
        // The settled row keeps the kind of the document it settles.
        return documentKind;
    case SaveOperation::SundryEntry:
        return DocumentKind::SundryPayment;
    }
    // The switch names every operation and has no default, so a compiler that warns about
    // unhandled enumerators points here when one is added.
    return documentKind;
}

DraftOptions DraftOptionsOf(const Options &options) {
    DraftOptions o;
    o.retailSaleDirectOut = options.checked(OptionCheck::RetailSaleDirectOut);
    o.retailReturnDirectIn = options.checked(OptionCheck::RetailReturnDirectIn);
    o.wholesaleDirectOut = options.checked(OptionCheck::WholesaleDirectOut);
    o.wholesaleReturnDirectIn = options.checked(OptionCheck::WholesaleReturnDirectIn);
    o.giftIntoDeposit = options.checked(OptionCheck::GiftIntoDeposit);
    o.allowZeroStockOut = options.checked(OptionCheck::AllowZeroStockOut);
    return o;
}

// Cuts by position and so relies on a zero-padded caption: "2024-03-05  星期二" gives "2024-03-05".
QString GetDocumentDate(const DocumentHeader &header) { return header.date.caption.trimmed().left(10); }

QList<DraftLine> ReadDraftLines(DocumentKind kind, const GridModel &lines) {
    QList<DraftLine> read;
    // List index i holds grid row i + 1; line.row keeps the grid's own number.
    for (int r = 1; r < lines.rows(); ++r) {
        const ConstLineRow row(lines, kind, r);
        DraftLine line;
        line.row = r;
        line.cacheIndex = row.cacheIndex();
        line.styleName = row.styleName();
        line.variantKey = row.variantKey();
        line.quantity = row.quantity();
        line.stock = row.stock();
        line.tagPrice = row.tagPrice();
        line.discount = Val(row.discountText());
        line.price = row.price();
        line.memberPrice = Val(row.memberPriceText());
        line.specialPrice = Val(row.specialPriceText());
        line.amount = row.amount();
        line.counted = Val(row.countedText());
        line.countedTotal = Val(row.countedTotalText());
        line.difference = Val(row.differenceText());
        line.groupEnd = row.isGroupEnd();
        line.retailKind = row.retailKind();
        read.append(line);
    }
    return read;
}

QStringList ReadTotalsRow(const GridModel &totals, int row) {
    QStringList cells;
    // A row outside the grid gives an empty list, the same value a draft without a totals grid
    // carries.
    if (row < 0 || row >= totals.rows())
        return cells;
    for (int c = 0; c < totals.cols(); ++c)
        cells.append(totals.text(row, c));
    return cells;
}

DocumentDraft ReadDocumentDraft(DocumentKind kind, const GridModel &lines, const GridModel *totals,
                                const DocumentHeader &header, const Options &options) {
    DocumentDraft draft;
    // Only two operations can come out of here; a draft for a reversal, a money dialog or a
    // settlement needs its operation set elsewhere.
    draft.operation = KindRulesOf(kind).retail() ? SaveOperation::RetailSale : SaveOperation::Document;
    draft.kind = kind;
    draft.header = header;
    draft.date = GetDocumentDate(header);
    draft.lines = ReadDraftLines(kind, lines);
    if (totals)
        draft.totals = ReadTotalsRow(*totals, 0);
    draft.options = DraftOptionsOf(options);
    return draft;
}
