/*
 * Builds the KCLS row for one line of a document and appends it to the table. LineRowValuesOf
 * writes nothing: it fills the values shared by the kinds, looks up the variant and its stock,
 * then lets the document kind set direction, stock after, price and codes. Append_KCLS adds the
 * change key and the writing date, journals the row and returns direction and shortage to the
 * save. Errors leave as DbError, so the caller must hold the transaction open around it.
 */
#include "documents/linerows.h"

#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/documentkindrules.h"
#include "core/journal.h"
#include "core/numbers.h"
#include "core/recordkeys.h"
#include "core/startupvalues.h"
#include "documents/documentidentity.h"
#include "platform/sqlitedb.h"

#include <cmath>

namespace {

// A price as a line stores it: "0.00", halves away from zero.
double twoDecimals(double figure) { return FixedValue(figure, 2); }

bool documentWithLines(const DocumentDraft &draft) {
    return draft.operation == SaveOperation::Document || draft.operation == SaveOperation::RetailSale;
}

// FL of a retail or wholesale line: it moves stock only while the shop
// lets that direction move at once.
int directMoveDirection(double q, bool outTicked, bool inTicked) {
    // A sale of 2 with its tick gives 2 and a return of -2 with its tick gives 1. Without the tick
    // either gives 0, and the row records no movement.
    if (q > 0)
        return outTicked ? 2 : 0;
    if (q < 0)
        return inTicked ? 1 : 0;
    return 0;
}

// JF of a till line: points, tag, member, special or another price.
int retailPriceBasis(const DraftLine &line) {
    if (line.retailKind == RetailLineKind::PointsExchange)
        return 1;
    // The first match wins, so the order counts: where tag and member price are both 100, a price
    // of 100 is filed as 0, not 2.
    const double price = line.price;
    if (price == line.tagPrice)
        return 0;
    if (line.memberPrice == price)
        return 2;
    if (line.specialPrice == price)
        return 3;
    return 4;
}

std::int64_t positiveOr(std::int64_t key, std::int64_t fallback) { return key > 0 ? key : fallback; }

} // namespace

std::int64_t GetLineQuantity(const DocumentDraft &draft, const DraftLine &line) {
    return documentWithLines(draft) ? RoundHalfEven(line.quantity) : 0;
}

