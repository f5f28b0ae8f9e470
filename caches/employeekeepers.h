#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Who can look after a shop's employees. Once an employee is in service at
// the shop, only employees may log in there (the administrator no longer
// may), so a change of employees must leave one who can log in, open
// 员工资料 and change an employee's data and rights.

// The employees who may log in at a shop (the shop's key bound): in
// service and of that shop or of every shop.
inline const QString EmployeesInServiceCondition = QStringLiteral("BDTY=0 AND (SSBR=? OR SSBR=0)");

inline const QString NobodyLooksAfterEmployeesText =
    QStringLiteral("||至少要保留一名可以登录并能修改员工资料和权限的员工");

// Logging in, opening 员工资料, and 修改 with its 保存 (which the add right
// shows).
const QStringList &EmployeeKeeperRights();

// Inside a unit of work, whether the shop's employees as the unit leaves
// them are looked after: nobody is in service there (the administrator
// logs in), or one who is holds every keeper right.
bool EmployeesLookedAfter(std::int64_t shopId);

// Inside the unit of a change of employees, after it: refuses the change
// (SaveFailedError with the hint) when it left the shop's employees without
// a keeper while they had one before.
void RefuseLockingEmployeesOut(bool lookedAfterBefore, std::int64_t shopId);
