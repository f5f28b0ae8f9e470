/*
 * Runs the checkout's OK step with the password check, the save, the served-member entry and the
 * SMS replaced by lambdas that append to one shared list, so a test reads from that list what was
 * called and in which order. The fixture seeds two members and loads the caches before it takes
 * the payment methods. Each run turns a draft into payment lines, lets a callback enter amounts as
 * the cashier would, and then presses OK. Flags read at call time decide whether the password is
 * right, how the save ends and whether the SMS throws.
 */
#include "sales/checkout.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "core/database.h"
#include "tests/support/cachefixture.h"
#include "tests/support/entrypointrecorder.h"
#include "ui/entrypoints/documents.h"
#include "ui/entrypoints/members.h"

#include <stdexcept>

namespace {

constexpr long long Guarded = 30000001; // a member with a password
constexpr long long Open = 30000002;    // a member without one

// The replaced entry points capture this fixture and write to its members, so they are usable only
// while the test object lives.
class CheckoutTest : public CacheFixture {
protected:
    CheckoutTest() : CacheFixture({QStringLiteral("ZLKH")}) {
        sql(QStringLiteral("INSERT INTO ZLKH (K1,CS,BAHA,MICE,CZHI,MIMA) VALUES (?,1,'M1','张三',300,'secret')"), {Guarded});
        sql(QStringLiteral("INSERT INTO ZLKH (K1,CS,BAHA,MICE,CZHI,MIMA) VALUES (?,1,'M2','李四',300,'')"), {Open});
        // Both caches are read after the inserts, so the two members are in them when a test looks
        // one up.
        Load_ZLK1Cache();
        Load_ZLKHCache();
        m_methods = PaymentMethodsInUse();
        MembersEntry().CheckMemberPassword = [this](std::int64_t key) {
            steps << QStringLiteral("password %1").arg(key);
            return m_passwordRight;
        };
        // Notes the first payment line's amount and the sign, as in "save 100 +", and keeps the
        // draft for later checks. An empty method list would give an empty amount, since value(0)
        // does not fail on it.
        DocumentsEntry().SaveDocument = [this](const DocumentDraft &draft, const SaveCallbacks &callbacks) {
            steps << QStringLiteral("save ") + draft.payments.methods.value(0).amount + u' ' + draft.payments.sign;
            saved = draft;
            SaveResult<SavedDocument> result(m_saveOutcome, SavedDocument{33000001, QStringLiteral("11000001")});
            // The follow-up runs only after a save that held. If it answers false, the document
            // stays saved and only the outcome changes.
            if (result.saved() && callbacks.afterSave && !callbacks.afterSave())
                result.outcome = SaveOutcome::SavedFollowUpFailed;
            return result;
        };
        DocumentsEntry().AppendTodayMember = [this](const DocumentDraft &) { steps << QStringLiteral("served"); };
        MembersEntry().SendMemberSms = [this](const DocumentDraft &) -> bool {
            steps << QStringLiteral("sms");
            if (m_smsThrows)
                throw std::runtime_error("gateway");
            return true;
        };
    }

    // The amount is what is due. It goes into the till and the member-money fields alike, so one
    // helper serves sales, recharges and withdrawals; anything but a retail sale is filed as a
    // member account document.
    DocumentDraft draftOf(SaveOperation operation, long long member, const QString &amount) const {
        DocumentDraft d;
        d.operation = operation;
        d.kind = operation == SaveOperation::RetailSale ? DocumentKind::RetailSale : DocumentKind::MemberAccount;
        d.header.party.tag = QString::number(member);
        d.header.party.caption = QStringLiteral("张三");
        d.header.till.received = amount;
        d.memberMoney.combo = amount;
        d.memberMoney.boxes[18] = amount;
        DraftLine line;
        line.styleName = QStringLiteral("衬衫");
        d.lines = {line};
        return d;
    }

    // One whole press of OK: fresh lines filled from the draft, the amounts entered by the
    // callback, then the run itself. The lines are built anew on each call, so nothing typed in an
    // earlier run carries over.
    CheckoutOkResult ok(const DocumentDraft &d, const std::function<void(PaymentLines &)> &pay, bool sms = true) {
        PaymentLines lines;
        lines.fill(CheckoutSetupOf(d, m_methods, false));
        pay(lines);
        CheckoutHooks hooks;
        // Answers true, so the till reset counts as done and "reset" marks its place among the
        // steps.
        hooks.resetTill = [this] {
            steps << QStringLiteral("reset");
            return true;
        };
        return RunCheckoutOk(d, lines, sms, hooks);
    }
    // Writes the cell and then reports the change, the two halves of typing an amount. The pair
    // belongs together, in this order, because amountChanged is told only the row and not the new
    // text.
    static void pay(PaymentLines &lines, int row, const QString &amount) {
        lines.model().setText(row, PaymentLines::AmountColumn, amount);
        lines.amountChanged(row);
    }

