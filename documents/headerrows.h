#pragma once

// The header row of a saved document, a member money operation, a
// settlement or a sundry payment (CGLS), and the one update of a header
// row: the settled document's figures after a payment.

#include "core/documentdraft.h"
#include "core/documentrows.h"
#include "core/savecontext.h"

#include <QString>

// The payment detail text (ZF) of the header the draft writes: the
// checkout's payments of a sale, a recharge or a withdrawal, the stored
// value's change of a balance edit, the one settlement entry of a
// settlement or a sundry payment; empty for every other save.
QString GetPaymentDetailText(const SaveContext &context, const DocumentDraft &draft);

// BZ: the remark of the screen or dialog, trimmed (a member money
// dialog's cut to 200 characters, the settlement dialog's to 100).
QString GetDocumentRemark(const DocumentDraft &draft);

// The row, from the draft, the caches and the figures; KK and RQ are the
// caller's. The member's "after" figures are read from the member cache,
// which the member update of the save has already brought up to date; the
// stock after the save from the product cache.
HeaderRowValues HeaderRowValuesOf(const SaveContext &context, const DocumentDraft &draft, const HeaderFigures &figures);

// Appends the header row and journals it, inside the caller's unit. A
// recordset that cannot be opened throws DbError.
void Append_CGLS(const SaveContext &context, const DocumentDraft &draft, const HeaderFigures &figures);

// A settlement's payment on the settled document's header row (the
// draft's settled row): stamped with the settlement's date and time, SD
// and WS moved by the payment with the sign of SS, the settlement entry
// appended to ZF; the row keeps its KD, which its lines carry. Answers the
// new ZF. A row that is gone or cannot be opened throws DbError: a payment
// is never recorded against nothing.
QString Update_CGLS(const SaveContext &context, const DocumentDraft &draft);
