/*
 * Deletes the active record of a master-data list from its table, the cache and the grid, in that
 * order. ConfirmDeleteRecord and DeleteProduct are the ways in with guards and a question; both
 * end in DeleteMasterRecord, which runs the SQL and the journal entry as one save. Everything is
 * taken from the active row's ID, cache index and key columns, so the active row must not move
 * between the guards and the deletion. Refusals return Unchanged, and a database that can't be
 * opened or queried for the product check returns RolledBack.
 */
#include "masterdata/masterdeletion.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/employeekeepers.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/gridsetup.h"
#include "core/journal.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "masterdata/entrylist.h"
#include "platform/gridmodel.h"

#include <memory>

namespace {

// These positions have to match the ID, Arr and K1 columns in the layout of each list passed in.
constexpr int IdColumn = 2;
constexpr int IndexColumn = 3;
constexpr int KeyColumn = 4;

// The name is joined into the SQL text, where a bound parameter can't stand, so it comes from
// these constants only.
QString tableName(MasterTable table) {
    switch (table) {
    case MasterTable::Codes: return QStringLiteral("ZLK1");
    case MasterTable::Employees: return QStringLiteral("ZLYG");
    case MasterTable::Products: return QStringLiteral("ZLCP");
    case MasterTable::Parties: return QStringLiteral("ZLKH");
    }
    return {};
}

// A record row: below the header, with an ID (a summary row has none).
bool recordRow(const GridModel &list) {
    const int row = list.activeRow();
    return row >= 1 && row < list.rows() && ValWhole(list.text(row, IdColumn)) > 0;
}

// Reads whichever row is active at the time of the call, so values needed after the row is removed
// must be fetched before.
std::int64_t cell(const GridModel &list, int col) { return ValWhole(list.text(list.activeRow(), col)); }

bool confirmed() { return ShowMessage(QStringLiteral("||您 是 否 确 认 删 除 ？"), QStringLiteral("?")) == 1; }

// A code entry is found by type and key, the other tables' entries by key and cache index.
void removeCacheEntry(MasterTable table, std::int64_t codeType, std::int64_t key, int index) {
    switch (table) {
    case MasterTable::Codes: Remove_ZLK1Cache(codeType, key); break;
    case MasterTable::Employees: Remove_ZLYGCache(key, index); break;
    case MasterTable::Products: Remove_ZLCPCache(key, index); break;
    case MasterTable::Parties: Remove_ZLKHCache(key, index); break;
    }
}

} // namespace

SaveResult<> DeleteMasterRecord(GridModel &list, MasterTable table, std::int64_t codeType) {
    if (!recordRow(list))
        return SaveOutcome::Unchanged;
    const int row = list.activeRow();
    // Copied out before the save, because the lambda and the clean-up after it work from these
    // values and not from the grid.
    const std::int64_t id = cell(list, IdColumn);
    const int index = static_cast<int>(cell(list, IndexColumn));
    const std::int64_t key = cell(list, KeyColumn);
    const QString name = tableName(table);
    SaveRequest request;
    request.failure = SaveFailure{DeleteFailedText, QStringLiteral("h")};
    const SaveResult<> deleted = RunSave(request, [&](const SaveContext &context) -> SaveResult<> {
        const SqlParams byId{SqlValue(static_cast<long long>(id))};
        if (table == MasterTable::Parties) {
            // Money the shop still owes the member is never deleted with it.
            const std::unique_ptr<Recordset> party =
                OpenRecordset(QStringLiteral("SELECT CZHI, SOQU FROM ZLKH WHERE ID=?"), 0, byId);
            // Asked of the table itself, as the cached amounts checked before the question may be
            // out of date. Either amount above zero is enough, and the exception leaves the unit
            // before the DELETE runs.
            if (party && party->recordCount() > 0 &&
                (FieldNumber(party->value(QStringLiteral("CZHI"))) > 0 ||
                 FieldNumber(party->value(QStringLiteral("SOQU"))) > 0))
                throw SaveFailedError(SaveFailure{MemberHasMoneyText, QStringLiteral("h")});
        }
        // Has to be asked while the employee's row still exists: the check after the DELETE
        // compares against this earlier answer. For the other tables it is simply true and goes
        // unused.
        const bool lookedAfter = table != MasterTable::Employees || EmployeesLookedAfter(context.shopId);
        ExecuteSQL(QStringLiteral("DELETE FROM ") + name + QStringLiteral(" WHERE ID=?"), false, byId);
        if (table == MasterTable::Employees)
            RefuseLockingEmployeesOut(lookedAfter, context.shopId);
        // The row is deleted by its ID, but the journal records its K1.
        WriteJournal(context, nullptr, name, 0, key, JournalOperation::Delete);
        return SaveOutcome::Saved;
    });
    // The cache and the list follow the table only once it is committed.
    if (deleted.saved()) {
        removeCacheEntry(table, codeType, key, index);
        RemoveGridRow(list, row);
    }
    return deleted;
}

