/*
 * Drives the member password dialog and the functions behind it against the fixture's database. A
 * typical test puts a value into MIMA, opens a page, fills the boxes and clicks OK. It then
 * compares what the click left behind: the dialog's result and focus, the stored column, the
 * cached row, the journal lines in DWUP and the messages shown. Row and cache are two copies of
 * the same password, so a test that changes the row by SQL reloads the cache, unless the
 * disagreement is what it is after.
 */
#include "members/frmi.h"

#include "core/database.h"
#include "core/passwords.h"
#include "memberfixture.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/support/shownwindow.h"
#include "ui/commandbutton.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace memberfixture;

class MemberPasswordTest : public MemberFixture {
protected:
    // Argon2id is slow by design and nearly every test here hashes or checks a password, so the
    // cost is lowered. It is a program-wide setting, which is why the destructor puts the default
    // back for the tests that follow.
    MemberPasswordTest() { SetPasswordHashCost(LowestPasswordHashCost()); }
    ~MemberPasswordTest() override { SetPasswordHashCost(DefaultPasswordHashCost()); }

    // Writes the column as given, past the dialog, and leaves no journal line. Pass
    // PasswordStoredForm(...) for a hashed password; a plain text stands for older data.
    static void storePassword(const QString &mima) {
        sql(QStringLiteral("UPDATE ZLKH SET MIMA=? WHERE K1=?"), {mima, Member});
        Load_ZLKHCache();
    }
    // NULL comes back as the text <null>, so a test can tell a column holding empty text from one
    // holding NULL.
    static QString stored() {
        return QueryValue(QStringLiteral("SELECT ifnull(MIMA,'<null>') FROM ZLKH WHERE K1=?"), false, {Member});
    }
    static QStringList journal() {
        QStringList lines;
        ForEachRow(QStringLiteral("SELECT SS FROM DWUP"),
                   [&](const SqlRow &row) { lines << QString::fromUtf8(row.utf8(0).toByteArray()); });
        return lines;
    }
    // The page shown and laid out, as the dialog opens.
    static std::unique_ptr<Frmi> shownPage(MemberPasswordPage page, long long member = Member) {
        auto dialog = std::make_unique<Frmi>(MemberPasswordRequest{page, member});
        // EXPECT, not ASSERT: ASSERT returns without a value, which a function with a result
        // cannot do.
        EXPECT_TRUE(ShowLaidOut(*dialog));
        return dialog;
    }
    static void clickOk(Frmi &dialog) { QTest::mouseClick(dialog.CMD_OK(), Qt::LeftButton); }
    // The set page with both boxes typed, OK clicked.
    static std::unique_ptr<Frmi> setWith(const QString &first, const QString &second, long long member = Member) {
        auto dialog = shownPage(MemberPasswordPage::Set, member);
        dialog->Text3()->setText(first);
        dialog->Text4()->setText(second);
        clickOk(*dialog);
        return dialog;
    }
    static std::unique_ptr<Frmi> verifyPage(long long member = Member) {
        return shownPage(MemberPasswordPage::Verify, member);
    }
};

TEST_F(MemberPasswordTest, EachPageShowsItsBoxes) {
    const auto set = shownPage(MemberPasswordPage::Set);
    EXPECT_EQ(set->windowTitle(), QStringLiteral("设置密码"));
    EXPECT_TRUE(set->Frame2()->isVisible());
    EXPECT_FALSE(set->Frame3()->isVisible());
    // Checked before the second page opens, as showing that one moves the focus away.
    EXPECT_EQ(QApplication::focusWidget(), set->Text3()) << "the new password is typed first";
    const auto verify = shownPage(MemberPasswordPage::Verify);
    EXPECT_EQ(verify->windowTitle(), QStringLiteral("密码验证"));
    EXPECT_FALSE(verify->Frame2()->isVisible());
    EXPECT_TRUE(verify->Frame3()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), verify->Text5());
    for (QLineEdit *box : {set->Text3(), set->Text4(), verify->Text5()}) {
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        // A box cuts what is set to its maximum length: of 10000 characters 20 remain.
        box->setText(QString(10000, u'密'));
        EXPECT_EQ(box->text().size(), 20);
    }
}

