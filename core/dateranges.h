#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The named date ranges of the reports, the from and to dates of the
// report toolbar, and the month starts of monthly reports. Weeks run from
// Monday to Sunday; every "today" is the one clock's.

// The preset names as the date-range menu "RIQIFANWEI" shows them: the
// first nine for every operator, the last five only with the right
// RightAnyDateRange.
QStringList DateRangePresets();
QStringList RestrictedDateRangePresets();

struct DateRange {
    QDate from;
    QDate to;
    bool operator==(const DateRange &) const = default;
};

// The range of a preset seen from a day; none for a text that names no
// preset.
std::optional<DateRange> DateRangeOf(const QString &preset, const QDate &today);

// A date caption as "yyyy-mm-dd", read from the usual written forms
// ("2024-3-5", "2024/03/05", "2024.3.5", "2024年3月5日", with or without a
// time after it); a text that is no date stays as it is.
QString DateCaptionText(const QString &caption);

// The report toolbar's two date buttons (ButtonM1 from, ButtonM2 to) and
// what a new range sets off. The main window installs it once its toolbar
// exists; until then ApplyDateRange has nothing to change.
struct DateRangeTarget {
    std::function<QString()> fromCaption;
    std::function<QString()> toCaption;
    std::function<void(const QString &from, const QString &to)> setCaptions;
    std::function<void()> hideNotice;   // takes away an earlier "found nothing"
    std::function<void()> rerunReport;  // the report menu's click with index -1
};
void SetDateRangeTarget(DateRangeTarget target);

// Puts a preset's range into the two date buttons (any other text keeps
// their dates), hides the notice frame, writes both captions as
// "yyyy-mm-dd" and re-runs the open report. One of the wider presets does
// nothing for an operator without RightAnyDateRange.
void ApplyDateRange(const QString &preset);

// The first day of the month n months before this one, "yyyy-mm-dd", when
// the separator is "-" and the mode is "yue" (any letter case); today's
// date "yyyy-mm-dd" otherwise.
QString MonthStart(const QString &separator, int monthsBack, const QString &mode);
