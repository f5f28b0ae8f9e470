#include "masterdata/saveunit.h"

#include "core/database.h"
#include "core/messagebox.h"

MasterDataSaveOutcome RunMasterDataSave(const QString &failureText, const QString &failureType,
                                        const std::function<bool()> &work) {
    if (!OpenDB())
        return MasterDataSaveOutcome::RolledBack;
    MasterDataSaveOutcome outcome = MasterDataSaveOutcome::RolledBack;
    try {
        DbTransaction transaction;
        if (work()) {
            transaction.commit();
            outcome = MasterDataSaveOutcome::Saved;
        }
    } catch (const NothingChanged &) {
        outcome = MasterDataSaveOutcome::Unchanged;
    } catch (const std::exception &) {
        outcome = MasterDataSaveOutcome::RolledBack;
    }
    CloseDB();
    if (outcome == MasterDataSaveOutcome::RolledBack)
        ShowMessage(failureText, failureType);
    return outcome;
}
