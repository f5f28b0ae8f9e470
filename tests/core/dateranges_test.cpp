/*
 * Pins how a preset's text becomes a first and last day, how date captions are rewritten, and how
 * a chosen preset reaches the toolbar and reruns the report. DateRangeOf is given today's date as
 * an argument, but ApplyDateRange and MonthStart read the clock, so their tests fix it first. The
 * fixed clock, the rights reader and the date target are set through free functions and outlive a
 * test; each test or fixture that sets them has to clear them again.
 */
#include "core/clock.h"
#include "core/dateranges.h"
#include "core/rights.h"
#include "core/vocabulary.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>

namespace {

QDate D(int y, int m, int d) { return QDate(y, m, d); }

// Both ends belong to the range: 最近2天 on 2024-05-01 runs from 2024-04-30 to 2024-05-01, two days
// with today as the second.
struct RangeCase {
    const char16_t *preset;
    QDate today;
    QDate from;
    QDate to;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; without it a
// case would be printed as raw bytes.
void PrintTo(const RangeCase &c, std::ostream *out) {
    *out << QString::fromUtf16(c.preset).toStdString() << " on " << c.today.toString(Qt::ISODate).toStdString();
}

// The preset in ASCII and today's date, for the case's name.
std::string RangeCaseName(const ::testing::TestParamInfo<RangeCase> &info) {
    // GoogleTest accepts only ASCII letters, digits and underscores in a case's name, so the
    // Chinese presets are translated. The string_view keys compare by text, not by pointer. A
    // preset missing from this map makes at() throw, so a new one has to be entered here before it
    // gets a case.
    static const std::map<std::u16string_view, const char *> presets = {
        {u"今天", "Today"},          {u"昨天", "Yesterday"},      {u"前天", "DayBeforeYesterday"},
        {u"最近2天", "Last2Days"},   {u"最近3天", "Last3Days"},   {u"最近7天", "Last7Days"},
        {u"最近30天", "Last30Days"}, {u"本周", "ThisWeek"},       {u"上周", "LastWeek"},
        {u"本月", "ThisMonth"},      {u"上月", "LastMonth"},      {u"本年", "ThisYear"},
        {u"去年", "LastYear"},       {u"全部", "All"}};
    // The date keeps several cases of one preset apart: 上周 on 2024-05-20 is named
    // LastWeek_20240520.
    return std::string(presets.at(info.param.preset)) + "_" + info.param.today.toString("yyyyMMdd").toStdString();
}

class DateRangeOfTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DateRangeOfTest, GivesFromAndTo) {
    const RangeCase &c = GetParam();
    const auto range = DateRangeOf(QString::fromUtf16(c.preset), c.today);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->from, c.from);
    EXPECT_EQ(range->to, c.to);
}

