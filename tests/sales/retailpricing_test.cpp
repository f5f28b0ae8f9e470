/*
 * Works out what a till line costs from the tag price, the member's level rate and the shop's
 * special price, and checks the texts that result. Each table case stores one product, loads the
 * caches, asks for the price on a fixed day and deletes the product again. Special-price dates,
 * other shops, levels without a usable rate and the rounding option have tests of their own.
 */
#include "sales/retailpricing.h"

#include "tests/sales/tillfixture.h"

namespace {

constexpr std::int64_t GoldMember = 11500001;  // level rate 0.85
constexpr std::int64_t PlainMember = 11500002; // level rate 0.7
constexpr std::int64_t Stranger = 11500099;    // not in the cache
// Passed in as the day of sale, so the results do not depend on the clock.
const QDate Day(2026, 12, 16);

class RetailPricingTest : public TillFixture {
protected:
    // The members are only stored here; they reach the cache when only() loads it.
    RetailPricingTest() {
        member(GoldMember, QStringLiteral("张三"), Gold);
        member(PlainMember, QStringLiteral("李四"), Plain);
    }
    // The product's index once the caches hold it alone.
    int only(double tagPrice, const QString &special = {}, const QString &from = {}, const QString &to = {}) {
        // The key is the same each time, so a loop must delete the product before calling this
        // again.
        product(12000001, QStringLiteral("衬衫"), tagPrice, special, from, to);
        loadCaches();
        return Find_ZLCPIndex(12000001);
    }
};

TEST_F(RetailPricingTest, MemberAndSpecialPricesAsTheSaleMeetsThem) {
    // The member price is the tag price times the level rate, rounded: 199 x 0.85 = 169.15, so
    // 169. The discount is cut, not rounded, to one decimal: 0.85 gives 0.80 and 79 / 99 = 0.798
    // gives 0.70; it does not go above 1.00. A special value up to 1 is a rate and a larger one a
    // price, so 0.5 makes 50 out of 100 while 80 stays 80. A special price is charged even where
    // the member price is lower, as in 80 against 70.
    const struct {
        const char *name;
        const char *tag;
        std::int64_t member;
        const char *special;
        const char *discount, *price, *memberPrice, *specialPrice;
    } cases[] = {
        {"NoMemberNoSpecial", "199", 0, "", "1.00", "199", "", ""},
        {"TheTagPriceIsRoundedToo", "199.5", 0, "", "1.00", "200", "", ""},
        {"LevelRateCutToOneDecimal", "199", GoldMember, "", "0.80", "169", "169", ""},
        {"FixedSpecialBelowTheTag", "99", 0, "79", "0.70", "79", "", "79"},
        {"FixedSpecialAboveTheTag", "99", 0, "120", "1.00", "120", "", "120"},
        {"SpecialRateBelowTheMembers", "100", PlainMember, "0.5", "0.50", "50", "70", "50"},
        {"FixedSpecialAboveTheMembersStillCharged", "100", PlainMember, "80", "0.80", "80", "70", "80"},
        {"AValueOfExactlyOneIsARate", "100", 0, "1", "1.00", "100", "", "100"},
        {"AFixedPriceHalfGoesToEvenDown", "120", 0, "98.5", "0.80", "98", "", "98"},
        {"AFixedPriceHalfGoesToEvenUp", "120", 0, "99.5", "0.80", "100", "", "100"},
        {"ZeroCountsAsTheRateZero", "100", 0, "0", "0.00", "0", "", "0"},
        {"ANonNumberCountsAsTheRateZero", "100", 0, "特价", "0.00", "0", "", "0"},
        {"ATagPriceOfZeroWithAFixedSpecial", "0", 0, "50", "1.00", "50", "", "50"},
        {"AMemberNotCachedIsNoMember", "100", Stranger, "", "1.00", "100", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The special text is read as UTF-8 because one case holds Chinese characters.
        const int index = only(Val(QString::fromLatin1(c.tag)), QString::fromUtf8(c.special));
        const RetailPrice p = GetRetailPrice(index, QString::fromLatin1(c.tag), c.member, Day);
        EXPECT_EQ(p.discount, QString::fromLatin1(c.discount));
        EXPECT_EQ(p.price, QString::fromLatin1(c.price));
        EXPECT_EQ(p.memberPrice, QString::fromLatin1(c.memberPrice));
        EXPECT_EQ(p.specialPrice, QString::fromLatin1(c.specialPrice));
        // Clears the way for the next case, which stores the same product key.
        sql(QStringLiteral("DELETE FROM ZLCP"));
    }
}

TEST_F(RetailPricingTest, TheSpecialPriceWindowIncludesBothEnds) {
    const struct {
        const char *from;
        const char *to;
        bool applies;
    } cases[] = {
        {"", "", true},
        {"2026-12-16", "2026-12-20", true}, // the first day
        {"2026-12-01", "2026-12-16", true}, // the last day
        {"2026-12-01", "2026-12-15", false}, // the day after the last
        {"2026-12-17", "2026-12-31", false},
        {"", "2026-12-16", true},
        {"", "2026-12-15", false},
        {"2026-12-16", "", true},
        {"2026-12-17", "", false},
    };
    for (const auto &c : cases) {
        const QString from = QString::fromLatin1(c.from);
        const QString to = QString::fromLatin1(c.to);
        // The window is tested twice, directly and through the price. An empty end leaves that
        // side open.
        EXPECT_EQ(SpecialPriceApplies(from, to, QStringLiteral("2026-12-16")), c.applies) << c.from << " " << c.to;
        const int index = only(100, QStringLiteral("60"), from, to);
        EXPECT_EQ(GetRetailPrice(index, QStringLiteral("100"), 0, Day).price, c.applies ? "60" : "100");
        sql(QStringLiteral("DELETE FROM ZLCP"));
    }
}

TEST_F(RetailPricingTest, AnotherShopsSpecialPriceIsNotThisShops) {
    // The special-price text starts with the key of the shop it belongs to, here another shop, and
    // ends with the price.
    sql(QStringLiteral("INSERT INTO ZLCP (K1,MICE,MRSJ,TJSS) VALUES (12000002,'裤子',100,?)"),
        {QStringLiteral("%1,,,60").arg(There)});
    loadCaches();
    EXPECT_EQ(GetRetailPrice(Find_ZLCPIndex(12000002), QStringLiteral("100"), 0, Day).price, "100");
}

// A level whose rate is empty or not above 0 gives no member price, as a
// level that is not found: never a price of 0.
TEST_F(RetailPricingTest, AMemberLevelWithoutARatePricesAsNoMember) {
    const struct {
        const char *rate;
        bool priced;
    } cases[] = {{"", false}, {"0", false}, {"-0.5", false}, {"abc", false}, {"0.9", true}};
    std::int64_t level = 11000200;
    // Both counters are raised before use, so the first member is 11500101.
    std::int64_t key = 11500100;
    for (const auto &c : cases) {
        code(MemberClassCodeType, ++level, QStringLiteral("某级"), QString::fromLatin1(c.rate));
        member(++key, QStringLiteral("王五"), level);
    }
    const int index = only(100);
    // Starts again, so that the second loop meets the members in the order they were stored.
    key = 11500100;
    for (const auto &c : cases) {
        const RetailPrice p = GetRetailPrice(index, QStringLiteral("100"), ++key, Day);
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(p.memberPrice, c.priced ? "90" : "");
        EXPECT_EQ(p.price, c.priced ? "90" : "100");
        EXPECT_EQ(p.discount, c.priced ? "0.90" : "1.00");
        // Uses the key already raised by the price call above, so that call has to stay first.
        EXPECT_EQ(MemberLevelRate(key).has_value(), c.priced);
    }
    // A member whose level has no code row.
    member(11500200, QStringLiteral("赵六"), 11000299);
    // This member was stored after the caches were loaded, so the member cache is loaded again to
    // include it.
    Load_ZLKHCache();
    EXPECT_EQ(GetRetailPrice(index, QStringLiteral("100"), 11500200, Day).price, "100");
}

TEST_F(RetailPricingTest, TheRoundingRuleIsReadAtEachPrice) {
    const int index = only(99);
    // 99 x 0.85 = 84.15 becomes 84 when cut and 85 when rounded up. The product is not reloaded in
    // between, so the rule must be read at the moment of pricing.
    options.setRoundingText(RoundingCutOff);
    EXPECT_EQ(GetRetailPrice(index, QStringLiteral("99"), GoldMember, Day).price, "84"); // 84.15
    options.setRoundingText(RoundingUp);
    EXPECT_EQ(GetRetailPrice(index, QStringLiteral("99"), GoldMember, Day).price, "85");
    options.setRoundingText(QStringLiteral("没有")); // no valid rule: as 四舍五入, never empty
    EXPECT_EQ(GetRetailPrice(index, QStringLiteral("99.5"), 0, Day).price, "100");
}

} // namespace
