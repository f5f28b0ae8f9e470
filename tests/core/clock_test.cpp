/*
 * Checks that PinLocalTimeZone names the system's zone file in TZ without moving local times, and
 * leaves a zone that is already named alone. TZ belongs to the whole process, so the fixture
 * clears it before each test and restores it afterwards.
 */
#include "core/clock.h"

#include <QByteArray>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

#include <ctime>
#include <optional>

namespace {

// TZ as the test found it, put back afterwards.
class TimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsSet("TZ"))
            m_kept = qgetenv("TZ");
        qunsetenv("TZ");
        // The C library keeps the zone it last read, so it has to reread TZ after a change.
        tzset();
    }
    void TearDown() override {
        if (m_kept)
            qputenv("TZ", *m_kept);
        else
            qunsetenv("TZ");
        tzset();
    }

    // The local wall time of a fixed instant, as the clock's callers show it.
    static QString localTextOf(qint64 secondsSinceEpoch) {
        return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

private:
    // Empty when TZ was not set at all, which is not the same as set to an empty text.
    std::optional<QByteArray> m_kept;
};

TEST_F(TimeZoneTest, PinningNamesTheSystemZoneAndKeepsLocalTimes) {
    if (!QFileInfo::exists(QStringLiteral("/etc/localtime")))
        GTEST_SKIP() << "no system time zone file here";
    // In UTC, 1798761599 is the last second of 2026 and 1781234567 falls in June, so a lost summer
    // time offset would show.
    const qint64 instants[] = {0, 1798761599, 1781234567};
    QStringList before;
    for (const qint64 t : instants)
        before << localTextOf(t);

    PinLocalTimeZone();
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    QStringList after;
    for (const qint64 t : instants)
        after << localTextOf(t);
    EXPECT_EQ(after, before);
}

TEST_F(TimeZoneTest, AZoneAlreadyNamedIsLeftAlone) {
    qputenv("TZ", "Asia/Shanghai");
    PinLocalTimeZone();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("Asia/Shanghai"));
}

} // namespace
