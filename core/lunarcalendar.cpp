/*
 * Turns a Gregorian date into a lunar one by counting days from the table's first day and taking
 * off month lengths until the rest falls inside a month. LunarDateOf walks the packed year values;
 * LunarDateText words its result through the two name functions. A date or number out of range
 * gives an empty result, except from LunarYearData, which answers 0.
 */
#include "core/lunarcalendar.h"

#include "core/clock.h"

#include <array>

namespace {

constexpr std::array<int, LastLunarYear - FirstLunarYear + 1> YearData = {
#include "core/data/lunaryeardata.inc"
};

// The first day of the first month of the first lunar year of the table.
const QDate TableStart(1921, 2, 8);

int MonthsIn(int data) { return data >> 16 != 0 ? 13 : 12; }

// In a year of 13 months position 1 reads bit 12 and position 13 bit 0. The position must lie
// within 1 to MonthsIn(data): beyond it the shift count goes negative.
int MonthLength(int data, int position) { // position counted from 1
    return (data >> (MonthsIn(data) - position)) & 1 ? 30 : 29;
}

} // namespace

int LunarYearData(int lunarYear) {
    if (lunarYear < FirstLunarYear || lunarYear > LastLunarYear)
        return 0;
    return YearData[static_cast<std::size_t>(lunarYear - FirstLunarYear)];
}

std::optional<LunarDate> LunarDateOf(const QDate &date) {
    if (!date.isValid())
        return std::nullopt;
    // Day 1 is the table's first day; real calendar arithmetic, so century
    // years such as 2100 count right.
    qint64 day = date.toJulianDay() - TableStart.toJulianDay() + 1;
    if (day < 1)
        return std::nullopt;
    for (int year = FirstLunarYear; year <= LastLunarYear; ++year) {
        const int data = LunarYearData(year);
        const int leapAfter = data >> 16;
        for (int position = 1; position <= MonthsIn(data); ++position) {
            const int length = MonthLength(data, position);
            if (day <= length) {
                LunarDate result;
                result.year = year;
                result.day = static_cast<int>(day);
                // The leap month takes the position after its namesake and moves the later months
                // by one: with leapAfter 4, position 4 is month 4, position 5 the leap month 4 and
                // position 6 month 5.
                if (leapAfter == 0 || position <= leapAfter) {
                    result.month = position;
                } else if (position == leapAfter + 1) {
                    result.month = leapAfter;
                    result.leap = true;
                } else {
                    result.month = position - 1;
                }
                return result;
            }
            // What is left carries over from month to month and from one year into the next.
            day -= length;
        }
    }
    return std::nullopt;
}

QString LunarMonthName(int month) {
    static const std::array<const char16_t *, 12> names = {u"正", u"二", u"三", u"四", u"五",  u"六",
                                                           u"七", u"八", u"九", u"十", u"十一", u"十二"};
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf16(names[static_cast<std::size_t>(month - 1)]);
}

QString LunarDayName(int day) {
    static const std::array<const char16_t *, 10> units = {u"一", u"二", u"三", u"四", u"五",
                                                           u"六", u"七", u"八", u"九", u"十"};
    if (day < 1 || day > 30)
        return {};
    if (day <= 10)
        return QStringLiteral("初") + QString::fromUtf16(units[static_cast<std::size_t>(day - 1)]);
    if (day < 20)
        return QStringLiteral("十") + QString::fromUtf16(units[static_cast<std::size_t>(day - 11)]);
    // 20 and 30 have their own words; a prefix with the last unit would give 十十 and 廿十.
    if (day == 20)
        return QStringLiteral("二十");
    if (day < 30)
        return QStringLiteral("廿") + QString::fromUtf16(units[static_cast<std::size_t>(day - 21)]);
    return QStringLiteral("三十");
}

QString LunarDateText(const QDate &date) {
    const std::optional<LunarDate> lunar = LunarDateOf(date);
    if (!lunar)
        return {};
    return (lunar->leap ? QStringLiteral("闰") : QString()) + LunarMonthName(lunar->month) + QStringLiteral("月") +
           LunarDayName(lunar->day);
}

QString LunarDateText() { return LunarDateText(Today()); }
