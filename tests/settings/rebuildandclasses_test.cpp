/*
 * Checks that the settings page shows what the option rows hold, however it comes to be filled: by
 * a window rebuild, by a refill of the member class combos or by a fresh window. Each test puts
 * rows and classes in place through the fixture, opens the page, then drives its controls or calls
 * the handlers directly. Results are read back from the controls, the rows, the journal and the
 * key counter; the last two show whether anything was written. Class edits made in the table reach
 * the combos only through the ZLK1 cache, so that must be brought up to date before a refill.
 */
#include "core/optionindices.h"
#include "core/optionrows.h"
#include "core/options.h"
#include "tests/settings/settingsfixture.h"
#include "ui/entrypoints/settings.h"
#include "ui/gridview.h"

namespace {

using enum OptionCheck;
using enum OptionText;

class RebuildTest : public SettingsFixture {};

TEST_F(RebuildTest, AMaximiseReloadsThePageWithoutWritingAnything) {
    addMemberClass(11000202, QStringLiteral("金卡"));
    Load_ZLK1Cache();
    setOptionRow(331, 1, 11000202);
    setOptionRow(332, 1, 11000202, QStringLiteral("800"), {}, {}, PackUpgradeRange("2012-03-01", {}, "900"));
    SettingsPage &page = buildAndOpen();
    // Taken before the click on the box without a row, so the comparison at the end covers that
    // click as well as the rebuild.
    const QString keyBefore = keyCounter();
    // A change whose save wrote nothing: its code has no row.
    removeOptionRow(313);
    page.Check1(UseReportPrinter)->click();
    ASSERT_TRUE(page.checked(UseReportPrinter));
    folder.clearMessages();

    host->resize(1300, 760);
    build(); // the window is shown: a rebuild
    EXPECT_EQ(page.FrmSZ()->geometry(), host->ScreenArea());
    for (int group = 0; group <= 10; ++group)
        EXPECT_TRUE(page.FrmSZ()->rect().contains(page.Frame0(group)->geometry())) << group;
    // Two items: the one class added above and the blank item. Loading the combos twice without
    // clearing them would raise the count.
    EXPECT_EQ(page.ComboHYFL(0)->count(), 2);
    EXPECT_EQ(page.memberClassText(0), QStringLiteral("金卡"));
    EXPECT_EQ(page.memberClassText(1), QStringLiteral("金卡"));
    EXPECT_EQ(page.ComboJW()->count(), 3);
    EXPECT_EQ(page.dateText(OptionDate::Rule1From), QStringLiteral("2012-03-01"));
    EXPECT_EQ(page.text(Rule1RangeSpend), QStringLiteral("900"));
    // The box without a row keeps the value it was given.
    EXPECT_TRUE(page.checked(UseReportPrinter));
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(keyCounter(), keyBefore);
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(RebuildTest, AChangeSavedBeforeAMaximiseStillShowsAfterIt) {
    SettingsPage &page = buildAndOpen();
    page.Check1(VoicePrompts)->click();
    page.Text1(Rule2Days)->setText(QStringLiteral("200"));
    // Setting the text from code moves no focus, so the handler that saves the box is called by
    // hand.
    page.Text1_LostFocus(Rule2Days);
    // Something else puts other values into the boxes; the rows win.
    page.Check1(VoicePrompts)->setChecked(false);
    // No LostFocus follows this time, so the row still holds 200 and the rebuild has a different
    // value to bring back.
    page.Text1(Rule2Days)->setText(QStringLiteral("1"));
    build();
    EXPECT_TRUE(page.checked(VoicePrompts));
    EXPECT_EQ(page.text(Rule2Days), QStringLiteral("200"));
}

// Opens the page with two classes and two stored choices: row 331 shows in combo 0 and row 333 in
// combo 2. Combo 1 has no stored class and so stands on the blank item.
class MemberClassRefillTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        addMemberClass(11000201, QStringLiteral("银卡"));
        addMemberClass(11000202, QStringLiteral("金卡"));
        setOptionRow(331, 1, 11000202);
        setOptionRow(333, 0, 11000201);
        buildAndOpen();
    }
    // The code-table screen's type, as its save tells it: none while the
    // screen is closed.
    void codeTablesShow(bool shown, std::int64_t type) {
        // A closed screen drops the type passed in, so codeTablesShow(false, 124) means no type at
        // all, not type 124.
        shownType = shown ? std::optional<std::int64_t>(type) : std::nullopt;
    }
    QStringList items(int combo) const {
        QStringList texts;
        for (int i = 0; i < page()->ComboHYFL(combo)->count(); ++i)
            texts << page()->ComboHYFL(combo)->itemText(i);
        return texts;
    }
    // A class renamed and one added on the code-table screen.
    void editClasses() {
        // The statement changes the table behind the cache's back; without the reload below, a
        // refill would still offer the old name.
        sql(QStringLiteral("UPDATE ZLK1 SET S1='白金卡' WHERE Z0=123 AND K1=11000202"));
        addMemberClass(11000203, QStringLiteral("钻石卡"));
        Load_ZLK1Cache();
    }
    // The refill stores nothing while it runs, and the reload mark goes
    // back as it was.
    void refill() {
        // Choosing items again during the refill must not run the save that a user's choice runs.
        // An unchanged key counter and a cleared reload mark are checked after every refill made
        // through this helper.
        const QString keyBefore = keyCounter();
        SettingsEntry().HuiYuanDengJi(shownType);
        EXPECT_FALSE(ReloadInProgress());
        EXPECT_EQ(keyCounter(), keyBefore);
    }

