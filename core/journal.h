#pragma once

#include "core/database.h"
#include "core/savecontext.h"

#include <QString>
#include <optional>
#include <cstdint>
#include <functional>

// The audit stamp every saved row carries and the outbound change journal
// (table DWUP) that records each change as one line of text.

// True while screens are refilled from the database (a ReloadScope is
// open): nothing is journalled and callers that check the journal's answer
// store nothing.
bool ReloadInProgress();

// The one way to mark a refill: ReloadInProgress() for the life of the
// scope, put back afterwards.
class ReloadScope {
public:
    ReloadScope();
    ~ReloadScope();
    ReloadScope(const ReloadScope &) = delete;
    ReloadScope &operator=(const ReloadScope &) = delete;

private:
    bool m_before;
};

// Sets BR (the context's shop), DT, TM, VE and OP (its operator) on the
// row; with newChangeKey also KD, a fresh key (master and code rows take
// one at every save). Without a context: CurrentSaveContext().
void AuditStamp(const SaveContext &context, Recordset &row, bool newChangeKey);
void AuditStamp(Recordset &row, bool newChangeKey);

// A document's own stamp for the rows its save moves (a product's stock, an
// account's balance): the document's shop, date and time instead of the
// context's shop and the clock, VE and OP as above, and KD the document's
// key when it has one.
struct DocumentStamp {
    std::int64_t shop = 0;
    QString date; // "yyyy-mm-dd"
    QString time; // "hh:mm:ss"
    std::optional<std::int64_t> documentKey;
};
void AuditStamp(const SaveContext &context, Recordset &row, const DocumentStamp &stamp);

enum class JournalOperation { Add, Update, Delete };

// A value as a journal line holds it: one line of "NAME=value" fields
// joined by "|" that head office splits again, so a value can never add a
// field. "|" becomes "｜" (U+FF5C), a line break or another control
// character a blank. The row itself keeps the exact text.
QString JournalValue(const QString &value);

// Builds the change text for the row (pending values against the stored
// row for a change), writes it to DWUP on the shared connection and returns
// it. An empty answer means nothing changed: the caller drops its update.
// id is the row's ID for a change; key the row's K1, or the document key
// for KCLS and CGLS deletions. A non-empty callerText is written as it is
// (trimmed); its builder passes every value through JournalValue. row may
// be null for a deletion or a caller's text. The screen, edit mode, shop
// and reload flag come from the context (without one:
// CurrentSaveContext()). Throws DbError when the journal row cannot be
// written, so the save rolls back instead of storing an unjournalled row.
QString WriteJournal(const SaveContext &context, const Recordset *row, const QString &table, std::int64_t id,
                     std::int64_t key, JournalOperation operation, const QString &callerText = {});
QString WriteJournal(const Recordset *row, const QString &table, std::int64_t id, std::int64_t key,
                     JournalOperation operation, const QString &callerText = {});

// The journal code (DWUP.CS) of a screen; without one, of the screen of
// CurrentSaveContext().
int JournalCodeOf(const QString &screen);
int GetJournalCode();

// What the journal needs from the caches and the screens, installed by
// them as they come up; every reader gives 0 until then.
struct JournalSources {
    std::function<int()> cachedShopType;          // N1 of this shop's cached code row
    std::function<std::int64_t()> scheduleShop;   // the schedule's shop filter (ButtonBD's Tag)
    std::function<std::int64_t()> wholesaleShop;  // the wholesale target shop (butPF_BR's Tag)
};
void SetJournalSources(JournalSources sources);
const JournalSources &CurrentJournalSources();
int CachedShopType();