SaveResult<> ConfirmDeleteRecord(GridModel &list, MasterTable table, std::int64_t codeType) {
    // recordRow comes before the key is read, so a header or summary row is never compared with
    // the operator.
    if (table == MasterTable::Employees && recordRow(list) && cell(list, KeyColumn) == Startup().OperatorId) {
        ShowMessage(QStringLiteral("||员 工 不 能 删 除 自 己"), QStringLiteral("h"));
        return SaveOutcome::Unchanged;
    }
    if (!recordRow(list))
        return SaveOutcome::Unchanged;
    if (table == MasterTable::Parties) {
        // Column 3 holds the party's position in the member cache, so the amounts are at hand
        // without a query. This spares the user the question when the refusal is already certain.
        const MemberCacheEntry &party = Members()[static_cast<int>(cell(list, IndexColumn))];
        if (party.CZHI > 0 || party.SOQU > 0) {
            ShowMessage(MemberHasMoneyText, QStringLiteral("h"));
            return SaveOutcome::Unchanged;
        }
    }
    if (table == MasterTable::Codes && ChosenEntryIsFixed(list)) {
        ShowMessage(QStringLiteral("||此 行 记 录 不 能 删 除"), QStringLiteral("h"));
        return SaveOutcome::Unchanged;
    }
    if (!confirmed())
        return SaveOutcome::Unchanged;
    return DeleteMasterRecord(list, table, codeType);
}

// Asks first and checks afterwards, so a refusal for the franchise rule or for existing history
// comes after the user has said yes.
SaveResult<> DeleteProduct(GridModel &list) {
    if (!recordRow(list)) {
        ShowMessage(QStringLiteral("||请 先 选 择 一 行 记 录"), QStringLiteral("h"));
        return SaveOutcome::Unchanged;
    }
    if (!confirmed())
        return SaveOutcome::Unchanged;
    // A franchise shop deletes only the products it created itself.
    constexpr int Franchise = 3;
    // In a shop of type 3, a product whose ZB is 3 passes and one with ZB 1 is refused; shops of
    // other types skip the rule.
    if (Startup().ThisShopType == Franchise && Products()[static_cast<int>(cell(list, IndexColumn))].ZB != Franchise) {
        ShowMessage(QStringLiteral("||这 商 品 不 能 删 除"), QStringLiteral("h"));
        return SaveOutcome::Unchanged;
    }
    if (!OpenDB())
        return SaveOutcome::RolledBack;
    // One matching row is enough to show that the product has history, hence LIMIT 1.
    const std::unique_ptr<Recordset> used =
        OpenRecordset(QStringLiteral("SELECT K1 FROM KCLS WHERE K1=? LIMIT 1"), 0,
                      {SqlValue(static_cast<long long>(cell(list, KeyColumn)))});
    CloseDB();
    // No recordset means the query failed, not that the product is unused, so the deletion must
    // not go ahead.
    if (!used)
        return SaveOutcome::RolledBack;
    if (used->recordCount() > 0) {
        ShowMessage(QStringLiteral("||此商品已经产生历史数据，不能删除。|如不使用此商品，可以修改其资料(状态=停用)。"),
                    QStringLiteral("h"));
        return SaveOutcome::Unchanged;
    }
    return DeleteMasterRecord(list, MasterTable::Products);
}
