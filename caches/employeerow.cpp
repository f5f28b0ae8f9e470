/*
 * Turns a typed employee form into a stored ZLYG row and brings the employee cache in step with
 * it. WriteEmployeeRow normalises the form and checks its list texts, then works inside RunSave in
 * a fixed order: open or add the row, stamp, fill, journal, update, cache. The journal's answer
 * decides whether the update takes place at all. Failures leave the save as exceptions.
 */
#include "caches/employeerow.h"

#include "caches/employeecache.h"
#include "core/controlcharacters.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/recordkeys.h"

#include <QDate>

namespace {

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

// Parsing also checks the calendar, so "2023-02-30" gives an empty text.
QString dateText(const QString &text) {
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

EmployeeForm StoredEmployeeForm(const EmployeeForm &form) {
    EmployeeForm f = form;
    // Trimming comes before cutting, so blanks in front use up no room: two blanks and a
    // ten-character code keep all ten characters.
    f.code = form.code.trimmed().left(EmployeeLength::Code);
    f.name = form.name.trimmed().left(EmployeeLength::Name);
    f.idCard = form.idCard.trimmed().left(EmployeeLength::IdCard);
    f.contact = form.contact.trimmed().left(EmployeeLength::Contact);
    f.remark = form.remark.trimmed().left(EmployeeLength::Remark);
    f.training = form.training.trimmed().left(EmployeeLength::Remark);
    f.workHistory = form.workHistory.trimmed().left(EmployeeLength::Remark);
    for (QString *date : {&f.birthDate, &f.contractStart, &f.contractEnd, &f.hireDate, &f.leaveDate})
        *date = dateText(*date);
    // A status other than 1 is stored as 0, in service.
    f.status = form.status == 1 ? 1 : 0;
    return f;
}

EmployeeListText ControlCharacterText(const EmployeeForm &form) {
    // Checks the texts as they would be stored, so a control character behind the cut, say at the
    // twelfth place of a name, refuses nothing.
    const EmployeeForm f = StoredEmployeeForm(form);
    const std::pair<const QString &, EmployeeListText> texts[] = {
        {f.code, EmployeeListText::Code}, {f.name, EmployeeListText::Name}, {f.contact, EmployeeListText::Contact}};
    for (const auto &[text, which] : texts)
        if (HasControlCharacter(text))
            return which;
    return EmployeeListText::None;
}

QString EmployeeTextCaption(EmployeeListText text) {
    switch (text) {
    case EmployeeListText::Code: return QStringLiteral("工号");
    case EmployeeListText::Name: return QStringLiteral("姓名");
    case EmployeeListText::Contact: return QStringLiteral("联系信息");
    case EmployeeListText::None: break;
    }
    return QString();
}

SaveResult<WrittenEmployee> WriteEmployeeRow(const EmployeeForm &form, std::int64_t id) {
    const EmployeeForm f = StoredEmployeeForm(form);
    const EmployeeListText refused = ControlCharacterText(form);
    return RunSave({}, [&](const SaveContext &context) -> SaveResult<WrittenEmployee> {
        if (refused != EmployeeListText::None)
            throw SaveFailedError({ControlCharacterHint(EmployeeTextCaption(refused)), QStringLiteral("h")});
        WrittenEmployee written;
        written.added = id == 0;
        // For a new row the query serves to open the table with its columns; addNew then supplies
        // the row to fill.
        auto row = OpenRecordset(QStringLiteral("SELECT * FROM ZLYG WHERE ID=?"), 1, {whole(id)});
        if (written.added) {
            row->addNew();
            QString tag = QStringLiteral("YG");
            row->setValue(QStringLiteral("K1"), whole(NewKey(context, tag)));
        } else if (row->recordCount() != 1) {
            throw DbError(QStringLiteral("the employee row %1 is gone").arg(id));
        }
        written.id = id;
        // Read back from the row so that both routes share it: a new row was given its key just
        // above, an existing one keeps the key it was stored with.
        written.key = FieldWhole(row->value(QStringLiteral("K1")));

        AuditStamp(context, *row, false);
        // Set after the stamp so that this value is the one stored. With K1 57 and a change key of
        // 900, an added row gets KD 900, while an update ignores the change key and gets 57.
        row->setValue(QStringLiteral("KD"), whole(written.added && f.changeKey ? *f.changeKey : written.key));
        const auto text = [&](const char *column, const QString &value) {
            row->setValue(QLatin1String(column), value);
        };
        const auto number = [&](const char *column, std::int64_t value) {
            row->setValue(QLatin1String(column), whole(value));
        };
        text("CODE", f.code);
        text("NAME", f.name);
        number("XIBI", f.male ? 1 : 0);
        text("SHRI", f.birthDate);
        number("XULI", f.education);
        text("SHFZ", f.idCard);
        text("DIHU", f.contact);
        number("ZHWU", f.post);
        text("HTQR", f.contractStart);
        text("HTZR", f.contractEnd);
        number("QXFZ", f.post);
        number("SSBR", f.shop);
        text("RZRQ", f.hireDate);
        text("LZRQ", f.leaveDate);
        number("LZYY", f.leaveReason);
        number("BDTY", f.status);
        text("BZXX", f.remark);
        // No rights and empty rights differ: the first leaves QXXX of an existing row alone, the
        // second clears it.
        if (f.rights)
            text("QXXX", *f.rights);
        else if (written.added)
            text("QXXX", QString());
        text("PXLS", f.training);
        text("GZJL", f.workHistory);

        const QString change = WriteJournal(context, row.get(), QStringLiteral("ZLYG"), written.id, written.key,
                                            written.added ? JournalOperation::Add : JournalOperation::Update);
        // Returning before update leaves the filled-in values unwritten and the cache untouched;
        // cacheIndex is still 0 in this answer.
        if (!written.added && change.isEmpty())
            return {SaveOutcome::Unchanged, written};
        row->update();
        // The ID of a new row can be read only after update, so the journal above was given 0 for
        // it.
        if (written.added)
            written.id = FieldWhole(row->value(QStringLiteral("ID")));
        written.cacheIndex = written.added ? Add_ZLYGCache(written.key) : Refresh_ZLYGCache(written.key);
        // Slot 0 is the blank entry, so an index of 0 means the employee is not in the cache.
        // Throwing fails the save rather than reporting a row the cache does not show.
        if (written.cacheIndex <= 0)
            throw DbError(QStringLiteral("the employee %1 cannot be cached").arg(written.key));
        return {SaveOutcome::Saved, written};
    });
}
