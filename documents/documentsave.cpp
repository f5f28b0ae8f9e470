/*
 * Turns a draft into a stored document. SaveDocument fills in a missing time, reads the shop's
 * stock figures, lists the follow-ups and hands RunSave one unit of work, which settles key and
 * number, writes the lines with their stock movements, posts member and accounts, writes the
 * header and moves the series on. The header comes after lines and postings because it carries the
 * shortage and the posting result they yield. g_saving spans the whole call, so saves do not nest.
 * The functions before it settle the series, direct stock movement and keys.
 */
#include "documents/documentsave.h"

#include "caches/docnumbers.h"
#include "caches/shopstockfigures.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/documentkindrules.h"
#include "core/numbers.h"
#include "core/recordkeys.h"
#include "core/reentryguard.h"
#include "documents/accountpostings.h"
#include "documents/documentidentity.h"
#include "documents/headerrows.h"
#include "documents/linerows.h"
#include "documents/stockmovements.h"
#include "documents/tempdocumentstore.h"
#include "documents/todaymembers.h"
#include "ui/entrypoints/members.h"

#include <cmath>

namespace {

bool g_saving = false;

// Recharges and withdrawals take no lines into the save: they post to the accounts and the
// member's balance, and number from the retail series.
bool memberMoney(SaveOperation operation) {
    return operation == SaveOperation::MemberRecharge || operation == SaveOperation::MemberWithdrawal;
}

bool stockScreen(const DocumentDraft &draft) { return draft.operation == SaveOperation::Document; }

// The movement of a written line: its signed quantity into this shop's
// stock, or none.
std::optional<std::int64_t> movementOf(const DocumentDraft &draft, DocumentKind kind, const DraftLine &line,
                                       int direction) {
    const std::int64_t q = GetLineQuantity(draft, line);
    // With q = 3, AsEntered gives 3 and Out gives -3; Out also leaves an entered -3 at -3, so it
    // cannot raise stock. DirectSale flips the sign instead, so -2 comes back in as 2. An empty
    // result is not a movement of zero: the caller then skips the stock update altogether.
    switch (KindRulesOf(kind).stock) {
    case StockEffect::AsEntered: return q;
    case StockEffect::Out: return -std::abs(q);
    case StockEffect::DirectSale:
        if (IsDirectStockMove(draft, direction))
            return -q;
        return std::nullopt;
    case StockEffect::None: break;
    }
    return std::nullopt;
}

} // namespace

QString DocumentSeries(const DocumentDraft &draft) {
    // Tested before the kind's rules, because these operations take the retail series whatever
    // draft.kind holds.
    if (draft.operation == SaveOperation::RetailSale || memberMoney(draft.operation))
        return RetailSeries;
    const DocumentKindRules &rules = KindRulesOf(draft.kind);
    if (draft.operation != SaveOperation::Document || !rules.stockScreen())
        return QString();
    return rules.series;
}

bool IsDirectStockMove(const DocumentDraft &draft, int direction) {
    const DocumentKind kind = DocumentKindOfOperation(draft.operation, draft.kind);
    const DraftOptions &o = draft.options;
    // Direction 2 reads the outgoing option, 1 the return option, and other directions give false:
    // a wholesale line of direction 1 moves stock just when wholesaleReturnDirectIn is set.
    if (kind == DocumentKind::Wholesale)
        return direction == 2 ? o.wholesaleDirectOut : direction == 1 && o.wholesaleReturnDirectIn;
    if (KindRulesOf(kind).retail())
        return direction == 2 ? o.retailSaleDirectOut : direction == 1 && o.retailReturnDirectIn;
    return false;
}

std::int64_t DrawDocumentKey() {
    // Inside another unit the counter's step would go back with its
    // rollback, and the key to another record.
    if (InUnitOfWork())
        return 0;
    SaveRequest request;
    request.failure.quiet = true;
    // A 0 does not block a later save: SaveDocument draws a key inside its own unit when the
    // draft's key is not above 0.
    return NewKeyInOwnUnit(request).value_or(0);
}

bool DocumentSaved(std::int64_t key) {
    return key > 0 && !QueryValue(QStringLiteral("SELECT 1 FROM CGLS WHERE KD=? LIMIT 1"), true,
                                  {SqlValue(static_cast<long long>(key))})
                           .isEmpty();
}

