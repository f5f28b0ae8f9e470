/*
 * Checks the typed deposit figures and stores them as the date's code row. The check has to come
 * before the save, because SaveDailyDeposit reads the same boxes again without refusing anything
 * in them. The save finds or creates the row, writes it and refreshes the code cache inside one
 * RunSave body, so these steps succeed or fail together.
 */
#include "members/dailydeposit.h"

#include "caches/codecache.h"
#include "core/clock.h"
#include "core/coderow.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/recordkeys.h"
#include "core/rights.h"
#include "core/vocabulary.h"

#include <QDate>
#include <cmath>

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");

QString depositDate(const DailyDepositForm &form) {
    const QString date = form.date.trimmed();
    return date.isEmpty() ? Today().toString(DateFormat) : date;
}

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

} // namespace

DepositBox CheckDailyDeposit(const DailyDepositForm &form) {
    const QString date = form.date.trimmed();
    // An empty date passes, because depositDate puts today in its place. A date off the calendar,
    // such as 2024-02-30, is refused.
    if (!date.isEmpty() && !QDate::fromString(date, DateFormat).isValid()) {
        ShowMessage(QStringLiteral("||‘日期’不是日期。"), QStringLiteral("h"));
        return DepositBox::Date;
    }
    const struct {
        const QString &text;
        const char *caption;
        DepositBox box;
    } amounts[] = {{form.deposit, "存款", DepositBox::Deposit}, {form.balance, "余额", DepositBox::Balance}};
    // The first bad amount ends the check, deposit before balance, so the box returned is the one
    // the hint named.
    for (const auto &a : amounts) {
        if (a.text.trimmed().isEmpty())
            continue;
        const TypedNumber typed = ReadNumberBox(a.text, MoneyBox);
        if (!typed.ok) {
            ShowMessage(NamedNumberHint(QString::fromUtf8(a.caption), typed), QStringLiteral("h"));
            return a.box;
        }
    }
    return DepositBox::None;
}

SaveResult<int> SaveDailyDeposit(const DailyDepositForm &form) {
    if (HasRight(RightDailyDeposit, QStringLiteral("||没 有 权 限")) <= 0)
        return {};
    const QString date = depositDate(form);
    // The sign is dropped: -500 is stored as 500, and an empty box as 0.
    const double deposit = std::abs(Val(form.deposit));
    const double balance = std::abs(Val(form.balance));
    return RunSave(SaveRequest{}, [&](const SaveContext &context) -> SaveResult<int> {
        // The query does not look at TDX, so a deleted row is found too and the TDX of 0 set below
        // revives it. Should a date have several rows, the lowest ID is taken.
        const std::unique_ptr<Recordset> rows =
            OpenRecordset(QStringLiteral("SELECT ID FROM ZLK1 WHERE Z0=? AND DT=? ORDER BY ID LIMIT 1"), 0,
                          {whole(DailyDepositCodeType), date});
        CodeRowTarget target;
        target.codeType = DailyDepositCodeType;
        // An id of 0 means the date has no row yet. Only then is a key drawn, so saving a date
        // again uses up no new one.
        target.id = rows->recordCount() > 0 ? FieldWhole(rows->value(QStringLiteral("ID"))) : 0;
        if (target.id == 0) {
            QString noTag;
            target.newKey = NewKey(context, noTag);
        }
        // Every save stamps the row anew, even with the same figures.
        target.writeUnchanged = true;
        const SaveResult<WrittenCodeRow> written = WriteCodeRow(target, [&](SqlRecordset &row) {
            row.setValue(QStringLiteral("TDX"), whole(0));
            row.setValue(QStringLiteral("DT"), date);
            row.setValue(QStringLiteral("N1"), SqlValue(deposit));
            row.setValue(QStringLiteral("N2"), SqlValue(balance));
            row.setValue(QStringLiteral("S1"), date);
            row.setValue(QStringLiteral("T1"), QString());
            row.setValue(QStringLiteral("B1"), QString());
            row.setValue(QStringLiteral("BZ"), QString());
            row.setValue(QStringLiteral("TY"), whole(0));
            row.setValue(QStringLiteral("PX"), whole(0));
        });
        int index = Update_ZLK1Cache(written.value);
        // A deleted row of the date is live again: the cache takes it in.
        if (index <= 0 && !written.value.added)
            index = Add_ZLK1Cache(DailyDepositCodeType, written.value.key);
        // Throwing here fails the whole save, so a row the cache cannot hold is not kept in the
        // database either.
        if (index <= 0)
            throw DbError(QStringLiteral("the deposit of %1 could not be cached").arg(date));
        return {SaveOutcome::Saved, index};
    });
}
