/*
 * Tests the saving of a day's deposit figures and of a follow-up call, first through the plain
 * check and save functions and then through the dialogs Frmi and Frme. The fixture grants the
 * deposit right, empties HFDH and puts two reply texts into ZLK1 before it loads the cache. Its
 * helpers turn stored deposits, cached deposits and calls into one line of text, so that a test
 * can compare them before and after a save. Write failures are switched on by FailNthWrite, a
 * setting outside the fixture which a test turns off again before it saves normally.
 */
#include "members/dailydeposit.h"
#include "members/followupcall.h"
#include "members/frme.h"
#include "members/frmi.h"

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
#include <QPlainTextEdit>
#include <QTest>

namespace {

using namespace memberfixture;

constexpr long long PurchaseKey = 11000888;

class DepositCallTest : public MoneyFixture {
protected:
    // The replies go in by plain SQL, so the cache is loaded last; loaded earlier it would lack
    // them and the call dialog's list would come up short.
    DepositCallTest() {
        rights = RightDailyDeposit;
        sql(QStringLiteral("DELETE FROM HFDH"));
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,TY,PX,KD) VALUES (0,152,11000500,'满意',0,1,1)"));
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,TY,PX,KD) VALUES (0,152,11000501,'再来',0,2,1)"));
        Load_ZLK1Cache();
    }
    // Gives the rows in ID order, fields split by blanks and rows by semicolons. With no row
    // group_concat gives null, which the tests see as an empty text.
    static QString deposits() {
        return QueryValue(QStringLiteral("SELECT group_concat(K1||' '||TDX||' '||DT||' '||S1||' '||N1||' '||N2||' '||KD, ';') "
                                         "FROM (SELECT * FROM ZLK1 WHERE Z0=197 ORDER BY ID)"),
                          false);
    }
    // The cache counts from 1, hence the loop's bounds. A whole number prints as 300 here, where
    // the table's text says 300.0.
    static QString cachedDeposits() {
        QStringList entries;
        for (int i = 1; i <= Codes().count(); ++i)
            if (Codes()[i].Z0 == DailyDepositCodeType)
                entries << QStringLiteral("%1 %2 %3").arg(Codes()[i].K1).arg(Codes()[i].N1).arg(Codes()[i].N2);
        return entries.join(u';');
    }
    // A null joined by || makes the whole text null and group_concat leaves that row out, so a
    // call saved with nothing typed must hold empty texts in NR and HF to appear here at all.
    static QString calls() {
        return QueryValue(QStringLiteral("SELECT group_concat(BR||'|'||DT||'|'||K1||'|'||RQ||'|'||KD||'|'||NR||'|'||HF, ';') "
                                         "FROM HFDH"),
                          false);
    }
    // The time of day is there to be dropped: the row's DT is expected as 2026-11-02.
    static FollowUpCallRequest request() { return {Member, QStringLiteral("2026-11-02 14:00"), PurchaseKey}; }
};

TEST_F(DepositCallTest, ADayHasOneDepositRowThatLaterSavesOverwrite) {
    // The save reads amounts leniently: -1200.5 is stored by its size as 1200.5, and 300abc as
    // 300.
    ASSERT_TRUE(SaveDailyDeposit({QStringLiteral("2026-12-10"), QStringLiteral("-1200.5"), QStringLiteral("300abc")})
                    .saved());
    const QString first = deposits();
    const QStringList fields = first.split(u' ');
    // One row gives seven fields. A second row would be joined by a semicolon without a blank,
    // giving 13, so the size also proves that there is just one row.
    ASSERT_EQ(fields.size(), 7);
    // The key and KD at either end are not known beforehand, so the five fields between them are
    // compared.
    EXPECT_EQ(fields.mid(1, 5).join(u' '), "0 2026-12-10 2026-12-10 1200.5 300.0");
    EXPECT_EQ(cachedDeposits(), fields[0] + QStringLiteral(" 1200.5 300"));
    EXPECT_EQ(journalRows(), 1);

    // The same date again: the same row and key, new figures and KD.
    ASSERT_TRUE(SaveDailyDeposit({QStringLiteral("2026-12-10"), QString(), QString()}).saved());
    // Blank amounts overwrite the figures with 0; they do not keep 1200.5 and 300.
    const QStringList again = deposits().split(u' ');
    EXPECT_EQ(again[0], fields[0]);
    EXPECT_EQ(again.mid(1, 5).join(u' '), "0 2026-12-10 2026-12-10 0.0 0.0");
    EXPECT_NE(again[6], fields[6]);
    EXPECT_EQ(cachedDeposits(), fields[0] + QStringLiteral(" 0 0"));

    // An empty date is today (the clock's).
    ASSERT_TRUE(SaveDailyDeposit({QString(), QStringLiteral("5"), QStringLiteral("6")}).saved());
    // Two dates are stored by now, so the new row is searched for in the joined text.
    EXPECT_TRUE(deposits().contains(QStringLiteral(" 0 2026-12-16 2026-12-16 5.0 6.0 ")));
}