    // As a member it is constructed before the fixture's constructor body, so it is in place when
    // the body assigns the entry points.
    EntryPointRecorder entryPoints;
    QList<PaymentMethod> m_methods;
    QStringList steps;
    DocumentDraft saved;
    // These switches are read when a lambda runs, so a test may change them between two runs.
    bool m_passwordRight = true;
    bool m_smsThrows = false;
    SaveOutcome m_saveOutcome = SaveOutcome::Saved;
};

TEST_F(CheckoutTest, TheInstallationsMethodsServeTheCheckout) {
    EXPECT_EQ(CheckoutCannotOpen(m_methods), std::nullopt);
    // The first two methods alone are not enough for a checkout, and the refusal comes as a text
    // to show.
    EXPECT_EQ(CheckoutCannotOpen(m_methods.mid(0, 2)), PaymentMethodsRefusalText);
}

TEST_F(CheckoutTest, ARefusalSavesNothing) {
    // 80 paid against 100 due leaves 20 open, so OK refuses, points the focus at the cash row and
    // never gets as far as the save.
    const CheckoutOkResult r =
        ok(draftOf(SaveOperation::RetailSale, Open, QStringLiteral("100")), [](PaymentLines &l) { pay(l, 2, QStringLiteral("80")); });
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->focusRow, PaymentLines::CashRow);
    EXPECT_EQ(folder.messageTexts(), QStringList{QStringLiteral("||不能结单，有未结款。")});
    EXPECT_TRUE(steps.isEmpty());
}

TEST_F(CheckoutTest, TheMembersPasswordWhenThePaymentTouchesTheirMoney) {
    // Cash only, no points or gift-money line: no password.
    ok(draftOf(SaveOperation::RetailSale, Guarded, QStringLiteral("100")), [](PaymentLines &l) { pay(l, 2, QStringLiteral("100")); });
    EXPECT_EQ(steps, (QStringList{"save 100 +", "served", "reset", "sms"}));

    // From the deposit: asked; refused, nothing saved.
    steps.clear();
    m_passwordRight = false;
    CheckoutOkResult r = ok(draftOf(SaveOperation::RetailSale, Guarded, QStringLiteral("100")),
                            [](PaymentLines &l) { pay(l, 4, QStringLiteral("100")); });
    // The question is the only step noted, which shows that the password comes before the save and
    // that a wrong one ends the run.
    EXPECT_TRUE(r.passwordRefused);
    EXPECT_EQ(steps, QStringList{QStringLiteral("password 30000001")});

    // A gift-money line at the bottom of the till: asked.
    steps.clear();
    m_passwordRight = true;
    DocumentDraft gift = draftOf(SaveOperation::RetailSale, Guarded, QStringLiteral("100"));
    // The payment stays in cash as in the first run, so the gift-money line alone brings up the
    // question.
    gift.lines.first().retailKind = RetailLineKind::GiftMoney;
    ok(gift, [](PaymentLines &l) { pay(l, 2, QStringLiteral("100")); });
    EXPECT_EQ(steps.value(0), "password 30000001");

    // A recharge always asks, and sends no notice and resets no till.
    steps.clear();
    r = ok(draftOf(SaveOperation::MemberRecharge, Guarded, QStringLiteral("200")), [](PaymentLines &l) { pay(l, 2, QStringLiteral("200")); });
    EXPECT_TRUE(r.saved.saved());
    EXPECT_EQ(steps, (QStringList{"password 30000001", "save 200 +", "served"}));

    // A member without a password is never asked.
    steps.clear();
    // The draft carries -200 while the line is paid as a plain 200. The minus travels in the
    // payment's sign, hence "save 200 -".
    ok(draftOf(SaveOperation::MemberWithdrawal, Open, QStringLiteral("-200")), [](PaymentLines &l) { pay(l, 2, QStringLiteral("200")); });
    EXPECT_EQ(steps, (QStringList{"save 200 -", "served"}));
}

