#pragma once

#include "core/savecontext.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <vector>

// A unit of work: the one way the program writes. Everything written while
// one is open is committed or rolled back together, on the one shared
// connection. Units nest by count: a unit opened inside another joins it,
// its commit is the outer unit's and its failure fails the whole.
//
// While a unit is open CloseDB and the close flags do nothing, no second
// connection opens, every failure of the database layer is a DbError that
// shows nothing, and the save context (core/savecontext.h) holds what the
// outermost unit saw when it began. When the outermost unit rolls back it
// gives back every cache entry the unit changed (UnitParticipant) and shows
// its one failure message.

inline const QString SaveFailedText = QStringLiteral("||保 存 失 败");

// The message the outermost unit shows after a rollback; the failure texts
// of nested units are not shown.
struct SaveFailure {
    QString text = SaveFailedText;
    QString type = QStringLiteral("*");
};

// Thrown by the work of a save that finds nothing to save (an entry left
// unchanged): the unit ends rolled back without a message.
class NothingToSave : public std::exception {
public:
    const char *what() const noexcept override { return "nothing to save"; }
};

// What a unit changes in memory along with its rows (a cache). It joins the
// open unit before its first change and is told once, when the outermost
// unit has committed or rolled back, which of the two happened.
class UnitParticipant {
public:
    virtual void unitEnded(bool committed) = 0;

protected:
    UnitParticipant() = default;
    UnitParticipant(const UnitParticipant &) = delete;
    UnitParticipant &operator=(const UnitParticipant &) = delete;
    ~UnitParticipant(); // leaves the open unit
};

// Joins the open unit; nothing outside a unit or when already joined.
void JoinUnitOfWork(UnitParticipant &participant);

bool InUnitOfWork();
// The context of the open unit, nullptr outside one.
const SaveContext *OpenUnitContext();

// The three ends of a save.
enum class SaveOutcome {
    RolledBack,          // nothing written; the screen keeps what was entered
    Saved,               // committed and every follow-up ran
    SavedFollowUpFailed, // committed; a follow-up failed and a hint named it
};

// Work after the commit, outside the unit: an SMS notice, a receipt print,
// a cache refresh, the screen's reset. It fails by answering false or by
// throwing; the others run all the same.
struct FollowUp {
    QString what; // named in the hint when it fails, e.g. "短 信 通 知"
    std::function<bool()> run;
};

// The hint shown when follow-ups of a saved document failed.
QString FollowUpFailedText(const QStringList &what);

class UnitOfWork {
public:
    // Begins a unit, or joins the open one. The outermost unit begins a
    // use of the connection (OpenDB) and takes the save context, holding
    // screen in place of CurrentScreen when one is named (a settings page
    // saved after a side-bar click already changed CurrentScreen). Throws
    // DbError when no unit can begin, after one message (the connection
    // message, or the failure text when the database refuses the write).
    explicit UnitOfWork(SaveFailure failure = {}, const QString &screen = {});
    // Not committed: a nested unit fails the whole; the outermost rolls
    // back, gives back the caches, ends its use of the connection and shows
    // the failure text unless it was ended quietly.
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork &) = delete;
    UnitOfWork &operator=(const UnitOfWork &) = delete;

    const SaveContext &context() const;
    bool isOutermost() const { return m_outermost; }

    // Runs the follow-up after the outermost unit has committed.
    void afterCommit(FollowUp followUp);
    // Nested: done, the outer unit commits. Outermost: commits (DbError when
    // a nested unit failed or the commit fails; the destructor then rolls
    // back), ends the unit, runs the follow-ups and shows one hint naming
    // those that failed.
    SaveOutcome commit();
    // Ends the whole unit rolled back without a message.
    void endQuietly();

private:
    void end(bool committed);

    SaveFailure m_failure;
    bool m_outermost = false;
    bool m_committed = false;
    bool m_ended = false;
    bool m_connectionWasInUse = false;
};

using DbTransaction = UnitOfWork;

// One save: the work runs in a unit of work and answers whether it wrote
// what it meant to. False, an exception or a failed nested save roll back
// with the failure message (NothingToSave: without one); a connection that
// cannot be opened shows only the connection message. Inside an open unit
// the save joins it and shows nothing; its exception goes on to the outer
// work, and its follow-ups wait for the outermost commit.
struct SaveRequest {
    SaveFailure failure;
    QString screen; // the screen the context holds; empty: CurrentScreen
    std::vector<FollowUp> followUps;
};
SaveOutcome RunSave(const SaveRequest &request, const std::function<bool(const SaveContext &)> &work);

// RunSave without follow-ups, shown as failureText; true when saved. The
// use of the connection ends afterwards.
bool SaveInTransaction(const std::function<bool()> &work, const QString &failureText = SaveFailedText);
