#pragma once

#include "core/vocabulary.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// 未结算统计's open documents: the kinds an operator may see and one
// party's documents of a kind, listed under its row.

// The document kinds whose open items the operator may settle: wholesale
// with 25D, purchase with 25E, sundry with 25C. The report's party rows
// and the drill-down list no other kind. Asks the rights: GUI thread.
std::vector<DocumentKind> UnsettledKinds();

// GridBG1: one row per party and kind; the drill-down reads these.
namespace UnsettledColumn {
constexpr int Number = 1, Oldest = 2, Newest = 3, Kind = 4, Key = 5, Party = 6, Receivable = 7, Payable = 8,
              Total = 9;
} // namespace UnsettledColumn

// GridBG2: one row per document of the clicked party.
namespace UnsettledDocumentColumn {
constexpr int Number = 1, Day = 2, Document = 3, Direction = 4, Due = 5, Settled = 6, Open = 7, Remark = 8;
} // namespace UnsettledDocumentColumn

// The documents of one kind between two days that are receivables or
// payables (FS 1, 2) or neither, whether settled or not, oldest first: the
// party key (KH) for wholesale and purchase, the sundry kind (KS) for
// sundry; none for another kind.
std::optional<HistoryStatement> UnsettledPartyStatement(DocumentKind kind, std::int64_t key, const QString &from,
                                                        const QString &to);

// A party row's click: GridBG2 rebuilt with the documents of the active
// row of GridBG1 (its kind from column 4's Tag, its key from column 5, the
// days from columns 2 and 3), read on the shared connection. A kind the
// rights do not admit lists nothing.
void ShowUnsettledParty(const ReportContext &context);
