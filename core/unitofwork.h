#pragma once

#include "core/savecontext.h"
#include "platform/sqlitedb.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>
#include <variant>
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
    // A write of its own after a commit (a follow-up's log row): its
    // failure shows nothing.
    bool quiet = false;
};

// A work that fails with a message of its own (a save stopped by a short
// line) throws this: the outermost unit rolls back and shows that failure
// instead of its request's, so one message shows.
class SaveFailedError : public DbError {
public:
    explicit SaveFailedError(SaveFailure failure) : DbError(failure.text), m_failure(std::move(failure)) {}
    const SaveFailure &failure() const { return m_failure; }

private:
    SaveFailure m_failure;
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

// The four ends of a save.
enum class SaveOutcome {
    RolledBack,          // nothing written; the screen keeps what was entered
    Unchanged,           // nothing to change: no row written and nothing shown
    Saved,               // committed and every follow-up ran
    SavedFollowUpFailed, // committed; a follow-up failed and a hint named it
};

// What a save answers: how it ended, the value it made (a cache index, a
// key, a document number; std::monostate for none) and the follow-ups that
// failed after its commit. The work of a save answers the same type, so
// that a saver nested in another is only a call: Saved with its value,
// Unchanged when it found nothing to change, RolledBack to fail the whole.
template <typename T = std::monostate>
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::RolledBack;
    T value{};
    QStringList failedFollowUps;

    SaveResult() = default;
    // Implicit, so that a work may answer `return SaveOutcome::Unchanged;`.
    SaveResult(SaveOutcome outcome, T value = {}) : outcome(outcome), value(std::move(value)) {}

    bool saved() const { return outcome == SaveOutcome::Saved || outcome == SaveOutcome::SavedFollowUpFailed; }
    bool unchanged() const { return outcome == SaveOutcome::Unchanged; }
    bool rolledBack() const { return outcome == SaveOutcome::RolledBack; }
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
    // saved after a side-bar click already changed CurrentScreen) and
    // editMode in place of EditMode when one is named. Throws
    // DbError when no unit can begin, after one message (the connection
    // message, or the failure text when the database refuses the write).
    explicit UnitOfWork(SaveFailure failure = {}, const QString &screen = {}, const QString &editMode = {});
    // Not committed: a nested unit fails the whole; the outermost rolls
    // back, gives back the caches, ends its use of the connection and shows
    // the failure text unless it ended with nothing to save.
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork &) = delete;
    UnitOfWork &operator=(const UnitOfWork &) = delete;

    const SaveContext &context() const;
    bool isOutermost() const { return m_outermost; }
    // The message a rollback of the outermost unit shows from now on.
    void setFailure(SaveFailure failure) { m_failure = std::move(failure); }

    // Runs the follow-up after the outermost unit has committed.
    void afterCommit(FollowUp followUp);
    // Nested: done, and the outer unit has something to commit. Outermost:
    // commits (DbError when a nested unit failed or the commit fails; the
    // destructor then rolls back), ends the unit, runs the follow-ups and
    // shows one hint naming those that failed.
    SaveResult<> commit();
    // The work found nothing to change. Nested: done without failing the
    // outer unit, which goes on and commits whatever this one wrote on the
    // way (a key drawn for a stamp). Outermost: when no unit nested in it
    // committed, ends rolled back without a message (Unchanged); otherwise
    // commits what they wrote, as commit().
    SaveResult<> endUnchanged();

private:
    void checkCanEnd() const;
    void end(bool committed, bool quiet = false);

    SaveFailure m_failure;
    bool m_outermost = false;
    bool m_committed = false;
    bool m_ended = false;
    bool m_connectionWasInUse = false;
};

using DbTransaction = UnitOfWork;

// One save: the work runs in a unit of work and answers its SaveResult.
// RolledBack, an exception or a failed nested save roll back with the
// failure message; Unchanged ends quietly, rolled back without a message,
// unless a save nested in it wrote; a connection that cannot be opened
// shows only the connection message. Inside an open unit the save joins it
// and shows nothing: its Unchanged leaves the outer save to go on, its
// exception goes on to the outer work, and its follow-ups wait for the
// outermost commit. The value is the work's, except after a rollback.
struct SaveRequest {
    SaveFailure failure;
    QString screen; // the screen the context holds; empty: CurrentScreen
    QString editMode; // the command the context holds (the journal's sort or special prices); empty: EditMode
    std::vector<FollowUp> followUps;
};

namespace SaveRunner {
// The unit around a work that answers only its outcome.
SaveResult<> run(const SaveRequest &request, const std::function<SaveOutcome(const SaveContext &)> &work);

template <typename T>
struct IsSaveResult : std::false_type {};
template <typename T>
struct IsSaveResult<SaveResult<T>> : std::true_type {};
} // namespace SaveRunner

template <typename Work>
auto RunSave(const SaveRequest &request, Work &&work) -> std::invoke_result_t<Work &, const SaveContext &> {
    using Result = std::invoke_result_t<Work &, const SaveContext &>;
    static_assert(SaveRunner::IsSaveResult<Result>::value, "the work of a save answers a SaveResult");
    Result result;
    const SaveResult<> ended = SaveRunner::run(request, [&](const SaveContext &context) {
        result = work(context);
        return result.outcome;
    });
    if (ended.rolledBack())
        result = Result{};
    result.outcome = ended.outcome;
    result.failedFollowUps = ended.failedFollowUps;
    return result;
}

// RunSave without follow-ups, shown as failureText, for a work that always
// writes: true when saved, false from the work fails it. The use of the
// connection ends afterwards.
bool SaveInTransaction(const std::function<bool()> &work, const QString &failureText = SaveFailedText);