    std::optional<std::int64_t> shownType;
};

TEST_F(MemberClassRefillTest, RefillsEveryComboAndChoosesTheStoredClassAgain) {
    codeTablesShow(true, MemberClassCodeType);
    editClasses();
    const QString keyBefore = keyCounter();
    refill();
    for (int combo = 0; combo < 6; ++combo)
        EXPECT_EQ(items(combo), (QStringList{"银卡", "白金卡", "钻石卡", ""})) << combo;
    // The new name appears although the row was not touched: the choice is found by the code
    // 11000202, not by the text shown before.
    EXPECT_EQ(page()->memberClassText(0), QStringLiteral("白金卡"));
    EXPECT_EQ(page()->memberClassText(2), QStringLiteral("银卡"));
    EXPECT_EQ(page()->memberClassText(1), QString());
    // The blank item comes after the classes, so with three of them at 0 to 2 it has index 3.
    EXPECT_EQ(page()->ComboHYFL(1)->currentIndex(), 3);
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(keyCounter(), keyBefore);
    EXPECT_EQ(optionRow(331).N2, 11000202);
}

TEST_F(MemberClassRefillTest, LeavesTheCombosAloneWhileTheCodeTableShowsAnotherType) {
    // The classes change first, so a list still showing the old names proves that the refill was
    // skipped, not that there was nothing new to show.
    editClasses();
    codeTablesShow(true, 124);
    refill();
    EXPECT_EQ(items(0), (QStringList{"银卡", "金卡", ""}));
    codeTablesShow(true, 0); // no type chosen
    refill();
    EXPECT_EQ(items(0), (QStringList{"银卡", "金卡", ""}));
    // The type is the same 124 as in the first step; only the closed screen makes the difference,
    // and now the refill goes through.
    codeTablesShow(false, 124); // the screen is closed
    refill();
    EXPECT_EQ(items(0), (QStringList{"银卡", "白金卡", "钻石卡", ""}));
}

TEST_F(MemberClassRefillTest, ADeletedClassLeavesTheBlankItemAndTheRowAsItWas) {
    sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=123 AND K1=11000202"));
    // Takes the single class out of the cache to match the deleted table row. No code-table type
    // is set in this test, so the refill is not held back.
    Remove_ZLK1Cache(MemberClassCodeType, 11000202);
    refill();
    EXPECT_EQ(page()->memberClassText(0), QString());
    // One class is left at index 0, which puts the blank item at 1. The row keeps the deleted code
    // until the rule is saved.
    EXPECT_EQ(page()->ComboHYFL(0)->currentIndex(), 1);
    EXPECT_EQ(optionRow(331).N2, 11000202);
    // The next save of the rule stores no class.
    page()->Check1(NewMemberDefaultClass)->click();
    EXPECT_EQ(optionRow(331).N2, 0);
}

class UpgradeRuleTest : public SettingsFixture {};

