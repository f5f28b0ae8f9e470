/*
 * Reads the clock once and formats that single moment, so the date and time within one text cannot
 * fall on different sides of midnight.
 */
#include "caches/formatnow.h"

#include "core/clock.h"

QString FormatNow(int kind) {
    const QDateTime now = CurrentDateTime();
    switch (kind) {
    case 0:
        return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case 1:
        return now.toString(QStringLiteral("yyyy-MM-dd"));
    case 2:
        return now.toString(QStringLiteral("HH:mm:ss"));
    case 3:
        return now.toString(QStringLiteral("yy-MM-dd HH.mm.ss"));
    default:
        return QString();
    }
}
