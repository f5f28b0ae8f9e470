/*
 * Answers the current time from the first source that has one: the time set in code, then the
 * environment variable, then the system. The date and text functions all go through
 * CurrentDateTime.
 */
#include "core/clock.h"

#include <QByteArray>
#include <QFileInfo>

namespace {
std::optional<QDateTime> g_fixed;
}

void SetFixedClock(std::optional<QDateTime> now) { g_fixed = std::move(now); }

void PinLocalTimeZone() {
#ifdef Q_OS_UNIX
    static const QString systemZone = QStringLiteral("/etc/localtime");
    // The leading colon makes the C library read the rest as a file name.
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(systemZone))
        qputenv("TZ", ":" + systemZone.toLocal8Bit());
#endif
}

QDateTime CurrentDateTime() {
    if (g_fixed)
        return *g_fixed;
    const QByteArray env = qgetenv("ORLINSOFT_NOW");
    if (!env.isEmpty()) {
        // A value that does not fit the format is ignored and the system clock answers.
        const QDateTime fixed = QDateTime::fromString(QString::fromLatin1(env).trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (fixed.isValid())
            return fixed;
    }
    return QDateTime::currentDateTime();
}

QDate Today() { return CurrentDateTime().date(); }

QString TodayText() { return Today().toString(QStringLiteral("yyyy-MM-dd")); }

QString NowTimeText() { return CurrentDateTime().time().toString(QStringLiteral("HH:mm:ss")); }
