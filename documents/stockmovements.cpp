/*
 * Writes one stock change into a product's packed stock text, KCSS. The new text is worked out
 * from the cache entry, not from the row just opened; then the change is journalled, the row
 * updated and the cache refreshed from it. That order lets a second movement of the same product
 * in one save start from the first one's result.
 */
#include "documents/stockmovements.h"

#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/numbers.h"
#include "platform/sqlitedb.h"

#include <QStringList>

// The quantity becomes 0 only when all conditions hold together: a reversal, the context's shop,
// no stock before and a quantity that is not negative. Reversing 3 pieces with a reference stock
// of 0 moves 0, with a reference stock of 5 it moves 3, and a quantity of -3 passes unchanged.
std::int64_t MovedQuantity(const SaveContext &context, SaveOperation operation, std::int64_t shop,
                           std::int64_t referenceStock, std::int64_t quantity) {
    const bool reversal = operation == SaveOperation::SaleReversal || operation == SaveOperation::WholesaleReversal;
    if (reversal && shop == context.shopId && referenceStock == 0 && quantity >= 0)
        return 0;
    return quantity;
}

void Update_ZLCP_KCSS(const SaveContext &context, SaveOperation operation, const StockMovementRequest &m) {
    const std::int64_t shop = m.shop == 0 ? context.shopId : m.shop;
    const ProductCacheEntry &product = Products()[m.productIndex];
    const std::int64_t productKey = product.K1;

    auto row = OpenRecordset(QStringLiteral("SELECT * FROM ZLCP WHERE K1=?"), 1,
                             {SqlValue(static_cast<long long>(productKey))});
    // A stock change that is not written must not let the save commit.
    if (!row)
        throw DbError(QStringLiteral("the product row of %1 could not be opened").arg(productKey));
    if (row->recordCount() != 1)
        return;

    AuditStamp(context, *row, DocumentStamp{shop, m.date, m.time, std::nullopt});
    const std::int64_t quantity = MovedQuantity(context, operation, shop, m.referenceStock, m.quantity);

    StockMovement movement;
    movement.shop = shop;
    movement.date = m.date;
    movement.time = m.time;
    movement.variantKey = m.variantKey;
    movement.quantity = quantity;
    movement.variantList = product.KCXX;
    movement.purchasePrice = SingleText(product.MRJJ);
    movement.salePrice = SingleText(product.MRSJ);
    // No result means the variant could not be placed. The throw comes before the journal entry
    // and the row update, so neither is made for this movement.
    const std::optional<QString> kcss = ApplyStockMovement(product.KCSS, movement);
    if (!kcss)
        throw DbError(QStringLiteral("variant %1 cannot be placed in the stock of product %2")
                          .arg(m.variantKey)
                          .arg(productKey));

    // SL carries the quantity after MovedQuantity, so a suppressed put-back is journalled as 0.
    const QString change = QStringList{QStringLiteral("KCSS=2"),
                                       QStringLiteral("BR=") + QString::number(shop),
                                       QStringLiteral("DT=") + m.date,
                                       QStringLiteral("TM=") + m.time,
                                       QStringLiteral("K1=") + QString::number(productKey),
                                       QStringLiteral("GX=") + QString::number(m.variantKey),
                                       QStringLiteral("SL=") + QString::number(quantity),
                                       QStringLiteral("ZB=") + FieldText(row->value(QStringLiteral("ZB")))}
                               .join(u'|');
    WriteJournal(context, row.get(), QStringLiteral("KCSS"), row->value(QStringLiteral("ID")).integer(), productKey,
                 JournalOperation::Update, change);
    row->setValue(QStringLiteral("KCSS"), *kcss);
    row->update();
    // The row in hand is the product's row as written: the cache takes it
    // without reading it back.
    Refresh_ZLCPCache(productKey, *row);
}
