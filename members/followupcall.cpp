/*
 * Puts together the reply text of a follow-up call and appends the call as a new HFDH row, with
 * its journal entry in the same RunSave body.
 */
#include "members/followupcall.h"

#include "core/clock.h"
#include "core/database.h"
#include "core/journal.h"
#include "ui/entrypoints/members.h"

namespace {

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

} // namespace

QString FollowUpReplyText(const FollowUpForm &form) {
    // The outer trim drops the joining blank when one part is empty: no reply and the note "busy"
    // give "busy". The cut comes last, so an overlong text loses the end of its note first.
    return (form.reply + u' ' + form.note.trimmed()).trimmed().left(200);
}

SaveResult<> Save_HFDH(const FollowUpCallRequest &request, const FollowUpForm &form) {
    return RunSave(SaveRequest{}, [&](const SaveContext &context) -> SaveResult<> {
        // WHERE 0 matches no row; the recordset is opened only for adding.
        const std::unique_ptr<Recordset> row = OpenRecordset(QStringLiteral("SELECT * FROM HFDH WHERE 0"), 1);
        row->addNew();
        const QDateTime now = CurrentDateTime();
        row->setValue(QStringLiteral("BR"), whole(context.shopId));
        // DT takes the day of the purchase, while TM and RQ hold the time and day of this save.
        row->setValue(QStringLiteral("DT"), request.purchaseDate.left(10));
        row->setValue(QStringLiteral("TM"), now.toString(QStringLiteral("HH:mm:ss")));
        row->setValue(QStringLiteral("VE"), SqlValue(Startup().RecordVersion));
        row->setValue(QStringLiteral("OP"), whole(context.operatorId));
        row->setValue(QStringLiteral("K1"), whole(request.memberKey));
        row->setValue(QStringLiteral("RQ"), now.toString(QStringLiteral("yyyy-MM-dd")));
        row->setValue(QStringLiteral("KD"), whole(request.purchaseKey));
        row->setValue(QStringLiteral("NR"), form.content.trimmed().left(200));
        row->setValue(QStringLiteral("HF"), FollowUpReplyText(form));
        WriteJournal(context, row.get(), QStringLiteral("HFDH"), 0, request.memberKey, JournalOperation::Add);
        row->update();
        return SaveOutcome::Saved;
    });
}
