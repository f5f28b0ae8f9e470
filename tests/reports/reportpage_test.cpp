/*
 * Checks the report page from two sides. The first tests read the report definitions alone: which
 * button indexes they use, and which buttons a set of rights enables. The fixture tests then open
 * the page on a shown window, set a clerk's rights and look at buttons, geometry and recorded
 * calls. The rights string is shared between test and reader, so changing it takes effect the next
 * time the program asks. The page must be opened, and its layout waited for, before buttons or
 * geometry are read.
 */
#include "core/rights.h"
#include "core/startupvalues.h"
#include "reports/reportdefinitions.h"
#include "reports/reportpage.h"
#include "reports/reportscreen.h"
#include "reports/reportselector.h"
#include "reports/reportsregistration.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"
#include "tests/support/testscreenhost.h"
#include "ui/commandbutton.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(ReportButtonsTest, ThirtyReportsAndTheSevenUnusedMembersCoverThePage) {
    std::set<int> indices;
    std::set<ScreenId> reports;
    for (const ReportDefinition &report : ReportDefinitions()) {
        EXPECT_TRUE(IsReport(report.id)) << report.title().toStdString();
        EXPECT_FALSE(IsUnusedReportButton(report.pageButton.index)) << report.pageButton.index;
        // The insert reports false for a value already present, so two definitions sharing a
        // button or an id fail here by name, before the totals below are compared.
        EXPECT_TRUE(indices.insert(report.pageButton.index).second) << report.pageButton.index;
        EXPECT_TRUE(reports.insert(report.id).second) << report.title().toStdString();
    }
    EXPECT_EQ(indices.size(), 30u);
    // The count subtracts FirstReportId from ScreenIdCount, so the report ids have to stay
    // together at the end of ScreenId. A screen added after FirstReportId without a definition
    // breaks the equality.
    EXPECT_EQ(static_cast<int>(reports.size()), ScreenIdCount - static_cast<int>(FirstReportId));
    // Comparing two bools for inequality works as an exclusive or: an index is either taken by a
    // report or listed as unused, and being both or neither fails.
    for (int index = 0; index < ReportButtonCount; ++index)
        EXPECT_NE(indices.count(index) > 0, IsUnusedReportButton(index)) << index;
}

struct EnablingCase {
    const char *name;
    const char16_t *rights;
    std::set<int> enabled;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const EnablingCase &c, std::ostream *out) { *out << c.name; }

class ReportEnablingTest : public ::testing::TestWithParam<EnablingCase> {};

TEST_P(ReportEnablingTest, EnablesTheReportsOfTheHeldRights) {
    const QString rights = QString::fromUtf16(GetParam().rights);
    // Splitting at commas compares whole codes, so a held 25D does not count as 25. An empty
    // string splits into one empty entry, which matches no code.
    const auto holds = [&rights](const QString &right) { return rights.split(QLatin1Char(',')).contains(right); };
    std::set<int> enabled;
    for (const ReportDefinition &report : ReportDefinitions())
        if (ReportEnabled(report, holds))
            enabled.insert(report.pageButton.index);
    EXPECT_EQ(enabled, GetParam().enabled);
}

// The last case holds codes that exist but belong to other screens, so a report that asked for the
// wrong code would show up as an extra index. The fourth holds a single settling right, and button
// 17 alone is expected.
INSTANTIATE_TEST_SUITE_P(
    Rights, ReportEnablingTest,
    ::testing::Values(EnablingCase{"None", u"", {}},
                      EnablingCase{"SettledWholesaleOnly", u"561", {6}},
                      EnablingCase{"SomeOfEachColumn", u"500,550,590,570,609,620,617,616,611,603",
                                   {7, 3, 13, 4, 35, 28, 30, 34, 27, 12}},
                      EnablingCase{"OneSettlingRightOpensUnsettled", u"25D", {17}},
                      EnablingCase{"ViewRightsOfScreensOpenNoReport", u"140,150,190,619,250", {}}),
    [](const ::testing::TestParamInfo<EnablingCase> &info) { return std::string(info.param.name); });

// The report centre on a test window shown and laid out: a clerk whose
// rights each test sets.
class ReportPageTest : public ::testing::Test {
protected:
    static constexpr std::int64_t Clerk = 10000005;

    void SetUp() override {
        RegisterReports();
        recorder.standIn();
        EditStartup().OperatorId = Clerk;
        EditStartup().ThisShopId = 11000000;
        EditStartup().ThisShopName = QStringLiteral("本店");
        // The reader captures the fixture and reads the string when called, so a test can change
        // rights after SetUp without installing it again. Any id but the clerk's gets no rights.
        SetOperatorRightsReader([this](std::int64_t id) { return id == Clerk ? rights : QString(); });
        host.build(true, {BuildStep::RelayoutReport});
        ASSERT_TRUE(ShowLaidOut(host));
    }

