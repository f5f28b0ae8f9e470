#include "core/clock.h"
#include "core/lunarcalendar.h"

#include <gtest/gtest.h>

namespace {

// The published rows the table must keep, in the table's encoding.
TEST(LunarYearDataTest, KeepsThePublishedRows) {
    EXPECT_EQ(LunarYearData(1921), 2635);   // A4B, no leap month
    EXPECT_EQ(LunarYearData(1922), 333387); // 5164B, leap after month 5
    EXPECT_EQ(LunarYearData(2012), 267946); // 416AA, leap after month 4
    EXPECT_EQ(LunarYearData(2017), 395863); // 60A57, leap after month 6
    EXPECT_EQ(LunarYearData(2020), 265877); // 40E95, leap after month 4
    EXPECT_EQ(LunarYearData(1920), 0);
    EXPECT_EQ(LunarYearData(2101), 0);

    int leapYears = 0;
    for (int year = 1921; year <= 2020; ++year)
        leapYears += LunarYearData(year) >= 65536;
    EXPECT_EQ(leapYears, 37);
}

struct TextCase {
    QDate date;
    const char16_t *text;
};

void PrintTo(const TextCase &c, std::ostream *out) { *out << c.date.toString(Qt::ISODate).toStdString(); }

class LunarDateTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(LunarDateTextTest, GivesMonthAndDayNames) {
    EXPECT_EQ(LunarDateText(GetParam().date), QString::fromUtf16(GetParam().text)) << GetParam().date.toString(Qt::ISODate).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Dates, LunarDateTextTest,
    ::testing::Values(
        // The table's edges.
        TextCase{QDate(1921, 2, 8), u"正月初一"}, TextCase{QDate(1921, 2, 7), u""},
        TextCase{QDate(2101, 1, 28), u"十二月廿九"}, TextCase{QDate(2101, 1, 29), u""},
        // Published dates up to 2020, the leap day of 2000 counted.
        TextCase{QDate(2012, 1, 23), u"正月初一"}, TextCase{QDate(2000, 3, 1), u"正月廿六"},
        TextCase{QDate(2020, 5, 23), u"闰四月初一"}, TextCase{QDate(2020, 6, 20), u"闰四月廿九"},
        TextCase{QDate(2020, 6, 21), u"五月初一"}, TextCase{QDate(1922, 6, 25), u"闰五月初一"},
        // Day 30 of a long month stays in it; the next day starts the year.
        TextCase{QDate(2021, 2, 11), u"十二月三十"}, TextCase{QDate(2021, 2, 12), u"正月初一"},
        // New years and leap months after 2020.
        TextCase{QDate(2022, 2, 1), u"正月初一"}, TextCase{QDate(2023, 1, 22), u"正月初一"},
        TextCase{QDate(2023, 3, 22), u"闰二月初一"}, TextCase{QDate(2024, 2, 10), u"正月初一"},
        TextCase{QDate(2025, 1, 29), u"正月初一"}, TextCase{QDate(2025, 7, 25), u"闰六月初一"},
        TextCase{QDate(2026, 2, 17), u"正月初一"}, TextCase{QDate(2030, 2, 3), u"正月初一"},
        TextCase{QDate(2100, 2, 9), u"正月初一"},
        // 2100 has no 29 February: the day after the 28th is the next day.
        TextCase{QDate(2100, 2, 28), u"正月二十"}, TextCase{QDate(2100, 3, 1), u"正月廿一"},
        // Day names in every band.
        TextCase{QDate(2024, 2, 19), u"正月初十"}, TextCase{QDate(2024, 2, 20), u"正月十一"},
        TextCase{QDate(2024, 2, 29), u"正月二十"}, TextCase{QDate(2024, 3, 1), u"正月廿一"},
        TextCase{QDate(2024, 12, 23), u"十一月廿三"}, TextCase{QDate(2024, 11, 10), u"十月初十"}),
    [](const ::testing::TestParamInfo<TextCase> &info) { return info.param.date.toString("yyyyMMdd").toStdString(); });

TEST(LunarDateOfTest, NamesLeapMonthsByTheMonthBefore) {
    const auto leap = LunarDateOf(QDate(2020, 5, 23));
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->year, 2020);
    EXPECT_EQ(leap->month, 4);
    EXPECT_TRUE(leap->leap);
    EXPECT_EQ(leap->day, 1);

    const auto after = LunarDateOf(QDate(2020, 12, 1));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->month, 10); // position 11 of a 13-month year
    EXPECT_FALSE(after->leap);
    EXPECT_FALSE(LunarDateOf(QDate()));
}

TEST(LunarDateTextTodayTest, ReadsTheClock) {
    SetFixedClock(QDateTime(QDate(2020, 5, 23), QTime(23, 59, 59)));
    EXPECT_EQ(LunarDateText(), QStringLiteral("闰四月初一"));
    SetFixedClock(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_EQ(LunarDateText(), QString());
    SetFixedClock(std::nullopt);
}

} // namespace
