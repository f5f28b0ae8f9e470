/*
 * Moves the balances of the shop's money accounts when a document is saved, and moves them back
 * when a receipt is deleted. Both public functions turn a payment line or a settlement into an
 * account index and a signed amount, then hand these to post, which rewrites the account's row and
 * brings the code cache up to date. The cache is what finds the accounts, so an index is used at
 * once and not kept. A payment without a linked account is passed over, while a failed write
 * throws and ends the caller's unit.
 */
#include "documents/accountpostings.h"

#include "caches/codecache.h"
#include "core/coderow.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/numbers.h"
#include "core/paymenttext.h"
#include "platform/sqlitedb.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The first account in cache order linked to the payment method.
int accountOfMethod(std::int64_t method) {
    const CodeCache &codes = Codes();
    // The cache counts from 1, which leaves 0 free to mean that no account is linked.
    for (int i = 1; i <= codes.count(); ++i)
        if (codes[i].Z0 == AccountCodeType && codes[i].K1 != 0 && codes[i].N2 == method)
            return i;
    return 0;
}

// Adds signed to the account's balance (kept at 0 or more when floored).
void post(const SaveContext &context, int index, double amount, bool floorAtZero, const QString &date,
          const QString &time, std::optional<std::int64_t> documentKey) {
    CodeRowTarget target;
    target.codeType = AccountCodeType;
    target.id = Codes()[index].ID;
    target.newChangeKey = false;
    target.writeUnchanged = true;
    const SaveResult<WrittenCodeRow> written = WriteCodeRow(target, [&](SqlRecordset &row) {
        AuditStamp(context, row, DocumentStamp{context.shopId, date, time, documentKey});
        // The balance is money: the row holds it whole, with its cents.
        double balance = FieldNumber(row.value(QStringLiteral("N1"))) + amount;
        // With the floor, a balance of 30 less 50 becomes 0; without it the row would hold -20.
        if (floorAtZero && balance < 0)
            balance = 0;
        row.setValue(QStringLiteral("N1"), SqlValue(balance));
    });
    if (!written.saved())
        throw DbError(QStringLiteral("the account row %1 was not posted").arg(target.id));
    // The cache takes the row only after it was written, so the next posting in the same save
    // starts from a cache that matches it.
    Update_ZLK1Cache(written.value);
}

} // namespace

bool Update_ZLK1_Accounts(const SaveContext &context, const DocumentDraft &draft, const QString &date,
                          const QString &time, std::int64_t documentKey) {
    switch (draft.operation) {
    case SaveOperation::RetailSale:
    case SaveOperation::MemberRecharge:
    case SaveOperation::MemberWithdrawal: {
        const bool out = draft.operation == SaveOperation::MemberWithdrawal;
        bool posted = false;
        const QList<PaymentLine> &methods = draft.payments.methods;
        for (qsizetype r = 0; r < methods.size(); ++r) {
            const QString amountText = methods[r].amount.trimmed();
            // Tested before the open amount is added: a blank or zero line posts nothing.
            if (amountText.isEmpty() || Val(amountText) == 0)
                continue;
            double amount = Val(amountText);
            // The cash line keeps what stays after the change handed back.
            if (r == 0)
                amount += Val(draft.payments.openAmount);
            // Several methods may lead to the same account; each line is then posted on its own,
            // one after the other.
            const int account = accountOfMethod(ValWhole(methods[r].methodKey));
            if (account == 0)
                continue;
            post(context, account, out ? -amount : amount, out, date, time, documentKey);
            posted = true;
        }
        return posted;
    }
    case SaveOperation::Settlement:
    case SaveOperation::SundryEntry: {
        const SettlementDraft &s = draft.settlement;
        const std::int64_t key = Find_ZLK1Key(AccountCodeType, s.account);
        const int account = key == 0 ? 0 : Find_ZLK1Index(AccountCodeType, key);
        if (account == 0)
            return false;
        const double amount =
            std::abs(Val(draft.operation == SaveOperation::Settlement ? s.paid : s.sundryAmount));
        // Direction 1 adds the amount and 2 takes it off. With any other value the account row is
        // still stamped, with an amount of 0, but the result is false because no money moved.
        const bool moves = s.direction == 1 || s.direction == 2;
        post(context, account, !moves ? 0.0 : s.direction == 1 ? amount : -amount, true, date, time, documentKey);
        return moves;
    }
    default:
        return false;
    }
}

void Reverse_ZLK1_Accounts(const SaveContext &context, const QString &paymentText, bool withdrawal,
                           const QString &date, const QString &time) {
    for (const PaymentEntry &entry : ParsePaymentEntries(paymentText)) {
        if (entry.amount == 0)
            continue;
        const int account = accountOfMethod(entry.methodKey);
        if (account == 0)
            continue;
        // The opposite sign of the save: a sale's 80 goes off as -80, a withdrawal's 80 comes back
        // as +80. The stamp carries no document key.
        post(context, account, withdrawal ? entry.amount : -entry.amount, true, date, time, std::nullopt);
    }
}
