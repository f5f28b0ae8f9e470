/*
 * Drives the settings page as a user would and checks what a change leaves behind: the option row,
 * the journal text, the key counter, the code cache, the message shown and the screens asked to
 * lay themselves out again. The page is built and opened before each test body, so a test that
 * needs other rows in the controls has to build again. A save goes from the control's event
 * through the checks for number, right and visibility to one write of row, key and journal, after
 * which the cache follows. The later tests stop that path at its guards or make a write fail.
 */
#include "tests/support/programstate.h"
#include "core/journal.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "settings/optionsavers.h"
#include "tests/settings/settingsfixture.h"
#include "ui/gridview.h"

#include <QApplication>
#include <QTest>

namespace {

using enum OptionCheck;
using enum OptionText;

class OptionSavingTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        buildAndOpen();
        // Tests compare the messages exactly or expect none, so whatever the build and opening
        // reported must not count.
        folder.clearMessages();
    }
    // The page is looked up at each call. Tests that replace host can go on using p(), while a
    // kept reference would point into the destroyed page.
    SettingsPage &p() { return *page(); }

    // The user ticks or clears a box, types into a text box and leaves it,
    // or chooses an item.
    void click(OptionCheck check) { p().Check1(check)->click(); }
    // Setting the text saves nothing by itself; the save hangs on leaving the box. The handler is
    // called directly, so no keyboard focus is needed and a disabled box can be left too.
    void typeAndLeave(OptionText text, const QString &typed) {
        p().Text1(text)->setText(typed);
        p().Text1_LostFocus(text);
    }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is raised by hand. An item that is not in the list gives index -1.
    void choose(QComboBox *combo, const QString &item) {
        combo->setCurrentIndex(combo->findText(item));
        emit combo->activated(combo->currentIndex());
    }
    // The date sits in cell (1, 1) of a small grid. Writing it there does not save; that needs
    // Gdtp_LostFocus.
    void setDate(int cell, const QString &date) { p().Gdtp(cell)->model().setText(1, 1, date); }

    // The change text's data part: what follows the stamp.
    static QString changes(const QString &journalText) { return journalText.section(u'|', 8); }
};

TEST_F(OptionSavingTest, TickingABoxWritesItsRowOnceWithStampJournalAndCache) {
    const QString keyBefore = keyCounter();
    click(RetailReturnDirectIn);
    const OptionRow row = optionRow(300);
    EXPECT_EQ(row.N1, 0);
    EXPECT_EQ(row.N2, 1);
    EXPECT_EQ(row.DT, QStringLiteral("2026-12-16"));
    EXPECT_EQ(row.TM, QStringLiteral("09:30:00"));
    // The row's new key is the shop's base 11000000 plus the next counter value, which shows that
    // the save drew exactly one key.
    EXPECT_EQ(row.KD, 11000000 + keyBefore.toLongLong() + 1);
    ASSERT_EQ(journal().size(), 1);
    // The first eight parts, from ZLK1 to KD, are the stamp, where ZLK1=2 marks a changed row.
    // Only columns that changed follow, so N1 is absent here. changes() relies on this count of
    // eight.
    EXPECT_EQ(journal().first(),
              QStringLiteral("ZLK1=2|K1=10000300|BR=11000000|DT=2026-12-16|TM=09:30:00|VE=100|OP=10000000|KD=%1|N2=1")
                  .arg(row.KD));
    EXPECT_EQ(journalCodes(), QList<int>{1011});
    EXPECT_EQ(Codes()[Find_ZLK1Index(300, 10000300)].N2, 1);
    EXPECT_TRUE(takeMessages().empty());
    // Clearing it again writes the row a second time.
    click(RetailReturnDirectIn);
    EXPECT_EQ(optionRow(300).N2, 0);
    EXPECT_EQ(journal().size(), 2);
}

// SaveCase needs the name for its function type, while the class itself derives from a template
// over SaveCase. The declaration breaks that circle.
class OptionSaverTest;

// A change on the page and the row it leaves.
struct SaveCase {
    const char *name;
    std::int64_t code;
    // Runs on the opened page and must cause exactly one save, as the test expects a single
    // journal row.
    std::function<void(OptionSaverTest &)> change;
    // The whole row as it stands afterwards, so columns the change does not touch have to carry
    // their earlier values.
    std::int64_t n1, n2;
    const char *s1, *t1, *b1, *bz;
    const char *journalChanges; // the data columns the journal lists
};

