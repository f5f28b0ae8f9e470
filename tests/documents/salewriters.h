/*
 * Draws one key and number at the start and hands that identity to each writer that stores them,
 * while shortage and posted carry what the lines and postings gave into the header.
 */
#pragma once

#include "caches/docnumbers.h"
#include "caches/shopstockfigures.h"
#include "core/documentdraft.h"
#include "core/documentrows.h"
#include "core/numbers.h"
#include "core/recordkeys.h"
#include "core/unitofwork.h"
#include "documents/accountpostings.h"
#include "documents/documentidentity.h"
#include "documents/headerrows.h"
#include "documents/linerows.h"
#include "documents/stockmovements.h"

// A retail sale written through the document writers in one unit, in the
// order a save makes them: lines with their stock movements, postings,
// header, the series step; the writers' own test, beside SaveDocument.
inline SaveResult<SavedDocument> SaveSaleThroughWriters(const DocumentDraft &draft) {
    std::int64_t shop = 0;
    // Summed before RunSave, because the lines move stock: the header has to get the shop's stock
    // and value from before this sale.
    const ShopStockFigures figuresBefore = SumShopStock(shop);
    const std::int64_t stockBefore = figuresBefore.stock;
    const std::int64_t valueBefore = StockValueWhole(figuresBefore.value);
    return RunSave({}, [&](const SaveContext &context) -> SaveResult<SavedDocument> {
        QString noTag;
        const SavedDocument document{NewKey(context, noTag), GetDocumentNumber(context, draft)};
        int shortage = 0;
        for (const DraftLine &line : draft.lines) {
            if (line.cacheIndex <= 0)
                continue;
            const std::optional<WrittenLine> written =
                Append_KCLS(context, draft, line, document, GetDocumentShop(context, draft));
            if (!written)
                continue;
            // The first shortage that is not 0 stays: lines giving 0, 2 and 5 leave 2 for the
            // header.
            if (shortage == 0)
                shortage = written->shortage;
            // A line with direction 0 moves no stock. The quantity is negated because a sale takes
            // pieces out: 3 sold moves -3, and a line of -1 moves +1.
            if (written->direction != 0)
                Update_ZLCP_KCSS(context, draft.operation,
                                 {context.shopId, draft.date, draft.time, line.cacheIndex, 0,
                                  -GetLineQuantity(draft, line), line.variantKey});
        }
        const bool posted = Update_ZLK1_Accounts(context, draft, draft.date, draft.time, document.key);
        Append_CGLS(context, draft, {document, draft.date, draft.time, stockBefore, valueBefore, shortage, posted});
        AdvanceDocNumber(RetailSeries, QString());
        return {SaveOutcome::Saved, document};
    });
}