// 2024-05-15 is a Wednesday; 2024-05-19 a Sunday; 2024-05-20 a Monday.
INSTANTIATE_TEST_SUITE_P(
    Presets, DateRangeOfTest,
    ::testing::Values(
        RangeCase{u"今天", D(2024, 5, 15), D(2024, 5, 15), D(2024, 5, 15)},
        RangeCase{u"昨天", D(2024, 3, 1), D(2024, 2, 29), D(2024, 2, 29)},
        RangeCase{u"前天", D(2025, 1, 1), D(2024, 12, 30), D(2024, 12, 30)},
        RangeCase{u"最近2天", D(2024, 5, 1), D(2024, 4, 30), D(2024, 5, 1)},
        RangeCase{u"最近3天", D(2023, 3, 1), D(2023, 2, 27), D(2023, 3, 1)},
        RangeCase{u"最近7天", D(2024, 5, 15), D(2024, 5, 9), D(2024, 5, 15)},
        RangeCase{u"最近30天", D(2024, 3, 15), D(2024, 2, 15), D(2024, 3, 15)},
        // Weeks run Monday to Sunday.
        RangeCase{u"本周", D(2024, 5, 15), D(2024, 5, 13), D(2024, 5, 15)},
        RangeCase{u"本周", D(2024, 5, 19), D(2024, 5, 13), D(2024, 5, 19)},
        RangeCase{u"本周", D(2024, 5, 20), D(2024, 5, 20), D(2024, 5, 20)},
        RangeCase{u"本周", D(2025, 1, 1), D(2024, 12, 30), D(2025, 1, 1)},
        RangeCase{u"上周", D(2024, 5, 15), D(2024, 5, 6), D(2024, 5, 12)},
        RangeCase{u"上周", D(2024, 5, 20), D(2024, 5, 13), D(2024, 5, 19)},
        RangeCase{u"上周", D(2024, 5, 19), D(2024, 5, 6), D(2024, 5, 12)},
        RangeCase{u"上周", D(2025, 1, 3), D(2024, 12, 23), D(2024, 12, 29)},
        // Months and years.
        RangeCase{u"本月", D(2024, 5, 15), D(2024, 5, 1), D(2024, 5, 15)},
        RangeCase{u"本月", D(2024, 5, 1), D(2024, 5, 1), D(2024, 5, 1)},
        RangeCase{u"上月", D(2024, 1, 10), D(2023, 12, 1), D(2023, 12, 31)},
        RangeCase{u"上月", D(2024, 3, 31), D(2024, 2, 1), D(2024, 2, 29)},
        RangeCase{u"上月", D(2023, 3, 5), D(2023, 2, 1), D(2023, 2, 28)},
        RangeCase{u"上月", D(2100, 3, 5), D(2100, 2, 1), D(2100, 2, 28)},
        RangeCase{u"上月", D(2024, 5, 31), D(2024, 4, 1), D(2024, 4, 30)},
        RangeCase{u"本年", D(2024, 5, 15), D(2024, 1, 1), D(2024, 5, 15)},
        RangeCase{u"去年", D(2024, 1, 1), D(2023, 1, 1), D(2023, 12, 31)},
        RangeCase{u"全部", D(2024, 5, 15), D(2000, 1, 1), D(2024, 5, 15)}),
    RangeCaseName);

// The preset is matched exactly: a leading blank is enough to make it unknown, and an unknown or
// empty text gives no value rather than a default range.
TEST(DateRangeOfTest, OtherTextsNameNoRange) {
    EXPECT_FALSE(DateRangeOf(QStringLiteral("明天"), D(2024, 5, 15)));
    EXPECT_FALSE(DateRangeOf(QString(), D(2024, 5, 15)));
    EXPECT_FALSE(DateRangeOf(QStringLiteral(" 今天"), D(2024, 5, 15)));
}

TEST(DateRangePresetsTest, MenuOrderAndEveryNameHasARange) {
    EXPECT_EQ(DateRangePresets(), (QStringList{QStringLiteral("今天"), QStringLiteral("昨天"), QStringLiteral("前天"),
                                               QStringLiteral("最近2天"), QStringLiteral("最近3天"),
                                               QStringLiteral("最近7天"), QStringLiteral("本周"), QStringLiteral("上周"),
                                               QStringLiteral("本月")}));
    EXPECT_EQ(RestrictedDateRangePresets(),
              (QStringList{QStringLiteral("上月"), QStringLiteral("最近30天"), QStringLiteral("本年"),
                           QStringLiteral("去年"), QStringLiteral("全部")}));
    // A menu entry without a range would go unnoticed in use, because ApplyDateRange still rerun
    // the report with the old dates for a text it does not know.
    for (const QString &preset : DateRangePresets() + RestrictedDateRangePresets())
        EXPECT_TRUE(DateRangeOf(preset, D(2024, 5, 15))) << preset.toStdString();
}