// Shows the case name in failures; GoogleTest would otherwise print the raw bytes of the struct.
void PrintTo(const SaveCase &c, std::ostream *os) { *os << c.name; }

// The helpers are protected in the base. They are made public here because the lambdas in the
// table are not members and call them from outside.
class OptionSaverTest : public OptionSavingTest, public ::testing::WithParamInterface<SaveCase> {
public:
    using OptionSavingTest::choose;
    using OptionSavingTest::click;
    using OptionSavingTest::p;
    using OptionSavingTest::setDate;
    using OptionSavingTest::typeAndLeave;
};

// Row and journal are checked together: the row shows the final values and the journal only what
// differs from before. A second, needless save would show up as a second journal row.
TEST_P(OptionSaverTest, WritesTheRowFromItsControls) {
    const SaveCase &c = GetParam();
    c.change(*this);
    const OptionRow row = optionRow(c.code);
    EXPECT_EQ(row.N1, c.n1);
    EXPECT_EQ(row.N2, c.n2);
    EXPECT_EQ(row.S1, QString::fromUtf8(c.s1));
    EXPECT_EQ(row.T1, QString::fromUtf8(c.t1));
    EXPECT_EQ(row.B1, QString::fromUtf8(c.b1));
    EXPECT_EQ(row.BZ, QString::fromUtf8(c.bz));
    ASSERT_EQ(journal().size(), 1);
    EXPECT_EQ(changes(journal().first()), QString::fromUtf8(c.journalChanges));
    EXPECT_TRUE(takeMessages().empty());
}

// The cases show how typed text is turned into columns. "-5" is stored as 5, " 12" as 12, and a
// lone blank as 0. The discount limit is kept with two decimals, so ".856" becomes 0.86 and an
// empty box 0.00. Leaving any box of a recharge tier saves the whole tier, which is why B1=0 is
// journalled beside the amount. A rule without dates keeps twenty blanks in front of its amount.
const SaveCase SaveCases[] = {
    {"WholesaleBothBoxes", 325, [](OptionSaverTest &t) { t.click(WholesaleReturnDirectIn); }, 0, 1, "", "", "", "",
     "N2=1"},
    {"BirthdayFactor", 318, [](OptionSaverTest &t) { t.typeAndLeave(BirthdayPointsFactor, "3"); }, 0, 3, "", "", "", "",
     "N2=3"},
    {"PointsNegativeIsMadePositive", 328, [](OptionSaverTest &t) { t.typeAndLeave(YuanPerPoint, "-5"); }, 5, 1, "", "",
     "", "", "N1=5"},
    {"PointsLeadingBlank", 328, [](OptionSaverTest &t) { t.typeAndLeave(YuanPerPoint, " 12"); }, 12, 1, "", "", "", "",
     "N1=12"},
    {"AnniversaryMonth", 329, [](OptionSaverTest &t) { t.typeAndLeave(AnniversaryMonth, "9"); }, 0, 2, "9", "", "", "",
     "S1=9"},
    {"AnniversaryDayFactorBlank", 330, [](OptionSaverTest &t) { t.typeAndLeave(AnniversaryDayFactor, " "); }, 0, 0,
     "2", "", "", "", "N2=0"},
    {"RoundingByPosition", 327, [](OptionSaverTest &t) { t.choose(t.p().ComboJW(), RoundingUp); }, 2, 0, "", "", "", "",
     "N1=2"},
    {"RechargeAmountBoxSavesItsTier", 344, [](OptionSaverTest &t) { t.typeAndLeave(RechargeAmount1, " 2000 "); }, 0, 0,
     "2000", "200", "0", "", "S1=2000|B1=0"},
    {"RechargeTierFourBoxes", 347, [](OptionSaverTest &t) { t.typeAndLeave(RechargeGift4, "300"); }, 0, 0, "", "300",
     "0", "", "T1=300|B1=0"},
    {"ReceiptCopies", 357, [](OptionSaverTest &t) { t.typeAndLeave(ReceiptCopies, "2"); }, 2, 0, "", "", "", "",
     "N1=2"},
    {"DiscountLimitFormatted", 366, [](OptionSaverTest &t) { t.typeAndLeave(NoPointsDiscountLimit, ".856"); }, 0, 0,
     "0.86", "", "", "", "S1=0.86"},
    {"DiscountLimitEmpty", 366, [](OptionSaverTest &t) { t.typeAndLeave(NoPointsDiscountLimit, ""); }, 0, 0, "0.00", "",
     "", "", "S1=0.00"},
    {"UpgradeRuleFromADateCell", 332,
     [](OptionSaverTest &t) {
         // Three controls make up one column: both dates and the trimmed amount are joined to
         // "2012-03-012012-06-305000". Only the leave at the end saves, so the steps before it add
         // no journal row.
         t.setDate(OptionDate::Rule1From, "2012-03-01");
         t.setDate(OptionDate::Rule1To, "2012-06-30");
         t.p().Text1(Rule1RangeSpend)->setText(" 5000 ");
         t.p().Gdtp_LostFocus(OptionDate::Rule1To);
     },
     0, 0, "1000", "90", "2800", "2012-03-012012-06-305000", "BZ=2012-03-012012-06-305000"},
    {"UpgradeRuleDaysAsTyped", 335, [](OptionSaverTest &t) { t.typeAndLeave(Rule4Days, " 30 "); }, 0, 0, "", "30", "",
     "                    2800", "T1=30"},
    {"UpgradeRuleSwitch", 336, [](OptionSaverTest &t) { t.click(UpgradeRule5); }, 1, 0, "", "", "",
     "                    2800", "N1=1"},
};

