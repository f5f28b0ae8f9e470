/*
 * Checks how a date becomes the keys that birthdays are matched by: a solar key, and a lunar key
 * where the lunar table covers the date. Two table-driven tests call the conversions directly; the
 * last one follows the keys through InitGlobals into the shared start-up values, under a fixed
 * clock.
 */
#include "core/birthdaykeys.h"
#include "core/clock.h"
#include "core/startupvalues.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

TEST(LunarBirthdayKeyTest, TurnsNamesIntoDigits) {
    // A key is 1, then the month and the day in two digits each: 十一月廿三 gives 1, 11 and 23, so
    // 11123.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("正月初五"), QStringLiteral("10105")},
        {QStringLiteral("一月初一"), QStringLiteral("10101")},
        {QStringLiteral("十月初十"), QStringLiteral("11010")},
        {QStringLiteral("十一月廿三"), QStringLiteral("11123")},
        {QStringLiteral("十二月三十"), QStringLiteral("11230")},
        {QStringLiteral("八月十九"), QStringLiteral("10819")},
        {QStringLiteral("二月二十"), QStringLiteral("10220")},
        // A leap month keeps its name, so no member's key matches it.
        {QStringLiteral("闰四月十五"), QStringLiteral("1闰四15")},
    };
    for (const auto &[text, key] : cases)
        EXPECT_EQ(LunarBirthdayKey(text), key) << text.toStdString();
}

TEST(BirthdayKeysForTest, SolarAndLunarKeys) {
    // The solar key is 0 with month and day, so 14 February gives 00214; a comma and the lunar key
    // follow when the date has one.
    const std::vector<std::pair<QDate, QString>> cases = {
        {QDate(2024, 2, 14), QStringLiteral("00214,10105")},    // 正月初五
        {QDate(2021, 2, 11), QStringLiteral("00211,11230")},    // the last day of the 2020 lunar year
        {QDate(2021, 2, 12), QStringLiteral("00212,10101")},    // past the end of the old table
        {QDate(2025, 12, 12), QStringLiteral("01212,11023")},   // 十月廿三
        {QDate(2020, 5, 23), QStringLiteral("00523,1闰四01")},  // leap month
        {QDate(1921, 2, 7), QStringLiteral("00207")},           // before the table: solar alone
        {QDate(2101, 1, 29), QStringLiteral("00129")},          // after the table
    };
    for (const auto &[date, keys] : cases)
        EXPECT_EQ(BirthdayKeysFor(date), keys) << date.toString(Qt::ISODate).toStdString();
}

TEST(ComputeBirthdayKeysTest, StartUpKeepsTodaysKeys) {
    TestProgramFolder folder; // clock fixed at 2026-12-16
    EXPECT_EQ(ComputeBirthdayKeys(), BirthdayKeysFor(QDate(2026, 12, 16)));
    ASSERT_TRUE(InitGlobals());
    EXPECT_EQ(Startup().TodayBirthdayKeys, QStringLiteral("01216,11108")); // 十一月初八

    SetFixedClock(QDateTime(QDate(2024, 2, 14), QTime(8, 0)));
    // InitGlobals has to run again to refill the start-up values from the moved clock.
    ASSERT_TRUE(InitGlobals());
    EXPECT_TRUE(Startup().TodayBirthdayKeys.contains(QStringLiteral("10105")));
    EXPECT_TRUE(Startup().TodayBirthdayKeys.contains(QStringLiteral("00214")));
    EXPECT_FALSE(Startup().TodayBirthdayKeys.contains(QStringLiteral("10106")));
}

} // namespace
