/*
 * Prepares a checkout from a draft and carries out its OK. CheckoutSetupOf derives purpose, amount
 * and member from the draft; RunCheckoutOk then checks the payment, asks for the password, and
 * saves a copy of the draft with the payments in it. The order matters: a refusal at either check
 * returns before beforeSave and the save, and the SMS waits for a saved result.
 */
#include "sales/checkout.h"

#include "caches/membercache.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "ui/entrypoints/documents.h"
#include "ui/entrypoints/members.h"

namespace {

// The till's last line pays with points or gift money: the member's money.
bool endsWithMemberMoneyLine(const DocumentDraft &draft) {
    // The scan runs backwards past lines without a style name: with a shirt, a gift money line and
    // a blank one it skips the blank and answers true. Gift money followed by another named line
    // answers false.
    for (qsizetype i = draft.lines.size() - 1; i >= 0; --i) {
        const DraftLine &line = draft.lines[i];
        if (line.styleName.isEmpty())
            continue;
        return line.retailKind == RetailLineKind::PointsExchange || line.retailKind == RetailLineKind::GiftMoney;
    }
    return false;
}

} // namespace

std::optional<QString> CheckoutCannotOpen(const QList<PaymentMethod> &methods) {
    if (PaymentMethodsUsable(methods))
        return std::nullopt;
    return PaymentMethodsRefusalText;
}

CheckoutSetup CheckoutSetupOf(const DocumentDraft &draft, const QList<PaymentMethod> &methods, bool giftIntoDeposit) {
    CheckoutSetup setup;
    switch (draft.operation) {
    case SaveOperation::MemberRecharge:
        setup.purpose = CheckoutPurpose::Recharge;
        setup.amount = draft.memberMoney.combo;
        break;
    case SaveOperation::MemberWithdrawal:
        setup.purpose = CheckoutPurpose::Withdrawal;
        setup.amount = draft.memberMoney.box(18);
        break;
    default:
        setup.purpose = CheckoutPurpose::RetailSale;
        setup.amount = draft.header.till.received;
        break;
    }
    const std::int64_t memberKey = draft.header.party.key();
    setup.member = memberKey > 0 && !draft.header.party.caption.isEmpty();
    // Index 0 stands for a member not found in the cache; the stored value then keeps its default,
    // though setup.member can still be true.
    if (const int index = memberKey > 0 ? Find_ZLKHIndex(memberKey) : 0)
        setup.storedValue = Members()[index].CZHI;
    setup.giftIntoDeposit = giftIntoDeposit;
    setup.methods = methods;
    return setup;
}

CheckoutOkResult RunCheckoutOk(const DocumentDraft &draft, const PaymentLines &lines, bool memberPurchaseSms,
                               const CheckoutHooks &hooks) {
    CheckoutOkResult result;
    const std::int64_t memberKey = draft.header.party.key();
    const int member = memberKey > 0 ? Find_ZLKHIndex(memberKey) : 0;
    const double storedValue = member > 0 ? Members()[member].CZHI : 0;
    result.refusal = CheckPayment(lines, storedValue);
    if (result.refusal) {
        ShowMessage(result.refusal->text, QStringLiteral("h"));
        return result;
    }

    const bool sale = draft.operation == SaveOperation::RetailSale;
    if (member > 0 && !Members()[member].MIMA.isEmpty()) {
        // Anything but a sale moves the member's money by itself. A sale does so with a deposit
        // amount other than 0 or a closing points or gift line, so a plain cash sale asks for no
        // password.
        const bool touchesMemberMoney =
            !sale || (lines.depositShown() && lines.amount(PaymentLines::DepositRow) != 0) || endsWithMemberMoneyLine(draft);
        if (touchesMemberMoney && !MembersEntry().CheckMemberPassword(memberKey)) {
            result.passwordRefused = true;
            return result;
        }
    }

    if (hooks.beforeSave)
        hooks.beforeSave();
    // The payments go into a copy; the caller's draft is unchanged if the save fails.
    DocumentDraft paid = draft;
    paid.payments = lines.payments();
    SaveCallbacks callbacks;
    callbacks.progress = hooks.progress;
    callbacks.focusShortageRow = hooks.focusShortageRow;
    callbacks.afterSave = [&] {
        DocumentsEntry().AppendTodayMember(paid);
        // The hook's own answer is passed on for a sale; a recharge, a withdrawal or a missing
        // hook answers true.
        return !sale || !hooks.resetTill || hooks.resetTill();
    };
    result.saved = DocumentsEntry().SaveDocument(paid, callbacks);
    // The notice follows the till's reset; it never undoes the sale.
    if (result.saved.saved() && sale && memberPurchaseSms) {
        try {
            MembersEntry().SendMemberSms(paid);
        } catch (...) {
        }
    }
    return result;
}
