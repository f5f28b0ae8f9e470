/*
 * Checks how option rows reach the settings page and the option store behind CurrentOptions(). A
 * test sets rows and member classes first and builds the page afterwards, because the build is
 * what turns rows into ticks, texts and list positions. While a page exists, CurrentOptions() is
 * that page; before it is built and after its host is gone, the answers come from the cached rows.
 * The later tests cover what follows from the loaded values: which controls are enabled, what
 * rights open the groups and where the groups lie.
 */
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "tests/settings/settingsfixture.h"
#include "ui/commandbutton.h"

#include <QLabel>
#include <type_traits>

namespace {

using enum OptionCheck;
using enum OptionText;

// Check boxes and text boxes share numbers (RechargeBonus5 and ReceiptCopies
// are both 37): the store takes neither the other kind nor a bare number.
static_assert(!std::is_invocable_v<decltype(&Options::checked), const Options &, OptionText>);
// decltype on the address of a member function needs a single overload, so adding a second
// checked() or text() to Options stops these assertions from compiling.
static_assert(!std::is_invocable_v<decltype(&Options::checked), const Options &, int>);
static_assert(!std::is_invocable_v<decltype(&Options::text), const Options &, OptionCheck>);
static_assert(!std::is_invocable_v<decltype(&Options::text), const Options &, int>);
// The one positive case proves that the call form itself is valid, so the refusals above come from
// the argument type alone.
static_assert(std::is_invocable_v<decltype(&Options::checked), const Options &, OptionCheck>);

class OptionLoadingTest : public SettingsFixture {};

TEST_F(OptionLoadingTest, TheSeededRowsFillTheControls) {
    SettingsPage &page = buildAndOpen();
    EXPECT_EQ(page.roundingText(), RoundingHalfUp);
    EXPECT_TRUE(page.checked(UseSpec));
    EXPECT_EQ(page.text(SpecName), QStringLiteral("尺码"));
    EXPECT_TRUE(page.checked(UseModel));
    EXPECT_EQ(page.text(ModelName), QStringLiteral("颜色"));
    EXPECT_EQ(Startup().SpecCaption, QStringLiteral("尺码"));
    EXPECT_EQ(Startup().ModelCaption, QStringLiteral("颜色"));
    EXPECT_EQ(Startup().StyleNoCaption, QStringLiteral("款号"));
    EXPECT_EQ(page.text(YuanPerPoint), QStringLiteral("10"));
    EXPECT_EQ(page.text(NoPointsDiscountLimit), QStringLiteral("0.7"));
    EXPECT_EQ(page.text(Rule1Days), QStringLiteral("90"));
    EXPECT_EQ(page.text(RechargeAmount1), QStringLiteral("1500"));
    EXPECT_EQ(page.defaultReportShop(), 11000000);
    EXPECT_EQ(page.ComboMRBR()->property("Tag").toString(), QStringLiteral("11000000"));
    // The same address means that the page itself is the store now, not a copy filled from it.
    EXPECT_EQ(&CurrentOptions(), &page);
    // Row 314 is not seeded: the receipt group can be used.
    EXPECT_TRUE(page.Check1(UseReceiptPrinter)->isEnabled());
    EXPECT_TRUE(page.Buttons()->isEnabled());
}

TEST_F(OptionLoadingTest, WithoutOptionRowsEveryControlKeepsItsInitialValue) {
    // The statement goes straight to the table, so the cache must be loaded again before the
    // build, or the page would still be filled from the deleted rows. Row 350 is left in place.
    sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0 BETWEEN 300 AND 367 AND Z0<>350"));
    Load_ZLK1Cache();
    SettingsPage &page = buildAndOpen();
    // Several of these differ from the seeded values, which shows that they come from the
    // controls: the caption of SpecName is 规格 here and 尺码 with its row.
    const std::map<OptionText, QString> texts = {
        {PointsPerYuan, "1"},        {AnniversaryMonthFactor, "2"},  {AnniversaryMonth, "2"},
        {ReceiptLineChars, "30"},    {ReceiptClosingLine, ""},       {YuanPerPoint, "10"},
        {BirthdayPointsFactor, "2"}, {ReceiptCopies, "1"},           {SpecName, "规格"},
        {ModelName, "型号"},         {NoPointsDiscountLimit, "0.7"}, {RechargeGift1, "200"},
        {RechargeAmount2, "3000"},   {RechargeAmount3, ""},          {Rule2Days, "183"},
        {Rule3SpendInDays, "9800"},  {Rule4OneOffSpend, ""},         {Rule5RangeSpend, "2800"},
    };
    for (const auto &[box, text] : texts)
        EXPECT_EQ(page.text(box), text) << "Text1(" << OptionIndex(box) << ")";
    // The last index is included. The cast is needed because checked() takes no bare number.
    for (int i = 0; i <= LastOptionCheckIndex; ++i)
        EXPECT_FALSE(page.checked(static_cast<OptionCheck>(i))) << "Check1(" << i << ")";
    // With no row to choose by, the lists stand at no item (-1), which reads as an empty text, and
    // the report shop is 0.
    EXPECT_EQ(page.roundingText(), QString());
    EXPECT_EQ(page.ComboJW()->currentIndex(), -1);
    EXPECT_EQ(page.memberClassText(0), QString());
    EXPECT_EQ(page.dateText(OptionDate::Rule1From), QString());
    EXPECT_EQ(page.defaultReportShop(), 0);
    // No valid rule: amounts round half up all the same.
    EXPECT_EQ(RoundAmount(QStringLiteral("12.5")), QStringLiteral("13"));
}

// One option row and what its loader shows.
struct LoadCase {
    const char *name;
    // The row's code and its number columns N1 and N2. Depending on the code, either one can be
    // the switch.
    std::int64_t code, n1, n2;
    const char *s1;
    const char *bz;
    std::optional<OptionCheck> check; // a check box to look at
    // Compared only when check is set; the rows without a check box carry false as a filler.
    bool ticked;
    std::optional<OptionText> text; // a text box to look at
    // Compared only when text is set. It is UTF-8, like s1 and bz, and is decoded in the test.
    const char *shown;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of LoadCase. A
// failure then names the case instead of dumping the bytes of the struct.
void PrintTo(const LoadCase &c, std::ostream *os) { *os << c.name; }

class OptionRowLoadingTest : public SettingsFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(OptionRowLoadingTest, PutsEachColumnIntoItsControl) {
    const LoadCase &c = GetParam();
    // The two empty arguments are the columns between S1 and BZ, which none of these cases uses.
    setOptionRow(c.code, c.n1, c.n2, QString::fromUtf8(c.s1), {}, {}, QString::fromUtf8(c.bz));
    SettingsPage &page = buildAndOpen();
    if (c.check) {
        EXPECT_EQ(page.checked(*c.check), c.ticked);
    }
    if (c.text) {
        EXPECT_EQ(page.text(*c.text), QString::fromUtf8(c.shown));
    }
}

// Code 300 shows the two switches apart: N2=1 ticks the return box and N1=1 the sale box. In row
// 333 the text holds two dates of ten characters and then the amount, so
// "2012-03-012012-06-305000" gives 5000; an empty range in row 332 leaves the box at 2800. Number
// 123456 is cut to 1234 in its box, and a switch of -1 counts as ticked.
const LoadCase LoadCases[] = {
    {"RetailReturnFromN2", 300, 0, 1, "", "", RetailReturnDirectIn, true, std::nullopt, ""},
    {"RetailSaleFromN1", 300, 1, 0, "", "", RetailSaleDirectOut, true, std::nullopt, ""},
    {"OnlyN2SwitchesTheModel", 308, 1, 0, "型号", "", UseModel, false, ModelName, "型号"},
    {"ReceiptStaysOffWithItsRow", 314, 1, 40, "谢谢惠顾", "", UseReceiptPrinter, false, ReceiptLineChars, "40"},
    {"ZeroNumberShowsZero", 328, 0, 0, "", "", std::nullopt, false, YuanPerPoint, "0"},
    {"NumberTooLongIsCut", 328, 123456, 0, "", "", std::nullopt, false, YuanPerPoint, "1234"},
    {"AnniversaryMonth", 329, 1, 3, "12", "", AnniversaryMonthPoints, true, AnniversaryMonth, "12"},
    {"AnyNonZeroSwitchIsTicked", 337, -1, 0, "", "", AllowZeroStockOut, true, std::nullopt, ""},
    {"RuleRowWithoutRangeKeepsTheAmount", 332, 1, 0, "500", "", UpgradeRule1, true, Rule1RangeSpend, "2800"},
    {"RuleRangeAmountFromCharacter21", 333, 0, 0, "", "2012-03-012012-06-305000", UpgradeRule2, false, Rule2RangeSpend,
     "5000"},
    {"RechargeTier", 346, 1, 0, "8000", "", RechargeBonus3, true, RechargeAmount3, "8000"},
    {"DiscountLimitAsStored", 366, 1, 0, "0.75", "", NoPointsBelowDiscount, true, NoPointsDiscountLimit, "0.75"},
};

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, OptionRowLoadingTest, ::testing::ValuesIn(LoadCases),
                         [](const ::testing::TestParamInfo<LoadCase> &info) { return std::string(info.param.name); });

// Positions 0, 1 and 2 give the three rules; 3 and -1 lie outside the list and give an empty text.
// Each pass writes the row and builds again, as the rule is taken over at the build.
TEST_F(OptionLoadingTest, TheRoundingRuleIsAListPositionAndAnyOtherLeavesNoRule) {
    for (const auto &[position, rule] : std::vector<std::pair<int, QString>>{
             {0, RoundingCutOff}, {1, RoundingHalfUp}, {2, RoundingUp}, {3, QString()}, {-1, QString()}}) {
        setOptionRow(327, position);
        build();
        EXPECT_EQ(CurrentOptions().roundingText(), rule) << position;
    }
    // The last pass left no rule, so this is the fallback at work: 12.5 becomes 13.
    EXPECT_EQ(RoundAmount(QStringLiteral("12.5")), QStringLiteral("13"));
}

// Rows are applied in turn and a later one overwrites the controls: 356 ends unticked after 1 and
// then 0, and the added 318 row puts its N2 of 5 into the factor box.
TEST_F(OptionLoadingTest, TwoRowsOfOneCodeShowTheLaterOne) {
    setOptionRow(356, 1);
    addOptionRow(356, 0);
    addOptionRow(318, 1, 5);
    SettingsPage &page = buildAndOpen();
    EXPECT_FALSE(page.checked(VoicePrompts));
    EXPECT_EQ(page.text(BirthdayPointsFactor), QStringLiteral("5"));
}

// Rows 331, 333 and 334 fill lists 0, 2 and 3. A key that matches no class selects the blank item,
// which stands last at index 2 after the two offered classes. A class that exists but is not
// offered leaves the list without a selection, index -1.
TEST_F(OptionLoadingTest, MemberClassesAreChosenByTheKeyTheRowsName) {
    addMemberClass(11000201, QStringLiteral("银卡"));
    addMemberClass(11000202, QStringLiteral("金卡"));
    addMemberClass(11000203, QStringLiteral("停用卡"), 1);
    setOptionRow(331, 1, 11000202);
    setOptionRow(333, 0, 11000999); // no such class
    setOptionRow(334, 0, 11000203); // a class not offered in lists
    SettingsPage &page = buildAndOpen();
    EXPECT_EQ(page.ComboHYFL(0)->count(), 3); // two classes and the blank item
    EXPECT_EQ(page.memberClassText(0), QStringLiteral("金卡"));
    EXPECT_EQ(page.memberClassText(2), QString());
    EXPECT_EQ(page.ComboHYFL(2)->currentIndex(), 2);
    EXPECT_EQ(page.ComboHYFL(3)->currentIndex(), -1);
}

TEST_F(OptionLoadingTest, TheEnablingRulesFollowTheLoadedSwitches) {
    setOptionRow(317, 0);
    setOptionRow(309, 1);
    setOptionRow(355, 0);
    setOptionRow(314, 0, 30);
    SettingsPage &page = buildAndOpen();
    for (const OptionCheck box : {BirthdayPointsMultiply, NoPointsBelowDiscount, GiftMoneyEarnsPoints})
        EXPECT_FALSE(page.Check1(box)->isEnabled()) << OptionIndex(box);
    EXPECT_FALSE(page.Text1(YuanPerPoint)->isEnabled());
    EXPECT_FALSE(page.Labelx(0)->isEnabled());
    for (const OptionCheck box : {SpecialPriceEditable, GiftMoneyDiscounted, GiftIntoDeposit})
        EXPECT_TRUE(page.Check1(box)->isEnabled()) << OptionIndex(box);
    EXPECT_TRUE(page.Check1(UseCurrentBarcode)->isEnabled());
    EXPECT_FALSE(page.Check1(AutoCurrentBarcode)->isEnabled());
    EXPECT_FALSE(page.Check1(MemberPurchaseSms)->isEnabled());
    // Row 314 greys the receipt boxes and the test button; 313 stays usable.
    EXPECT_FALSE(page.Check1(UseReceiptPrinter)->isEnabled());
    EXPECT_FALSE(page.Text1(ReceiptClosingLine)->isEnabled());
    EXPECT_FALSE(page.Text1(ReceiptCopies)->isEnabled());
    EXPECT_FALSE(page.Buttons()->isEnabled());
    EXPECT_TRUE(page.Check1(UseReportPrinter)->isEnabled());
    // The barcode search is followed by the search bar.
    build();
    EXPECT_TRUE(recorder.calls.contains(QStringLiteral("ImgChkSR_Click 系统设置")));

    // Row 317 is the only one changed between the builds, so it alone brings the points controls
    // back. The page reference from above is still used, which relies on build() filling the same
    // page again.
    setOptionRow(317, 1);
    build();
    EXPECT_TRUE(page.Check1(BirthdayPointsMultiply)->isEnabled());
    EXPECT_TRUE(page.Labelx(0)->isEnabled());
}

TEST_F(OptionLoadingTest, TheGroupsOpenForChangesOnlyWithTheRightToChangeOptions) {
    constexpr std::int64_t Clerk = 11000005;
    EditStartup().OperatorId = Clerk;
    QString rights;
    // The reader looks at the local text through a reference, so assigning rights in the loop
    // changes what the clerk holds without installing another reader.
    SetOperatorRightsReader([&rights](std::int64_t) { return rights; });
    for (const auto &[held, editable] : std::vector<std::pair<QString, bool>>{{"101", false}, {"101,102", true}}) {
        rights = held;
        SettingsPage &page = buildAndOpen();
        for (int group = 0; group <= 10; ++group)
            EXPECT_EQ(page.Frame0(group)->isEnabled(), editable) << held.toStdString() << " group " << group;
        // The background tells the user whether the page can be edited: with 101 alone it takes
        // the mark colour, with 102 added the panel colour.
        EXPECT_EQ(page.FrmSZ()->palette().color(QPalette::Window), editable ? PanelColour : MarkColour);
        EXPECT_FALSE(page.Frame0(9)->isVisible());
    }
}

TEST_F(OptionLoadingTest, BeforeThePageExistsTheStoreAnswersFromTheCachedRows) {
    // With a page present the store would be the page, and the test would say nothing about the
    // cached rows.
    ASSERT_EQ(page(), nullptr);
    addMemberClass(11000202, QStringLiteral("金卡"));
    setOptionRow(331, 1, 11000202);
    setOptionRow(337, 1);
    setOptionRow(314, 1, 40);
    // Ten characters for the first date, ten blanks for the missing second one, then the amount.
    // Rule3To therefore reads as ten blanks, not as an empty text, and 600 starts at character 21.
    setOptionRow(334, 1, 0, {}, {}, {}, QStringLiteral("2012-03-01          600"));
    const Options &store = CurrentOptions();
    EXPECT_EQ(store.roundingText(), RoundingHalfUp);
    EXPECT_TRUE(store.checked(AllowZeroStockOut));
    EXPECT_FALSE(store.checked(UseReceiptPrinter));
    EXPECT_EQ(store.text(ReceiptLineChars), QStringLiteral("40"));
    EXPECT_EQ(store.text(YuanPerPoint), QStringLiteral("10"));
    EXPECT_EQ(store.memberClassText(0), QStringLiteral("金卡"));
    EXPECT_EQ(store.dateText(OptionDate::Rule3From), QStringLiteral("2012-03-01"));
    EXPECT_EQ(store.dateText(OptionDate::Rule3To), QString(10, u' '));
    EXPECT_EQ(store.text(Rule3RangeSpend), QStringLiteral("600"));
    EXPECT_EQ(store.defaultReportShop(), 11000000);
    // A code without a row answers the control's initial value.
    removeOptionRow(357);
    EXPECT_EQ(store.text(ReceiptCopies), QStringLiteral("1"));

    // The page answers the same once it is built, and the cached rows again
    // once it is gone.
    SettingsPage &page = buildAndOpen();
    EXPECT_EQ(&CurrentOptions(), &page);
    // The reference to the row store is used after the page has taken over, so that store has to
    // live on beside the page.
    for (const OptionText text : {ReceiptLineChars, YuanPerPoint, Rule3RangeSpend, ReceiptCopies})
        EXPECT_EQ(page.text(text), store.text(text)) << OptionIndex(text);
    host.reset();
    EXPECT_EQ(CurrentSettingsPage(), nullptr);
    EXPECT_TRUE(CurrentOptions().checked(AllowZeroStockOut));
}

TEST_F(OptionLoadingTest, EveryGroupShowsInsideThePage) {
    SettingsPage &page = buildAndOpen();
    const QRect area = page.FrmSZ()->rect();
    // Group 9 stays hidden and is skipped; the others must be visible and lie wholly inside the
    // page area.
    for (int group = 0; group <= 10; ++group) {
        if (group == 9)
            continue;
        EXPECT_TRUE(page.Frame0(group)->isVisible()) << group;
        EXPECT_TRUE(area.contains(page.Frame0(group)->geometry())) << group;
    }
    // The rule sentence with its boxes fits inside its group.
    const QRect rules = page.Frame0(3)->rect();
    EXPECT_TRUE(rules.contains(page.ComboHYFL(5)->geometry()));
    EXPECT_TRUE(page.Frame0(0)->rect().contains(page.Buttons()->geometry()));
    // QRect::right() is the last column inside the box, one less than its outer edge. Adding 1
    // gives the edge, and 8 is the gap to the test button.
    EXPECT_EQ(page.Text1(ReceiptExtraLine1)->geometry().right() + 1 + 8, page.Buttons()->x());
    EXPECT_FALSE(page.Text1(ReceiptLineChars)->isVisible());
    EXPECT_FALSE(page.ComboMRBR()->isVisible());
}

} // namespace