// A caption that reads as a real date comes back zero-padded with dashes, without any time that
// followed it. Everything else comes back unchanged, such as the button's 起始日期 or an empty text.
TEST(DateCaptionTextTest, WritesDatesAsYearMonthDay) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("2024-05-15"), QStringLiteral("2024-05-15")},
        {QStringLiteral("2024-5-6"), QStringLiteral("2024-05-06")},
        {QStringLiteral("2024/5/6"), QStringLiteral("2024-05-06")},
        {QStringLiteral("2024.05.06"), QStringLiteral("2024-05-06")},
        {QStringLiteral("2024年5月6日"), QStringLiteral("2024-05-06")},
        {QStringLiteral(" 2024-5-6 10:20:30"), QStringLiteral("2024-05-06")},
        {QStringLiteral("2024-02-30"), QStringLiteral("2024-02-30")}, // no such day: left alone
        {QStringLiteral("起始日期"), QStringLiteral("起始日期")},
        {QString(), QString()},
    };
    for (const auto &[caption, text] : cases)
        EXPECT_EQ(DateCaptionText(caption), text) << caption.toStdString();
}

// The toolbar's two date buttons, recording what ApplyDateRange does.
class ApplyDateRangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetFixedClock(QDateTime(D(2024, 3, 5), QTime(10, 0))); // a Tuesday
        EditStartup().OperatorId = 10000007;
        // The lambda reads the member at each call, so a test changes the operator's rights just
        // by assigning the string.
        SetOperatorRightsReader([this](std::int64_t) { return rights; });
        SetDateRangeTarget({[this] { return from; }, [this] { return to; },
                            [this](const QString &f, const QString &t) {
                                from = f;
                                to = t;
                                steps << QStringLiteral("set");
                            },
                            [this] { steps << QStringLiteral("hide"); }, [this] { steps << QStringLiteral("rerun"); }});
    }
    // The callbacks hold a pointer to this fixture, so they must be taken out before it is
    // destroyed.
    void TearDown() override {
        SetDateRangeTarget({});
        SetFixedClock(std::nullopt);
        SetOperatorRightsReader({});
        EditStartup().OperatorId = 0;
    }
    QString rights = RightAnyDateRange;
    // The two dates start in different unpadded styles, so an untouched text can be told from one
    // that was rewritten.
    QString from = QStringLiteral("2024-3-1");
    QString to = QStringLiteral("2024/3/2");
    QStringList steps;
};

TEST_F(ApplyDateRangeTest, SetsThePresetHidesTheNoticeAndRerunsTheReport) {
    ApplyDateRange(QStringLiteral("上月"));
    EXPECT_EQ(from, QStringLiteral("2024-02-01"));
    EXPECT_EQ(to, QStringLiteral("2024-02-29"));
    // The rerun has to come last, when the new dates are already in place.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("hide"), QStringLiteral("set"), QStringLiteral("rerun")}));

    // The fixed Tuesday belongs to the week that began on Monday, March 4; the range stops at
    // today and not at Sunday.
    ApplyDateRange(QStringLiteral("本周"));
    EXPECT_EQ(from, QStringLiteral("2024-03-04"));
    EXPECT_EQ(to, QStringLiteral("2024-03-05"));
}

TEST_F(ApplyDateRangeTest, AWiderPresetNeedsTheRightToAnyDateRange) {
    rights = QStringLiteral("100,601");
    for (const QString &preset : RestrictedDateRangePresets()) {
        ApplyDateRange(preset);
        EXPECT_EQ(from, QStringLiteral("2024-3-1")) << preset.toStdString();
    }
    // A refused preset stops before the first callback, so not even the notice is hidden.
    EXPECT_TRUE(steps.isEmpty());
    ApplyDateRange(QStringLiteral("本月"));
    EXPECT_EQ(from, QStringLiteral("2024-03-01"));
    EXPECT_EQ(to, QStringLiteral("2024-03-05"));
}

// With no range found, the current texts pass through the caption rewriting instead: 2024-3-1
// becomes 2024-03-01 and 2024/3/2 becomes 2024-03-02.
TEST_F(ApplyDateRangeTest, OtherTextKeepsTheDatesButStillRewritesAndReruns) {
    ApplyDateRange(QStringLiteral("明天"));
    EXPECT_EQ(from, QStringLiteral("2024-03-01"));
    EXPECT_EQ(to, QStringLiteral("2024-03-02"));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("hide"), QStringLiteral("set"), QStringLiteral("rerun")}));
}

