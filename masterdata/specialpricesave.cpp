/*
 * Turns the pending special prices of the listed products into database writes.
 * ReadSpecialPriceWrites first takes a copy of what is pending, and Save_ZLCP_TJSS then works from
 * that copy alone, so refreshing cache entries during the save cannot disturb the list being
 * worked through.
 */
#include "masterdata/specialpricesave.h"

#include "caches/productcache.h"
#include "core/journal.h"
#include "core/numbers.h"
#include "core/vocabulary.h"
#include "masterdata/specialpricelist.h"
#include "platform/gridmodel.h"

std::vector<SpecialPriceWrite> ReadSpecialPriceWrites(const GridModel &list) {
    namespace SC = SpecialPriceColumn;
    std::vector<SpecialPriceWrite> writes;
    const ProductCache &products = Products();
    for (int r = 1; r < list.rows(); ++r) {
        const int index = Find_ZLCPIndex(ValWhole(list.text(r, SC::Key)));
        if (index <= 0 || products[index].PendingSpecialPrice.isEmpty())
            continue;
        const ProductCacheEntry &e = products[index];
        // A blank price removes the special price altogether: the dates in the pending entry are
        // dropped with it.
        const QString tjss = list.text(r, SC::Price).trimmed().isEmpty() ? QString() : QString(e.PendingSpecialPrice);
        writes.push_back({r, index, e.ID, e.K1, tjss});
    }
    return writes;
}

SaveResult<int> Save_ZLCP_TJSS(const std::vector<SpecialPriceWrite> &writes, const std::function<void(int row)> &progress) {
    if (writes.empty())
        return SaveOutcome::Unchanged;
    SaveRequest request;
    request.failure = {SaveFailedText, QStringLiteral("*")};
    request.screen = ScreenTitle::SpecialPricesScreen;
    request.editMode = RecordCommand::SpecialPrices; // the journal writes a special-price line
    return RunSave(request, [&](const SaveContext &context) -> SaveResult<int> {
        int written = 0;
        for (const SpecialPriceWrite &w : writes) {
            auto row = OpenRecordset(QStringLiteral("SELECT * FROM ZLCP WHERE ID=?"), 1,
                                     {SqlValue(static_cast<long long>(w.id))});
            // Throwing here leaves the whole unit of work, so rows already updated in this run are
            // not kept either.
            if (!row)
                throw DbError(QStringLiteral("the product row %1 could not be read").arg(w.id));
            if (row->recordCount() == 1) {
                row->setValue(QStringLiteral("TJSS"), w.tjss);
                AuditStamp(context, *row, false);
                // The journal call gets the row with its new TJSS and stamp set, before update()
                // is called.
                WriteJournal(context, row.get(), QStringLiteral("ZLCP"), w.id, w.key, JournalOperation::Update);
                row->update();
                // This must follow update(), or the cache would read the old TJSS back.
                Refresh_ZLCPCache(w.key);
                ++written;
            }
            // Progress also moves on for a row that was passed over.
            if (progress)
                progress(w.row);
        }
        if (written == 0)
            return SaveOutcome::Unchanged;
        return {SaveOutcome::Saved, written};
    });
}
