#pragma once

// Deleting a saved document from its history: a wholesale or purchase
// document (deleted, or deleted and restored into its entry screen) and a
// retail receipt (a sale, a return, a recharge or a withdrawal). Each
// deletion is one unit of work that takes back what saving the document did
// and removes its header and lines; a failure rolls all of it back with
// "||操 作 失 败".

#include "core/documentheader.h"
#include "core/savecontext.h"
#include "core/unitofwork.h"
#include "core/vocabulary.h"
#include "ui/entrypoints/documents.h"
#include "ui/entrypoints/members.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

inline const QString DeletionFailedText = QStringLiteral("||操 作 失 败");

// One line of a restored document as the entry screen shows it.
struct RestoredLine {
    QString number;
    std::int64_t productId = 0;
    int cacheIndex = 0;
    std::int64_t productKey = 0;
    QString styleNo, styleName, sizeName, colourName;
    QString variantKey;
    QString stock, quantity, tagPrice, discount, price, amount;
    bool operator==(const RestoredLine &) const = default;
};

// A document read back for its entry screen. The header fields are set
// only when its header row was found; a purchase has no shop.
struct RestoredDocument {
    DocumentKind kind = DocumentKind::Wholesale;
    bool headerFound = false;
    HeaderField date, employee, shop, party, remark;
    QList<RestoredLine> lines;
};

// Where a restored document goes after the commit; the default fills the
// kind's entry screen and its temporary document.
using RestoreTarget = std::function<bool(const RestoredDocument &document)>;

struct DeletionHooks {
    RestoreTarget restore;
    // Whether a restore may replace the entry screen's unsaved lines (asked
    // before anything changes); the default asks when it holds lines.
    std::function<bool(DocumentKind kind)> mayReplace;
    // The progress display: its maximum, then each value.
    std::function<void(int maximum)> progressStart;
    std::function<void(int value)> progressStep;
};

// A wholesale (kind 5) or purchase (kind 6) document deleted, or restored.
// Refused for another shop's wholesale document. Saved when deleted.
SaveResult<> DeleteOrUndoStockDocument(DocumentKind kind, DocumentDeletion mode, std::int64_t documentKey,
                                       const DeletionHooks &hooks = {});
SaveResult<> DeleteOrUndo_PFLS(DocumentDeletion mode, std::int64_t documentKey);
SaveResult<> DeleteOrUndo_CGLS(DocumentDeletion mode, std::int64_t documentKey);

// A retail receipt of this shop deleted with its postings taken back:
// the member's points, deposit and gift money from the receipt's own
// figures, the accounts its payments moved, the stock its lines moved.
// giftIntoDeposit: gift money given back goes into the deposit.
SaveResult<> DeleteRetailDocument(std::int64_t receiptKey, bool giftIntoDeposit);
SaveResult<> DeleteRetailDocument(std::int64_t receiptKey);

// The member's share of a receipt's header, as the deletion gives it back:
// a sale's points used less points earned, its gift money used and what
// it paid by member card (cardMethod 0: none); a member account operation's
// deposit and gift money before less after.
MemberPostingReversal MemberReversalOf(int documentKind, double pointsUsed, double pointsEarned, double giftUsed,
                                       double cardPaid, double depositBefore, double depositAfter, double giftBefore,
                                       double giftAfter, bool giftIntoDeposit);

// The entry screen of the document's kind loaded with it, then its
// temporary document written; false without the screen.
bool LoadRestoredDocument(const RestoredDocument &document);
