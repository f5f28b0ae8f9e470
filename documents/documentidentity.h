#pragma once

// The identity columns that the header and the lines of a save share: the
// kind, the document's shop and its number.

#include "core/documentdraft.h"
#include "core/savecontext.h"

#include <QString>
#include <cstdint>

// CS of the rows the save writes. A settlement row takes the kind of the
// document it settles, told by the open-items list's kind text ("日常" a
// sundry entry, "采购" a purchase, "批发" a wholesale document; 0 for any
// other).
int GetDocumentKind(const DocumentDraft &draft);
int SettledDocumentKind(const QString &kindText);

// BR: the till's shop on a retail sale (this shop when it names none),
// this shop on every other save.
std::int64_t GetDocumentShop(const SaveContext &context, const DocumentDraft &draft);

// The retail number series' counter and the number of a retail sale or a
// member operation: the till's number while it is at least the counter
// (a shown number starts with the shop's digits); otherwise the counter's
// number, and the counter moves on by one. Inside the caller's unit.
inline const QString RetailSeries = QStringLiteral("XS");
QString GetRetailDocNumber(const SaveContext &context, const DocumentDraft &draft);

// DH of the header and every line: taken once per save, before the first
// row. The document screens' number as shown; the retail number for the
// till and the member operations; the settled document's number for a
// settlement; the sundry entry's own number.
QString GetDocumentNumber(const SaveContext &context, const DocumentDraft &draft);
