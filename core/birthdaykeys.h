#pragma once

#include <QDate>
#include <QString>

// Birthday keys: five characters, "0" and "mmdd" of a solar birthday, or
// "1" and the two-digit lunar month and day of a lunar birthday. A member
// has a birthday today when the member's key occurs in TodayBirthdayKeys.

// "0mmdd" of a Gregorian date.
QString SolarBirthdayKey(const QDate &date);

// "1", the month and the day of a lunar date text such as "正月初五" (to
// "10105"). Month and day names outside the lists stay as they are, so the
// key of a leap month ("1闰四15") matches no member.
QString LunarBirthdayKey(const QString &lunarText);

// The solar key, "," and the lunar key of a date; the solar key alone
// when the date lies outside the lunar table.
QString BirthdayKeysFor(const QDate &date);

// BirthdayKeysFor today's date of the clock; start-up keeps it in
// TodayBirthdayKeys for the whole run.
QString ComputeBirthdayKeys();
