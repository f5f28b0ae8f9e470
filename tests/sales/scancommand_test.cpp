#include "sales/scancommand.h"

#include <gtest/gtest.h>

namespace {

using E = ScanEntry;

struct EntryCase {
    const char16_t *text;
    bool lineSelected;
    ScanEntry entry;
};

void PrintTo(const EntryCase &c, std::ostream *out) {
    *out << '"' << QString::fromUtf16(c.text).toStdString() << (c.lineSelected ? "\" on a line" : "\" on no line");
}

class ScanEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ScanEntryTest, TheFirstRowThatFitsDecides) {
    EXPECT_EQ(ParseScanCommand(QString::fromUtf16(GetParam().text), GetParam().lineSelected), GetParam().entry);
}

// The rows in their order, each with the entries at its edges and those
// an earlier row takes first.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScanEntryTest,
    ::testing::Values(
        // 1: empty, blanks too.
        EntryCase{u"", true, E::Empty}, EntryCase{u"   ", false, E::Empty},
        // 2 to 10: the whole text, blanks around it left off.
        EntryCase{u"+", true, E::PickLines}, EntryCase{u" + ", false, E::PickLines},
        EntryCase{u"*", true, E::ModifyLine}, EntryCase{u"-", true, E::DeleteLine},
        EntryCase{u"//", true, E::PickEmployee}, EntryCase{u"/*", true, E::PickMember},
        EntryCase{u"/-", true, E::PickRemark}, EntryCase{u"++", true, E::PayWithPoints},
        EntryCase{u"+-", true, E::PayWithGift}, EntryCase{u"--", true, E::PayInMoney},
        // 11: "/" and three digits.
        EntryCase{u"/123", false, E::EmployeeByCode}, EntryCase{u"/000", true, E::EmployeeByCode},
        EntryCase{u"/12a", false, E::Remark}, EntryCase{u"/1234", false, E::Remark},
        EntryCase{u"/１２３", false, E::Remark}, // wide digits are no number
        // 12: eleven digits beginning with 1, "/" before them or not, line or none.
        EntryCase{u"13800138000", false, E::MemberByMobile}, EntryCase{u"13800138000", true, E::MemberByMobile},
        EntryCase{u"/13800138000", true, E::MemberByMobile},
        EntryCase{u"1380013800", true, E::Barcode},    // ten digits
        EntryCase{u"1380013800a", false, E::Barcode},  // a letter inside
        EntryCase{u"1380 138000", false, E::Barcode},  // a blank inside
        EntryCase{u"23800138000", false, E::Barcode},  // not beginning with 1
        EntryCase{u"/23800138000", false, E::Remark},
        EntryCase{u"/1380013800a", false, E::Remark},
        // 13: "/" and a remark; "//x" is none.
        EntryCase{u"/12", true, E::Remark}, EntryCase{u"/vip 顾客", false, E::Remark},
        EntryCase{u"//x", false, E::Barcode}, EntryCase{u"//x", true, E::Barcode},
        // 14: "+" and a rate.
        EntryCase{u"+0.9", false, E::ReceivedShare}, EntryCase{u"+.5", false, E::ReceivedShare},
        EntryCase{u"+1.00", false, E::ReceivedShare}, EntryCase{u"+1.0", false, E::ReceivedShare},
        EntryCase{u"+0.00", false, E::ReceivedShare}, EntryCase{u"+0.0", false, E::ReceivedShare},
        EntryCase{u"+2.5", false, E::Barcode}, EntryCase{u"+1.000", false, E::Barcode},
        EntryCase{u"+0.000", true, E::Barcode}, EntryCase{u"+-0.5", false, E::Barcode},
        // 15: "+" and an amount.
        EntryCase{u"+250", false, E::ReceivedAmount}, EntryCase{u"+0", false, E::ReceivedAmount},
        EntryCase{u"+1", true, E::ReceivedAmount}, EntryCase{u"+99999", false, E::ReceivedAmount},
        EntryCase{u"+100000", false, E::Barcode}, EntryCase{u"+00", false, E::Barcode},
        // 16: a quantity, only on a line.
        EntryCase{u"1", true, E::Quantity}, EntryCase{u"-1", true, E::Quantity}, EntryCase{u"7", true, E::Quantity},
        EntryCase{u"-7", true, E::Quantity}, EntryCase{u"9A", true, E::Quantity},
        EntryCase{u"5", false, E::Barcode}, EntryCase{u"-0", true, E::Barcode},
        // 17: a discount rate, only on a line.
        EntryCase{u"0.85", true, E::Discount}, EntryCase{u".85", true, E::Discount},
        EntryCase{u"1.00", true, E::Discount}, EntryCase{u"0.0", true, E::Discount},
        EntryCase{u"1.0", true, E::Discount}, EntryCase{u"0.00", true, E::Discount},
        EntryCase{u"1.5", true, E::Barcode}, EntryCase{u"-0.5", true, E::Barcode},
        EntryCase{u"0.85", false, E::Barcode},
        // 18: a unit price, only on a line; three characters are too many
        // for a quantity.
        EntryCase{u"10", true, E::Price}, EntryCase{u"005", true, E::Price}, EntryCase{u"-15", true, E::Price},
        EntryCase{u"0", true, E::Price}, EntryCase{u"99999", true, E::Price},
        EntryCase{u"100000", true, E::Barcode}, EntryCase{u"-99999", true, E::Barcode},
        EntryCase{u"10", false, E::Barcode},
        // 19: anything else.
        EntryCase{u"6901000000011", true, E::Barcode}, EntryCase{u"ab12", false, E::Barcode},
        EntryCase{u"'; DROP TABLE ZLCP; --", true, E::Barcode}));

TEST(ScanCommandTextTest, OnlyBlanksAreTrimmedAndTheRestIsUpperCase) {
    EXPECT_EQ(ScanCommandText(QStringLiteral("  ab12  ")), "AB12");
    EXPECT_EQ(ScanCommandText(QStringLiteral("\rab ")), "\rAB");
    EXPECT_EQ(TrimBlanks(QStringLiteral("  /Vip Kunde ")), "/Vip Kunde");
    // A carriage return in front keeps the entry from being a command.
    EXPECT_EQ(ParseScanCommand(QStringLiteral("\r+"), false), ScanEntry::Barcode);
}

struct CleanCase {
    QString typed;
    QString kept;
};

class CleanScanTextTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanScanTextTest, ControlCharactersGoTheCarriageReturnStaysTheLengthIsCut) {
    EXPECT_EQ(CleanScanText(GetParam().typed), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CleanScanTextTest,
    ::testing::Values(CleanCase{QStringLiteral("6901"), QStringLiteral("6901")},
                      CleanCase{QStringLiteral("69\t01\n\x01\x1b"), QStringLiteral("6901")},
                      CleanCase{QStringLiteral("69\r01"), QStringLiteral("69\r01")},
                      CleanCase{QString::fromUtf16(u"69\u0085\u007f01"), QStringLiteral("6901")},
                      CleanCase{QString(10000, u'9'), QString(128, u'9')},
                      CleanCase{QString(200, u'\n') + QStringLiteral("12"), QStringLiteral("12")},
                      // A character of two halves is not cut in two.
                      CleanCase{QString(127, u'1') + QString::fromUtf16(u"\U0001F600"), QString(127, u'1')}));

} // namespace