TEST_F(UpgradeRuleTest, TheDateRangeIsPackedInTwoFieldsOfTenAndTheAmountAfterThem) {
    const QString blanks(10, u' ');
    struct Case {
        QString from, to, amount, packed;
    };
    // A date that can be read is written with padded month and day, so 2012-3-1 becomes
    // 2012-03-01. Other text is set to the right of its field and cut to its last ten characters:
    // abc gets seven blanks before it, and "2012-03-01 extra" leaves "3-01 extra". The amount
    // loses its outer blanks.
    const Case cases[] = {
        {"2012-03-01", "2012-06-30", " 5000 ", "2012-03-012012-06-305000"},
        {"", "", "", blanks + blanks},
        {"", "2012-06-30", "2800", blanks + "2012-06-302800"},
        {"2012-3-1", "2012/6/30", "1", "2012-03-012012-06-301"},
        {blanks, "abc", "", blanks + "       abc"},
        {"2012-03-01 extra", "", "", "3-01 extra" + blanks},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PackUpgradeRange(c.from, c.to, c.amount), c.packed)
            << c.from.toStdString() << "|" << c.to.toStdString();
    // Nineteen characters cannot hold both ten-character date fields, so there is no range to
    // return.
    EXPECT_FALSE(UnpackUpgradeRange(QString(19, u' ')));
    const std::optional<UpgradeRange> range = UnpackUpgradeRange(QStringLiteral("2012-03-01          12,000元"));
    ASSERT_TRUE(range);
    EXPECT_EQ(range->from, QStringLiteral("2012-03-01"));
    // An empty date comes back as its ten blanks, not as an empty string; callers that compare
    // dates must allow for that.
    EXPECT_EQ(range->to, QString(10, u' '));
    EXPECT_EQ(range->amount, QStringLiteral("12,000元"));
}

TEST_F(UpgradeRuleTest, ARuleSavedOnThePageComesBackWholeAtTheNextStart) {
    addMemberClass(11000202, QStringLiteral("金卡"));
    Load_ZLK1Cache();
    SettingsPage &page = buildAndOpen();
    const UpgradeRuleControls &rule = UpgradeRules[2];
    page.Text1(rule.oneOffSpend)->setText(QStringLiteral(" 3000 "));
    page.Text1(rule.days)->setText(QStringLiteral("三十"));
    page.Text1(rule.spendInDays)->setText(QString());
    page.Gdtp(rule.fromDate)->model().setText(1, 1, QStringLiteral("2013-01-01"));
    page.Text1(rule.rangeSpend)->setText(QStringLiteral("6,000元"));
    page.ComboHYFL(rule.memberClass)->setCurrentIndex(0);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent
    // by hand.
    emit page.ComboHYFL(rule.memberClass)->activated(0);
    page.Check1(rule.check)->click();
    const OptionRow row = optionRow(rule.code);
    EXPECT_EQ(row.N1, 1);
    EXPECT_EQ(row.N2, 11000202);
    EXPECT_EQ(row.S1, QStringLiteral("3000"));
    // The days are kept as typed, even when they are not digits; only the outer blanks of the
    // spend above were dropped.
    EXPECT_EQ(row.T1, QStringLiteral("三十"));
    EXPECT_EQ(row.B1, QString());
    // The end date was never filled in, so ten blanks stand between the start date and the amount
    // and keep the amount at position 20.
    EXPECT_EQ(row.BZ, QStringLiteral("2013-01-01          6,000元"));

    // The next start: a new window loads the rows.
    host = std::make_unique<SettingsHost>();
    SettingsPage &again = buildAndOpen();
    EXPECT_TRUE(again.checked(rule.check));
    EXPECT_EQ(again.memberClassText(rule.memberClass), QStringLiteral("金卡"));
    EXPECT_EQ(again.text(rule.oneOffSpend), QStringLiteral("3000"));
    EXPECT_EQ(again.text(rule.days), QStringLiteral("三十"));
    EXPECT_EQ(again.text(rule.spendInDays), QString());
    EXPECT_EQ(again.dateText(rule.fromDate), QStringLiteral("2013-01-01"));
    EXPECT_EQ(again.dateText(rule.toDate), QString(10, u' '));
    EXPECT_EQ(again.text(rule.rangeSpend), QStringLiteral("6,000元"));
    // Saving it unchanged writes nothing.
    const qsizetype journalled = journal().size();
    again.Gdtp_LostFocus(rule.toDate);
    EXPECT_EQ(journal().size(), journalled);
}

} // namespace
