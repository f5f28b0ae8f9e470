#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The Chinese lunar calendar from a built-in table of the lunar years 1921
// to 2100, for the lunar birthday keys of members.

// The first and last lunar year of the table.
constexpr int FirstLunarYear = 1921;
constexpr int LastLunarYear = 2100;

// One row per lunar year from FirstLunarYear: the leap month (0 for none)
// times 65536, plus one bit per month in calendar order, the first month
// in the highest bit (bit 11 in a year of 12 months, bit 12 in a year of
// 13), a set bit a long month of 30 days, a clear bit 29 days.
int LunarYearData(int lunarYear);

struct LunarDate {
    int year = 0;      // the lunar year, named by the Gregorian year it starts in
    int month = 0;     // 1 to 12
    bool leap = false; // the leap month that follows month `month`
    int day = 0;       // 1 to 30
};

// The lunar date of a Gregorian date; none outside the table (before
// 8 February 1921 or after the last day of the lunar year 2100).
std::optional<LunarDate> LunarDateOf(const QDate &date);

// The month and day as text: "正月初五", "十一月廿三", "闰四月十五"; the
// empty text outside the table.
QString LunarDateText(const QDate &date);
// The same for today's date of the clock.
QString LunarDateText();

// "正", "二" … "十二" for months 1 to 12; "初一" … "三十" for days 1 to 30.
QString LunarMonthName(int month);
QString LunarDayName(int day);