SaveResult<SavedDocument> SaveDocument(const DocumentDraft &original, const SaveCallbacks &callbacks) {
    ReentryGuard guard(g_saving);
    if (!guard.entered())
        return {};
    DocumentDraft draft = original;
    if (draft.time.isEmpty())
        draft.time = NowTimeText();
    const DocumentKind kind = DocumentKindOfOperation(draft.operation, draft.kind);
    std::int64_t shop = 0;
    // Read ahead of the unit of work, so that the header records the stock without this document's
    // own movements.
    const ShopStockFigures figuresBefore = SumShopStock(shop);
    const std::int64_t stockBefore = figuresBefore.stock;
    const std::int64_t stockValueBefore = StockValueWhole(figuresBefore.value);

    SaveRequest request;
    if (stockScreen(draft))
        request.followUps.push_back({QStringLiteral("临 时 单 据"), [kind] { return DeleteTempDocument(kind); }});
    if (KindRulesOf(kind).servedParty && stockScreen(draft))
        request.followUps.push_back({QStringLiteral("今 日 客 户"), [&draft] {
                                         AppendTodayMember(draft);
                                         return true;
                                     }});
    if (callbacks.afterSave)
        request.followUps.push_back({QStringLiteral("清 屏"), callbacks.afterSave});
    if (memberMoney(draft.operation))
        request.followUps.push_back({QStringLiteral("单 号"), [] {
                                         NextDocNumber(RetailSeries);
                                         return true;
                                     }});

    int shortRow = 0;
    const SaveResult<SavedDocument> result = RunSave(request, [&](const SaveContext &context) -> SaveResult<SavedDocument> {
        // A key drawn ahead may already have been used by an earlier save of the same draft.
        // Stopping here, before the first write, leaves that document as it is.
        if (draft.documentKey > 0 && DocumentSaved(draft.documentKey))
            return SaveOutcome::RolledBack;
        QString noTag;
        const std::int64_t key = draft.documentKey > 0 ? draft.documentKey : NewKey(context, noTag);
        const SavedDocument document{key, GetDocumentNumber(context, draft)};
        const std::int64_t stockShop = GetDocumentShop(context, draft);
        int shortage = 0;
        int written = 0;
        if (callbacks.progress)
            callbacks.progress(0);
        for (const DraftLine &line : memberMoney(draft.operation) ? QList<DraftLine>() : draft.lines) {
            ++written;
            // For a counted kind a group is written once, at its row with groupEnd; the other rows
            // still advance the progress count.
            const bool counted = !KindRulesOf(kind).counted() || line.groupEnd;
            if (line.cacheIndex > 0 && counted) {
                if (const std::optional<WrittenLine> w = Append_KCLS(context, draft, line, document, stockShop)) {
                    // The first shortage other than 0 is kept for the header; later lines do not
                    // overwrite it.
                    if (KindRulesOf(kind).heldAgainstStock && shortage == 0)
                        shortage = w->shortage;
                    if (const std::optional<std::int64_t> moved = movementOf(draft, kind, line, w->direction))
                        Update_ZLCP_KCSS(context, draft.operation,
                                         {context.shopId, draft.date, draft.time, line.cacheIndex, 0, *moved,
                                          line.variantKey});
                }
            }
            if (callbacks.progress)
                callbacks.progress(written);
            // This row's writes have already been made; the exception makes RunSave undo them with
            // the rest of the unit. shortRow lives outside the lambda so that the row number
            // outlasts it.
            if (shortage == 1 && !draft.options.allowZeroStockOut) {
                shortRow = line.row;
                throw SaveFailedError(SaveFailure{ShortageFailureText});
            }
        }
        bool posted = false;
        if (draft.operation == SaveOperation::RetailSale) {
            MembersEntry().Update_ZLKH_AfterSale(context, draft, document.key);
            posted = Update_ZLK1_Accounts(context, draft, draft.date, draft.time, document.key);
        } else if (memberMoney(draft.operation)) {
            posted = Update_ZLK1_Accounts(context, draft, draft.date, draft.time, document.key);
            MembersEntry().Update_ZLKH_Balance(context, draft, document.key);
        }
        Append_CGLS(context, draft,
                    {document, draft.date, draft.time, stockBefore, stockValueBefore, shortage, posted});
        AdvanceDocNumber(DocumentSeries(draft), QString());
        return {SaveOutcome::Saved, document};
    });
    // Waits until RunSave has returned, so the focus moves after the rollback and not in the
    // middle of it.
    if (shortRow > 0 && callbacks.focusShortageRow)
        callbacks.focusShortageRow(shortRow);
    return result;
}
