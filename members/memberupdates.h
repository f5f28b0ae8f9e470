#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

struct DocumentDraft;
struct MemberPostingReversal;
struct SaveContext;
class Options;

// The writers of a member's ZLKH row inside a save's unit of work. Each
// starts from the balances stored in the row, applies only what the sale or
// the operation moves, keeps every balance at 0 or more, stamps the row with
// the document, journals it and refreshes the member's cache entry (a
// rollback of the unit puts the entry back). A failed read or write raises
// DbError; so does a member named by the draft whose row cannot be found,
// so that the save rolls back rather than lose the member's part. Without a
// member in the draft nothing is written.

// After a retail sale: points less those the sale's lines use plus those it
// earns; the deposit less the deposit paid (checkout row 4); gift money less
// what the gift-money lines use (with gift money merged into the deposit:
// the deposit holds both and gift money is 0); the level by the upgrade
// rules; the per-sale scratch text emptied.
void Update_ZLKH_AfterSale(const SaveContext &context, const DocumentDraft &draft, const Options &options,
                           std::int64_t documentKey);

// The level a member reaches by the upgrade rules after a sale whose amount
// due is due: the highest-numbered rule that is on, names a level, ranks
// above the member's level and has a criterion that holds. The spending
// sums read the member's retail documents already saved. Unchanged for a
// member without a level that still exists, and when a rule's level name no
// longer resolves.
std::int64_t UpgradeMemberLevel(std::int64_t memberKey, std::int64_t currentLevel, const QString &due,
                                const Options &options, const QDate &today);

// A member money operation (recharge, withdrawal, balance edit, points
// edit) as the member-money part of the draft holds it: its page (or else
// the draft's operation) and its boxes.
void Update_ZLKH_Balance(const SaveContext &context, const DocumentDraft &draft, std::int64_t documentKey);

// The amount due of a retail sale as the checkout's first row shows it.
QString SaleDueText(const DocumentDraft &draft);

// A deleted receipt's postings taken back: each balance moved by the
// reversal's change and kept at 0 or more, the level left as it is, the row
// stamped with the deletion and journalled. A member no longer cached, or
// whose row is gone, is left alone (the receipt is deleted all the same).
void Reverse_ZLKH_Postings(const SaveContext &context, const MemberPostingReversal &reversal);
