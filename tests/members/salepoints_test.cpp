/*
 * Checks how many points a sale earns its member, the factor that birthday and anniversary days
 * put on them, and what a sale takes from a balance as read out of a button's caption. The points
 * tests share one path: start from pointOptions(), change the options at issue, build a draft with
 * sale() and compare CalcSalePoints for a fixed day. The expected numbers follow one chain:
 * qualifying amounts are summed, divided by the yuan per point, rounded by the chosen rule, then
 * multiplied by the day's factor. The caption test stands apart and needs neither member nor
 * options.
 */
#include "members/salepoints.h"

#include "core/birthdaykeys.h"
#include "memberfixture.h"

namespace {

using namespace memberfixture;

// A fixed day keeps the results independent of the clock. The factor cases spell the same date out
// as 01216 and as month 12, day 16, so a change here has to be carried into them.
const QDate Today{2026, 12, 16};

class SalePointsTest : public MemberFixture {};

// With pointOptions() unchanged, ten yuan make one point and halves go up: 25 yuan are 2.5 points
// and give 3. Each case alters at most one option from there, so a wrong result points at that
// option or at the kind of line sold.
TEST_F(SalePointsTest, PointsOfASaleUnderEachOption) {
    // A normal line earns only while NoPointsBelowDiscount is on and its discount reaches the
    // limit: 0.70 earns 10 points on 100 yuan, 0.68 earns none. With the option off even an
    // undiscounted line at 1.00 earns nothing.
    const auto normal = [](const char *amount, const char *discount) {
        return Line(RetailLineKind::Normal, QString::fromUtf8(amount), QString::fromUtf8(discount));
    };
    const auto special = [](const char *amount) { return Line(RetailLineKind::SpecialPrice, QString::fromUtf8(amount)); };
    const auto exchange = [](const char *amount) {
        return Line(RetailLineKind::PointsExchange, QString::fromUtf8(amount));
    };
    const auto gift = [](const char *amount) { return Line(RetailLineKind::GiftMoney, QString::fromUtf8(amount)); };
    // The row keeps an amount of 1000 but loses its style name, which marks it as the blank entry
    // row. If it counted, the case that uses it would give 103 points instead of 3.
    DraftLine emptyRow = special("1000");
    emptyRow.styleName.clear();

    // Two roundings meet in this table. The yuan are first brought to whole numbers with halves to
    // even, so 10.5 at one yuan per point gives 10 and 0.5 gives 0. The points are then rounded by
    // the option's rule, away from zero for halves by default, so -25 yuan are -2.5 points and
    // give -3.
    const struct {
        const char *what;
        QList<DraftLine> lines;
        std::function<void(PlainOptions &)> set;
        std::int64_t points;
        long long member = Member;
    } cases[] = {
        {"no member", {special("250")}, {}, 0, 0},
        {"member points switched off", {special("250")},
         [](PlainOptions &o) { o.setChecked(OptionCheck::UseMemberPoints, false); }, 0},
        {"a normal line below the discount limit", {normal("100", "0.68")},
         [](PlainOptions &o) { o.setChecked(OptionCheck::NoPointsBelowDiscount, true); }, 0},
        {"a normal line at the limit", {normal("100", "0.70")},
         [](PlainOptions &o) { o.setChecked(OptionCheck::NoPointsBelowDiscount, true); }, 10},
        {"normal lines earn nothing while the limit is off", {normal("100", "1.00"), normal("50", "0.9")}, {}, 0},
        {"25 四舍五入", {special("25")}, {}, 3},
        {"25 只舍", {special("25")}, [](PlainOptions &o) { o.setRoundingText(RoundingCutOff); }, 2},
        {"25 只入", {special("25")}, [](PlainOptions &o) { o.setRoundingText(RoundingUp); }, 3},
        {"20 只入", {special("20")}, [](PlainOptions &o) { o.setRoundingText(RoundingUp); }, 2},
        {"20 只舍", {special("20")}, [](PlainOptions &o) { o.setRoundingText(RoundingCutOff); }, 2},
        {"no rounding rule rounds half up", {special("25")}, [](PlainOptions &o) { o.setRoundingText({}); }, 3},
        {"a return of 25", {special("-25")}, {}, -3},
        {"halves to even as the lines add up", {special("10.5"), special("11.5")},
         [](PlainOptions &o) { o.setText(OptionText::YuanPerPoint, QStringLiteral("1")); }, 22},
        {"the first half alone", {special("10.5")},
         [](PlainOptions &o) { o.setText(OptionText::YuanPerPoint, QStringLiteral("1")); }, 10},
        {"0.5 alone", {special("0.5")},
         [](PlainOptions &o) { o.setText(OptionText::YuanPerPoint, QStringLiteral("1")); }, 0},
        {"yuan per point 0", {special("250")},
         [](PlainOptions &o) { o.setText(OptionText::YuanPerPoint, QStringLiteral("0")); }, 0},
        {"yuan per point empty", {special("250")}, [](PlainOptions &o) { o.setText(OptionText::YuanPerPoint, {}); }, 0},
        {"yuan per point with a unit", {special("250")},
         [](PlainOptions &o) { o.setText(OptionText::YuanPerPoint, QStringLiteral(" 5元")); }, 50},
        {"special prices switched off", {special("250")},
         [](PlainOptions &o) { o.setChecked(OptionCheck::SpecialPriceEarnsPoints, false); }, 0},
        {"redeemed items", {exchange("100"), gift("100")},
         [](PlainOptions &o) { o.setChecked(OptionCheck::RedeemedItemsEarnPoints, true); }, 10},
        {"gift-money lines", {exchange("100"), gift("100")},
         [](PlainOptions &o) { o.setChecked(OptionCheck::GiftMoneyEarnsPoints, true); }, 10},
        {"neither", {exchange("100"), gift("100")}, {}, 0},
        {"the empty entry row", {emptyRow, special("30")}, {}, 3},
        {"amounts with text after the number", {special(" 30元"), special("abc")}, {}, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The options are built anew for each case, so a setting changed by one case cannot reach
        // the next.
        PlainOptions options = pointOptions();
        // An empty function stands for unchanged options; calling it would throw
        // std::bad_function_call.
        if (c.set)
            c.set(options);
        EXPECT_EQ(CalcSalePoints(sale(c.lines, c.member), options, Today), c.points);
    }
}

// Money paid for what a balance could not cover earns like a sale amount, but only if the balance
// is flagged short, its own option is on and the caption names an excess. Both excesses join the
// sum before rounding: 50 + 30 + 40 yuan give 12 points, and 50 + 45.5 yuan give 9.55, rounded to
// 10.
TEST_F(SalePointsTest, ExcessPaidInMoneyEarnsWhileItsOptionIsOn) {
    const struct {
        const char *what;
        const char *points;
        bool pointsShort;
        const char *gift;
        bool giftShort;
        bool pointsTopUp, giftTopUp;
        std::int64_t earned;
    } cases[] = {
        {"points excess", "余额 10  超额 30", true, "", false, true, false, 8},
        {"points excess, option off", "余额 10  超额 30", true, "", false, false, true, 5},
        {"the caption of a balance not short adds nothing", "余额 10  超额 30", false, "", false, true, true, 5},
        {"an available rest adds nothing", "余额 100  可用 30", true, "", false, true, true, 5},
        {"gift excess", "", false, "余额 0  超额 45.5", true, true, true, 10},
        {"both", "余额 10  超额 30", true, "余额 0  超额 40", true, true, true, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PlainOptions options = pointOptions();
        options.setChecked(OptionCheck::PointsTopUpEarnsPoints, c.pointsTopUp);
        options.setChecked(OptionCheck::GiftTopUpEarnsPoints, c.giftTopUp);
        // This line alone is worth 5 points, so anything above 5 in a result comes from the
        // excess.
        DocumentDraft draft = sale({Line(RetailLineKind::SpecialPrice, QStringLiteral("50"))});
        draft.header.till.points = Button(QString::fromUtf8(c.points));
        draft.header.till.gift = Button(QString::fromUtf8(c.gift));
        draft.header.till.pointsShort = c.pointsShort;
        draft.header.till.giftShort = c.giftShort;
        EXPECT_EQ(CalcSalePoints(draft, options, Today), c.earned);
    }
}

// Birthday, anniversary month and anniversary day are taken in that order, and a later match
// replaces the factor instead of multiplying it: birthday 3 with month 2 gives 2, not 6, and a day
// factor of 1 then brings it down to 1.
TEST_F(SalePointsTest, TheDaysFactorReplacesAnEarlierOne) {
    // The lunar key is taken from the second comma-separated part of the day's keys, because a
    // lunar date cannot simply be written out beside the solar one.
    const QString lunarKey = BirthdayKeysFor(Today).section(u',', 1, 1);
    // A stored key of another length never matches, as the 1216 case shows, so a malformed key has
    // to stop the test here rather than fail later as a wrong factor.
    ASSERT_EQ(lunarKey.size(), 5);
    // Factors are rounded to whole numbers with halves to even, so 2.5 gives 2 and 3.5 gives 4,
    // and results below 1 become 1. A factor therefore cannot wipe out points or turn them
    // negative.
    const struct {
        const char *what;
        QString birthday;
        bool birthdayOn, monthOn, dayOn;
        QString birthdayFactor, monthFactor, dayFactor, month, day;
        std::int64_t factor;
    } cases[] = {
        {"a solar birthday", "01216", true, false, false, "3", "2", "5", "12", "16", 3},
        {"a lunar birthday", lunarKey, true, false, false, "3", "2", "5", "12", "16", 3},
        {"another day", "01215", true, false, false, "3", "2", "5", "12", "16", 1},
        {"a key of other length", "1216", true, false, false, "3", "2", "5", "12", "16", 1},
        {"birthday off", "01216", false, false, false, "3", "2", "5", "12", "16", 1},
        {"birthday in the anniversary month", "01216", true, true, false, "3", "2", "5", "12", "16", 2},
        {"the anniversary day wins even when smaller", "01216", true, true, true, "3", "2", "1", "12", "16", 1},
        {"the day's month is the month option's, ticked or not", "00101", false, false, true, "3", "2", "4", "12",
         "16", 4},
        {"the day in another month", "00101", false, false, true, "3", "2", "4", "11", "16", 1},
        {"another month", "00101", false, true, false, "3", "2", "4", "11", "16", 1},
        {"2.5 gives 2", "01216", true, false, false, "2.5", "", "", "", "", 2},
        {"3.5 gives 4", "01216", true, false, false, "3.5", "", "", "", "", 4},
        {"1 gives 1", "01216", true, false, false, "1", "", "", "", "", 1},
        {"0 gives 1", "01216", true, false, false, "0", "", "", "", "", 1},
        {"a negative factor gives 1", "01216", true, false, false, "-3", "", "", "", "", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The birthday is changed in the table first and the cache loaded after it; the other way
        // round the case would run with the birthday of the case before.
        sql(QStringLiteral("UPDATE ZLKH SET SHRI=? WHERE K1=?"), {c.birthday, Member});
        Load_ZLKHCache();
        PlainOptions options = pointOptions();
        options.setChecked(OptionCheck::BirthdayPointsMultiply, c.birthdayOn);
        options.setChecked(OptionCheck::AnniversaryMonthPoints, c.monthOn);
        options.setChecked(OptionCheck::AnniversaryDayPoints, c.dayOn);
        options.setText(OptionText::BirthdayPointsFactor, c.birthdayFactor);
        options.setText(OptionText::AnniversaryMonthFactor, c.monthFactor);
        options.setText(OptionText::AnniversaryDayFactor, c.dayFactor);
        options.setText(OptionText::AnniversaryMonth, c.month);
        options.setText(OptionText::AnniversaryDay, c.day);
        const DocumentDraft draft = sale({Line(RetailLineKind::SpecialPrice, QStringLiteral("100"))});
        EXPECT_EQ(PointsMultiplier(draft, options, Today), c.factor);
        // The sale of 100 yuan is worth 10 points before the factor, so this confirms that the
        // multiplier checked above is the one applied to the points.
        EXPECT_EQ(CalcSalePoints(draft, options, Today), 10 * c.factor);
    }
}

// The order shows in halves: 25 yuan are 2.5 points, rounded to 3 and doubled to 6, whereas
// doubling first would give 5. A return mirrors this with -6, so it takes back exactly what the
// sale gave.
TEST_F(SalePointsTest, AReturnIsRoundedBeforeTheFactor) {
    PlainOptions options = pointOptions();
    options.setChecked(OptionCheck::AnniversaryMonthPoints, true);
    options.setText(OptionText::AnniversaryMonth, QStringLiteral("12"));
    options.setText(OptionText::AnniversaryMonthFactor, QStringLiteral("2"));
    EXPECT_EQ(CalcSalePoints(sale({Line(RetailLineKind::SpecialPrice, QStringLiteral("-25"))}), options, Today), -6);
    EXPECT_EQ(CalcSalePoints(sale({Line(RetailLineKind::SpecialPrice, QStringLiteral("25"))}), options, Today), 6);
}

// Each amount alone exceeds a signed 32-bit integer and the sum exceeds an unsigned one, so a
// narrower type anywhere on the way would change the result.
TEST_F(SalePointsTest, LargeSalesKeepEveryPoint) {
    PlainOptions options = pointOptions();
    options.setText(OptionText::YuanPerPoint, QStringLiteral("1"));
    EXPECT_EQ(CalcSalePoints(sale({Line(RetailLineKind::SpecialPrice, QStringLiteral("3000000000")),
                                   Line(RetailLineKind::SpecialPrice, QStringLiteral("3000000000"))}),
                             options, Today),
              std::int64_t{6000000000});
}

// The amount used is the balance less what is still available: 120 - 80 = 40. When the caption
// names an excess instead, the whole balance of 120 is used. The excess of 30 is reported only
// with the short flag set, and a caption lacking the balance or its second number gives 0 for
// both.
TEST(BalanceCaptionTest, WhatTheSaleTakesFromABalance) {
    const struct {
        const char *caption;
        bool isShort;
        double used, excess;
    } cases[] = {
        {"余额 120  可用 80", false, 40, 0},
        {"余额 120  超额 30", true, 120, 30},
        {"余额 120  超额 30", false, 120, 0},
        {"余额 100  可用 130", false, -30, 0}, // a returned points line gives points back
        {"", false, 0, 0},
        {"余额 ", false, 0, 0},
        {"可用 30", false, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        const HeaderField button = Button(QString::fromUtf8(c.caption));
        EXPECT_DOUBLE_EQ(BalanceUsedBySale(button), c.used);
        EXPECT_DOUBLE_EQ(BalanceExcess(button, c.isShort), c.excess);
    }
}

} // namespace