    ReportArea &area() { return ReportAreaOf(host); }
    // The report page opened, the window laid out with it.
    [[nodiscard]] bool openPage() {
        host.OpenScreen(ScreenId::ReportCentre);
        return WaitUntilLaidOut(host);
    }
    // A button counts only when it is both enabled and not hidden, so an unused button left
    // enabled behind the page does not enter the set.
    std::set<int> enabledButtons() {
        std::set<int> enabled;
        for (int index = 0; index < ReportButtonCount; ++index)
            if (area().button(index)->isEnabled() && !area().button(index)->isHidden())
                enabled.insert(index);
        return enabled;
    }

    TestProgramFolder folder;
    EntryPointRecorder recorder;
    TestScreenHost host;
    QString rights;
};

TEST_F(ReportPageTest, EveryReportButtonShowsAndTheHeldOnesAreEnabled) {
    rights = QStringLiteral("500,561,617");
    ASSERT_TRUE(openPage());
    EXPECT_EQ(CurrentScreen, ScreenTitle::ReportCentreScreen);
    EXPECT_FALSE(area().frame()->isHidden());
    EXPECT_TRUE(host.FrmTool()->isHidden());
    int shown = 0;
    for (int index = 0; index < ReportButtonCount; ++index) {
        EXPECT_EQ(area().button(index)->isHidden(), IsUnusedReportButton(index)) << index;
        shown += area().button(index)->isHidden() ? 0 : 1;
    }
    EXPECT_EQ(shown, 30);
    // Right 500 gives button 7, 561 gives 6 and 617 gives 30.
    EXPECT_EQ(enabledButtons(), (std::set<int>{7, 6, 30}));
    // The page reaches down to the window's bottom edge.
    EXPECT_EQ(area().frame()->geometry(), host.ScreenAreaWithoutToolbar());
    // Places in twips as the page lays them out.
    EXPECT_EQ(area().button(34)->geometry(), QRect(13020 / 15, 5490 / 15, 2055 / 15, 600 / 15));
    EXPECT_EQ(area().button(7)->caption(), QStringLiteral("采购历史"));
}

TEST_F(ReportPageTest, AButtonOpensItsReportOnlyUnderItsRights) {
    ASSERT_TRUE(openPage());
    area().button(7)->click(); // 采购历史 without 500: disabled, and refused besides
    OpenReport(7);
    EXPECT_EQ(host.ActiveScreenId(), ScreenId::ReportCentre);

    // The page is not reopened after the change. OpenReport asks for the rights at the time of the
    // call, so the state the button got when the page opened does not matter.
    rights = QStringLiteral("500");
    OpenReport(7);
    ASSERT_TRUE(WaitUntilLaidOut(host));
    EXPECT_EQ(host.ActiveScreenId(), ScreenId::PurchaseHistory);
    EXPECT_EQ(CurrentScreen, ScreenTitle::PurchaseHistoryScreen);
    // The report takes the area above the toolbar; its filter opens on today.
    EXPECT_TRUE(area().button(7)->isHidden());
    EXPECT_EQ(area().frame()->geometry(), host.ScreenArea());
    EXPECT_FALSE(host.FrmTool()->isHidden());
    auto *report = ScreenOf<ReportScreen>(ScreenId::PurchaseHistory);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->filter()->from, QDate(2026, 12, 16));
    // The whole list is compared, so the order counts too: page buttons hidden, then the search
    // bar, then the toolbar.
    EXPECT_EQ(recorder.calls, (QStringList{"HideButtons 统计报表", "Init_FrmSR 采购历史", "ArrangeToolbar 采购历史"}));
}

TEST_F(ReportPageTest, ReopeningThePageHidesTheOpenReportsWidgetsAndTakesTheNewRights) {
    // The area's frame is its Qt parent and deletes it, so the test must not.
    auto *grid = new QWidget(area().frame());
    rights = QStringLiteral("25C");
    ASSERT_TRUE(openPage());
    EXPECT_EQ(enabledButtons(), std::set<int>{17});
    OpenReport(17);
    ASSERT_TRUE(WaitUntilLaidOut(host));
    grid->show();

    // The reader returns an empty string for this id, so the thirty enabled buttons come from the
    // operator's id and not from the rights string.
    EditStartup().OperatorId = AdministratorId; // every report
    ASSERT_TRUE(openPage());
    EXPECT_TRUE(grid->isHidden());
    EXPECT_EQ(enabledButtons().size(), 30u);
}

} // namespace
