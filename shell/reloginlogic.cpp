/*
 * Decides and carries out what the re-login dialog asks for: changing the operator in the start-up
 * values, storing a new password, or storing a note on an attendance day. Each function refuses
 * step by step and returns an outcome on which the dialog closes or stays open. Both saves hand
 * SaveInTransaction a lambda that must find exactly one row, fills and journals it, and returns
 * false to give up. A password choice carries its position in the employee cache, which
 * Save_Password uses to find the entry again.
 */
#include "shell/reloginlogic.h"

#include "caches/employeecache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/passwords.h"
#include "core/rights.h"
#include "core/savecontext.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "ui/entrypoints/shell.h"

#include <stdexcept>

namespace {

// std::int64_t is long on some platforms and long long on others; the cast gives SqlValue the same
// type on both.
SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

const QString kNoteFailedText = QStringLiteral("||保 存 时 出 错");

} // namespace

ReLoginOutcome Do_ReLogin(const std::optional<OperatorEntry> &chosen, const QString &typedPassword) {
    if (!chosen || chosen->text.isEmpty()) {
        ShowMessage(QStringLiteral("||没有选择操作员"), QStringLiteral("h"));
        return ReLoginOutcome::NoOperator;
    }
    const LoginEmployee employee = chosen->administrator ? LoginEmployee{} : FindLoginEmployee(chosen->key);
    // The key is tested first, so no password is compared for an employee who was not found. Both
    // cases show the same message.
    if (employee.key < 1 || !PasswordMatches(typedPassword, employee.password)) {
        ShowMessage(QStringLiteral("||密码错误"), QStringLiteral("h"));
        return ReLoginOutcome::WrongPassword;
    }
    if (EmployeeHasRight(RightLogin, employee.key, employee.rights, QStringLiteral("您没有登录权")) <= 0)
        return ReLoginOutcome::NoRight;
    // Written only once every check has passed, so a refusal leaves the current operator in place.
    // Id and name change together.
    EditStartup().OperatorId = employee.key;
    EditStartup().OperatorName = employee.name;
    return ReLoginOutcome::Changed;
}

EmployeeChoices Fill_PasswordCombo() {
    EmployeeChoices choices;
    const EmployeeCache &cache = Employees();
    // The cache counts from 1, and that position is kept in the choice. If entries 1, 4 and 7 pass
    // the filter and 7 is the operator, its cacheIndex is 7 while current becomes 2, its place in
    // the list.
    for (int i = 1; i <= cache.count(); ++i) {
        const EmployeeCacheEntry &e = cache[i];
        // A removed employee has no row left to write.
        if (e.SSBR != Startup().ThisShopId || e.KD <= 0)
            continue;
        choices.entries.append({e.CODE + u'/' + e.NAME, i});
        if (choices.current < 0 && e.K1 == Startup().OperatorId)
            choices.current = static_cast<int>(choices.entries.size()) - 1;
    }
    return choices;
}

bool ForcedPasswordChange() { return HasRight(RightForcePasswordChange) > 0; }

PasswordOutcome Save_Password(const PasswordChange &change) {
    if (!change.employee || change.employee->text.isEmpty()) {
        ShowMessage(QStringLiteral("||没有选择员工"), QStringLiteral("h"));
        return PasswordOutcome::NoEmployee;
    }
    if (change.confirmation != change.newPassword) {
        ShowMessage(QStringLiteral("||新密码和确认密码不一致"), QStringLiteral("h"));
        return PasswordOutcome::ConfirmationDiffers;
    }
    const EmployeeCacheEntry &entry = Employees()[change.employee->cacheIndex];
    // The old password is compared with the cached entry, not with the database row.
    if (!change.forced && !PasswordMatches(change.oldPassword, entry.PASS)) {
        ShowMessage(QStringLiteral("||原密码错误"), QStringLiteral("h"));
        return PasswordOutcome::WrongOldPassword;
    }
    // Copied out, so that the write and the cache refresh after it need no reference into the
    // cache.
    const std::int64_t id = entry.ID;
    const std::int64_t key = entry.K1;
    if (id < 1)
        return PasswordOutcome::NotSaved;
    // The hash takes its time: made before the write begins, so the
    // database is not locked against other writers meanwhile.
    QString storedForm;
    try {
        storedForm = PasswordStoredForm(change.newPassword);
    } catch (...) {
        ShowMessage(SaveFailedText, QStringLiteral("*"));
        return PasswordOutcome::NotSaved;
    }
    // A row that is gone, or a write that fails, leaves the old password.
    const bool written = SaveInTransaction([&] {
        auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLYG WHERE ID=?"), 1, {whole(id)});
        if (!rs || rs->recordCount() != 1)
            return false;
        AuditStamp(*rs, true);
        rs->setValue(QStringLiteral("PASS"), storedForm);
        WriteJournal(rs.get(), QStringLiteral("ZLYG"), id, key, JournalOperation::Update);
        rs->update();
        return true;
    });
    if (!written)
        return PasswordOutcome::NotSaved;
    // Done only after a successful write, so the cache does not take on a password that was not
    // stored. Without it the next change would still compare against the former password.
    Refresh_ZLYGCache(key);
    CloseDB();
    return PasswordOutcome::Saved;
}

QString StoredAttendanceNote(const AttendanceNote &note) {
    // Trimming comes before the cut, so outer spaces do not use up the 50 characters. A note "
    // late " that is not counted becomes "1late"; the flag makes the longest result 51 characters.
    return (note.notCounted ? QStringLiteral("1") : QStringLiteral("0")) +
           note.text.trimmed().left(AttendanceNoteLength);
}

QString ShownAttendanceNote(const AttendanceNote &note) {
    const QString text = note.text.trimmed().left(AttendanceNoteLength);
    // The mark is added after the cut and takes nothing from the 50 characters.
    return note.notCounted ? NotCountedMark + text : text;
}

NoteOutcome Save_AttendanceNote(const AttendanceNoteRequest &day, const AttendanceNote &note) {
    if (day.dayKey <= 0)
        return NoteOutcome::NoRow;
    const bool written = SaveInTransaction(
        [&] {
            // The row must still be that day's.
            auto rs = OpenRecordset(QStringLiteral("SELECT * FROM YGPB WHERE ID=? AND RQ=?"), 1,
                                    {whole(day.dayKey), day.date});
            if (!rs || rs->recordCount() != 1)
                return false;
            rs->setValue(QStringLiteral("DT"), TodayText());
            rs->setValue(QStringLiteral("TM"), NowTimeText());
            rs->setValue(QStringLiteral("VE"), SqlValue(Startup().RecordVersion));
            rs->setValue(QStringLiteral("OP"), whole(Startup().OperatorId));
            // Only the chosen column is written; the note on the other clocking stays as it was.
            rs->setValue(note.clockOut ? QStringLiteral("XBBZ") : QStringLiteral("SBBZ"), StoredAttendanceNote(note));
            // A copy, so the day's shop applies to this journal line alone and the current context
            // is not altered.
            SaveContext journalled = CurrentSaveContext();
            journalled.rowShop = day.shop;
            // An unchanged note leaves the row as it is.
            if (!WriteJournal(journalled, rs.get(), QStringLiteral("YGPB"), day.dayKey,
                              FieldWhole(rs->value(QStringLiteral("KK"))), JournalOperation::Update)
                     .isEmpty())
                rs->update();
            // Also reached when the note was unchanged and no update was made, so that case counts
            // as Saved and the dialog closes.
            return true;
        },
        kNoteFailedText);
    return written ? NoteOutcome::Saved : NoteOutcome::Failed;
}
