/*
 * Checks the conversions between typed text, numbers and shown text: reading a number, rounding
 * it, writing it, and accepting or refusing what is typed in a number box. Most tests run a table
 * of inputs against expected texts. Where the code under test may take a shortcut, large runs of
 * pseudo-random values are compared with the C library instead, or one function is compared with
 * the longer chain of calls it stands for. The tests share no state, so their order does not
 * matter.
 */
#include "core/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <random>
#include <string>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Multiplies up from 1, so an exponent of 0 gives 1. The powers used here, up to 10 to the 6th,
// are exact in a double, which leaves a single rounding in the division that uses them.
double PowerOf10(int n) {
    double p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Val reads as far as the text makes a number and drops the rest: "3/5" stops at the slash, and
// "5e" gives 5 because an exponent without digits does not count. Text with no leading number
// gives 0. A value too large for a double becomes the largest double of its sign, not infinity.
TEST(Val, ReadsTheLeadingNumber) {
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"", 0},         {"abc", 0},       {"3/5", 3},       {"  12.5kg", 12.5}, {"-3.25", -3.25},
        {"+7", 7},       {".5", 0.5},      {"-.5", -0.5},    {"12.", 12},        {"1e3", 1000},
        {"2E-2", 0.02},  {"5e", 5},        {"1 2", 1},       {"0012", 12},       {"-", 0},
        {"11000001", 11000001}, {"123456789012345678901", 123456789012345678901.0}, {"１２", 0},
        {"\u3000 8", 8}, {"-0", 0}, {"0.0000", 0}, {"1e400", std::numeric_limits<double>::max()},
        {"-1e400", -std::numeric_limits<double>::max()}, {"1e-400", 0}, {"0.000e999", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
    // A text of ten thousand digits is beyond the doubles, not 0.
    EXPECT_EQ(Val(QString(10000, u'9')), std::numeric_limits<double>::max());
    // The other extreme: a value too small for a double comes out as 0.
    EXPECT_EQ(Val(QStringLiteral("0.") + QString(10000, u'0') + u'1'), 0);
    // -0.0 compares equal to 0, so only the sign bit can show that the minus was dropped.
    EXPECT_FALSE(std::signbit(Val(QStringLiteral("-0.0"))));
}

// Decimal texts read to the nearest double, exactly as the C library reads
// them, however many digits they have and wherever the point stands.
TEST(Val, ReadsDecimalsToTheNearestDouble) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937_64 random(35);
    for (int i = 0; i < 200000; ++i) {
        // The remainder has up to 17 digits, and the shift by 0 to 49 bits then shortens it, so
        // both short and long numbers occur.
        std::string text = std::to_string(random() % 100000000000000000ULL >> (random() % 50));
        // There is one more place for the point than there are digits, so it can also stand before
        // the first or after the last, as in ".25" and "25.".
        text.insert(random() % (text.size() + 1), ".");
        if (random() % 2)
            text.insert(0, "-");
        if (random() % 8 == 0)
            text += "e-3";
        // The comparison is exact, with no tolerance. Adding 0.0 turns a negative zero from strtod
        // into the plain zero that Val gives.
        ASSERT_EQ(Val(QString::fromLatin1(text)), std::strtod(text.c_str(), nullptr) + 0.0) << text;
    }
    // Hard cases for the last bit. 9007199254740993 is 2 to the 53rd plus 1, halfway between two
    // doubles, and has to go to the even one, 9007199254740992.
    for (const char *text : {"79.5", "0.1", "9007199254740993.0", "900719925474099.3", "0.30000000000000004",
                             "1234567.005", "-0.000", "99999999999999999.5"})
        EXPECT_EQ(Val(QString::fromLatin1(text)), std::strtod(text, nullptr) + 0.0) << text;
}

// A half goes to whichever neighbour is even, so 2.5 gives 2 and 3.5 gives 4, unlike FormatFixed,
// which writes 2.5 as "3". The value 4294967296.5 checks that the result is not cut to 32 bits.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value;
        std::int64_t whole;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.51, 3}, {0.5, 0},
                 {1.5, 2}, {4294967296.5, 4294967296LL}, {-0.4, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.whole) << c.value;
    // ValWhole reads the text and then rounds in the same way: 37.5 lies between 37 and 38, and 38
    // is even.
    EXPECT_EQ(ValWhole(QStringLiteral("37.5")), 38);
}

// Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 is stored as 0.30000000000000004
// and reads "0.3". 1234567890123.45 just fits with its fifteen digits, while 1e15 would need
// sixteen and takes the exponent form.
TEST(NumberText, WritesFifteenDigitsWithoutTrailingZeros) {
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0, "0"},         {45, "45"},       {45.6, "45.6"},        {-0.25, "-0.25"},
        {0.1 + 0.2, "0.3"}, {111111.13, "111111.13"}, {66.7, "66.7"}, {1234567890123.45, "1234567890123.45"},
        {-0.0, "0"},      {1e15, "1E+15"},  {100, "100"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberText(c.value), QString::fromUtf8(c.text)) << c.text;
    EXPECT_EQ(NumberText(std::int64_t{12345678901}), QStringLiteral("12345678901"));
    // The smallest 64-bit number has no positive counterpart, so a writer that simply negated it
    // first would overflow.
    EXPECT_EQ(NumberText(std::numeric_limits<std::int64_t>::min()), QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(NumberText(std::int64_t{-7}), QStringLiteral("-7"));
    EXPECT_EQ(NumberText(std::int64_t{0}), QStringLiteral("0"));
}

// Short decimals are written without the general formatter; whatever the
// way, the text is the value rounded to 15 significant digits.
TEST(NumberText, EveryValueReadsAsFifteenSignificantDigits) {
    // The reference text: printf's 15 digits with the exponent rewritten. A capital E replaces the
    // small one, the sign stays, and leading zeros go until two digits are left, so "1e-007" and
    // "1e-07" both become "1E-07".
    const auto general = [](double value) {
        if (value == 0)
            return QStringLiteral("0"); // no sign on nothing
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", value);
        QString text = QString::fromLatin1(buf);
        if (text.contains(u'e')) { // the exponent as the system writes it
            // The sign stands at e + 1, so the exponent's digits begin at e + 2.
            const int e = static_cast<int>(text.indexOf(u'e'));
            QString exponent = text.mid(e + 2);
            while (exponent.size() > 2 && exponent.startsWith(u'0'))
                exponent.remove(0, 1);
            text = text.left(e) + u'E' + text.at(e + 1) + exponent;
        }
        return text;
    };
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        switch (i % 4) {
        case 0: // a price times a rate
            // Such products carry binary noise: 3 * 0.1 is 0.30000000000000004 and must still read
            // "0.3".
            value = static_cast<double>(random() % 100000) * (static_cast<double>(random() % 100) / 100.0);
            break;
        case 1: // a short decimal typed
            value = static_cast<double>(random() % 10000000) / PowerOf10(static_cast<int>(random() % 7));
            break;
        case 2: // near a tenth, a half or a step of the 15th digit
            // One step below or above a value ending in 5 hundredths. In this case i % 8 is 2 or
            // 6, so the two directions take turns. A shortcut that scales and rounds carelessly
            // would go wrong here.
            value = std::nextafter(static_cast<double>(random() % 100000) / 10.0 + 0.05, i % 8 < 4 ? 0.0 : 1e300);
            break;
        default: // anything
            // Dropping 11 of the 64 bits leaves 53, which a double holds exactly. The exponents
            // from -70 to 9 then spread the values from tiny fractions to nearly 2 to the 62nd, so
            // both plain and exponent forms occur.
            value = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 70);
            break;
        }
        // Steps of 3 against the four kinds of value give each kind both signs.
        if (i % 3 == 0)
            value = -value;
        // Stops at the first mismatch instead of reporting thousands. Seventeen digits are enough
        // to identify the double that failed.
        ASSERT_EQ(NumberText(value), general(value)) << std::setprecision(17) << value;
    }
}

