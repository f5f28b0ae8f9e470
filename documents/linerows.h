#pragma once

// The line rows of a saved document (KCLS): one row per product line,
// with the variant, the signed quantity, the stock before and after, the
// prices and the codes later readers go by (direction, applied flag,
// payment kind, price basis, shortage).

#include "core/documentdraft.h"
#include "core/documentrows.h"
#include "core/savecontext.h"

#include <cstdint>
#include <optional>

// The signed quantity of a line: its quantity cell ("3/5" reads 3) as a
// whole number, halves to even; 0 for a save without lines.
std::int64_t GetLineQuantity(const DocumentDraft &draft, const DraftLine &line);

// The row a line writes, from the draft, the product cache and the
// context; KK and RQ are the caller's. stockShop is the shop whose stock
// of the variant gives YC. Throws DbError for a variant the product's
// non-empty list lacks.
LineRowValues LineRowValuesOf(const SaveContext &context, const DocumentDraft &draft, const DraftLine &line,
                              const SavedDocument &document, std::int64_t stockShop);

// What a written line tells its save.
struct WrittenLine {
    int direction = 0; // FL: 0 no movement, 1 in, 2 out
    int shortage = 0;  // LC
};

// Appends the line's row and journals it, inside the caller's unit. A line
// without a product name writes nothing (none). A recordset that cannot
// be opened and a variant the product's list lacks throw DbError: the
// whole save rolls back, never a document missing one of its lines.
std::optional<WrittenLine> Append_KCLS(const SaveContext &context, const DocumentDraft &draft, const DraftLine &line,
                                       const SavedDocument &document, std::int64_t stockShop);
