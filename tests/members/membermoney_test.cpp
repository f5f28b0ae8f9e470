/*
 * Tests what the till does with a member's money: recharges, withdrawals, edits of balances or
 * points, and the password question that can precede them. The first fixture works without a
 * window: boxes() makes the typed input, draftOf() turns it into a document and
 * SaveMemberMoneyDirect stores it, while footprint() captures tables, cache and counters to show
 * that a failed save left nothing. The second fixture opens the dialog Frma and plays the operator
 * in it. There, points and balance edits are saved on OK, while recharges and withdrawals go to a
 * checkout function supplied by the test, and the dialog closes only once that answers saved.
 */
#include "members/frma.h"
#include "members/frmi.h"
#include "members/membermoney.h"

#include "core/modewords.h"
#include "moneyfixture.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/support/programstate.h"
#include "tests/support/shownwindow.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/members.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>

namespace {

using namespace memberfixture;

// A test that removes one right from this text leaves its commas: without 30D it reads
// 30B,,30E,30F.
const QString AllMoneyRights = QStringLiteral("30B,30D,30E,30F");

class MemberMoneyTest : public MoneyFixture {
protected:
    MemberMoneyTest() { rights = AllMoneyRights; }

    // The till's header with the member chosen and the next XS number shown.
    static DocumentHeader till(long long member = Member) {
        DocumentHeader h;
        // This is the day before the clock's and has the weekday after it, so a row dated
        // 2026-12-15 shows that the date came from this caption and was cut to its date part.
        h.date.caption = QStringLiteral("2026-12-15  星期二");
        // Goes with the counter's starting value XsCounter; a successful save moves both on by
        // one.
        h.number = QStringLiteral("11000041");
        h.party.tag = QString::number(member);
        h.party.caption = QStringLiteral("张三");
        h.till.points.tag = QStringLiteral("120");
        return h;
    }
    // Starts from the boxes as the dialog shows them for the member and replaces only the numbers
    // given, so an empty text stands for a box the operator cleared. Box 18 is the amount
    // withdrawn, 20 the deduction, 14 the new deposit, 10 the new gift balance and 5 the new
    // points.
    static MemberMoneyDraft boxes(std::map<int, QString> typed, const QString &combo = {}) {
        MemberMoneyDraft b = MemberMoneyShownOf(Member).boxes;
        b.combo = combo;
        for (const auto &[number, text] : typed)
            b.boxes[number] = text;
        return b;
    }
    static DocumentDraft draftOf(MemberMoneyPage page, const MemberMoneyDraft &b, bool giftIntoDeposit = false) {
        PlainOptions options;
        options.setChecked(OptionCheck::GiftIntoDeposit, giftIntoDeposit);
        DocumentDraft d = MemberMoneyDocumentDraft(page, till(), b, options);
        d.time = QStringLiteral("18:20:00");
        return d;
    }
    // Reads CGLS without a condition, so it is meant for a table with one row. ZF may be null, and
    // a null joined by || would make the whole text null, hence the ifnull.
    static QString headerRow() {
        return QueryValue(QStringLiteral("SELECT CS||' '||FS||' '||DH||' '||KH||' '||DT||' '||JFY||' '||JFK||' '||JFX||' '||"
                                         "CKY||' '||CKK||' '||CKX||' '||ZKY||' '||ZKK||' '||ZKX||' '||ifnull(ZF,'')||' '||BZ "
                                         "FROM CGLS"),
                          false);
    }
    // Everything a failed save must leave as it was.
    static QString footprint() {
        // The member's figures are taken from the table and from the cache, so a rollback that
        // restored only one of them is noticed.
        const MemberCacheEntry &e = cached();
        return QueryValue(QStringLiteral("SELECT group_concat(K1||':'||JIFE||':'||CZHI||':'||SOQU||':'||KD||':'||DT, ';') "
                                         "FROM ZLKH"),
                          false) +
               QStringLiteral("/%1/%2/%3 %4 %5 %6/")
                   .arg(journalRows())
                   .arg(QueryValue(QStringLiteral("SELECT count(*) FROM CGLS"), false))
                   .arg(e.JIFE)
                   .arg(e.CZHI)
                   .arg(e.SOQU)
                   .arg(e.KD) +
               counters();
    }
};

TEST_F(MemberMoneyTest, RechargeTiersAndTheirBonus) {
    // Tiers are numbered from 1 here, the array from 0.
    const auto tier = [](PlainOptions &o, int n, const char *amount, const char *gift) {
        const RechargeTierControls &t = RechargeTiers[static_cast<std::size_t>(n - 1)];
        o.setChecked(t.check, true);
        o.setText(t.amount, QString::fromUtf8(amount));
        o.setText(t.gift, QString::fromUtf8(gift));
    };
    PlainOptions none;
    EXPECT_TRUE(RechargeTierList(none).isEmpty());

    PlainOptions o;
    tier(o, 1, " 1500 ", "200");
    tier(o, 2, "500", "50");
    tier(o, 3, "", "99");     // no amount: not offered
    tier(o, 4, "500", "80");  // the same amount as tier 2
    tier(o, 5, "1000", "abc"); // a gift that is no number
    // The amount of tier 3 is now a null text, no longer an empty one, and the tier is still left
    // out.
    o.setText(RechargeTiers[2].amount, QString());
    QStringList amounts;
    for (const RechargeTier &t : RechargeTierList(o))
        amounts << t.amount;
    // The amounts come in tier order and trimmed, and the amount used by two tiers is listed
    // twice.
    EXPECT_EQ(amounts, (QStringList{"1500", "500", "500", "1000"}));
    EXPECT_EQ(RechargeBonus(o, QStringLiteral("1500")), "200");
    EXPECT_EQ(RechargeBonus(o, QStringLiteral("500")), "50"); // the first tier with the amount
    // Tier 5 is offered, but its gift text abc counts as 0. For 700 there is no tier, which gives
    // the same 0.
    EXPECT_EQ(RechargeBonus(o, QStringLiteral("1000")), "0");
    EXPECT_EQ(RechargeBonus(o, QStringLiteral("700")), "0");

    // An unticked tier is neither offered nor pays its bonus.
    o.setChecked(RechargeTiers[0].check, false);
    // The two tiers of 500 and the one of 1000 remain.
    EXPECT_EQ(RechargeTierList(o).size(), 3);
    EXPECT_EQ(RechargeBonus(o, QStringLiteral("1500")), "0");
}

TEST_F(MemberMoneyTest, TheMemberAsTheDialogShowsIt) {
    const MemberMoneyShown shown = MemberMoneyShownOf(Member);
    ASSERT_TRUE(shown.found);
    EXPECT_EQ(shown.name, "张三");
    EXPECT_EQ(shown.mobile, "13912345678");
    EXPECT_EQ(shown.level, "普通");
    EXPECT_FALSE(shown.hasPassword);
    // The balances with their cents: the stored 250.6 shows 250.6.
    for (int number : {6, 14, 15, 17})
        EXPECT_EQ(shown.boxes.box(number), "250.6") << number;
    // The gift balance fills these four boxes as the deposit fills the four above.
    for (int number : {7, 10, 11, 19})
        EXPECT_EQ(shown.boxes.box(number), "50") << number;
    EXPECT_EQ(shown.boxes.box(8), "120");
    // No member has this key, and the answer says so in found.
    EXPECT_FALSE(MemberMoneyShownOf(123).found);
}

TEST_F(MemberMoneyTest, OkChecksEachPageAndRefusesBadInput) {
    using P = MemberMoneyPage;
    // Withdrawals are compared to the cent: 250.6 of 250.6 passes, 250.61 does not. Decimals count
    // by value, so 12.340 passes while 12.345 and 0.005 are refused. Clearing one balance is a
    // change, but clearing both, or leaving only blanks for the points, counts as nothing changed.
    // A minus is dropped from a withdrawal but refused in a balance or in points.
    const struct {
        const char *what;
        P page;
        std::map<int, QString> typed;
        QString combo;
        // The start of the message is enough, because refusals of bad numbers go on after the
        // box's caption.
        QString refusal; // empty: accepted
        // The box the refusal points to; 0 when there is none, as with the recharge list.
        int box;
    } cases[] = {
        {"no recharge chosen", P::Recharge, {}, "", NoRechargeChosenText, 0},
        {"a recharge", P::Recharge, {}, "500", "", 0},
        {"withdrawal without amount", P::Withdrawal, {{18, ""}}, "", WithdrawMissingText, 18},
        {"withdrawal beyond the deposit", P::Withdrawal, {{18, "300"}}, "", WithdrawBeyondDepositText, 18},
        {"withdrawal of the whole deposit", P::Withdrawal, {{18, "250.6"}}, "", "", 0},
        {"withdrawal a cent beyond it", P::Withdrawal, {{18, "250.61"}}, "", WithdrawBeyondDepositText, 18},
        {"withdrawal with a sign", P::Withdrawal, {{18, "-50"}}, "", "", 0},
        {"withdrawal of letters", P::Withdrawal, {{18, "abc"}}, "", "||‘取出金额’", 18},
        {"withdrawal of a sign only", P::Withdrawal, {{18, "-"}}, "", "||‘取出金额’", 18},
        {"a deduction with letters after", P::Withdrawal, {{18, "10"}, {20, "12abc"}}, "", "||‘商议扣减’", 20},
        {"an exponent", P::Withdrawal, {{18, "1e5"}}, "", "||‘取出金额’", 18},
        {"balances both cleared", P::BalanceEdit, {{14, " "}, {10, ""}}, "", NothingChangedText, 14},
        {"gift cleared only", P::BalanceEdit, {{10, ""}}, "", "", 0},
        {"a negative deposit", P::BalanceEdit, {{14, "-1"}}, "", NegativeValueText, 14},
        {"a negative gift", P::BalanceEdit, {{10, "-1"}}, "", NegativeValueText, 10},
        {"a deposit of letters", P::BalanceEdit, {{14, "12abc"}}, "", "||‘存款修改为’", 14},
        {"a deposit beyond the cent", P::BalanceEdit, {{14, "12.345"}}, "", MoneyDecimalsHint, 14},
        {"a gift beyond the cent", P::BalanceEdit, {{10, "0.005"}}, "", MoneyDecimalsHint, 10},
        {"a deposit to the cent", P::BalanceEdit, {{14, "12.340"}}, "", "", 0},
        {"a withdrawal beyond the cent", P::Withdrawal, {{18, "10.001"}}, "", MoneyDecimalsHint, 18},
        {"a deduction beyond the cent", P::Withdrawal, {{18, "10"}, {20, "1.999"}}, "", MoneyDecimalsHint, 20},
        {"a deposit beyond every balance", P::BalanceEdit, {{14, "100000000"}}, "", "||‘存款修改为’数字超出范围", 14},
        {"points blanks only", P::PointsEdit, {{5, "  "}}, "", NothingChangedText, 5},
        {"points to 0", P::PointsEdit, {{5, "0"}}, "", "", 0},
        {"points of letters", P::PointsEdit, {{5, "abc"}}, "", "||‘积分修改为’", 5},
        {"negative points", P::PointsEdit, {{5, "-3"}}, "", NegativeValueText, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh draft for each case, as CheckMemberMoney can rewrite a box it accepts.
        MemberMoneyDraft b = boxes(c.typed, c.combo);
        const std::optional<MemberMoneyRefusal> refusal = CheckMemberMoney(c.page, b);
        if (c.refusal.isEmpty()) {
            EXPECT_FALSE(refusal.has_value()) << (refusal ? refusal->text.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(refusal.has_value());
        EXPECT_TRUE(refusal->text.startsWith(c.refusal)) << refusal->text.toStdString();
        // The decimals hint is compared whole, so nothing may follow it.
        if (c.refusal == MoneyDecimalsHint) {
            EXPECT_EQ(refusal->text, MoneyDecimalsHint);
        }
        EXPECT_EQ(refusal->box, c.box);
    }
    // An accepted withdrawal takes the amount's size.
    MemberMoneyDraft signed_ = boxes({{18, "-50"}});
    EXPECT_FALSE(CheckMemberMoney(P::Withdrawal, signed_).has_value());
    EXPECT_EQ(signed_.box(18), "50");
    // A refused one keeps what was typed.
    MemberMoneyDraft letters = boxes({{18, "12abc"}});
    EXPECT_TRUE(CheckMemberMoney(P::Withdrawal, letters).has_value());
    EXPECT_EQ(letters.box(18), "12abc");
}

TEST_F(MemberMoneyTest, EachPageNeedsItsRight) {
    using P = MemberMoneyPage;
    const std::pair<P, QString> pages[] = {
        {P::Recharge, RightMemberRecharge},
        {P::Withdrawal, RightMemberWithdraw},
        {P::BalanceEdit, RightMemberBalanceEdit},
        {P::PointsEdit, RightMemberPointsEdit},
    };
    for (const auto &[page, right] : pages) {
        rights = AllMoneyRights;
        rights.remove(right);
        // Filled so that each page would pass its own check: 10 can be withdrawn, 1 is a valid
        // balance and a valid number of points, and a recharge is chosen. That leaves the right to
        // decide.
        MemberMoneyDraft b = boxes({{18, "10"}, {14, "1"}, {5, "1"}}, QStringLiteral("500"));
        const std::optional<MemberMoneyRefusal> refusal = CheckMemberMoney(page, b);
        ASSERT_TRUE(refusal.has_value()) << right.toStdString();
        EXPECT_EQ(refusal->text, NoRightText);
        // The page's own right is enough by itself.
        rights = right;
        EXPECT_FALSE(CheckMemberMoney(page, b).has_value()) << right.toStdString();
    }
    // The opening page: a money page only under its right; points always
    // (the till checks its right before it opens the dialog).
    rights = RightMemberWithdraw;
    // The dialog does not switch to the withdrawal page, although that one would be allowed.
    EXPECT_EQ(OpeningPage(MemberMoneyMode::Recharge), P::None);
    EXPECT_EQ(OpeningPage(MemberMoneyMode::Withdrawal), P::Withdrawal);
    EXPECT_EQ(OpeningPage(MemberMoneyMode::PointsEdit), P::PointsEdit);
    EXPECT_EQ(OpeningPage(MemberMoneyMode::None), P::None);
}

TEST_F(MemberMoneyTest, APointsEditSavesTheMemberTheHeaderRowAndTheNumber) {
    // The save runs under the mode word of the points edit, which WithModeWords puts in place
    // around the call.
    const SaveResult<SavedDocument> saved =
        WithModeWords({DialogPurpose::PointsEditMode, std::nullopt, std::nullopt},
                      [] { return SaveMemberMoneyDirect(draftOf(MemberMoneyPage::PointsEdit, boxes({{5, "300"}}))); });
    ASSERT_EQ(saved.outcome, SaveOutcome::Saved);
    EXPECT_EQ(saved.value.number, "11000041");
    EXPECT_EQ(balances(), "300.0 250.6 50.0 11000061");
    // The cache must follow the table without a reload by the test.
    EXPECT_EQ(cached().JIFE, 300);
    // CS FS DH KH DT JFY JFK JFX CKY CKK CKX ZKY ZKK ZKX ZF BZ
    EXPECT_EQ(headerRow(), QStringLiteral("9 4 11000041 %1 2026-12-15 120 180 300 251 0 251 50 0 50  ").arg(Member));
    EXPECT_EQ(counter("XS"), XsCounter + 1);
    // The save used up 11000041, so the till is given the number after it.
    EXPECT_EQ(tillNumbers, QStringList{"11000042"});
    // The member row takes over the key of the saved document as its KD.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT KD FROM ZLKH WHERE K1=?"), false, {Member}).toLongLong(),
              saved.value.key);
    EXPECT_GE(journalRows(), 2); // the member row and the header row
}

TEST_F(MemberMoneyTest, ABalanceEditSetsBothBalances) {
    // With the gift merged into the deposit, 300 and 40 become 340 and 0; otherwise each balance
    // is set as typed.
    for (const bool merged : {false, true}) {
        SCOPED_TRACE(merged);
        // Undoes the first round in table and cache. CGLS is emptied as well, so that headerRow()
        // finds one row.
        sql(QStringLiteral("UPDATE ZLKH SET CZHI=250.6, SOQU=50 WHERE K1=?"), {Member});
        Load_ZLKHCache();
        sql(QStringLiteral("DELETE FROM CGLS"));
        MemberMoneyDraft b = boxes({{14, "300"}, {10, "40"}, {13, ""}});
        b.remark = QStringLiteral(" 改 ");
        const SaveResult<SavedDocument> saved =
            WithModeWords({DialogPurpose::BalanceEditMode, std::nullopt, std::nullopt},
                          [&] { return SaveMemberMoneyDirect(draftOf(MemberMoneyPage::BalanceEdit, b, merged)); });
        ASSERT_TRUE(saved.saved());
        EXPECT_EQ(balances(), merged ? "120.0 340.0 0.0 11000061" : "120.0 300.0 40.0 11000061");
        const QString row = headerRow();
        // FS is 3 for a balance edit, where the points edit above has 4.
        EXPECT_TRUE(row.startsWith(QStringLiteral("9 3 "))) << row.toStdString();
        EXPECT_TRUE(row.endsWith(QStringLiteral(" 改"))) << row.toStdString();
    }
}

TEST_F(MemberMoneyTest, AFailureAtEveryWriteOfADirectSaveLeavesNothing) {
    const struct {
        MemberMoneyPage page;
        std::map<int, QString> typed;
    } saves[] = {{MemberMoneyPage::PointsEdit, {{5, "300"}}}, {MemberMoneyPage::BalanceEdit, {{14, "10"}, {10, "20"}}}};
    for (const auto &s : saves) {
        const QString before = footprint();
        // Built once, outside the loop: after a failed save the same draft must still be good for
        // the next attempt.
        const DocumentDraft draft = draftOf(s.page, boxes(s.typed));
        int n = 1;
        for (; n < 40; ++n) {
            SCOPED_TRACE(n);
            folder.clearMessages();
            // Cleared so that the number found afterwards comes from this attempt.
            tillNumbers.clear();
            FailNthWrite(n);
            const SaveResult<SavedDocument> result = WithModeWords(
                {MemberMoneyModeWord(s.page), std::nullopt, std::nullopt}, [&] { return SaveMemberMoneyDirect(draft); });
            FailNthWrite(0);
            if (result.saved())
                break;
            EXPECT_EQ(footprint(), before);
            EXPECT_EQ(folder.messageTexts(), QStringList{SaveFailedText});
            // The till shows the XS number it showed before.
            EXPECT_EQ(tillNumbers, QStringList{"11000041"});
        }
        EXPECT_GT(n, 3); // the member row, its journal, the header row, ...
        // Guards against a save that reports success and stores nothing.
        EXPECT_NE(footprint(), before);
        // Puts the starting state back for the next page. The counter is part of it because till()
        // shows 11000041 each time and has to agree with it.
        sql(QStringLiteral("UPDATE ZLK1 SET N2=? WHERE Z0=101 AND S1 LIKE 'XS=%'"), {XsCounter});
        Load_ZLK1Cache();
        sql(QStringLiteral("DELETE FROM CGLS"));
        sql(QStringLiteral("DELETE FROM DWUP"));
        sql(QStringLiteral("UPDATE ZLKH SET JIFE=120, CZHI=250.6, SOQU=50, KD=5, DT='2026-01-01' WHERE K1=?"), {Member});
        Load_ZLKHCache();
    }
}

// ---- the dialog ----

class FrmaTest : public MemberMoneyTest {
protected:
    // checkout is static, and tests give it lambdas that refer to their own local variables. Kept
    // past the end of the test, it would refer to variables that no longer exist.
    ~FrmaTest() override {
        SetModeWords(QString());
        checkout = nullptr;
    }
    // The till's checkout, answered by each test.
    static inline std::function<SaveResult<SavedDocument>(const DocumentDraft &draft)> checkout;
    // Takes checkout as it is at this moment, so a test sets it before it opens the dialog.
    static MemberMoneyRequest request(MemberMoneyMode mode) { return {mode, Member, till(), checkout}; }

    // The dialog opened as the till opens it, the step run in it once it is
    // shown and laid out; left open, it is closed. Answers what it answered.
    static SaveResult<> money(MemberMoneyMode mode, const std::function<void(Frma &)> &step) {
        // Set up before Show_Frma, which waits until the dialog is closed.
        auto answer = AnswerModal<Frma>([step](Frma &dialog) {
            // A failed ASSERT in the step returns from the step only, so an open dialog is still
            // closed below and the test can end.
            step(dialog);
            if (dialog.isVisible())
                dialog.CMD_End_Click();
        });
        const SaveResult<> result = Show_Frma(request(mode));
        EXPECT_TRUE(answer.answered());
        return result;
    }
    // A mouse click tests the button's connection as well as the handler behind it.
    static void clickOk(Frma &dialog) { QTest::mouseClick(dialog.CMD_OK(), Qt::LeftButton); }
};

TEST_F(FrmaTest, OpensOnThePageItsRightAllowsAndHoldsItsModeWord) {
    // The word in force before the dialog opens; it is looked for again once the dialog is gone.
    SetCurrentScreen(DialogPurpose::MemberRechargeMode);
    rights = RightMemberWithdraw;
    {
        Frma dialog(request(MemberMoneyMode::Recharge));
        ASSERT_TRUE(ShowLaidOut(dialog));
        // The recharge page lacks its right, so the dialog starts with no page and leaves the
        // choice of an allowed tab to the operator.
        EXPECT_EQ(dialog.page(), MemberMoneyPage::None);
        EXPECT_FALSE(dialog.Tab(MemberMoneyPage::Recharge)->isVisible());
        EXPECT_TRUE(dialog.Tab(MemberMoneyPage::Withdrawal)->isVisible());
        clickOk(dialog); // no page: nothing
        EXPECT_TRUE(folder.messages().empty());
        EXPECT_TRUE(dialog.isVisible());
        dialog.selectPage(MemberMoneyPage::Recharge); // a hidden tab cannot be chosen
        EXPECT_EQ(dialog.page(), MemberMoneyPage::None);
        QTest::mouseClick(dialog.Tab(MemberMoneyPage::Withdrawal), Qt::LeftButton);
        EXPECT_EQ(dialog.page(), MemberMoneyPage::Withdrawal);
        EXPECT_EQ(CurrentScreen, DialogPurpose::MemberWithdrawMode);
        EXPECT_TRUE(dialog.Frame(MemberMoneyPage::Withdrawal)->isVisible());
        EXPECT_TRUE(dialog.box(18)->isVisible());
        EXPECT_EQ(dialog.box(17)->text(), "250.6");
        EXPECT_EQ(dialog.box(1)->text(), "张三");
        EXPECT_EQ(dialog.Combo1()->currentText(), "普通");
    }
    // The dialog was destroyed at the end of the block above, which is what brings the earlier
    // word back.
    EXPECT_EQ(CurrentScreen, DialogPurpose::MemberRechargeMode);
}

// Each page shows its boxes whole at the program's font: the right-hand
// column too, inside the page it sits on.
TEST_F(FrmaTest, EveryPageShowsItsBoxesWhole) {
    for (const MemberMoneyMode mode : {MemberMoneyMode::Recharge, MemberMoneyMode::Withdrawal,
                                       MemberMoneyMode::BalanceEdit, MemberMoneyMode::PointsEdit}) {
        Frma dialog(request(mode));
        ASSERT_TRUE(ShowLaidOut(dialog));
        SCOPED_TRACE(dialog.windowTitle().toStdString());
        // Without a page there would be no page boxes to measure, and the check below would prove
        // little.
        ASSERT_NE(dialog.page(), MemberMoneyPage::None);
        EXPECT_TRUE(AllControlsWhole(dialog));
    }
}

// A box entered by a click offers what it holds to be typed over: the new
// deposit starts as the balance, and the amount taken out as typed before.
TEST_F(FrmaTest, ABoxEnteredByAClickIsTypedOver) {
    const struct {
        MemberMoneyMode mode;
        int box;
        const char *held; // typed before the click, "" for what the page shows
        const char *typed;
    } cases[] = {
        {MemberMoneyMode::BalanceEdit, 14, "", "300"},
        {MemberMoneyMode::BalanceEdit, 10, "", "20.5"},
        {MemberMoneyMode::Withdrawal, 18, "300", "50"},
        {MemberMoneyMode::PointsEdit, 5, "80", "90"},
    };
    for (const auto &c : cases) {
        Frma dialog(request(c.mode));
        ASSERT_TRUE(ShowLaidOut(dialog));
        QLineEdit *box = dialog.box(c.box);
        SCOPED_TRACE(box->objectName().toStdString());
        // The two balance boxes already hold a figure. The other two get one typed first, because
        // an empty box could not show whether its content is replaced.
        if (*c.held) {
            QTest::mouseClick(box, Qt::LeftButton);
            TypeText(box, QString::fromUtf8(c.held));
        }
        ASSERT_FALSE(box->text().isEmpty());
        // The focus has to leave the box first, or the next click would not count as entering it.
        QTest::mouseClick(dialog.Remark(dialog.page()), Qt::LeftButton);
        QTest::mouseClick(box, Qt::LeftButton);
        TypeText(box, QString::fromUtf8(c.typed));
        // If the click did not select the old text, 50 typed into 300 would mix with it, as in
        // 30050.
        EXPECT_EQ(box->text(), QString::fromUtf8(c.typed));
    }
}

TEST_F(FrmaTest, ARechargeGoesThroughTheCheckoutAndClosesOnlyWhenSaved) {
    PlainOptions o;
    o.setChecked(RechargeTiers[0].check, true);
    o.setText(RechargeTiers[0].amount, QStringLiteral("500"));
    o.setText(RechargeTiers[0].gift, QStringLiteral("60"));
    // This hands over a pointer to a local object, so the options are set back to null before the
    // test ends.
    SetOptions(&o);
    std::vector<DocumentDraft> checkouts;
    // The checkout lambda reads this by reference, so the same checkout first fails and then, once
    // the value is changed between two clicks, saves.
    SaveOutcome answer = SaveOutcome::RolledBack;
    checkout = [&](const DocumentDraft &draft) {
        checkouts.push_back(draft);
        return SaveResult<SavedDocument>(answer);
    };
    const SaveResult<> result = money(MemberMoneyMode::Recharge, [&](Frma &dialog) {
        ASSERT_EQ(dialog.page(), MemberMoneyPage::Recharge);
        ASSERT_EQ(QApplication::focusWidget(), dialog.Combo2()) << "the amount is chosen first";
        clickOk(dialog);
        // With no amount chosen the input check stops the OK, and the checkout is not called.
        EXPECT_EQ(folder.messageTexts(), QStringList{NoRechargeChosenText});
        EXPECT_TRUE(checkouts.empty());
        QTest::keyClick(dialog.Combo2(), Qt::Key_Down); // the first tier chosen
        EXPECT_EQ(dialog.Combo2()->currentText(), "500");
        // Choosing the amount fills in the tier's gift.
        EXPECT_EQ(dialog.box(9)->text(), "60");
        clickOk(dialog); // the checkout was left: the dialog stays
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(checkouts.size(), 1u);
        EXPECT_EQ(checkouts[0].operation, SaveOperation::MemberRecharge);
        EXPECT_EQ(checkouts[0].memberMoney.combo, "500");
        EXPECT_EQ(checkouts[0].memberMoney.box(9), "60");
        EXPECT_EQ(checkouts[0].header.party.key(), Member);
        EXPECT_EQ(checkouts[0].date, "2026-12-15");
        EXPECT_FALSE(dialog.result().saved());
        answer = SaveOutcome::Saved;
        clickOk(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(result.saved());
    SetOptions(nullptr);
}

TEST_F(FrmaTest, BadInputKeepsTheDialogWithWhatWasTyped) {
    const SaveResult<> result = money(MemberMoneyMode::PointsEdit, [this](Frma &dialog) {
        QTest::keyClicks(dialog.box(5), QStringLiteral("12abc"));
        clickOk(dialog);
        ASSERT_EQ(folder.messages().size(), 1u);
        EXPECT_TRUE(folder.messageTexts()[0].startsWith(QStringLiteral("||‘积分修改为’")));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.box(5)->text(), "12abc");
        EXPECT_EQ(QApplication::focusWidget(), dialog.box(5)) << "back to the box refused";
        EXPECT_FALSE(dialog.result().saved());
        // The refusal comes before any write: the row is as it was and the journal is empty.
        EXPECT_EQ(balances(), "120.0 250.6 50.0 11000061");
        EXPECT_EQ(journalRows(), 0);

        // A failed save keeps the boxes too; the next OK saves.
        dialog.box(5)->setText(QStringLiteral("90"));
        FailNthWrite(1);
        clickOk(dialog);
        FailNthWrite(0);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.result().saved());
        EXPECT_EQ(dialog.box(5)->text(), "90");
        EXPECT_EQ(balances(), "120.0 250.6 50.0 11000061");
        clickOk(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(result.saved());
    EXPECT_EQ(balances(), "90.0 250.6 50.0 11000061");
}

TEST_F(FrmaTest, AWithdrawalGoesToTheCheckoutWithTheAmountsSize) {
    std::vector<DocumentDraft> checkouts;
    checkout = [&](const DocumentDraft &draft) {
        checkouts.push_back(draft);
        // Answers saved at once, so the first accepted OK closes the dialog.
        return SaveResult<SavedDocument>(SaveOutcome::Saved);
    };
    const SaveResult<> result = money(MemberMoneyMode::Withdrawal, [&](Frma &dialog) {
        ASSERT_EQ(dialog.page(), MemberMoneyPage::Withdrawal);
        QTest::keyClicks(dialog.box(18), QStringLiteral("300")); // beyond the deposit of 250.6
        clickOk(dialog);
        EXPECT_EQ(folder.messageTexts(), QStringList{WithdrawBeyondDepositText});
        EXPECT_EQ(QApplication::focusWidget(), dialog.box(18));
        dialog.box(18)->setText(QStringLiteral("-50"));
        QTest::keyClicks(dialog.box(20), QStringLiteral("5"));
        dialog.Remark(MemberMoneyPage::Withdrawal)->setText(QStringLiteral("退款"));
        clickOk(dialog);
        ASSERT_EQ(checkouts.size(), 1u);
        // The check drops the minus in the box itself, and the draft sent to the checkout carries
        // the same 50.
        EXPECT_EQ(dialog.box(18)->text(), "50");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(checkouts[0].operation, SaveOperation::MemberWithdrawal);
    EXPECT_EQ(checkouts[0].memberMoney.mode, DialogPurpose::MemberWithdrawMode);
    EXPECT_EQ(checkouts[0].memberMoney.box(18), "50");
    EXPECT_EQ(checkouts[0].memberMoney.box(20), "5");
    EXPECT_EQ(checkouts[0].memberMoney.remark, "退款");
    EXPECT_TRUE(result.saved());
}

TEST_F(FrmaTest, ABalanceEditOfAMemberWithAPasswordSavesOnlyOnceItIsGiven) {
    // Set by SQL, so the cache is reloaded to make the password known there.
    sql(QStringLiteral("UPDATE ZLKH SET MIMA='1234' WHERE K1=?"), {Member});
    Load_ZLKHCache();
    int asked = 0;
    QString askedUnder;
    QString modeAfter;
    const SaveResult<> result = money(MemberMoneyMode::BalanceEdit, [&](Frma &dialog) {
        dialog.box(14)->setText(QStringLiteral("300"));
        // The wrong password comes first and must leave the dialog open and the balances
        // untouched. The right one then saves the same input at the next OK.
        for (const char *typed : {"9999", "1234"}) {
            // The question over the dialog, typed where it puts the focus;
            // a wrong password: the asker gives up.
            auto password = AnswerModal<Frmi>([&, typed](Frmi &frmi) {
                ++asked;
                // Read while the question is open, because the word changes back once it closes.
                askedUnder = CurrentScreen;
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
                QTest::mouseClick(frmi.CMD_OK(), Qt::LeftButton);
                // Ends a question that a wrong password has left open, so that the click on the
                // dialog's OK can return.
                if (frmi.isVisible())
                    QTest::mouseClick(frmi.CMD_End(), Qt::LeftButton);
            });
            // The click returns only when the question is closed, so its outcome can be checked on
            // the lines after it.
            clickOk(dialog);
            EXPECT_TRUE(password.answered()) << typed;
            if (QByteArray(typed) == "9999") {
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_FALSE(dialog.result().saved());
                EXPECT_EQ(balances(), "120.0 250.6 50.0 11000061");
            }
        }
        EXPECT_FALSE(dialog.isVisible());
        // Taken inside the step, while the dialog still exists; afterwards the word from before
        // the dialog is back.
        modeAfter = CurrentScreen;
    });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(askedUnder, DialogPurpose::PasswordCheckMode);
    EXPECT_TRUE(result.saved());
    // Only the deposit was typed, so the gift keeps its 50.
    EXPECT_EQ(balances(), "120.0 300.0 50.0 11000061");
    EXPECT_EQ(modeAfter, DialogPurpose::BalanceEditMode);

    // The points edit asks nothing.
    const SaveResult<> points = money(MemberMoneyMode::PointsEdit, [](Frma &dialog) {
        QTest::keyClicks(dialog.box(5), QStringLiteral("7"));
        clickOk(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(points.saved());
    EXPECT_EQ(asked, 2);
}

TEST_F(FrmaTest, ChangingAPasswordAsksTheCurrentOneUnlessTheOperatorMaySetBalances) {
    // The current password is asked for when there is one and the operator lacks 30E. A first
    // password has nothing to compare with, and 30E spares the question even when a password is
    // set.
    const struct {
        const char *password;
        const char *rights;
        bool asks;
    } cases[] = {
        {"", "30B", false},   // a first password
        {"1234", "30B", true},
        {"1234", "30B,30E", false},
        {"", "30E", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.password) + " " + c.rights);
        sql(QStringLiteral("UPDATE ZLKH SET MIMA=? WHERE K1=?"), {QString::fromUtf8(c.password), Member});
        // The reload comes before the question is put, since the password was changed by SQL.
        Load_ZLKHCache();
        rights = QString::fromUtf8(c.rights);
        EXPECT_EQ(PasswordChangeAsksCurrent(Member), c.asks);
    }
    // A key without a member has no password to ask for.
    EXPECT_FALSE(PasswordChangeAsksCurrent(123));
}

} // namespace