// 45.6f is really about 45.5999985. Seven significant digits bring back the price as it was typed,
// where the fifteen of NumberText would show the difference.
TEST(SingleText, ShowsSinglePrecisionPricesAsTyped) {
    EXPECT_EQ(SingleText(45.6f), QStringLiteral("45.6"));
    EXPECT_EQ(SingleText(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(SingleText(199.0f), QStringLiteral("199"));
    EXPECT_EQ(SingleText(12345.67f), QStringLiteral("12345.67"));
}

// Whole prices take a shorter way than other values; every float reads as
// printf's seven significant digits, the exponent written as the system
// writes it, whichever way it went.
TEST(SingleText, EveryFloatReadsAsSevenSignificantDigits) {
    const auto general = [](float value) {
        if (value == 0)
            return QStringLiteral("0"); // no sign on nothing
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
        QString text = QString::fromLatin1(buf);
        if (text.contains(u'e')) {
            const int e = static_cast<int>(text.indexOf(u'e'));
            QString exponent = text.mid(e + 2);
            while (exponent.size() > 2 && exponent.startsWith(u'0'))
                exponent.remove(0, 1);
            text = text.left(e) + u'E' + text.at(e + 1) + exponent;
        }
        return text;
    };
    // The values sit around the limits of the whole-number path. 9999999 is the largest whole
    // number with seven digits, and 10000000 already reads "1E+07". Floats of this size are 1
    // apart, so 9999999.5f is stored as 10000000, and 16777217.0f as 16777216. 1e-45f is the
    // smallest float above zero.
    const float odd[] = {0.0f, -0.0f, 1.0f, -1.0f, 199.0f, -45.0f, 9999999.0f, -9999999.0f, 10000000.0f,
                         -10000000.0f, 16777216.0f, 16777217.0f, 123456789.0f, 9999999.5f, 0.5f, -0.5f,
                         45.6f, 1e-5f, 3.4e38f, -3.4e38f, 1.17549435e-38f, 1e-45f, 99999.99f, 1234567.8f};
    for (const float value : odd)
        EXPECT_EQ(SingleText(value), general(value)) << std::setprecision(9) << value;
    std::mt19937 random(20261218);
    for (int i = 0; i < 100000; ++i) {
        float value = 0;
        switch (i % 3) {
        case 0: // a whole price, up to past the seven digits
            // The range runs to 29999999, so about two thirds of these values are past seven
            // digits and need the exponent form.
            value = static_cast<float>(random() % 30000000);
            break;
        case 1: // a price in cents
            value = static_cast<float>(random() % 10000000) / 100.0f;
            break;
        default: // anything
            // The generator gives 32 bits; dropping 8 leaves 24, as many as a float holds exactly.
            value = std::ldexp(static_cast<float>(random() >> 8), static_cast<int>(random() % 60) - 40);
            break;
        }
        if (i % 2 == 0)
            value = -value;
        ASSERT_EQ(SingleText(value), general(value)) << std::setprecision(9) << value;
    }
    // Tested apart from the rest because printf would write a word for it, while SingleText gives
    // "0".
    EXPECT_EQ(SingleText(std::numeric_limits<float>::quiet_NaN()), QStringLiteral("0"));
}

// Rounding works on the digits of the number's text, not on its binary value. 1.005 is stored
// slightly below 1.005, yet its text ends in 5 and gives "1.01". A result of zero loses its minus,
// so -0.004 gives "0.00".
TEST(FormatFixed, RoundsHalvesAwayFromZeroOnTheDecimalText) {
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0.125, "0.13"}, {-0.125, "-0.13"}, {1.005, "1.01"}, {2.675, "2.68"}, {3, "3.00"},
        {9.995, "10.00"}, {-0.004, "0.00"}, {111111.13, "111111.13"}, {0.5, "0.50"}, {-99.999, "-100.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatFixed(c.value, 2), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(FormatFixed(2.5, 0), QStringLiteral("3"));
    // 45.605f is stored as about 45.6049995, below the half. The result is 45.61 because the
    // seven-digit text 45.605 is what gets rounded.
    EXPECT_EQ(FormatFixedSingle(45.605f, 2), QStringLiteral("45.61"));
}

// The texts as the rounding has always shown them, odd ones included: a
// faster path for plain number texts must give the same characters.
TEST(FormatFixed, KeepsItsTextsForEveryKindOfInput) {
    // One input with its three results. FormatFixed pads to the places asked for and reads an
    // exponent, so "1.5e3" gives "1500.00", while FormatNumberText drops trailing zeros after
    // rounding, so "9.995" gives "10", and leaves "1.5e3" as it stands. Text that is no number
    // keeps its characters, as "abc.00" shows.
    const struct {
        const char *in;
        const char *none; // no decimals
        const char *two;  // two decimals
        const char *shown; // FormatNumberText
    } cases[] = {
        {"", "0", "0.00", ""},
        {"0", "0", "0.00", "0"},
        {"-0", "0", "0.00", "-0"},
        {"+7.5", "8", "7.50", "7.5"},
        {"-", "0", "0.00", "-"},
        {".", "0", "0.00", "."},
        {".5", "1", "0.50", "0.5"},
        {"-.5", "-1", "-0.50", "-0.5"},
        {"5.", "5", "5.00", "5."},
        {"0.045", "0", "0.05", "0.05"},
        {"-0.045", "0", "-0.05", "-0.05"},
        {"-0.005", "0", "-0.01", "-0.01"},
        {"-0.004", "0", "0.00", "0"},
        {"9.995", "10", "10.00", "10"},
        {"-9.995", "-10", "-10.00", "-10"},
        {"999.995", "1000", "1000.00", "1000"},
        {"00012.3450", "12", "12.35", "12.35"},
        {"  3.456  ", "3", "3.46", "3.46"},
        {"\t-2.5", "-3", "-2.50", "-2.5"},
        {"1.5e3", "1500", "1500.00", "1.5e3"},
        {"-2.5E-3", "-0", "-0.00", "0"},
        {"abc", "abc", "abc.00", "abc"},
        {"1.x5", "2", "1.x5", "1.x5"},
        {"3/5", "3/5", "3/5.00", "3/5"},
        {"1,234.5", "1,235", "1,234.50", "1,234.5"},
        {"--1.5", "--2", "--1.50", "--1.5"},
        {"+-1", "-1", "-1.00", "+-1"},
        {"1.2.3", "1", "1.2.", "1.2"},
        {"123456789012345678901234567890.125", "123456789012345678901234567890",
         "123456789012345678901234567890.13", "123456789012345678901234567890.125"},
        {"99999999999999999999.995", "100000000000000000000", "100000000000000000000.00", "99999999999999999999.995"},
        {"0.000000000000000000000005", "0", "0.00", "0"},
    };
    for (const auto &c : cases) {
        const QString in = QString::fromUtf8(c.in);
        EXPECT_EQ(FormatFixed(in, 0), QString::fromUtf8(c.none)) << c.in;
        EXPECT_EQ(FormatFixed(in, 2), QString::fromUtf8(c.two)) << c.in;
        EXPECT_EQ(FormatNumberText(in), QString::fromUtf8(c.shown)) << c.in;
    }
    // A text of 10,000 nines carries into one more digit.
    const QString nines = QString(10000, u'9') + QStringLiteral(".995");
    EXPECT_EQ(FormatFixed(nines, 2), u'1' + QString(10000, u'0') + QStringLiteral(".00"));
    // With one place, the 9 after the point is followed by another 9 and rounds up, so the carry
    // runs through the point and all the nines, behind the minus sign.
    EXPECT_EQ(FormatFixed(u'-' + nines, 1), QStringLiteral("-1") + QString(10000, u'0') + QStringLiteral(".0"));
}

// The shortcuts for a value give what the texts they stand for give.
TEST(FormatNumberValue, IsTheShownTextOfTheValuesNumberText) {
    // Besides ordinary prices the list has halves of both signs, values that NumberText writes
    // with an exponent, such as 1e-7 and 1e300, and infinity and NaN, for which a shortcut needs
    // its own way out.
    const double values[] = {0,     238.5,       -238.5, 0.125, -0.125, 1234567.005, 1e15 + 0.5, 1e-7,
                             1e300, -1e-5,       2.675,  0.3 - 0.1, 7, -3, 169.15, 99.995, 0.0049,
                             std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (const double v : values) {
        for (const int style : {0, 1, 2})
            EXPECT_EQ(FormatNumberValue(v, style), FormatNumberText(NumberText(v), style)) << v << " style " << style;
        for (const int places : {0, 1, 2, 3}) {
            // FixedValue must equal the rounded text read back as a number, whatever shorter way
            // it takes.
            const double shown = Val(FormatFixed(v, places));
            // NaN is not equal even to itself, so two NaN results have to be matched separately.
            EXPECT_TRUE(FixedValue(v, places) == shown || (std::isnan(shown) && std::isnan(FixedValue(v, places))))
                << v << " places " << places;
        }
    }
    EXPECT_EQ(FormatNumberValue(238.5), QStringLiteral("238.5"));
    EXPECT_EQ(FormatNumberValue(1234567.005), QStringLiteral("1234567.01"));
    // Style 1 keeps its one decimal even when it is zero: 1234567.005 rounds to 1234567.0.
    EXPECT_EQ(FormatNumberValue(1234567.005, 1), QStringLiteral("1234567.0"));
    EXPECT_EQ(FixedValue(2.675, 2), 2.68);
    EXPECT_EQ(FixedValue(-0.125, 2), -0.13);
}

// A text whose value is whole is returned as it stands, so "3.0" keeps its zero. A fraction is
// rounded to two places and then loses its trailing zeros: "1.996" becomes 2.00 and is shown as
// "2".
TEST(FormatNumberText, KeepsWholeTextsAndShortensFractions) {
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"2.5", "2.5"}, {"3.456", "3.46"}, {"3.125", "3.13"}, {"-3.125", "-3.13"}, {"1.996", "2"},
        {"0.004", "0"}, {"7", "7"},        {"3.0", "3.0"},    {"", ""},            {"abc", "abc"},
        {"0.125", "0.13"}, {"-0.125", "-0.13"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatNumberText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(FormatNumberText, StylesOneAndTwoGiveFixedDecimals) {
    // The number of the style is the number of decimals, and zeros are kept: "1.996" gives "2.0"
    // and "2.00". Here too a minus disappears when nothing but zeros is left, as with "-0.004".
    const struct {
        const char *in;
        const char *one;
        const char *two;
    } cases[] = {
        {"2.5", "2.5", "2.50"},     {"3.456", "3.5", "3.46"},   {"3.125", "3.1", "3.13"},
        {"-3.125", "-3.1", "-3.13"}, {"0.05", "0.1", "0.05"},   {"-0.05", "-0.1", "-0.05"},
        {"0.04", "0.0", "0.04"},     {"-0.004", "0.0", "0.00"}, {"1.996", "2.0", "2.00"},
        {"99.95", "100.0", "99.95"}, {"1.005", "1.0", "1.01"},  {"12345678.25", "12345678.3", "12345678.25"},
        // A whole number keeps its text whatever the style.
        {"7", "7", "7"}, {"3.0", "3.0", "3.0"}, {"", "", ""}, {"abc", "abc", "abc"}, {"-2", "-2", "-2"},
    };
    for (const auto &c : cases) {
        const QString in = QString::fromUtf8(c.in);
        EXPECT_EQ(FormatNumberText(in, 1), QString::fromUtf8(c.one)) << c.in;
        EXPECT_EQ(FormatNumberText(in, 2), QString::fromUtf8(c.two)) << c.in;
    }
    // Any other style is style 0.
    EXPECT_EQ(FormatNumberText(QStringLiteral("3.456"), 7), QStringLiteral("3.46"));
}

// Unlike NumberText, this does not stop at fifteen digits or change to an exponent. Doubles near
// 1.2e17 lie 16 apart, so 123456789012345678 is already stored as 123456789012345680, and that is
// what is shown.
TEST(FullNumberText, ShowsEveryDigitAndNeverAnExponent) {
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0, "0"},           {-0.0, "0"},         {16777217, "16777217"},   {123456789012345678.0, "123456789012345680"},
        {1e20, "100000000000000000000"}, {-2.5e15, "-2500000000000000"}, {12.5, "12.5"}, {-0.25, "-0.25"},
        {0.000001, "0.000001"}, {1234567890123456.5, "1234567890123456.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FullNumberText(c.value), QString::fromLatin1(c.text)) << c.text;
}

// Rounds an amount to a whole number, working away from zero for negative ones: "-3.2" rounded up
// is "-4". Half up looks at the first decimal alone, so "12.49" stays 12. Rounding up needs no
// more than a point in the text: "12.05" and even "12." give 13. Empty text and text that is no
// number come back unchanged.
TEST(RoundAmount, OnlyTheTenthsDigitDecidesUnderEachRule) {
    const struct {
        const char *amount;
        const char *cutOff;
        const char *halfUp;
        const char *up;
    } cases[] = {
        {"12", "12", "12", "12"},     {"12.5", "12", "13", "13"},    {"12.49", "12", "12", "13"},
        {"12.05", "12", "12", "13"},  {"0.3", "0", "0", "1"},        {"99.96", "99", "100", "100"},
        {"-3.7", "-3", "-4", "-4"},   {"-3.2", "-3", "-3", "-4"},    {"-0.5", "0", "-1", "-1"},
        {"12.", "12", "12", "13"},    {".5", "0", "1", "1"},         {"", "", "", ""},
        {"abc", "abc", "abc", "abc"},
    };
    for (const auto &c : cases) {
        const QString amount = QString::fromUtf8(c.amount);
        EXPECT_EQ(RoundAmount(amount, RoundingCutOff), QString::fromUtf8(c.cutOff)) << c.amount;
        EXPECT_EQ(RoundAmount(amount, RoundingHalfUp), QString::fromUtf8(c.halfUp)) << c.amount;
        EXPECT_EQ(RoundAmount(amount, RoundingUp), QString::fromUtf8(c.up)) << c.amount;
    }
}

// The two fractions together identify the rule: cutting off would turn 12.5 into 12, and rounding
// up would turn 12.4 into 13.
TEST(RoundAmount, WithoutAValidRuleRoundsHalfUp) {
    EXPECT_EQ(RoundAmount(QStringLiteral("12.5"), QString()), QStringLiteral("13"));
    EXPECT_EQ(RoundAmount(QStringLiteral("12.4"), QStringLiteral("随便")), QStringLiteral("12"));
    EXPECT_EQ(RoundAmount(QStringLiteral("12"), QString()), QStringLiteral("12"));
}

} // namespace

// A number box: a sign, digits and one point, blanks around; a blank box
// is 0. Everything else is refused; beyond the range a box clamps or
// refuses.
TEST(ReadNumberBox, TakesPlainNumbersOnly) {
    struct Case {
        const char *typed;
        bool ok;
        double value;
    };
    // Stricter than Val, which would read 1000 from "1e3" and 12 from "12元". Here one character
    // that does not belong refuses the whole text.
    const Case cases[] = {
        {"12", true, 12},      {" -3.5 ", true, -3.5}, {"+7", true, 7},     {".5", true, 0.5},   {"5.", true, 5},
        {"", true, 0},         {"  ", true, 0},        {"1e3", false, 0},   {"9e99", false, 0},  {"inf", false, 0},
        {"nan", false, 0},     {"1.2.3", false, 0},    {"--1", false, 0},   {"+-1", false, 0},   {"-", false, 0},
        {".", false, 0},       {"1,000", false, 0},    {"1 2", false, 0},   {"１２", false, 0}, {"0x10", false, 0},
        {"12元", false, 0},
    };
    for (const Case &c : cases) {
        const TypedNumber typed = ReadNumberBox(QString::fromUtf8(c.typed), AmountBox);
        EXPECT_EQ(typed.ok, c.ok) << c.typed;
        // The value is compared only for accepted text; for refused text the hint is what counts.
        if (c.ok)
            EXPECT_EQ(typed.value, c.value) << c.typed;
        else
            EXPECT_EQ(typed.hint, NotANumberHint) << c.typed;
    }
    // A blank box is accepted with the value 0, so the empty flag is what tells it from a typed 0.
    EXPECT_TRUE(ReadNumberBox(QStringLiteral(" "), AmountBox).empty);
}

// Money keeps the cent, pieces are whole; zeros after the last digit that
// counts change nothing, and the unit is checked after the characters.
TEST(ReadNumberBox, MoneyToTheCentAndWholePieces) {
    struct Case {
        const char *typed;
        NumberBoxRule rule;
        double value; // when taken
        // Points to one of the shared hint texts, so it is followed only when it is not null.
        const QString *hint; // null: taken
    } const cases[] = {
        {"12.34", MoneyBox, 12.34, nullptr},       {"12.345", MoneyBox, 0, &MoneyDecimalsHint},
        {"-0.001", MoneyBox, 0, &MoneyDecimalsHint}, {"12.3400", MoneyBox, 12.34, nullptr},
        {"12.", MoneyBox, 12, nullptr},            {"1e3", MoneyBox, 0, &NotANumberHint},
        {"12.345", AmountBox, 12.345, nullptr},    {"2", PiecesBox, 2, nullptr},
        {"-3", PiecesBox, -3, nullptr},            {"2.0", PiecesBox, 2, nullptr},
        {"2.5", PiecesBox, 0, &WholePiecesHint},   {"0.01", PiecesBox, 0, &WholePiecesHint},
        {"2.5x", PiecesBox, 0, &NotANumberHint},
    };
    for (const Case &c : cases) {
        const TypedNumber typed = ReadNumberBox(QString::fromUtf8(c.typed), c.rule);
        EXPECT_EQ(typed.ok, c.hint == nullptr) << c.typed;
        if (c.hint)
            EXPECT_EQ(typed.hint, *c.hint) << c.typed;
        else
            EXPECT_EQ(typed.value, c.value) << c.typed;
    }
    // Nine digits pass the character and unit checks and fail on the range, whose hint depends on
    // the rule of the box.
    EXPECT_EQ(ReadNumberBox(QStringLiteral("100000000"), MoneyBox).hint, NumberOutOfRangeHint(MoneyBox));
    EXPECT_EQ(ReadNumberBox(QStringLiteral("100000000"), PiecesBox).hint, NumberOutOfRangeHint(PiecesBox));
}

TEST(NamedNumberHint, NamesTheBoxUnlessTheUnitSaysIt) {
    // "1e300" is refused for its letter, not for its size, so the name of the box is set in front
    // of the not-a-number hint, after the leading bars. The hints about cents and whole pieces
    // come back without the name.
    EXPECT_EQ(NamedNumberHint(QStringLiteral("吊牌价"), ReadNumberBox(QStringLiteral("1e300"), MoneyBox)),
              QStringLiteral("||‘吊牌价’请输入数字：只能有数字、一个正负号和一个小数点。"));
    EXPECT_EQ(NamedNumberHint(QStringLiteral("吊牌价"), ReadNumberBox(QStringLiteral("1.005"), MoneyBox)), MoneyDecimalsHint);
    EXPECT_EQ(NamedNumberHint(QStringLiteral("数量"), ReadNumberBox(QStringLiteral("2.5"), PiecesBox)), WholePiecesHint);
}

TEST(ReadNumberBox, RangesRefuseOrClamp) {
    // The limits are the same on both sides of zero, and 99999999.99 itself is still inside.
    EXPECT_TRUE(ReadNumberBox(QStringLiteral("99999999.99"), AmountBox).ok);
    EXPECT_TRUE(ReadNumberBox(QStringLiteral("-99999999.99"), AmountBox).ok);
    const TypedNumber tooLarge = ReadNumberBox(QStringLiteral("100000000"), AmountBox);
    EXPECT_FALSE(tooLarge.ok);
    EXPECT_EQ(tooLarge.hint, NumberOutOfRangeHint(AmountBox));
    EXPECT_FALSE(ReadNumberBox(QString(10000, u'9'), AmountBox).ok); // never more digits than a box takes

    // The options' numbers lose their sign and stay within what a row holds.
    EXPECT_EQ(ReadNumberBox(QStringLiteral("99999999999"), OptionNumberBox).value, 2147483647);
    EXPECT_EQ(ReadNumberBox(QStringLiteral("-5"), OptionNumberBox).value, 5);
    EXPECT_EQ(ReadNumberBox(QString(10000, u'9'), OptionNumberBox).value, 2147483647);
    // Clamping applies to the range alone; a letter in the text is still refused.
    EXPECT_FALSE(ReadNumberBox(QStringLiteral("9e99"), OptionNumberBox).ok);
}
