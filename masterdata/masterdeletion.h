#pragma once

// 删除 on the master-data lists (类别资料, 员工资料, 商品资料, 客户资料,
// 供货资料): the guards and the question, then the record's row deleted
// and journalled in one unit; its cache entry and its list row go only
// once the unit has committed.

#include "core/unitofwork.h"

#include <QString>
#include <cstdint>

class GridModel;

// The table a list's rows come from.
enum class MasterTable { Codes, Employees, Products, Parties };

inline const QString DeleteFailedText = QStringLiteral("||删除时出错");
inline const QString MemberHasMoneyText = QStringLiteral("||此会员还有存款或赠款，不能删除。");

// The active row of the list (column 2 ID, 3 cache index, 4 K1) deleted
// from its table; codeType is the type a code-table list shows. A party
// with stored value or gift money is refused. Saved when deleted.
SaveResult<> DeleteMasterRecord(GridModel &list, MasterTable table, std::int64_t codeType = 0);

// The selection and protection guards of 类别资料, 员工资料, 客户资料 and
// 供货资料, the question, then DeleteMasterRecord. On 员工资料 the
// operator's own row is refused first.
SaveResult<> ConfirmDeleteRecord(GridModel &list, MasterTable table, std::int64_t codeType = 0);

// 商品资料: a row, the question, the franchise rule, no document lines,
// then DeleteMasterRecord.
SaveResult<> DeleteProduct(GridModel &list);