TEST_F(MemberPasswordTest, EveryPageShowsItsBoxesWhole) {
    for (const MemberPasswordPage page :
         {MemberPasswordPage::Set, MemberPasswordPage::Verify, MemberPasswordPage::DailyDeposit}) {
        const auto dialog = shownPage(page);
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        EXPECT_TRUE(AllControlsWhole(*dialog));
    }
}

TEST_F(MemberPasswordTest, SetStoresOnlyTheOneWayFormAndJournalsIt) {
    // The two entries differ only in the blanks around them, so they count as equal once trimmed.
    // The quotes inside would break an SQL statement that was put together from the text itself.
    const auto dialog = setWith(QStringLiteral("  店长的'密\"码 "), QStringLiteral("店长的'密\"码"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->lastSetting().save.outcome, SaveOutcome::Saved);
    const QString mima = stored();
    EXPECT_TRUE(mima.startsWith(PasswordHashMarker)) << mima.toStdString();
    // The hash carries a random salt, so it cannot be compared with a freshly made one; the text
    // has to be checked against it.
    EXPECT_TRUE(PasswordMatches(QStringLiteral("店长的'密\"码"), mima));
    EXPECT_EQ(QString(cached().MIMA), mima);
    const QStringList lines = journal();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("MIMA=$argon2id$"))) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains(QStringLiteral("店长"))) << "never the clear text";
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT BR||' '||OP FROM ZLKH WHERE K1=?"), false, {Member}),
              QStringLiteral("11000000 11000099"));
    EXPECT_TRUE(folder.messages().empty());

    // Verified by the dialog, blanks around the text left out, case counted.
    auto verify = verifyPage();
    verify->Text5()->setText(QStringLiteral("店长的'密\"码"));
    clickOk(*verify);
    EXPECT_TRUE(verify->passwordAccepted());
    EXPECT_EQ(verify->result(), QDialog::Accepted);
}

TEST_F(MemberPasswordTest, AWrongPasswordKeepsTheDialogOpenUntilTheRightOne) {
    storePassword(PasswordStoredForm(QStringLiteral("Abc123")));
    auto dialog = verifyPage();
    QTest::keyClicks(dialog->Text5(), QStringLiteral("abc123"));
    clickOk(*dialog);
    EXPECT_FALSE(dialog->passwordAccepted());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog->Text5()) << "typed again at once";
    // The refused text stays selected, so the next key typed replaces it.
    EXPECT_EQ(dialog->Text5()->selectedText(), QStringLiteral("abc123"));
    EXPECT_EQ(folder.messages(), (std::vector<std::pair<QString, QString>>{{QStringLiteral("||密 码 错 误"), "h"}}));
    dialog->Text5()->setText(QStringLiteral(" Abc123\t"));
    clickOk(*dialog);
    EXPECT_TRUE(dialog->passwordAccepted());
    EXPECT_FALSE(dialog->isVisible());

    // 退出 answers no.
    auto left = verifyPage();
    // The right password is in the box, yet leaving without OK must still count as a refusal.
    left->Text5()->setText(QStringLiteral("Abc123"));
    QTest::mouseClick(left->CMD_End(), Qt::LeftButton);
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(left->passwordAccepted());
    EXPECT_EQ(left->result(), QDialog::Rejected);
}

