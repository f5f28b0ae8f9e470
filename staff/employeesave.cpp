/*
 * Checks an employee form, decides whether the operator may save it, and writes it as one unit of
 * work. Save_ZLYG calls neither Check_ZLYG nor MaySaveEmployee, so a caller has to run them first.
 * After a save the result is read from the employee cache, not from the form.
 */
#include "staff/employeesave.h"

#include "caches/cachefields.h"
#include "caches/employeecache.h"
#include "caches/employeekeepers.h"
#include "core/controlcharacters.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/vocabulary.h"
#include "ui/entrypoints/staff.h"

QString EmployeeCodeUsedText(const QString &code) {
    return QStringLiteral("||工号‘") + code + QStringLiteral("’已经被使用  不能保存");
}

std::int64_t IsCodeUsed_ZLYG(const QString &code, std::int64_t editedKey) {
    // The code is trimmed and cut to the column's length before comparing, so two long codes that
    // differ only beyond that length count as the same.
    const QString stored = code.trimmed().left(EmployeeLength::Code);
    // A null K1 counts as 0; a plain comparison with null would drop such a row and miss its code.
    return ValWhole(QueryValue(QStringLiteral("SELECT ID FROM ZLYG WHERE CODE=? AND ifnull(K1,0)<>? ORDER BY ID LIMIT 1"),
                               true, {stored, SqlValue(static_cast<long long>(editedKey))}));
}

// Stops at the first failing check and returns the box it concerns, None meaning all passed. The
// database query comes last, once the code is known to be non-empty.
EmployeeBox Check_ZLYG(const EmployeeForm &form, std::int64_t editedKey) {
    if (form.code.trimmed().isEmpty()) {
        ShowMessage(EmployeeCodeMissingText, QStringLiteral("h"));
        return EmployeeBox::Code;
    }
    if (form.name.trimmed().isEmpty()) {
        ShowMessage(EmployeeNameMissingText, QStringLiteral("h"));
        return EmployeeBox::Name;
    }
    if (const EmployeeListText text = ControlCharacterText(form); text != EmployeeListText::None) {
        ShowMessage(ControlCharacterHint(EmployeeTextCaption(text)), QStringLiteral("h"));
        if (text == EmployeeListText::Code)
            return EmployeeBox::Code;
        return text == EmployeeListText::Name ? EmployeeBox::Name : EmployeeBox::Contact;
    }
    if (IsCodeUsed_ZLYG(form.code, editedKey) > 0) {
        ShowMessage(EmployeeCodeUsedText(form.code.trimmed()), QStringLiteral("h"));
        return EmployeeBox::Code;
    }
    return EmployeeBox::None;
}

bool MaySaveEmployee(bool adding) {
    // Changing an employee needs both rights; the modify right alone is not enough.
    return HasRight(RightEmployeesAdd) > 0 && (adding || HasRight(RightEmployeesModify) > 0);
}

SavedEmployee SavedEmployeeOf(int cacheIndex) {
    const EmployeeCacheEntry &e = Employees()[cacheIndex];
    SavedEmployee saved;
    saved.key = e.K1;
    saved.cacheIndex = cacheIndex;
    // The leading empty string shifts the fields to count from 1: "a\tb" gives cells[1] = "a" and
    // cells[2] = "b".
    saved.cells = QStringList{QString()} + e.ListRowText.split(u'\t');
    return saved;
}

SaveResult<SavedEmployee> Save_ZLYG(const EmployeeForm &form, const EmployeeEditorRequest &request) {
    SaveRequest save;
    save.failure = {EmployeeSaveFailedText, QStringLiteral("H")};
    const SaveResult<WrittenEmployee> written = RunSave(save, [&](const SaveContext &context) {
        // This has to be read before the row is written, since the check after the write needs the
        // earlier state. Both stand inside the unit, so the check runs before the save is
        // complete.
        const bool lookedAfter = EmployeesLookedAfter(context.shopId);
        const SaveResult<WrittenEmployee> row = WriteEmployeeRow(form, request.adding ? 0 : request.id);
        if (row.saved())
            RefuseLockingEmployeesOut(lookedAfter, context.shopId);
        return row;
    });
    CloseDB();
    if (!written.saved())
        return written.outcome;
    return {written.outcome, SavedEmployeeOf(written.value.cacheIndex)};
}
