#include "members/memberpasswords.h"

#include "caches/membercache.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/messagebox.h"
#include "core/passwords.h"
#include "core/vocabulary.h"

PasswordCheck VerifyMemberPassword(std::int64_t memberKey, const QString &typed) {
    const int index = Find_ZLKHIndex(memberKey);
    if (index <= 0)
        return PasswordCheck::NoMember;
    if (PasswordMatches(typed.trimmed(), Members()[index].MIMA))
        return PasswordCheck::Accepted;
    ShowMessage(WrongMemberPasswordText, QStringLiteral("h"));
    return PasswordCheck::Wrong;
}

PasswordSetting SetMemberPassword(std::int64_t memberKey, const QString &password, const QString &confirmation) {
    PasswordSetting result;
    const QString typed = password.trimmed();
    if (typed != confirmation.trimmed()) {
        ShowMessage(PasswordsDifferText, QStringLiteral("h"));
        result.stop = PasswordSetting::Stop::Differs;
        return result;
    }
    const int index = Find_ZLKHIndex(memberKey);
    if (index <= 0) {
        result.stop = PasswordSetting::Stop::NoMember;
        return result;
    }
    const std::int64_t rowId = Members()[index].ID;
    const QString cached = Members()[index].MIMA;

    // The hashing takes its time: done before the unit begins, so that the
    // database is not held meanwhile. Whether the member already has this
    // password is asked of the cached value for the same reason.
    QString storedForm;
    bool sameAsCached = false;
    SaveRequest request;
    request.failure = SaveFailure{PasswordNotSavedText, QStringLiteral("h")};
    request.screen = DialogPurpose::SetPasswordMode;
    try {
        if (!typed.isEmpty()) {
            storedForm = PasswordStoredForm(typed);
            sameAsCached = IsHashedPassword(cached) && PasswordMatches(typed, cached);
        }
    } catch (...) {
        ShowMessage(request.failure.text, request.failure.type);
        return result;
    }

    result.save = RunSave(request, [&](const SaveContext &context) -> SaveResult<> {
        auto row = OpenRecordset(QStringLiteral("SELECT * FROM ZLKH WHERE ID=?"), 1,
                                 {SqlValue(static_cast<long long>(rowId))});
        if (!row || row->recordCount() != 1)
            return SaveOutcome::RolledBack;
        const QString stored = FieldText(row->value(QStringLiteral("MIMA")));
        bool same = false;
        if (typed.isEmpty())
            same = stored.isEmpty();
        else if (stored == cached)
            same = sameAsCached;
        else // changed since the cache read it
            same = IsHashedPassword(stored) && PasswordMatches(typed, stored);
        // A clear password of older data is stored in its one-way form even
        // when it is set to the same text again.
        if (same)
            return SaveOutcome::Unchanged;
        AuditStamp(context, *row, true);
        row->setValue(QStringLiteral("MIMA"), storedForm);
        WriteJournal(context, row.get(), QStringLiteral("ZLKH"), rowId, FieldWhole(row->value(QStringLiteral("K1"))),
                     JournalOperation::Update);
        row->update();
        Refresh_ZLKHCache(memberKey);
        return SaveOutcome::Saved;
    });
    return result;
}
