/*
 * Checks the comma-separated texts that record payments: method and amount pairs for a checkout,
 * and entries of four fields for a settlement. Builders and parsers are run against each other, so
 * the field order and the number format must stay the same on both sides. Keys go in as text at
 * checkout and come back from the parsers as numbers.
 */
#include "core/paymenttext.h"

#include <gtest/gtest.h>

namespace {

const QString Cash = QStringLiteral("10000001");
const QString Card = QStringLiteral("10000002");
const QString Voucher = QStringLiteral("10000003");

TEST(PaymentTextTest, CheckoutLines) {
    struct Case {
        const char *what;
        QList<PaymentLine> lines;
        // Added to the first line's amount: 150 with -50 open gives 100, and 111111.13 with 0.2
        // gives 111111.33. When the first line is empty the open amount is dropped, not moved on,
        // so the card's 100 stays 100 with -20 open.
        QString open;
        QString text;
    };
    const Case cases[] = {
        {"change is netted into the first method", {{Cash, "150"}, {Card, ""}}, "-50", "10000001,100"},
        {"two methods in line order", {{Cash, "60"}, {Card, "40"}}, "0", "10000001,60,10000002,40"},
        {"an empty first line takes no open amount", {{Cash, ""}, {Card, "100"}}, "-20", "10000002,100"},
        {"a zero amount is skipped", {{Cash, "0"}, {Card, "12.5"}}, "", "10000002,12.5"},
        {"an empty key ends the list", {{Cash, "10"}, {"", "5"}, {Voucher, "7"}}, "", "10000001,10"},
        {"a return is negative", {{Cash, "-80"}}, "", "10000001,-80"},
        {"a withdrawal is positive", {{Cash, "200"}}, "", "10000001,200"},
        {"nothing paid", {{Cash, ""}, {Card, "0"}}, "", ""},
        {"no lines", {}, "-5", ""},
        {"cents survive in double", {{Cash, "111111.13"}, {Card, "0.1"}}, "0.2", "10000001,111111.33,10000002,0.1"},
        {"a big amount has no exponent", {{Cash, "1234567890123"}}, "", "10000001,1234567890123"},
        {"a hostile key cell adds no field", {{"1,2,3", "9"}}, "", "1,9"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BuildPaymentText(c.lines, c.open), c.text) << c.what;
}

// The amount is the size of the first value less the size of the second: 350 - 500 = -150, and for
// "-350" and "100.5" it is 350 - 100.5 = 249.5.
TEST(PaymentTextTest, BalanceEdit) {
    EXPECT_EQ(BuildBalanceEditText(10000009, "350", "500"), "10000009,-150");
    EXPECT_EQ(BuildBalanceEditText(10000009, "-350", "100.5"), "10000009,249.5") << "sizes of both values";
    EXPECT_EQ(BuildBalanceEditText(std::nullopt, "350", "500"), "") << "no method named 存款";
}

TEST(PaymentTextTest, SettlementEntriesRoundTrip) {
    const SettlementEntry entry{-30.5, 0, "2026-12-16 10:15:00", 10000004};
    const QString text = FormatSettlementEntry(entry);
    EXPECT_EQ(text, "30.5,0,2026-12-16 10:15:00,10000004") << "the amount is written as its size";
    const std::optional<SettlementEntry> parsed = ParseSettlementEntry(text);
    ASSERT_TRUE(parsed);
    // The sign is lost on the way: -30.5 went in and 30.5 comes back.
    EXPECT_EQ(*parsed, (SettlementEntry{30.5, 0, "2026-12-16 10:15:00", 10000004}));

    const SettlementEntry second{12, 10000077, "2026-12-17 09:00:00", 10000005};
    QString open = AppendSettlementEntry(QString(), entry);
    EXPECT_EQ(open, text) << "no leading separator on an empty text";
    open = AppendSettlementEntry(open, second);
    EXPECT_EQ(open, text + ",12,10000077,2026-12-17 09:00:00,10000005");
    const QList<SettlementEntry> all = ParseSettlementEntries(open);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1], second);
    EXPECT_FALSE(ParseSettlementEntry(open)) << "a settlement row holds exactly one entry";
    // Entries are cut off in fours, so the two fields left over after the second entry are
    // ignored.
    EXPECT_EQ(ParseSettlementEntries(open + ",1,2").size(), 2) << "a short tail is no entry";

    // A comma kept inside the date-time would make five fields and shift the operator out of its
    // place.
    EXPECT_EQ(FormatSettlementEntry({1, 2, "2026-12-16, 10:00:00", 3}), "1,2,2026-12-16 10:00:00,3")
        << "a separator in the date-time is dropped";
}

TEST(PaymentTextTest, SettlementParseReadsTheOperatorsFirstEightCharacters) {
    const std::optional<SettlementEntry> parsed = ParseSettlementEntry("5,0,2026-12-16 10:15:00,10000004扩展");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->operatorKey, 10000004);
    // An empty text, three fields and five fields are all refused.
    for (const QString &bad : {QString(), QStringLiteral("5,0,2026-12-16 10:15:00"), QStringLiteral("5,0,a,b,c")})
        EXPECT_FALSE(ParseSettlementEntry(bad)) << bad.toStdString();
}

TEST(PaymentTextTest, PaymentEntriesParse) {
    const QString text = BuildPaymentText({{Cash, "60"}, {Card, "40.25"}}, "");
    EXPECT_EQ(ParsePaymentEntries(text), (QList<PaymentEntry>{{10000001, 60}, {10000002, 40.25}}));
    EXPECT_EQ(PaymentAmountOf(text, 10000002), 40.25);
    EXPECT_EQ(PaymentAmountOf(text, 10000003), 0);
    EXPECT_EQ(PaymentAmountOf("10000001,-80", 10000001), -80);
    EXPECT_TRUE(ParsePaymentEntries("").isEmpty());
    // Unlike a settlement's short tail, a last key without an amount is kept, with amount 0.
    EXPECT_EQ(ParsePaymentEntries("10000001,5,10000002"), (QList<PaymentEntry>{{10000001, 5}, {10000002, 0}}));
}

} // namespace
