/*
 * Runs one editor save as a unit of work and maps its result to the three outcomes the editors
 * tell apart.
 */
#include "masterdata/saveunit.h"

#include "core/database.h"

MasterDataSaveOutcome RunMasterDataSave(const QString &failureText, const QString &failureType,
                                        const std::function<bool(const SaveContext &)> &work) {
    SaveRequest request;
    request.failure = {failureText, failureType};
    bool unchanged = false;
    const SaveOutcome outcome = RunSave(request, [&](const SaveContext &context) {
        try {
            return work(context);
        } catch (const NothingToSave &) {
            // The rollback outcome alone does not tell why it happened, so the reason is noted
            // here; the rethrow still lets RunSave roll back.
            unchanged = true;
            throw;
        }
    });
    CloseDB();
    if (outcome != SaveOutcome::RolledBack)
        return MasterDataSaveOutcome::Saved;
    return unchanged ? MasterDataSaveOutcome::Unchanged : MasterDataSaveOutcome::RolledBack;
}
