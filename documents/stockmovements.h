#pragma once

#include "core/documentdraft.h"
#include "core/savecontext.h"

#include <QString>
#include <cstdint>

// One change of a product's stock in one shop: a signed quantity of one
// variant, stamped with the document's date and time.
struct StockMovementRequest {
    std::int64_t shop = 0; // 0: the context's shop
    QString date;          // "yyyy-mm-dd"
    QString time;          // "hh:mm:ss"
    int productIndex = 0;  // the product's cache entry
    // The line's stock before the movement when a line is reversed; 0 when
    // saving.
    std::int64_t referenceStock = 0;
    std::int64_t quantity = 0;
    std::int64_t variantKey = 0;
};

// Applies the movement to the product's KCSS (from its cache entry),
// stamps the row, journals the movement and refreshes the cache entry, so
// that the next movement of the same product builds on this one. Runs
// inside the caller's unit of work. A product row that is missing or not
// unique changes nothing; a recordset that cannot be opened and a movement
// that cannot be placed (a variant the product's list lacks, a broken
// group) throw DbError, which rolls the whole save back.
void Update_ZLCP_KCSS(const SaveContext &context, SaveOperation operation, const StockMovementRequest &movement);

// The quantity a movement writes: deleting a sale or a wholesale document
// puts nothing back into this shop for a line that had no stock record.
std::int64_t MovedQuantity(const SaveContext &context, SaveOperation operation, std::int64_t shop,
                           std::int64_t referenceStock, std::int64_t quantity);
