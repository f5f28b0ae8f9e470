#include "core/unitofwork.h"

#include "core/database.h"
#include "core/messagebox.h"

#include <algorithm>
#include <optional>

namespace {

// The open unit, shared by the units nested in it.
struct OpenUnit {
    int depth = 0;
    SaveContext context;
    bool failed = false;  // a nested unit failed: the whole rolls back
    bool changed = false; // a nested unit committed: the whole has something to commit
    std::vector<UnitParticipant *> participants;
    std::vector<FollowUp> followUps;
};

OpenUnit g_unit;

void showFailure(const SaveFailure &failure) {
    if (failure.quiet)
        return;
    try {
        ShowMessage(failure.text, failure.type);
    } catch (...) {
        // The rollback has happened; a message that cannot show changes nothing.
    }
}

} // namespace

UnitParticipant::~UnitParticipant() {
    auto &list = g_unit.participants;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void JoinUnitOfWork(UnitParticipant &participant) {
    if (g_unit.depth == 0)
        return;
    auto &list = g_unit.participants;
    if (std::find(list.begin(), list.end(), &participant) == list.end())
        list.push_back(&participant);
}

bool InUnitOfWork() { return g_unit.depth > 0; }

const SaveContext *OpenUnitContext() { return g_unit.depth > 0 ? &g_unit.context : nullptr; }

QString FollowUpFailedText(const QStringList &what) {
    return QStringLiteral("||已 保 存 ， ") + what.join(QStringLiteral(" 、 ")) + QStringLiteral(" 失 败");
}

UnitOfWork::UnitOfWork(SaveFailure failure, const QString &screen, const QString &editMode)
    : m_failure(std::move(failure)) {
    if (g_unit.depth > 0) {
        ++g_unit.depth;
        return;
    }
    m_connectionWasInUse = DbConnection() != nullptr;
    if (!OpenDB())
        throw DbError(QStringLiteral("no connection for the save"));
    try {
        DbConnection()->begin();
    } catch (const DbError &) {
        // Another program holds the write lock past the busy timeout.
        if (!m_connectionWasInUse)
            CloseDB();
        showFailure(m_failure);
        throw;
    }
    g_unit = OpenUnit{};
    g_unit.depth = 1;
    g_unit.context = LiveSaveContext();
    if (!screen.isEmpty())
        g_unit.context.screen = screen;
    if (!editMode.isEmpty())
        g_unit.context.editMode = editMode;
    m_outermost = true;
}

UnitOfWork::~UnitOfWork() {
    if (m_ended)
        return;
    if (!m_outermost) {
        --g_unit.depth;
        if (!m_committed)
            g_unit.failed = true;
        return;
    }
    end(false);
}

const SaveContext &UnitOfWork::context() const { return g_unit.context; }

void UnitOfWork::afterCommit(FollowUp followUp) {
    if (!m_ended)
        g_unit.followUps.push_back(std::move(followUp));
}

SaveResult<> UnitOfWork::commit() {
    if (!m_outermost) {
        m_committed = true;
        g_unit.changed = true;
        return SaveOutcome::Saved;
    }
    checkCanEnd();
    DbConnection()->commit();
    m_committed = true;
    std::vector<FollowUp> followUps = std::move(g_unit.followUps);
    end(true);

    QStringList failed;
    for (const FollowUp &followUp : followUps) {
        bool ran = false;
        try {
            ran = followUp.run && followUp.run();
        } catch (...) {
            ran = false;
        }
        if (!ran)
            failed << followUp.what;
    }
    if (!m_connectionWasInUse)
        CloseDB();
    if (failed.isEmpty())
        return SaveOutcome::Saved;
    ShowMessage(FollowUpFailedText(failed), QStringLiteral("h"));
    SaveResult<> result(SaveOutcome::SavedFollowUpFailed);
    result.failedFollowUps = failed;
    return result;
}

SaveResult<> UnitOfWork::endUnchanged() {
    if (!m_outermost) {
        m_committed = true;
        return SaveOutcome::Unchanged;
    }
    checkCanEnd();
    if (g_unit.changed)
        return commit();
    end(false, true);
    return SaveOutcome::Unchanged;
}

void UnitOfWork::checkCanEnd() const {
    if (m_ended)
        throw DbError(QStringLiteral("the unit of work has ended"));
    if (g_unit.failed)
        throw DbError(QStringLiteral("a save inside this one failed"));
    if (g_unit.depth != 1)
        throw DbError(QStringLiteral("a unit of work inside this one is still open"));
}

// Ends the outermost unit: the rows first, then what the participants hold.
void UnitOfWork::end(bool committed, bool quiet) {
    m_ended = true;
    const std::vector<UnitParticipant *> participants = std::move(g_unit.participants);
    g_unit = OpenUnit{};
    if (!committed) {
        try {
            if (SqliteDatabase *db = DbConnection())
                db->rollback();
        } catch (const DbError &) {
            // A connection that cannot roll back is closed, which gives the work back.
            CloseDatabaseFile();
        }
    }
    for (UnitParticipant *participant : participants) {
        try {
            participant->unitEnded(committed);
        } catch (...) {
            // One cache that cannot be put back must not keep the others as they are.
        }
    }
    if (!m_connectionWasInUse)
        CloseDB();
    if (!committed && !quiet)
        showFailure(m_failure);
}

SaveResult<> SaveRunner::run(const SaveRequest &request, const std::function<SaveOutcome(const SaveContext &)> &work) {
    std::optional<UnitOfWork> unit;
    try {
        unit.emplace(request.failure, request.screen, request.editMode);
    } catch (const DbError &) {
        return {}; // its one message has been shown
    }
    try {
        const SaveOutcome answer = work(unit->context());
        if (answer == SaveOutcome::RolledBack)
            return {};
        const bool unchanged = answer == SaveOutcome::Unchanged;
        // A nested save with nothing to do has nothing to follow up; the
        // outermost one may still commit what was nested in it.
        if (!unchanged || unit->isOutermost()) {
            for (const FollowUp &followUp : request.followUps)
                unit->afterCommit(followUp);
        }
        return unchanged ? unit->endUnchanged() : unit->commit();
    } catch (const SaveFailedError &e) {
        if (!unit->isOutermost())
            throw;
        unit->setFailure(e.failure());
    } catch (...) {
        // Whatever stopped the work (a DbError, a password that could not
        // be hashed): inside another save it stops that one too.
        if (!unit->isOutermost())
            throw;
    }
    return {};
}

bool SaveInTransaction(const std::function<bool()> &work, const QString &failureText) {
    SaveRequest request;
    request.failure.text = failureText;
    const bool saved = RunSave(request, [&](const SaveContext &) -> SaveResult<> {
                           return work() ? SaveOutcome::Saved : SaveOutcome::RolledBack;
                       }).saved();
    CloseDB();
    return saved;
}