TEST_F(DepositCallTest, ADeletedRowOfTheDateIsWrittenAndMadeLive) {
    // The save has to reuse this row, key 11000600 included, and turn its TDX from -1 to 0. A new
    // row beside it would leave the old one first in the text and fail the comparison.
    sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,DT,S1,N1,N2,KD) VALUES (-1,197,11000600,'2026-12-11','2026-12-11',1,1,1)"));
    ASSERT_TRUE(SaveDailyDeposit({QStringLiteral("2026-12-11"), QStringLiteral("9"), QStringLiteral("8")}).saved());
    const QString stored = deposits();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("11000600 0 2026-12-11 2026-12-11 9.0 8.0"))) << stored.toStdString();
}

TEST_F(DepositCallTest, TheDepositNeedsItsRightAndPlainInput) {
    // The right stays cleared for the table below too, which shows that CheckDailyDeposit looks at
    // the input and not at the right.
    rights.clear();
    EXPECT_TRUE(SaveDailyDeposit({QStringLiteral("2026-12-10"), QStringLiteral("1"), QStringLiteral("2")}).rolledBack());
    EXPECT_EQ(deposits(), "");
    EXPECT_FALSE(folder.messages().empty());

    // Blank boxes, a minus sign and surrounding blanks are accepted. Letters, an exponent, a sign
    // on its own and figures beyond two decimals are refused: 12.30 passes, 12.345 does not.
    const struct {
        DailyDepositForm form;
        DepositBox box;
    } cases[] = {
        {{QStringLiteral("2026-13-01"), {}, {}}, DepositBox::Date},
        {{QStringLiteral("昨天"), {}, {}}, DepositBox::Date},
        {{{}, QStringLiteral("abc"), {}}, DepositBox::Deposit},
        {{{}, QStringLiteral("1e5"), {}}, DepositBox::Deposit},
        {{{}, QStringLiteral("12"), QStringLiteral("-")}, DepositBox::Balance},
        {{{}, QStringLiteral("12.345"), {}}, DepositBox::Deposit},
        {{{}, QStringLiteral("12"), QStringLiteral("0.001")}, DepositBox::Balance},
        {{{}, QStringLiteral("12.30"), QStringLiteral("0.01")}, DepositBox::None},
        {{{}, QStringLiteral("-12"), QStringLiteral(" 3 ")}, DepositBox::None},
        {{QStringLiteral("2026-12-01"), {}, {}}, DepositBox::None},
    };
    for (const auto &c : cases) {
        folder.clearMessages();
        EXPECT_EQ(CheckDailyDeposit(c.form), c.box) << c.form.date.toStdString() << c.form.deposit.toStdString();
        // A refusal gives one message, an accepted form none.
        EXPECT_EQ(folder.messages().size(), c.box == DepositBox::None ? 0u : 1u);
    }
}

TEST_F(DepositCallTest, AFailureAtEveryWriteOfTheDepositOrTheCallLeavesNothing) {
    // A row of the date exists, so a change is tried as well as an addition.
    ASSERT_TRUE(SaveDailyDeposit({QStringLiteral("2026-12-10"), QStringLiteral("1"), QStringLiteral("1")}).saved());
    // In order: a change of the existing row, an addition for a new date, and a call.
    const std::function<bool()> saves[] = {
        [] { return SaveDailyDeposit({QStringLiteral("2026-12-10"), QStringLiteral("7"), QStringLiteral("7")}).saved(); },
        [] { return SaveDailyDeposit({QStringLiteral("2026-12-12"), QStringLiteral("7"), QStringLiteral("7")}).saved(); },
        [] { return Save_HFDH(request(), {QStringLiteral("问候"), QStringLiteral("满意"), QString()}).saved(); },
    };
    for (const auto &save : saves) {
        // The nth write is made to fail for n = 1, 2, 3 and so on until the save gets through. A
        // save with four writes would fail for 1 to 4 and end the loop at 5.
        int n = 1;
        for (; n < 30; ++n) {
            SCOPED_TRACE(n);
            const QString before = deposits() + u'/' + cachedDeposits() + u'/' + calls() + u'/' +
                                   QString::number(journalRows());
            folder.clearMessages();
            FailNthWrite(n);
            const bool saved = save();
            FailNthWrite(0);
            if (saved)
                break;
            EXPECT_EQ(deposits() + u'/' + cachedDeposits() + u'/' + calls() + u'/' + QString::number(journalRows()),
                      before);
            EXPECT_EQ(folder.messageTexts(), QStringList{SaveFailedText});
        }
        // An n still at 1 would mean that no write had failed and the rollback was not tested.
        EXPECT_GT(n, 1);
    }
}

