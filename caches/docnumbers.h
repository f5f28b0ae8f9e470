#pragma once

#include "core/savecontext.h"

#include <QString>
#include <cstdint>
#include <functional>

// The numbers users see on documents, members, suppliers and employees,
// from the series rows (code type 101) of the code table.

// The number a series counter gives: "YG" three digits; "HY" and "GH" the
// shop's first two digits and five digits; every other series the shop's
// first two digits and six digits.
QString FormatDocNumber(const QString &series, std::int64_t counter, std::int64_t shopId);

// Where NextDocNumber shows a number, by the open screen and sub-mode.
enum class DocNumberTarget {
    None,
    StockTakeButton,   // butPD_DH
    StockInButton,     // butRK_DH
    StockOutButton,    // butCK_DH
    WholesaleButton,   // butPF_DH
    PurchaseButton,    // butCG_DH
    TillNumberBox,     // txtDH_LS
    PartyEditorNumber, // the member and supplier editor's number box
};
DocNumberTarget DocNumberTargetFor(const QString &screen, const QString &subMode);

// The screens put the number where it belongs; installed by them.
using DocNumberDisplay = std::function<void(DocNumberTarget target, const QString &number)>;
void SetDocNumberDisplay(DocNumberDisplay display);

// The next number of the series without moving its counter, shown on the
// context's screen; "" when no series row matches (the prefix is compared
// in upper case with the first two characters of the row's name). The
// shop prefix, screen and sub-mode are the context's; without one,
// CurrentSaveContext()'s.
QString NextDocNumber(const SaveContext &context, const QString &prefix);
QString NextDocNumber(const QString &prefix);

// Moves the counter of the series the caller names ("XS", "RK", ...) after
// a save: to one past the used number when one is given, else by one; a
// series without a row moves nothing. Writes the row on the shared
// connection (inside the caller's unit of work) and the cache entry, which
// a rollback gives back with the row.
void AdvanceDocNumber(const QString &series, const QString &usedNumber);
