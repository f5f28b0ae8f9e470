/*
 * Reads a typed date in two steps: the text is cut into year, month and day, by position or at one
 * separator, and QDate then decides whether that day exists. StoredDateText builds on the same
 * reading, so both accept the same texts.
 */
#include "core/datereader.h"

namespace {

// An empty text fails too, so "2024--5" is refused for its empty month.
bool allDigits(QStringView text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

std::optional<QDate> ReadDateText(const QString &text) {
    const QString trimmed = text.trimmed();
    int year = 0, month = 0, day = 0;
    if (trimmed.size() == 8 && allDigits(trimmed)) {
        year = trimmed.left(4).toInt();
        month = trimmed.mid(4, 2).toInt();
        day = trimmed.mid(6, 2).toInt();
    } else {
        QChar separator;
        // With mixed separators the last match in this order wins and the checks below refuse the
        // text: "2024-3/5" splits at "/" into two parts.
        for (const QChar c : {QChar(u'-'), QChar(u'/'), QChar(u'.')})
            if (trimmed.contains(c))
                separator = c;
        if (separator.isNull())
            return std::nullopt;
        const QStringList parts = trimmed.split(separator);
        // One separator throughout, a four-digit year, one or two digits each.
        if (parts.size() != 3 || parts[0].size() != 4 || parts[1].size() > 2 || parts[2].size() > 2)
            return std::nullopt;
        for (const QString &part : parts)
            if (!allDigits(part))
                return std::nullopt;
        year = parts[0].toInt();
        month = parts[1].toInt();
        day = parts[2].toInt();
    }
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1)
        return std::nullopt;
    return date;
}

std::optional<QString> StoredDateText(const QString &text) {
    const std::optional<QDate> date = ReadDateText(text);
    if (!date)
        return std::nullopt;
    return date->toString(QStringLiteral("yyyy-MM-dd"));
}
