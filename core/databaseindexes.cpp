/*
 * Runs the schema's index statements inside one RunSave unit and learns how many indexes that
 * added by counting sqlite_master before and after.
 */
#include "core/databaseindexes.h"

#include "core/database.h"
#include "core/schema.h"
#include "core/unitofwork.h"

namespace {

int indexCount() {
    return static_cast<int>(QueryValue(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'"), false)
                                .toLongLong());
}

} // namespace

int AddMissingIndexes(const std::function<void(int done, int total)> &step) {
    const QStringList statements = WorkingIndexSql();
    const SaveResult<int> saved = RunSave(SaveRequest{}, [&](const SaveContext &) -> SaveResult<int> {
        const int before = indexCount();
        for (int k = 0; k < statements.size(); ++k) {
            ExecuteSQL(statements[k], false);
            if (step)
                step(k + 1, static_cast<int>(statements.size()));
        }
        // The difference holds what this run added: 40 indexes before and 43 after give 3, and no
        // change gives 0 with the outcome Unchanged.
        const int made = indexCount() - before;
        SaveResult<int> result(made > 0 ? SaveOutcome::Saved : SaveOutcome::Unchanged);
        result.value = made;
        return result;
    });
    if (saved.rolledBack())
        return -1;
    return saved.value;
}