LineRowValues LineRowValuesOf(const SaveContext &context, const DocumentDraft &draft, const DraftLine &line,
                              const SavedDocument &document, std::int64_t stockShop) {
    const DocumentKind kind = DocumentKindOfOperation(draft.operation, draft.kind);
    const DocumentHeader &h = draft.header;
    const ProductCacheEntry &product = Products()[line.cacheIndex];
    // The unrounded quantity decides direction and shortage, while the whole number in sl is what
    // the row stores as its quantity.
    const double q = line.quantity;
    const std::int64_t sl = GetLineQuantity(draft, line);
    const DraftOptions &o = draft.options;

    LineRowValues v;
    v.version = Startup().RecordVersion;
    v.operatorId = context.operatorId;
    v.shop = context.shopId;
    v.documentShop = GetDocumentShop(context, draft);
    v.date = draft.date;
    v.time = draft.time;
    v.number = document.number;
    v.documentKey = document.key;
    v.kind = GetDocumentKind(draft);
    v.fromShop = context.shopId;
    // The sign of the employee's key is dropped first: -7 is stored as 7, and the operator stands
    // in when the key is 0.
    v.employee = positiveOr(std::abs(h.employee.key()), context.operatorId);
    v.product = product.K1;
    v.quantity = sl;
    v.cost = Val(SingleText(product.MRJJ));
    v.tagPrice = twoDecimals(line.tagPrice);
    // Kinds that set no discount below keep this rate.
    v.rate = 1;

    // The variant's keys; a list that lacks the line's variant cannot be saved.
    v.variant = line.variantKey;
    // A product with an empty variant list skips the check, and size and colour keep their
    // defaults.
    if (!product.KCXX.isEmpty()) {
        std::int64_t size = 0, colour = 0;
        QString initial, current;
        if (Find_ZLCPVariant(line.cacheIndex, v.variant, size, colour, initial, current) == 0)
            throw DbError(QStringLiteral("variant %1 is not among the variants of product %2").arg(v.variant).arg(product.K1));
        v.size = size;
        v.colour = colour;
    }
    v.stockBefore = line.cacheIndex > 0 ? Get_ZLCPVariantStock(stockShop, line.cacheIndex, NumberText(v.variant)) : 0;

    switch (kind) {
    case DocumentKind::StockTake:
        v.direction = q > 0 ? 1 : q < 0 ? 2 : 0;
        v.applied = v.direction;
        // Replaces the cached stock read above with the stock the line itself holds, so that
        // before, quantity and after agree: 10 with a quantity of -3 gives 7 and direction 2.
        v.stockBefore = RoundHalfEven(line.stock);
        v.stockAfter = RoundHalfEven(line.stock + q);
        v.price = twoDecimals(line.tagPrice);
        break;
    case DocumentKind::StockIn:
        v.direction = 1;
        v.applied = 1;
        // The quantity's sign is ignored, so a stock-in adds: 4 in stock and 3 received give 7.
        v.stockAfter = RoundHalfEven(line.stock + std::abs(q));
        v.price = twoDecimals(line.tagPrice);
        break;
    case DocumentKind::StockOut:
        v.direction = 2;
        v.applied = 1;
        v.fromShop = positiveOr(h.shop.key(), context.shopId);
        v.stockAfter = v.stockBefore - v.quantity;
        v.price = twoDecimals(line.amount);
        // Compared with the stock held on the draft line, not with the stock just read from the
        // cache: 5 out of 3 sets the flag.
        v.shortage = q > line.stock ? 1 : 0;
        break;
    case DocumentKind::Wholesale:
    case DocumentKind::RetailSale: {
        const bool retail = KindRulesOf(kind).retail();
        v.direction = retail ? directMoveDirection(q, o.retailSaleDirectOut, o.retailReturnDirectIn)
                             : directMoveDirection(q, o.wholesaleDirectOut, o.wholesaleReturnDirectIn);
        // Follows from the direction: a row whose direction is 0 counts as not applied, and its
        // stock after equals its stock before.
        v.applied = v.direction > 0 ? 1 : 0;
        v.party = std::abs(h.party.key());
        const std::int64_t moved = std::abs(v.quantity);
        // From 10 in stock, a sale of 2 gives 8 and a return of 2 gives 12, if their direction may
        // move at once; otherwise 10 stays.
        v.stockAfter = v.direction == 2 ? v.stockBefore - moved : v.direction == 1 ? v.stockBefore + moved : v.stockBefore;
        v.tagPrice = std::abs(v.tagPrice);
        v.rate = std::abs(twoDecimals(line.discount));
        v.shortage = q > line.stock ? 1 : 0;
        if (retail) {
            v.fromShop = positiveOr(h.shop.key(), context.shopId);
            // A till line keeps the sign of its price, while the wholesale branch below stores it
            // without.
            v.price = twoDecimals(line.price);
            v.priceBasis = retailPriceBasis(line);
            v.paymentKind = line.retailKind == RetailLineKind::PointsExchange ? 2
                            : line.retailKind == RetailLineKind::GiftMoney    ? 1
                                                                              : 0;
        } else {
            v.price = std::abs(twoDecimals(line.price));
            v.priceBasis = line.price == line.tagPrice ? 0 : 4;
        }
        break;
    }
    case DocumentKind::Purchase:
        v.party = std::abs(h.party.key());
        // A purchase sets neither direction nor applied flag here, and its stock after repeats the
        // line's stock without adding the quantity.
        v.stockAfter = RoundHalfEven(std::abs(line.stock));
        v.tagPrice = std::abs(v.tagPrice);
        v.rate = std::abs(twoDecimals(line.discount));
        v.price = std::abs(twoDecimals(line.price));
        v.priceBasis = 4;
        break;
    case DocumentKind::SundryPayment:
    case DocumentKind::MemberAccount:
        break;
    }
    // Stock after is never stored below zero: 2 in stock less 5 is written as 0.
    if (v.stockAfter < 0)
        v.stockAfter = 0;
    return v;
}

std::optional<WrittenLine> Append_KCLS(const SaveContext &context, const DocumentDraft &draft, const DraftLine &line,
                                       const SavedDocument &document, std::int64_t stockShop) {
    if (line.styleName.isEmpty())
        return std::nullopt;
    // The condition matches no row: the recordset serves to append, not to read.
    auto row = OpenRecordset(QStringLiteral("SELECT * FROM KCLS WHERE 0"), 1);
    // A document must never be committed without one of its lines.
    if (!row)
        throw DbError(QStringLiteral("the line rows could not be opened"));
    // Worked out before addNew, so that an unknown variant throws before a row has been begun.
    LineRowValues values = LineRowValuesOf(context, draft, line, document, stockShop);
    QString noTag;
    values.changeKey = NewKey(context, noTag);
    values.writtenOn = TodayText();
    row->addNew();
    for (const BoundColumn &c : LineRowColumns(values))
        row->setValue(c.name, c.value);
    // Comes after the columns are filled and before update, so the journal is handed the row with
    // its new values set.
    WriteJournal(context, row.get(), QStringLiteral("KCLS"), 0, 0, JournalOperation::Add);
    row->update();
    return WrittenLine{values.direction, values.shortage};
}