// The member's stored value as the member cache holds it, with its cents:
// the deposit may take all of it, and not a cent more.
TEST_F(CheckoutTest, TheDepositTakesTheStoredValueToTheCent) {
    const QString shortBy = QStringLiteral("||不能结单，会员卡余额不够。差额为 ");
    const struct {
        const char *stored; // the stored value's SQL
        const char *deposit;
        const char *shortfall; // none when the deposit is covered
    } cases[] = {
        {"100.5", "100.5", nullptr},
        {"100.5", "100.51", "0.01"},
        {"100.5", "101", "0.5"},
        {"0.4", "0.4", nullptr},
        {"0.4", "0.41", "0.01"},
        {"1234.56", "1234.56", nullptr},
        {"0.1+0.2", "0.3", nullptr},   // a balance a trace above its cents
        {"0.7+0.1", "0.8", nullptr},   // and one a trace below them
        {"0.7+0.1", "0.81", "0.01"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + c.deposit);
        // The stored value is spliced in as SQL so that the database does the sum itself. 0.1+0.2
        // then gives 0.30000000000000004 and 0.7+0.1 gives 0.7999999999999999, remainders a bound
        // text could not produce.
        sql(QStringLiteral("UPDATE ZLKH SET CZHI=%1 WHERE K1=?").arg(QString::fromLatin1(c.stored)), {Open});
        // The update went past the member cache, so the member is refreshed before the checkout
        // looks at the balance.
        ASSERT_GT(Refresh_ZLKHCache(Open), 0);
        folder.clearMessages();
        steps.clear();
        const QString deposit = QString::fromLatin1(c.deposit);
        const DocumentDraft sale = draftOf(SaveOperation::RetailSale, Open, deposit);
        // These lines serve only to look at the colour before OK; the run below fills its own.
        PaymentLines lines;
        lines.fill(CheckoutSetupOf(sale, m_methods, false));
        ASSERT_TRUE(lines.depositShown());
        pay(lines, PaymentLines::DepositRow, deposit);
        // The amount turns dark red as soon as it is typed, before OK is pressed.
        EXPECT_EQ(lines.model().foreColour(PaymentLines::DepositRow, PaymentLines::AmountColumn),
                  c.shortfall ? DarkRedColour : BlackColour);

        const CheckoutOkResult r = ok(sale, [&](PaymentLines &l) { pay(l, PaymentLines::DepositRow, deposit); });
        if (c.shortfall) {
            ASSERT_TRUE(r.refusal);
            // The message ends in deposit less balance: 100.51 against 100.5 is short by 0.01, and
            // 101 by 0.5, written without trailing zeros.
            EXPECT_EQ(r.refusal->text, shortBy + QString::fromLatin1(c.shortfall));
            EXPECT_EQ(r.refusal->focusRow, PaymentLines::DepositRow);
            EXPECT_TRUE(steps.isEmpty());
        } else {
            EXPECT_FALSE(r.refusal);
            EXPECT_TRUE(r.saved.saved());
        }
    }
}

TEST_F(CheckoutTest, TheNoticeFollowsTheSavedSaleAndNeverUndoesIt) {
    // The SMS lambda notes its step before it throws, so the list still shows that the notice was
    // tried.
    m_smsThrows = true;
    CheckoutOkResult r = ok(draftOf(SaveOperation::RetailSale, Open, QStringLiteral("100")),
                            [](PaymentLines &l) { pay(l, 2, QStringLiteral("150")); });
    EXPECT_EQ(r.saved.outcome, SaveOutcome::Saved) << "a failing notice is no failed follow-up";
    EXPECT_EQ(steps, (QStringList{"save 150 +", "served", "reset", "sms"}));
    // 150 paid on 100 due leaves 100 - 150 = -50 open: the change to give back.
    EXPECT_EQ(saved.payments.openAmount, "-50");

    steps.clear();
    ok(draftOf(SaveOperation::RetailSale, Open, QStringLiteral("100")), [](PaymentLines &l) { pay(l, 2, QStringLiteral("100")); }, false);
    EXPECT_EQ(steps, (QStringList{"save 100 +", "served", "reset"})) << "the option is off";

    steps.clear();
    // The save lambda still notes its step but skips the follow-up, as a rolled back save is not a
    // saved one.
    m_saveOutcome = SaveOutcome::RolledBack;
    r = ok(draftOf(SaveOperation::RetailSale, Open, QStringLiteral("100")), [](PaymentLines &l) { pay(l, 2, QStringLiteral("100")); });
    EXPECT_TRUE(r.saved.rolledBack());
    EXPECT_EQ(steps, QStringList{QStringLiteral("save 100 +")}) << "no reset and no notice after a failed save";
}

} // namespace