TEST_F(MemberPasswordTest, AClearPasswordOfOlderDataIsAcceptedUntilItIsSet) {
    // A value without the hash marker is compared as clear text, by the same rules as a hash:
    // blanks around the entry are dropped, case counts, and an empty entry does not match.
    storePassword(QStringLiteral("old1"));
    EXPECT_EQ(VerifyMemberPassword(Member, QStringLiteral(" old1 ")), PasswordCheck::Accepted);
    EXPECT_EQ(VerifyMemberPassword(Member, QStringLiteral("OLD1")), PasswordCheck::Wrong);
    EXPECT_EQ(VerifyMemberPassword(Member, QString()), PasswordCheck::Wrong);
    // The same text set again is stored in its one-way form.
    const auto dialog = setWith(QStringLiteral("old1"), QStringLiteral("old1"));
    // Saved and not Unchanged, although the text is the same: a clear value is replaced by its
    // hash.
    EXPECT_EQ(dialog->lastSetting().save.outcome, SaveOutcome::Saved);
    EXPECT_TRUE(IsHashedPassword(stored()));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("old1"), stored()));
    EXPECT_EQ(journal().size(), 1);
}

TEST_F(MemberPasswordTest, SettingWhatIsThereWritesNothing) {
    storePassword(PasswordStoredForm(QStringLiteral("pw")));
    const QString before = stored();
    // Both entries trim to pw, which matches the stored hash. Hashing it again would give another
    // salt and so another string, hence the equality with the earlier value proves that nothing
    // was rewritten.
    auto same = setWith(QStringLiteral("pw "), QStringLiteral(" pw"));
    EXPECT_EQ(same->lastSetting().save.outcome, SaveOutcome::Unchanged);
    EXPECT_EQ(same->result(), QDialog::Accepted) << "closes all the same";
    EXPECT_EQ(stored(), before);

    storePassword(QString());
    auto none = setWith(QString(), QStringLiteral("   "));
    EXPECT_EQ(none->lastSetting().save.outcome, SaveOutcome::Unchanged);
    EXPECT_EQ(none->result(), QDialog::Accepted);
    // NULL is written in the statement itself, so the row holds a real NULL however an empty
    // QString is bound. Both forms mean that there is no password.
    sql(QStringLiteral("UPDATE ZLKH SET MIMA=NULL WHERE K1=?"), {Member});
    Load_ZLKHCache();
    EXPECT_EQ(setWith(QString(), QString())->lastSetting().save.outcome, SaveOutcome::Unchanged);
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(MemberPasswordTest, BothBoxesEmptyTakeThePasswordAway) {
    storePassword(PasswordStoredForm(QStringLiteral("pw")));
    const auto dialog = setWith(QString(), QString());
    EXPECT_EQ(dialog->lastSetting().save.outcome, SaveOutcome::Saved);
    // Empty text and not NULL, which stored() would have returned as <null>.
    EXPECT_EQ(stored(), QString());
    EXPECT_TRUE(QString(cached().MIMA).isEmpty());
    ASSERT_EQ(journal().size(), 1);
    // The field may stand in the middle of the journal line or at its end; in both places nothing
    // may follow the equals sign.
    EXPECT_TRUE(journal()[0].contains(QStringLiteral("MIMA=|")) || journal()[0].endsWith(QStringLiteral("MIMA=")))
        << journal()[0].toStdString();
    // Nobody asks any more.
    EXPECT_TRUE(CheckMemberPassword(Member));
}

TEST_F(MemberPasswordTest, EntriesThatDifferChangeNothing) {
    storePassword(QStringLiteral("old1"));
    const auto dialog = setWith(QStringLiteral("new1"), QStringLiteral("new2"));
    EXPECT_EQ(dialog->lastSetting().stop, PasswordSetting::Stop::Differs);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog->Text3()) << "typed again from the first box";
    EXPECT_TRUE(dialog->Text3()->text().isEmpty());
    EXPECT_TRUE(dialog->Text4()->text().isEmpty());
    EXPECT_EQ(folder.messageTexts(), QStringList{QStringLiteral("||失败：两次输入密码不一致。")});
    // The clear text stays as it was; a set that stops early does not convert it either.
    EXPECT_EQ(stored(), QStringLiteral("old1"));
    EXPECT_TRUE(journal().isEmpty());
}

