#pragma once

#include "shell/loginlogic.h"
#include "ui/entrypoints/shell.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class GridModel;

// The rules of the re-login dialog's three pages, without a window.

// ---- re-login ----

enum class ReLoginOutcome {
    NoOperator,    // nothing chosen: the dialog stays open
    WrongPassword, // wrong password or employee not found: stays open
    NoRight,       // the employee lacks the login right: closes, nobody changes
    Changed,       // OperatorId and OperatorName are the new employee's: closes
};

// Checks the employee behind the chosen entry of the re-login list and its
// password and login right; shows the refusal. The administrator entry is
// not an employee and is refused as a wrong password.
ReLoginOutcome Do_ReLogin(const std::optional<OperatorEntry> &chosen, const QString &typedPassword);

// ---- password change ----

// An employee of the password list: CODE/NAME and the employee cache entry.
struct EmployeeChoice {
    QString text;
    int cacheIndex = 0;
};
struct EmployeeChoices {
    QList<EmployeeChoice> entries;
    int current = -1; // the logged-in operator's entry, -1 for none
};

// This shop's employees from the employee cache, in cache order, those who
// left included; employees of all shops and removed entries are not listed.
EmployeeChoices Fill_PasswordCombo();

// Whether the operator may set a password without the old one (right 401).
bool ForcedPasswordChange();

struct PasswordChange {
    std::optional<EmployeeChoice> employee;
    QString oldPassword;
    QString newPassword;
    QString confirmation;
    bool forced = false; // the old password is not asked
};

enum class PasswordOutcome {
    NoEmployee,          // "||没有选择员工"
    ConfirmationDiffers, // "||新密码和确认密码不一致"
    WrongOldPassword,    // "||原密码错误"
    NotSaved,            // the database could not be opened or written: message shown
    Saved,               // PASS holds the new password's stored form; the dialog closes
};

// Writes the new password's stored form onto the employee's row with its
// stamp and journal line, in one transaction, and refreshes the cache entry.
PasswordOutcome Save_Password(const PasswordChange &change);

// ---- attendance note ----

inline const QString ClockInChoice = QStringLiteral("上班");
inline const QString ClockOutChoice = QStringLiteral("下班");
inline const QString NotCountedMark = QStringLiteral("(不计入)");
constexpr int AttendanceNoteLength = 50;
struct AttendanceNote {
    bool clockOut = false;   // 下班; else 上班
    bool notCounted = false; // kept out of the attendance totals
    QString text;
};

// The note as SBBZ or XBBZ keeps it: the flag "1" (not counted) or "0",
// then the trimmed text cut to 50 characters.
QString StoredAttendanceNote(const AttendanceNote &note);
// The note as the history grid shows it.
QString ShownAttendanceNote(const AttendanceNote &note);

enum class NoteOutcome {
    NoRow,  // no day, or the database cannot be opened: stays open
    Failed, // the day's row is gone or the write failed and was rolled back: "||保 存 时 出 错" shown, stays open
    Saved,  // the day's row holds the note: the dialog closes
};

// Writes the note onto the clock-in or clock-out of the day's schedule row
// (of that date), journalled under the day's shop.
NoteOutcome Save_AttendanceNote(const AttendanceNoteRequest &day, const AttendanceNote &note);
