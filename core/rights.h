#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The rights check. A right is held when its three-character code occurs
// in a rights text (case-sensitive); operators 1, 2 and AdministratorId
// hold every right. The result is 0 when refused, else above 0: the
// position of the code in the rights text, counted from 1, or 1 for the
// privileged operators. Callers take a result above 0 as granted.

// Whether the logged-in operator (OperatorId) holds the code, by the rights
// text of the operator's entry in the employee cache. An operator without
// an entry holds nothing. When refused and refusalMessage is not empty, it
// is shown as a hint. An empty code is a slip of the caller: it is
// reported with a plain "error" box and refused, unless the operator is
// privileged.
int HasRight(const QString &code, const QString &refusalMessage = {});
// Whether the operator holds any of the codes (none given: false), asked
// quietly; a report's view rights are asked so.
bool HoldsAnyRight(const QStringList &codes);

// Whether the employee with this key and rights text holds the code, for
// the login and the re-login, which check the chosen employee before it
// becomes the operator. Only the given text counts: an empty text holds
// nothing, whoever is logged in now.
int EmployeeHasRight(const QString &code, std::int64_t employeeKey, const QString &rightsText,
                     const QString &refusalMessage = {});

// Where HasRight reads an operator's rights text: the employee cache
// installs a reader giving the QXXX of the first entry with that key, ""
// when there is none. Until one is installed every operator but the
// privileged ones holds nothing.
using OperatorRightsReader = std::function<QString(std::int64_t operatorId)>;
void SetOperatorRightsReader(OperatorRightsReader reader);

// Who shows the plain "error" box for an empty code. The program installs
// a system message box (InstallMessageBox, ui/); without one the text goes
// to the log; tests record the text instead.
using PlainMessageBox = std::function<void(const QString &text)>;
void SetEmptyCodeMessageBox(PlainMessageBox box);