INSTANTIATE_TEST_SUITE_P(Savers, OptionSaverTest, ::testing::ValuesIn(SaveCases),
                         [](const ::testing::TestParamInfo<SaveCase> &info) { return std::string(info.param.name); });

// A number box takes only a number: anything else gives the hint, writes
// nothing and shows the option's value again.
TEST_F(OptionSavingTest, ANumberBoxRefusesWhatIsNoNumber) {
    // "1e3", "inf" and "nan" are numbers to common floating-point readers, and "1,000" to people,
    // yet the boxes refuse them. The others fail through a stray letter, sign, point or line
    // break.
    const struct {
        OptionText box;
        const char *typed;
    } cases[] = {
        {NoPointsDiscountLimit, "9e99"}, {YuanPerPoint, "ab"},      {YuanPerPoint, "1e3"},
        {AnniversaryMonth, "9x"},        {AnniversaryDayFactor, "-"}, {Rule4Days, " 三十天 "},
        {ReceiptCopies, "inf"},          {ReceiptCopies, "nan"},    {RechargeAmount1, "1.2.3"},
        {RechargeAmount1, "--1"},        {RechargeGift1, "1,000"},  {Rule1OneOffSpend, "1\n2"},
    };
    // Each pass must bring exactly one message and put the former text back, so a refused entry
    // cannot be saved by a later leave.
    for (const auto &c : cases) {
        const QString before = p().Text1(c.box)->text();
        typeAndLeave(c.box, QString::fromUtf8(c.typed));
        const auto shown = takeMessages();
        ASSERT_EQ(shown.size(), 1u) << c.typed;
        EXPECT_EQ(shown.front().first, NotANumberHint) << c.typed;
        EXPECT_EQ(p().Text1(c.box)->text(), before) << c.typed;
    }
    EXPECT_TRUE(journal().isEmpty());
    // A caption box takes any text.
    typeAndLeave(ReceiptClosingLine, QStringLiteral("谢谢惠顾 1e3"));
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(OptionSavingTest, AValueLeftAsItWasWritesNoRowAndNoJournalButDrawsAKey) {
    const OptionRow before = optionRow(328);
    const QString keyBefore = keyCounter();
    typeAndLeave(YuanPerPoint, QStringLiteral("10"));
    const OptionRow after = optionRow(328);
    EXPECT_EQ(after.KD, before.KD);
    EXPECT_EQ(after.DT, before.DT);
    EXPECT_TRUE(journal().isEmpty());
    // The key is drawn before the comparison finds nothing to write, so the counter moves on by
    // one although neither row nor journal changes.
    EXPECT_EQ(keyCounter().toLongLong(), keyBefore.toLongLong() + 1);

    // A stored limit the page never wrote is formatted at the next leave.
    typeAndLeave(NoPointsDiscountLimit, QStringLiteral("0.7"));
    // The stored "0.7" differs from the formatted "0.70", so this leave counts as a change. The
    // next one formats to the same text and writes nothing, while the box goes on showing what was
    // typed.
    EXPECT_EQ(optionRow(366).S1, QStringLiteral("0.70"));
    EXPECT_EQ(journal().size(), 1);
    typeAndLeave(NoPointsDiscountLimit, QStringLiteral("0.7"));
    EXPECT_EQ(journal().size(), 1);
    EXPECT_EQ(p().text(NoPointsDiscountLimit), QStringLiteral("0.7"));
}

TEST_F(OptionSavingTest, ChoosingTheBlankClassStoresNoClass) {
    addMemberClass(11000202, QStringLiteral("金卡"));
    addMemberClass(11000203, QStringLiteral("金卡"));
    Load_ZLK1Cache();
    // The page was built before these classes were added, so its class lists are filled again from
    // the reloaded cache.
    p().HuiYuanDengJi(std::nullopt);
    choose(p().ComboHYFL(0), QStringLiteral("金卡"));
    EXPECT_EQ(optionRow(331).N2, 11000202); // of two classes of one name, the first
    choose(p().ComboHYFL(0), QString());
    // The blank item is saved as key 0 and counts as a change of its own, hence the second journal
    // row.
    EXPECT_EQ(optionRow(331).N2, 0);
    EXPECT_EQ(journal().size(), 2);
}

// For these codes a missing row is inserted and journalled as ZLK1=1; the next change updates it
// and is journalled as ZLK1=2. The keys have different bases: 10000362 for the one and 11000366
// for the other.
TEST_F(OptionSavingTest, TheRowsOf362And366AreCreatedOnFirstSave) {
    removeOptionRow(362);
    removeOptionRow(366);
    click(MergeOnExport);
    OptionRow merge = optionRow(362);
    EXPECT_EQ(merge.count, 1);
    EXPECT_EQ(merge.K1, 10000362);
    EXPECT_EQ(merge.N1, 1);
    // The new row must be found in the cache at once, without a reload.
    EXPECT_GT(Find_ZLK1Index(362, 10000362), 0);
    EXPECT_TRUE(journal().last().startsWith(QStringLiteral("ZLK1=1|"))) << journal().last().toStdString();
    click(MergeOnExport);
    EXPECT_EQ(optionRow(362).N1, 0);
    EXPECT_TRUE(journal().last().startsWith(QStringLiteral("ZLK1=2|K1=10000362|")));

    click(UseMemberPoints);
    typeAndLeave(NoPointsDiscountLimit, QStringLiteral("0.5"));
    const OptionRow limit = optionRow(366);
    EXPECT_EQ(limit.K1, 11000366);
    EXPECT_EQ(limit.S1, QStringLiteral("0.50"));
    EXPECT_TRUE(journal().last().startsWith(QStringLiteral("ZLK1=1|"))) << journal().last().toStdString();
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(OptionSavingTest, ACreatedRowIsLoadedAgainAtTheNextStart) {
    removeOptionRow(362);
    click(MergeOnExport);
    ASSERT_EQ(optionRow(362).N1, 1);
    // The start loads the live rows (TDX 0 or more) into the cache and the page.
    Load_ZLK1Cache();
    EXPECT_GT(Find_ZLK1Index(362, 10000362), 0);
    // A new host stands for the next program start: its page has not seen the click and can know
    // the tick only from the stored row.
    host = std::make_unique<SettingsHost>();
    buildAndOpen();
    EXPECT_TRUE(p().checked(MergeOnExport));
}

// Unlike code 300 in the next test, a doubled 362 is still saved. The row with the lowest ID takes
// the new value 1 and the other keeps 0.
TEST_F(OptionSavingTest, OfSeveralRowsOf362TheFirstIsRewritten) {
    addOptionRow(362, 0);
    click(MergeOnExport);
    const auto rs = OpenRecordset(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=362 ORDER BY ID"), 0);
    ASSERT_EQ(rs->recordCount(), 2);
    EXPECT_EQ(FieldWhole(rs->value(0)), 1);
    rs->moveNext();
    EXPECT_EQ(FieldWhole(rs->value(0)), 0);
}

TEST_F(OptionSavingTest, TwoRowsOfOneCodeAreNotSavedAndTheHintSaysSo) {
    addOptionRow(300, 0);
    const QString keyBefore = keyCounter();
    click(RetailSaleDirectOut);
    EXPECT_EQ(takeMessages(), (std::vector<std::pair<QString, QString>>{{OptionNotSavedHint, "h"}}));
    // The refusal comes before a key is drawn, unlike the save of an unchanged value, which uses
    // one up.
    EXPECT_EQ(keyCounter(), keyBefore);
    EXPECT_EQ(optionRow(300).N1, 0);
    EXPECT_TRUE(journal().isEmpty());
    // The box keeps the tick that was not saved, so the store and the row disagree until the page
    // is filled again.
    EXPECT_TRUE(CurrentOptions().checked(RetailSaleDirectOut));
}

TEST_F(OptionSavingTest, AMissingRowIsNotSavedYetTheBoxAndThePageFollowTheClick) {
    removeOptionRow(355);
    // This enables UseCurrentBarcode. A click on a disabled box does nothing in Qt, so without it
    // the test would not reach the save.
    click(BarcodeScanning);
    recorder.calls.clear();
    click(UseCurrentBarcode);
    EXPECT_EQ(takeMessages(), (std::vector<std::pair<QString, QString>>{{OptionNotSavedHint, "h"}}));
    // No row is created for this code, in contrast to 362, 366 and 367.
    EXPECT_EQ(optionRow(355).count, 0);
    EXPECT_TRUE(CurrentOptions().checked(UseCurrentBarcode));
    EXPECT_TRUE(p().Check1(AutoCurrentBarcode)->isEnabled());
    EXPECT_EQ(recorder.calls, QStringList{"Init_FzspGrid1 系统设置"});
}

// Code 314 has no row here, yet no hint appears, unlike for other codes with a missing row: these
// controls do not try to save.
TEST_F(OptionSavingTest, TheReceiptControlsSaveNothingAndShowNothing) {
    click(UseReceiptPrinter);
    typeAndLeave(ReceiptClosingLine, QStringLiteral("谢谢惠顾"));
    EXPECT_TRUE(p().checked(UseReceiptPrinter));
    EXPECT_EQ(optionRow(314).count, 0);
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_TRUE(takeMessages().empty());
    // The first click greys the receipt boxes and the test button.
    EXPECT_FALSE(p().Text1(ReceiptClosingLine)->isEnabled());
    EXPECT_TRUE(p().Check1(UseReceiptPrinter)->isEnabled());
}

TEST_F(OptionSavingTest, TheDefaultReportShopIsSavedByShopKeyAndJournalled) {
    sql(QStringLiteral(
        "INSERT INTO ZLK1 (TDX, Z0, K1, N1, N2, S1, TY, PX) VALUES (0, 100, 11000100, 2, 0, '分店', 0, 0)"));
    removeOptionRow(367);
    host = std::make_unique<SettingsHost>(); // the shop list is filled at the first build
    buildAndOpen();
    choose(p().ComboMRBR(), QStringLiteral("分店"));
    OptionRow row = optionRow(367);
    EXPECT_EQ(row.K1, 10000367);
    EXPECT_EQ(row.N1, 11000100);
    EXPECT_EQ(CurrentOptions().defaultReportShop(), 11000100);
    EXPECT_TRUE(journal().last().startsWith(QStringLiteral("ZLK1=1|")));
    {
        // While the scope lives, a choice counts as part of a reload and is not saved. The braces
        // end it before the checks, which still find the shop chosen earlier.
        const ReloadScope reload;
        choose(p().ComboMRBR(), QString());
    }
    EXPECT_EQ(optionRow(367).N1, 11000100);
    EXPECT_EQ(journal().size(), 1);
}

// The sign is dropped, and reading stops at the first character that does not fit, so "2x" gives 2
// and "abc" gives 0. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Anything above
// 2147483647 is held at that limit, also when it was negative.
TEST_F(OptionSavingTest, NumbersAreKeptWithinThirtyTwoBits) {
    const std::vector<std::pair<QString, std::int64_t>> cases = {
        {"12", 12},
        {"-5", 5},
        {"2.5", 2},
        {"3.5", 4},
        {"", 0},
        {"abc", 0},
        {"2x", 2},
        {" 7", 7},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"1e300", 2147483647},
        {"-99999999999", 2147483647},
    };
    for (const auto &[text, number] : cases)
        EXPECT_EQ(OptionNumber(text), number) << text.toStdString();
    // Through the saver as well: the store may hold a longer text than the
    // page's box takes.
    PlainOptions store;
    // The page's box would cut so long a text, so a plain store is handed to the saver to reach
    // the limit.
    store.setText(YuanPerPoint, QStringLiteral("99999999999"));
    ASSERT_EQ(SaveOption(328, store).outcome, SaveOutcome::Saved);
    EXPECT_EQ(optionRow(328).N1, 2147483647);
}

TEST_F(OptionSavingTest, TheFollowUpsOfTheBarcodeTillAndDepositOptionsRun) {
    click(BarcodeScanning);
    // One click causes both calls, and their order is part of the check: the search bar first,
    // then the grid.
    EXPECT_EQ(recorder.calls, (QStringList{"ImgChkSR_Click 系统设置", "Init_FzspGrid1 系统设置"}));
    EXPECT_TRUE(p().Check1(UseCurrentBarcode)->isEnabled());
    EXPECT_FALSE(p().Check1(AutoCurrentBarcode)->isEnabled());
    recorder.calls.clear();
    click(RetailShowStyleNo);
    click(GiftIntoDeposit);
    EXPECT_EQ(recorder.calls, (QStringList{"Init_GridLS 系统设置", "Arrange_FrmLS_MemberMoney 系统设置"}));
    recorder.calls.clear();
    click(UseSpec);
    // Each of the two captions lays out the document grids by itself; the calls are not gathered
    // into one.
    click(UseModel);
    EXPECT_EQ(recorder.calls, (QStringList{"Init_DocumentGrids 系统设置", "Init_DocumentGrids 系统设置"}));
    // The till is laid out again without a row too, but not when the row
    // already held the value.
    recorder.calls.clear();
    removeOptionRow(351);
    click(GiftIntoDeposit);
    EXPECT_EQ(recorder.calls, QStringList{"Arrange_FrmLS_MemberMoney 系统设置"});
    setOptionRow(351, 1);
    build(); // the box ticked again from its row
    ASSERT_TRUE(p().checked(GiftIntoDeposit));
    recorder.calls.clear();
    // The handler is called without a click, so the box keeps its tick and equals the row. With
    // nothing changed, the till is not laid out again.
    p().Check1_Click(GiftIntoDeposit);
    EXPECT_TRUE(recorder.calls.isEmpty());
}

TEST_F(OptionSavingTest, TheStoreGivesAChangedValueAtOnce) {
    EXPECT_FALSE(CurrentOptions().checked(AllowZeroStockOut));
    click(AllowZeroStockOut);
    EXPECT_TRUE(CurrentOptions().checked(AllowZeroStockOut));
    choose(p().ComboJW(), RoundingCutOff);
    EXPECT_EQ(CurrentOptions().roundingText(), RoundingCutOff);
    // The text is only set and the box not left, so nothing is saved yet; the store still answers
    // 20 because it reads the control.
    p().Text1(YuanPerPoint)->setText(QStringLiteral("20"));
    EXPECT_EQ(CurrentOptions().text(YuanPerPoint), QStringLiteral("20"));
}

// setChecked and setCurrentIndex do not raise clicked or activated, the signals a user's action
// gives. Filling the page from its rows depends on this, as it would otherwise save what it has
// just loaded.
TEST_F(OptionSavingTest, ValuesSetInCodeSaveNothing) {
    p().Check1(AllowZeroStockOut)->setChecked(true);
    p().ComboJW()->setCurrentIndex(0);
    p().ComboHYFL(1)->setCurrentIndex(0);
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(optionRow(337).N1, 0);
    EXPECT_EQ(optionRow(327).N1, 1);
}

TEST_F(OptionSavingTest, NothingIsSavedWhileReloadingHiddenOrWithoutTheRight) {
    struct Event {
        const char *name;
        std::function<void()> raise;
    };
    const std::vector<Event> events = {
        {"check", [this] { click(AllowZeroStockOut); }},
        {"text", [this] { typeAndLeave(YuanPerPoint, QStringLiteral("20")); }},
        {"date",
         [this] {
             setDate(OptionDate::Rule2From, QStringLiteral("2013-01-01"));
             p().Gdtp_LostFocus(OptionDate::Rule2From);
         }},
        {"class", [this] { choose(p().ComboHYFL(1), QString()); }},
        {"rounding", [this] { choose(p().ComboJW(), RoundingCutOff); }},
    };
    constexpr std::int64_t Clerk = 11000005;
    std::optional<ReloadScope> reload;
    // Each guard is switched on with true and lifted with false. All events run under each guard,
    // so a check missing from one kind of control fails with both names.
    const std::vector<std::pair<const char *, std::function<void(bool)>>> guards = {
        {"reload", [&reload](bool on) { on ? void(reload.emplace()) : reload.reset(); }},
        {"hidden window",
         [this](bool on) {
             host->setVisible(!on);
             if (!on) {
                 EXPECT_TRUE(WaitUntilLaidOut(*host));
             }
         }},
        {"no right 102",
         [](bool on) {
             // The clerk holds 101 but not 102, the right to change options. Lifting the guard
             // makes the administrator the operator again.
             EditStartup().OperatorId = on ? Clerk : AdministratorId;
             SetOperatorRightsReader([](std::int64_t) { return QStringLiteral("101"); });
         }},
    };
    const QString keyBefore = keyCounter();
    for (const auto &[guard, set] : guards) {
        for (const Event &event : events) {
            set(true);
            event.raise();
            set(false);
            // Looked at after the guard is lifted, so a save that was merely put off would be
            // noticed as well.
            EXPECT_TRUE(journal().isEmpty()) << guard << " " << event.name;
        }
    }
    // The guards act before a key is drawn; otherwise the counter would have moved even without a
    // journal row.
    EXPECT_EQ(keyCounter(), keyBefore);
    // A check box saves only while the page shows.
    host->settingsFrame()->hide();
    // The window is visible again and only the settings frame is hidden. The handler is called
    // directly, so its own check is what stops the save.
    p().Check1_Click(VoicePrompts);
    EXPECT_TRUE(journal().isEmpty());
}

TEST_F(OptionSavingTest, ALeaveAfterTheSideBarChangedTheScreenStillJournalsTheSettingsPage) {
    QLineEdit *box = p().Text1(ReceiptCopies);
    // Qt gives a widget real focus only in an active window, and this test needs a true focus
    // change instead of the direct handler call.
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    box->setText(QStringLiteral("3"));
    // The screen changes before the box loses focus, as with the side bar. The journal code must
    // still be the settings page's 1011, and the save must leave the new current screen in place.
    SetCurrentScreen(ScreenTitle::ProductsScreen);
    // The side bar hides the page and the next screen takes the focus.
    auto *searchBox = new QLineEdit(host.get());
    searchBox->show();
    host->settingsFrame()->hide();
    searchBox->setFocus();
    ASSERT_TRUE(WaitUntilLaidOut(*host));
    EXPECT_TRUE(searchBox->hasFocus());
    EXPECT_EQ(optionRow(357).N1, 3);
    EXPECT_EQ(journalCodes(), QList<int>{1011});
    EXPECT_EQ(CurrentScreen, ScreenTitle::ProductsScreen);
}

// Key, journal, row and commit form one transaction. Even when a later write fails, the counter
// drawn in the first one goes back, and the cache is touched only after the commit.
TEST_F(OptionSavingTest, ARefusedWriteLeavesRowJournalKeyAndCacheAsTheyWere) {
    const OptionRow before = optionRow(328);
    const int cached = Find_ZLK1Index(328, 10000328);
    const std::int64_t cachedKd = Codes()[cached].KD;
    const QString keyBefore = keyCounter();
    // The key, the journal row, the update and the commit in turn.
    for (int write = 1; write <= 4; ++write) {
        // Makes the given write fail, counted from here; 0 switches the failure off again before
        // the results are read.
        FailNthWrite(write);
        typeAndLeave(YuanPerPoint, QStringLiteral("30"));
        FailNthWrite(0);
        EXPECT_EQ(takeMessages(), (std::vector<std::pair<QString, QString>>{{SaveFailedText, "*"}})) << write;
        const OptionRow after = optionRow(328);
        EXPECT_EQ(after.N1, before.N1) << write;
        EXPECT_EQ(after.KD, before.KD) << write;
        EXPECT_TRUE(journal().isEmpty()) << write;
        EXPECT_EQ(keyCounter(), keyBefore) << write;
        EXPECT_EQ(Codes()[cached].N1, 10) << write;
        EXPECT_EQ(Codes()[cached].KD, cachedKd) << write;
    }
    // The box keeps what was typed, and the next leave saves it.
    EXPECT_EQ(p().text(YuanPerPoint), QStringLiteral("30"));
    // Leaving the box again without typing is enough, since the text was kept and still differs
    // from the stored 10.
    p().Text1_LostFocus(YuanPerPoint);
    EXPECT_EQ(optionRow(328).N1, 30);
    EXPECT_EQ(Codes()[cached].N1, 30);
}

} // namespace