TEST(ApplyDateRangeWithoutToolbarTest, ChangesNothing) {
    // Before the toolbar's date buttons exist nothing is hidden or rerun.
    QStringList steps;
    SetDateRangeTarget({{}, {}, {}, [&steps] { steps << QStringLiteral("hide"); },
                        [&steps] { steps << QStringLiteral("rerun"); }});
    ApplyDateRange(QStringLiteral("今天"));
    EXPECT_TRUE(steps.isEmpty());
    // The callbacks refer to the local list, so they must not stay installed after the test
    // returns.
    SetDateRangeTarget({});
}

struct MonthStartCase {
    QDate today;
    const char *separator;
    int monthsBack;
    const char *mode;
    const char *result;
};

void PrintTo(const MonthStartCase &c, std::ostream *out) {
    *out << c.today.toString(Qt::ISODate).toStdString() << " '" << c.separator << "' " << c.monthsBack << " '"
         << c.mode << "'";
}

class MonthStartTest : public ::testing::TestWithParam<MonthStartCase> {
protected:
    // Clearing the clock here and not in the test body makes it happen after a failed assertion
    // too.
    void TearDown() override { SetFixedClock(std::nullopt); }
};

// Only the separator "-" together with the mode "yue", in any letter case, counts months back;
// another separator or mode gives today, whatever monthsBack says. The day of the month plays no
// part, so two months back from 2024-05-31 is 2024-03-01.
TEST_P(MonthStartTest, GivesTheFirstOfAnEarlierMonthOrToday) {
    const MonthStartCase &c = GetParam();
    SetFixedClock(QDateTime(c.today, QTime(12, 0)));
    EXPECT_EQ(MonthStart(QString::fromLatin1(c.separator), c.monthsBack, QString::fromLatin1(c.mode)),
              QString::fromLatin1(c.result));
}

// June pins the turn of the year: 5 back is January 2024, 6 back is December 2023, and 18 back
// passes two turns to December 2022.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonthStartTest,
    ::testing::Values(MonthStartCase{D(2024, 11, 20), "-", 11, "yue", "2023-12-01"},
                      MonthStartCase{D(2024, 12, 20), "-", 11, "yue", "2024-01-01"},
                      MonthStartCase{D(2024, 12, 20), "-", 11, "YUE", "2024-01-01"},
                      MonthStartCase{D(2024, 5, 31), "-", 2, "Yue", "2024-03-01"},
                      MonthStartCase{D(2024, 2, 29), "-", 2, "yue", "2023-12-01"},
                      MonthStartCase{D(2024, 6, 15), "-", 5, "yue", "2024-01-01"},
                      MonthStartCase{D(2024, 6, 15), "-", 6, "yue", "2023-12-01"},
                      MonthStartCase{D(2024, 6, 15), "-", 0, "yue", "2024-06-01"},
                      MonthStartCase{D(2024, 6, 15), "-", 18, "yue", "2022-12-01"},
                      MonthStartCase{D(2024, 6, 15), "/", 2, "yue", "2024-06-15"},
                      MonthStartCase{D(2024, 6, 15), "", 0, "", "2024-06-15"},
                      MonthStartCase{D(2024, 6, 15), "-", 2, "ri", "2024-06-15"}),
    [](const ::testing::TestParamInfo<MonthStartCase> &info) {
        const MonthStartCase &c = info.param;
        // Punctuation and empty parts are spelled out as words to keep the name valid. The
        // std::string is needed because == on two char pointers would compare addresses.
        const std::string separator = std::string(c.separator) == "-" ? "dash" : *c.separator ? "slash" : "none";
        return c.today.toString("yyyyMMdd").toStdString() + "_back" + std::to_string(c.monthsBack) + "_" +
               (*c.mode ? c.mode : "nomode") + "_" + separator;
    });

} // namespace
