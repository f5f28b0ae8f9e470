/*
 * Asks the database, not the cache, whether one in-service employee holds every keeper right. A
 * caller takes that answer before its change and hands it to RefuseLockingEmployeesOut after it,
 * which asks again and throws SaveFailedError when the answer has turned from yes to no.
 */
#include "caches/employeekeepers.h"

#include "core/database.h"
#include "core/rights.h"
#include "core/unitofwork.h"
#include "core/vocabulary.h"

#include <algorithm>

const QStringList &EmployeeKeeperRights() {
    static const QStringList rights = {RightLogin, RightEmployeesView, RightEmployeesAdd, RightEmployeesModify};
    return rights;
}

bool EmployeesLookedAfter(std::int64_t shopId) {
    const SqlResult inService =
        DbConnection()->query(QStringLiteral("SELECT K1, QXXX FROM ZLYG WHERE ") + EmployeesInServiceCondition,
                              {SqlValue(static_cast<long long>(shopId))});
    if (inService.rows.empty())
        return true;
    return std::any_of(inService.rows.begin(), inService.rows.end(), [](const std::vector<SqlValue> &employee) {
        const std::int64_t key = FieldWhole(employee[0]);
        const QString rights = FieldText(employee[1]);
        // One employee must hold all four rights; two employees with two each do not count.
        return std::all_of(EmployeeKeeperRights().begin(), EmployeeKeeperRights().end(),
                           [&](const QString &right) { return EmployeeHasRight(right, key, rights) > 0; });
    });
}

void RefuseLockingEmployeesOut(bool lookedAfterBefore, std::int64_t shopId) {
    // A shop that had no keeper before is not held to having one now, and the second query is
    // skipped.
    if (lookedAfterBefore && !EmployeesLookedAfter(shopId))
        throw SaveFailedError(SaveFailure{NobodyLooksAfterEmployeesText, QStringLiteral("h")});
}