TEST_F(DepositCallTest, ACallRowHoldsTheMemberThePurchaseAndTheReply) {
    // NR is the trimmed content. HF joins the chosen reply and the typed one by a blank, with no
    // stray blank when one is missing. Both are cut at 200 characters: 再来 and its blank take 3,
    // which leaves 197 of the 250 typed.
    const struct {
        FollowUpForm form;
        QString nr, hf;
    } cases[] = {
        {{}, "", ""},
        {{QStringLiteral(" 问候 "), QStringLiteral("满意"), QString()}, "问候", "满意"},
        {{QString(), QString(), QStringLiteral(" 下周来 ")}, "", "下周来"},
        {{QString(250, u'话'), QStringLiteral("再来"), QString(250, u'记')}, QString(200, u'话'),
         (QStringLiteral("再来 ") + QString(250, u'记')).left(200)},
    };
    for (const auto &c : cases) {
        // Emptied for each case, since calls() reads the whole table.
        sql(QStringLiteral("DELETE FROM HFDH"));
        ASSERT_TRUE(Save_HFDH(request(), c.form).saved());
        // DT is the day in the request, RQ the day by the clock. The last two texts go in by one
        // arg call, so a percent sign in the first could not be taken for a place marker.
        EXPECT_EQ(calls(), QStringLiteral("%1|2026-11-02|%2|2026-12-16|%3|%4|%5").arg(Here).arg(Member).arg(PurchaseKey).arg(c.nr, c.hf));
    }
    // Two calls about one purchase are two rows.
    ASSERT_TRUE(Save_HFDH(request(), {}).saved());
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM HFDH WHERE K1=? AND KD=?"), false, {Member, PurchaseKey}), "2");
}

TEST_F(DepositCallTest, TheCallDialogShowsItsBoxesWhole) {
    Frme dialog(request());
    ASSERT_TRUE(ShowLaidOut(dialog));
    EXPECT_TRUE(AllControlsWhole(dialog));
}

TEST_F(DepositCallTest, TheCallDialogListsRepliesAndStaysOpenAfterAFailure) {
    // The answer is set up first because Show_Frme does not return until the dialog is closed.
    auto answer = AnswerModal<Frme>([](Frme &dialog) {
        EXPECT_EQ(QApplication::focusWidget(), dialog.Text2()) << "the call's content is typed first";
        EXPECT_EQ(dialog.Combo1()->count(), 3); // 满意, 再来 and the blank
        EXPECT_EQ(dialog.Combo1()->currentIndex(), -1);
        dialog.Text2()->setPlainText(QStringLiteral("问候"));
        // Index 1 is 再来, the second by PX; the row expected at the end carries it as HF.
        dialog.Combo1()->setCurrentIndex(1);
        // The save's first write fails, so OK must leave the dialog and its text as they are. The
        // second OK, with the failure off, saves the same input.
        FailNthWrite(1);
        dialog.CMD_OK_Click();
        FailNthWrite(0);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.result().saved());
        EXPECT_EQ(dialog.Text2()->toPlainText(), "问候");
        EXPECT_EQ(calls(), "");
        dialog.CMD_OK_Click();
        EXPECT_FALSE(dialog.isVisible());
        // Closes a dialog that did not close by itself, which would otherwise keep Show_Frme
        // waiting.
        if (dialog.isVisible())
            dialog.CMD_End_Click();
    });
    EXPECT_TRUE(Show_Frme(request()).saved());
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(calls(), QStringLiteral("%1|2026-11-02|%2|2026-12-16|%3|问候|再来").arg(Here).arg(Member).arg(PurchaseKey));
}

TEST_F(DepositCallTest, TheDepositPageStartsOnTodayAndKeepsWhatWasTypedOnARefusal) {
    auto answer = AnswerModal<Frmi>([](Frmi &dialog) {
        ASSERT_NE(dialog.Frame1(), nullptr);
        EXPECT_TRUE(dialog.Frame1()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog.Text1()) << "the deposit is typed first";
        EXPECT_EQ(dialog.DTP().text(1, 1), "2026-12-16");
        EXPECT_EQ(dialog.windowTitle(), DialogPurpose::DailyDepositMode);
        // The dialog is stricter than the save alone, which took 300abc as 300: here 12x is
        // refused before anything is stored.
        QTest::keyClicks(dialog.Text1(), QStringLiteral("12x"));
        QTest::mouseClick(dialog.CMD_OK(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.depositSaved().saved());
        EXPECT_EQ(dialog.Text1()->text(), "12x");
        EXPECT_EQ(QApplication::focusWidget(), dialog.Text1()) << "back to the box refused";
        EXPECT_EQ(deposits(), "");
        dialog.Text1()->setText(QStringLiteral("120"));
        dialog.Text2()->setText(QStringLiteral("30"));
        QTest::mouseClick(dialog.CMD_OK(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        if (dialog.isVisible())
            QTest::mouseClick(dialog.CMD_End(), Qt::LeftButton);
    });
    EXPECT_TRUE(Show_Frmi({MemberPasswordPage::DailyDeposit, 0}));
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(deposits().contains(QStringLiteral(" 0 2026-12-16 2026-12-16 120.0 30.0 ")));
}

} // namespace
