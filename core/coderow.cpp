/*
 * Writes one ZLK1 row inside RunSave, for adding and changing alike. The steps depend on their
 * order: open, set the identity or check it, stamp, fill, journal, and only then update.
 * WrittenCodeRow is filled along the way and returned with the outcome.
 */
#include "core/coderow.h"

#include "core/database.h"
#include "core/journal.h"

namespace {

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

} // namespace

SaveResult<WrittenCodeRow> WriteCodeRow(const CodeRowTarget &target, const CodeRowFill &fill) {
    return RunSave({}, [&](const SaveContext &context) -> SaveResult<WrittenCodeRow> {
        // An added row runs the query too, with ID 0, because addNew needs a recordset of the
        // table.
        const bool adding = target.id == 0;
        // Inside the unit every failure is a DbError, so the recordset is there.
        auto row = OpenRecordset(QStringLiteral("SELECT * FROM ZLK1 WHERE ID=? AND Z0=?"), 1,
                                 {whole(target.id), whole(target.codeType)});
        WrittenCodeRow written;
        written.codeType = target.codeType;
        written.added = adding;
        if (adding) {
            row->addNew();
            row->setValue(QStringLiteral("TDX"), whole(0));
            row->setValue(QStringLiteral("Z0"), whole(target.codeType));
            row->setValue(QStringLiteral("K1"), whole(target.newKey));
            written.key = target.newKey;
        } else {
            if (row->recordCount() != 1)
                throw DbError(QStringLiteral("the code row %1 is gone").arg(target.id));
            written.id = target.id;
            written.key = FieldWhole(row->value(QStringLiteral("K1")));
        }
        // The stamp comes before the fill, so a fill that sets KD itself has the last word.
        AuditStamp(context, *row, target.newChangeKey);
        if (fill)
            fill(*row);
        // An added row is journalled with id 0, since its ID is read only after update.
        const QString change = WriteJournal(context, row.get(), QStringLiteral("ZLK1"), written.id, written.key,
                                            adding ? JournalOperation::Add : JournalOperation::Update);
        // Returning before update leaves the stamp and the filled values unwritten.
        if (!adding && change.isEmpty() && !target.writeUnchanged)
            return {SaveOutcome::Unchanged, written};
        row->update();
        if (adding)
            written.id = FieldWhole(row->value(QStringLiteral("ID")));
        return {SaveOutcome::Saved, written};
    });
}
