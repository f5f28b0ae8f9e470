/*
 * Turns a preset name into a pair of dates and pushes it to the report toolbar through callbacks
 * kept in one file-wide target. SetDateRangeTarget has to run first; ApplyDateRange then starts
 * from the shown captions, swaps in the preset's range if the name is known, and re-runs the
 * report. DateRangeOf gets its day as an argument and so gives the same answer for the same input,
 * while ApplyDateRange and MonthStart ask the clock.
 */
#include "core/dateranges.h"

#include "core/clock.h"
#include "core/rights.h"
#include "core/vocabulary.h"

#include <QRegularExpression>

namespace {

// Empty until a target is installed. Each callback is tested before it is called, so a target may
// leave some of them out.
DateRangeTarget g_target;

QString DateText(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

QStringList DateRangePresets() {
    return {QStringLiteral("今天"), QStringLiteral("昨天"),  QStringLiteral("前天"),
            QStringLiteral("最近2天"), QStringLiteral("最近3天"), QStringLiteral("最近7天"),
            QStringLiteral("本周"), QStringLiteral("上周"),  QStringLiteral("本月")};
}

QStringList RestrictedDateRangePresets() {
    return {QStringLiteral("上月"), QStringLiteral("最近30天"), QStringLiteral("本年"), QStringLiteral("去年"),
            QStringLiteral("全部")};
}

std::optional<DateRange> DateRangeOf(const QString &preset, const QDate &today) {
    // Steps back to Monday: a Wednesday gives 1 - 3 = -2 days, and a Sunday gives -6, so Sunday
    // closes its week instead of opening the next.
    const QDate monday = today.addDays(1 - today.dayOfWeek()); // dayOfWeek: Monday 1 … Sunday 7
    const QDate firstOfMonth(today.year(), today.month(), 1);
    const QDate firstOfYear(today.year(), 1, 1);

    if (preset == QStringLiteral("今天"))
        return DateRange{today, today};
    if (preset == QStringLiteral("昨天"))
        return DateRange{today.addDays(-1), today.addDays(-1)};
    if (preset == QStringLiteral("前天"))
        return DateRange{today.addDays(-2), today.addDays(-2)};
    // Both ends count, so a span of n days starts n - 1 days back: 2 days start yesterday, 30 days
    // start 29 days ago.
    if (preset == QStringLiteral("最近2天"))
        return DateRange{today.addDays(-1), today};
    if (preset == QStringLiteral("最近3天"))
        return DateRange{today.addDays(-2), today};
    if (preset == QStringLiteral("本周"))
        return DateRange{monday, today};
    if (preset == QStringLiteral("上周"))
        return DateRange{monday.addDays(-7), monday.addDays(-1)};
    if (preset == QStringLiteral("最近7天"))
        return DateRange{today.addDays(-6), today};
    if (preset == QStringLiteral("本月"))
        return DateRange{firstOfMonth, today};
    // The day before this month's first is last month's end whatever its length: 2024-03-15 gives
    // 2024-02-01 to 2024-02-29.
    if (preset == QStringLiteral("上月"))
        return DateRange{firstOfMonth.addMonths(-1), firstOfMonth.addDays(-1)};
    if (preset == QStringLiteral("最近30天"))
        return DateRange{today.addDays(-29), today};
    if (preset == QStringLiteral("本年"))
        return DateRange{firstOfYear, today};
    if (preset == QStringLiteral("去年"))
        return DateRange{firstOfYear.addYears(-1), firstOfYear.addDays(-1)};
    if (preset == QStringLiteral("全部"))
        return DateRange{QDate(2000, 1, 1), today};
    return std::nullopt;
}

QString DateCaptionText(const QString &caption) {
    // Text after the day needs a blank or a T before it: "2024-3-5 10:20" matches, "2024-3-5x"
    // does not.
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{4})\s*[-/.年]\s*(\d{1,2})\s*[-/.月]\s*(\d{1,2})\s*日?(?:[\sT].*)?$)"));
    const QRegularExpressionMatch m = form.match(caption);
    if (!m.hasMatch())
        return caption;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern also matches days no calendar has, such as 2024-2-30; those come back as they
    // were.
    return date.isValid() ? DateText(date) : caption;
}

void SetDateRangeTarget(DateRangeTarget target) { g_target = std::move(target); }

void ApplyDateRange(const QString &preset) {
    if (!g_target.setCaptions)
        return;
    // The wider presets are offered only with 619; a held menu can
    // outlive a re-login, so the right is asked again here.
    if (RestrictedDateRangePresets().contains(preset) && HasRight(RightAnyDateRange) <= 0)
        return;
    QString from = g_target.fromCaption ? g_target.fromCaption() : QString();
    QString to = g_target.toCaption ? g_target.toCaption() : QString();
    if (const std::optional<DateRange> range = DateRangeOf(preset, Today())) {
        from = DateText(range->from);
        to = DateText(range->to);
    }
    // Hidden before the rerun, since hiding it afterwards would also take away a notice raised by
    // the new run.
    if (g_target.hideNotice)
        g_target.hideNotice();
    g_target.setCaptions(DateCaptionText(from), DateCaptionText(to));
    if (g_target.rerunReport)
        g_target.rerunReport();
}

QString MonthStart(const QString &separator, int monthsBack, const QString &mode) {
    const QDate today = Today();
    // With today 2024-03-15, the separator "-", 14 months back and "YUE" give 2023-01-01.
    if (mode.compare(QStringLiteral("yue"), Qt::CaseInsensitive) != 0 || separator != QStringLiteral("-"))
        return DateText(today);
    // Real month arithmetic, so counts beyond eleven months stay dates.
    return DateText(QDate(today.year(), today.month(), 1).addMonths(-monthsBack));
}
