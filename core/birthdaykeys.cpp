/*
 * Builds the text by which members' birthdays are matched to a date. BirthdayKeysFor always makes
 * the solar key and, when the calendar gives a lunar text, cuts that text at 月 and looks both
 * parts up by name to make the lunar key.
 */
#include "core/birthdaykeys.h"

#include "core/clock.h"
#include "core/lunarcalendar.h"

namespace {

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString LunarMonthNumber(const QString &name) {
    // 一 counts as the first month beside the calendar's own name for it.
    if (name == QStringLiteral("一"))
        return TwoDigits(1);
    for (int month = 1; month <= 12; ++month)
        if (name == LunarMonthName(month))
            return TwoDigits(month);
    return name;
}

QString LunarDayNumber(const QString &name) {
    for (int day = 1; day <= 30; ++day)
        if (name == LunarDayName(day))
            return TwoDigits(day);
    return name;
}

} // namespace

QString SolarBirthdayKey(const QDate &date) {
    return QStringLiteral("0") + TwoDigits(date.month()) + TwoDigits(date.day());
}

QString LunarBirthdayKey(const QString &lunarText) {
    // For "正月初五" the cut is 1, giving 正 and 初五, then 01 and 05. A text without 月 is taken whole as
    // the month, with an empty day.
    const qsizetype cut = lunarText.indexOf(u'月');
    const QString month = cut < 0 ? lunarText : lunarText.left(cut);
    const QString day = cut < 0 ? QString() : lunarText.mid(cut + 1);
    return QStringLiteral("1") + LunarMonthNumber(month) + LunarDayNumber(day);
}

QString BirthdayKeysFor(const QDate &date) {
    const QString solar = SolarBirthdayKey(date);
    const QString lunarText = LunarDateText(date);
    if (lunarText.isEmpty())
        return solar;
    return solar + QLatin1Char(',') + LunarBirthdayKey(lunarText);
}

QString ComputeBirthdayKeys() { return BirthdayKeysFor(Today()); }