TEST_F(MemberPasswordTest, AMemberNotCachedLeavesOnlyTheWayOut) {
    // No member with this number is in the cache. OK then neither closes the page nor shows a
    // message.
    const auto set = setWith(QStringLiteral("x"), QStringLiteral("x"), 11000555);
    EXPECT_TRUE(set->isVisible());
    auto verify = verifyPage(11000555);
    verify->Text5()->setText(QStringLiteral("x"));
    clickOk(*verify);
    EXPECT_TRUE(verify->isVisible());
    EXPECT_FALSE(verify->passwordAccepted());
    EXPECT_TRUE(folder.messages().empty());
    // No answer to a modal dialog is prepared here, so the refusal has to come without opening
    // one.
    EXPECT_FALSE(CheckMemberPassword(11000555));
    EXPECT_TRUE(journal().isEmpty());
}

TEST_F(MemberPasswordTest, AFailedSetLeavesEverythingAndStaysOpen) {
    storePassword(QStringLiteral("old1"));
    // With 0 no write fails. This clean run just measures how many writes a set makes; the row and
    // the journal are put back afterwards, and the loop then fails the writes one by one.
    FailNthWrite(0);
    setWith(QStringLiteral("new1"), QStringLiteral("new1"));
    const int writes = CountedWrites();
    ASSERT_GE(writes, 3); // journal, row, commit
    storePassword(QStringLiteral("old1"));
    sql(QStringLiteral("DELETE FROM DWUP"));
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        folder.clearMessages();
        FailNthWrite(n);
        const auto dialog = setWith(QStringLiteral("new1"), QStringLiteral("new1"));
        // Switched off before the checks. The row is not restored between rounds: every failed
        // round has to leave old1 in place by itself.
        FailNthWrite(0);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(folder.messages(), (std::vector<std::pair<QString, QString>>{{QStringLiteral("||保存失败"), "h"}}));
        EXPECT_EQ(stored(), QStringLiteral("old1"));
        EXPECT_EQ(QString(cached().MIMA), QStringLiteral("old1"));
        EXPECT_TRUE(journal().isEmpty());
    }

    // A row gone since the cache read it.
    folder.clearMessages();
    // The cache is deliberately not reloaded, so the member is still found there while the update
    // meets no row.
    sql(QStringLiteral("DELETE FROM ZLKH WHERE K1=?"), {Member});
    const auto gone = setWith(QStringLiteral("new1"), QStringLiteral("new1"));
    EXPECT_TRUE(gone->isVisible());
    EXPECT_EQ(folder.messageTexts(), QStringList{QStringLiteral("||保存失败")});
}

TEST_F(MemberPasswordTest, TheCheckoutsQuestion) {
    EXPECT_TRUE(CheckMemberPassword(Member)) << "no password, no question";
    storePassword(PasswordStoredForm(QStringLiteral("pw")));
    // The password typed where the question puts the focus, then OK; a
    // refused one is left with 退出.
    const auto ask = [](const char *typed) {
        // Prepared before the call, because CheckMemberPassword blocks until its dialog closes and
        // the callback runs inside that wait.
        auto answer = AnswerModal<Frmi>([typed](Frmi &dialog) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
            clickOk(dialog);
            // The right password has already closed the dialog. A wrong one leaves it open, and
            // without this click the call would not return.
            if (dialog.isVisible())
                QTest::mouseClick(dialog.CMD_End(), Qt::LeftButton);
        });
        const bool given = CheckMemberPassword(Member);
        // Proves that the question was really asked; otherwise a plain true or false could pass
        // without a dialog.
        EXPECT_TRUE(answer.answered());
        return given;
    };
    EXPECT_TRUE(ask("pw"));
    EXPECT_FALSE(ask("PW"));
}

} // namespace
