#pragma once

#include "caches/employeerow.h"
#include "ui/entrypoints/staff.h"

#include <QString>
#include <cstdint>

// The employee editor's save without its window: the checks, the rights,
// one unit of work through WriteEmployeeRow, and the list row it answers.

inline const QString EmployeeCodeMissingText = QStringLiteral("||‘工号’没有填写  不能保存");
inline const QString EmployeeNameMissingText = QStringLiteral("||‘姓名’没有填写  不能保存");
inline const QString EmployeeSaveFailedText = QStringLiteral("||保存失败");
// The refusal of a number another employee holds.
QString EmployeeCodeUsedText(const QString &code);

// The box a refused check sends the focus to.
enum class EmployeeBox { None, Code, Name, Contact };

// The ID of another employee (any but the one of editedKey; 0 on add: any)
// holding the number as it would be stored; 0 when none.
std::int64_t IsCodeUsed_ZLYG(const QString &code, std::int64_t editedKey);

// The checks in order, each after its hint: a number, a name, no control
// character in the texts the lists show, a number no other employee holds.
EmployeeBox Check_ZLYG(const EmployeeForm &form, std::int64_t editedKey);

// Whether the operator may save: 131, and on a change 132 too.
bool MaySaveEmployee(bool adding);

// The saved employee as the list shows it: the key, the cache index and
// the cells from column 1 (序号 empty, for the list to number).
SavedEmployee SavedEmployeeOf(int cacheIndex);

// The save: one unit of work; Unchanged when a change changes nothing,
// RolledBack with "||保存失败" on any failure, and with the hint of
// NobodyLooksAfterEmployeesText when it would leave nobody to look after
// the shop's employees.
SaveResult<SavedEmployee> Save_ZLYG(const EmployeeForm &form, const EmployeeEditorRequest &request);
