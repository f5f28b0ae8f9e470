/*
 * Opens the member level statistics from the report centre under a fixed clock and checks which
 * twelve months it covers. The clock is moved between steps, so a range that was worked out again
 * on a relayout or a re-run would show. Both the filter's dates and the month headings are
 * compared, as the two must agree.
 */
#include "core/clock.h"
#include "core/vocabulary.h"
#include "tests/reports/reportfixture.h"

namespace {

// 会员消费统计 has no toolbar: the screen sets its range as it opens and
// keeps it through relayouts and re-runs, even past midnight.
class MemberLevelStatsScreenTest : public ReportFixture {
protected:
    // The clock is put back because a fixed time would otherwise carry over into later tests.
    void TearDown() override {
        SetFixedClock(QDateTime(QDate(2026, 12, 16), QTime(9, 30, 0)));
        ReportFixture::TearDown();
    }
    static void clockAt(int year, int month, int day) { SetFixedClock(QDateTime(QDate(year, month, day), QTime(23, 59))); }
    struct Shown {
        QDate from;
        QDate to;
        QString firstMonth;
        QString lastMonth;
    };
    Shown shown() {
        ReportScreen *screen = report(ScreenId::MemberLevelStats);
        if (!screen)
            return {};
        const GridModel &grid = screen->Grid(1);
        // Row 0 holds the headings; columns 2 to 13 are twelve months, so these two are the first
        // and the last.
        return {screen->filter()->from, screen->filter()->to, grid.text(0, 2), grid.text(0, 13)};
    }
};

TEST_F(MemberLevelStatsScreenTest, TheRangeIsSetAtEveryOpeningAndKeptByRelayoutsAndReruns) {
    rights = RightMemberLevelStats;
    clockAt(2026, 12, 31);
    ASSERT_TRUE(clickReportButton(19));
    ReportScreen *screen = report(ScreenId::MemberLevelStats);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->filter()->shop, Startup().ThisShopId);
    const auto expectRange = [this](const char *step, QDate from, QDate to, const char *first, const char *last) {
        SCOPED_TRACE(step);
        const Shown s = shown();
        EXPECT_EQ(s.from, from);
        EXPECT_EQ(s.to, to);
        EXPECT_EQ(s.firstMonth, QString::fromUtf8(first));
        EXPECT_EQ(s.lastMonth, QString::fromUtf8(last));
    };
    expectRange("opened", QDate(2026, 1, 1), QDate(2026, 12, 31), "2026-01", "2026-12");

    clockAt(2027, 1, 1);
    screen->relayout();
    expectRange("relaid out", QDate(2026, 1, 1), QDate(2026, 12, 31), "2026-01", "2026-12");
    ASSERT_TRUE(clickReportButton(-1));
    expectRange("run again", QDate(2026, 1, 1), QDate(2026, 12, 31), "2026-01", "2026-12");

    host.OpenScreen(ScreenId::ReportCentre);
    ASSERT_TRUE(clickReportButton(19));
    // The range ends today and starts on the first of the month eleven months earlier: from
    // January 2027 that is February 2026.
    expectRange("opened again", QDate(2026, 2, 1), QDate(2027, 1, 1), "2026-02", "2027-01");
}

} // namespace
