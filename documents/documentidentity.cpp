/*
 * Works out the kind, shop and number that a save writes into its header and lines. The operation
 * decides the source of each: the draft's own header, the settled document or the retail counter.
 * Asking for a retail number can move the counter on, so it must be done once per save and the
 * result reused.
 */
#include "documents/documentidentity.h"

#include "caches/docnumbers.h"
#include "core/database.h"
#include "core/numbers.h"

namespace {

// Edits of a member's balance or points draw on the same series as sales, recharges and
// withdrawals.
bool retailNumbered(SaveOperation operation) {
    switch (operation) {
    case SaveOperation::RetailSale:
    case SaveOperation::MemberRecharge:
    case SaveOperation::MemberWithdrawal:
    case SaveOperation::BalanceEdit:
    case SaveOperation::PointsEdit:
        return true;
    default:
        return false;
    }
}

} // namespace

int SettledDocumentKind(const QString &kindText) {
    // The first match wins, so a text holding two of these words takes the kind tested earlier.
    if (kindText.contains(QStringLiteral("日常")))
        return static_cast<int>(DocumentKind::SundryPayment);
    if (kindText.contains(QStringLiteral("采购")))
        return static_cast<int>(DocumentKind::Purchase);
    if (kindText.contains(QStringLiteral("批发")))
        return static_cast<int>(DocumentKind::Wholesale);
    return 0;
}

int GetDocumentKind(const DocumentDraft &draft) {
    if (draft.operation == SaveOperation::Settlement)
        return SettledDocumentKind(draft.settlement.settledKindText);
    return static_cast<int>(DocumentKindOfOperation(draft.operation, draft.kind));
}

std::int64_t GetDocumentShop(const SaveContext &context, const DocumentDraft &draft) {
    if (draft.operation == SaveOperation::RetailSale && draft.header.shop.key() != 0)
        return draft.header.shop.key();
    return context.shopId;
}

QString GetRetailDocNumber(const SaveContext &context, const DocumentDraft &draft) {
    // The counter's row may be stored under either of two spellings of the series name, so both
    // are looked for.
    const std::int64_t counter =
        ValWhole(QueryValue(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND (S1=? OR S1=?)"), false,
                            {RetailSeries, RetailSeries + QStringLiteral("=销售")}));
    const QString shown = draft.header.number.trimmed();
    // With the counter at 120, a shown 125 is kept and the counter isn't advanced here. A shown
    // 118 is dropped: the counter is advanced and its 120 is formatted with the shop.
    if (!shown.isEmpty() && Val(shown) >= static_cast<double>(counter))
        return NumberText(ValWhole(shown));
    // No number shown: the counter's own, which this save uses up.
    AdvanceDocNumber(RetailSeries, NumberText(counter));
    return FormatDocNumber(RetailSeries, counter, context.shopId);
}

QString GetDocumentNumber(const SaveContext &context, const DocumentDraft &draft) {
    if (retailNumbered(draft.operation))
        return GetRetailDocNumber(context, draft);
    switch (draft.operation) {
    case SaveOperation::Settlement:
        return draft.settlement.settledNumber;
    case SaveOperation::SundryEntry:
        return draft.settlement.sundryNumber;
    default:
        return draft.header.number;
    }
}
