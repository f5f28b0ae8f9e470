/*
 * Opens reports through the page's button handler and checks what comes up: the active screen, the
 * recorded search bar and toolbar calls, the area's size and the grids. Rights are read again at
 * each opening and re-run, so the tests change the string between steps. The tests of relayouts
 * and slots go through the report definitions against tables kept here, so a changed definition
 * may need its table changed as well. Tests usually return to the report centre before the next
 * opening, because the open report's own index means a re-run.
 */
#include "core/clock.h"
#include "core/database.h"
#include "reportengine/attendancehistory.h"
#include "reportengine/reportfill.h"
#include "reportengine/reportrun.h"
#include "reports/reportdefinitions.h"
#include "tests/reports/reportfixture.h"
#include "ui/commandbutton.h"
#include "ui/gridview.h"

#include <atomic>
#include <map>

namespace {

// What a report button opens: its title, whether the search bar is placed
// and whether the toolbar shows (the area then ends above it).
struct OpenCase {
    int index;
    ScreenId report;
    bool searchBar;
    bool toolbar;
};

// Built once and returned by reference. Indexes 9, 20 to 23, 26 and 29 are left out because no
// report belongs to them. Reports 19 and 35 have no toolbar, so their area reaches further down.
const std::vector<OpenCase> &openCases() {
    using S = ScreenId;
    static const std::vector<OpenCase> cases = {
        {0, S::StockTakeHistory, true, true},        {1, S::StockInHistory, true, true},
        {2, S::StockOutHistory, true, true},         {3, S::SalesHistory, true, true},
        {4, S::AttendanceHistory, false, true},      {5, S::WholesaleHistory, true, true},
        {6, S::SettlementHistory, false, true},      {7, S::PurchaseHistory, true, true},
        {8, S::RetailDailyStats, false, true},       {10, S::RetailMonthlyStats, false, true},
        {11, S::WholesaleMonthlyStats, false, true}, {12, S::RetailRanking, true, true},
        {13, S::MemberPurchaseHistory, true, true},  {14, S::EmployeeRetailStats, false, true},
        {15, S::MemberRanking, true, true},          {16, S::MemberAbsence, true, true},
        {17, S::UnsettledStats, false, true},        {18, S::CashierHistory, true, true},
        {19, S::MemberLevelStats, false, false},     {24, S::MemberProductStats, true, true},
        {25, S::StockValueStructure, false, true},   {27, S::DailyWholesaleStats, false, true},
        {28, S::ProductTrack, false, true},          {30, S::DailyTurnover, false, true},
        {31, S::WholesaleRanking, true, true},       {32, S::SalesDailyStats, false, true},
        {33, S::SalesMonthlyStats, false, true},     {34, S::SalesRanking, true, true},
        {35, S::SundryStats, false, false},          {36, S::MonthlyTurnover, false, true},
    };
    return cases;
}

using ReportSelectorTest = ReportFixture;

TEST_F(ReportSelectorTest, EveryButtonOpensItsReportWithItsSearchBarToolbarAndHeight) {
    // The administrator may open every report, so a failure here is about the opening and not
    // about rights.
    EditStartup().OperatorId = AdministratorId;
    for (const OpenCase &c : openCases()) {
        SCOPED_TRACE(c.index);
        host.OpenScreen(ScreenId::ReportCentre);
        // Cleared after the page has opened, so that the list holds only the calls made for this
        // report.
        recorder.calls.clear();
        ASSERT_TRUE(clickReportButton(c.index));
        EXPECT_EQ(host.ActiveScreenId(), c.report);
        EXPECT_EQ(CurrentScreen, ScreenTitleOf(c.report));
        // The title is part of the recorded call, so a search bar set up for another report would
        // not satisfy this.
        EXPECT_EQ(recorder.calls.contains(QStringLiteral("Init_FrmSR ") + ScreenTitleOf(c.report)), c.searchBar);
        EXPECT_EQ(recorder.calls.contains(QStringLiteral("ArrangeToolbar ") + ScreenTitleOf(c.report)), c.toolbar);
        EXPECT_EQ(!host.FrmTool()->isHidden(), c.toolbar);
        EXPECT_EQ(area().frame()->geometry(), c.toolbar ? host.ScreenArea() : host.ScreenAreaWithoutToolbar());
        for (int index = 0; index < ReportButtonCount; ++index)
            EXPECT_TRUE(area().button(index)->isHidden()) << index;
    }
}

TEST_F(ReportSelectorTest, AnIndexWithoutAReportClearsTheAreaAndOpensNothing) {
    EditStartup().OperatorId = AdministratorId;
    // The seven unused indexes, and two beyond the page's last button.
    for (const int index : {9, 20, 21, 22, 23, 26, 29, 37, 400}) {
        SCOPED_TRACE(index);
        host.OpenScreen(ScreenId::ReportCentre);
        ASSERT_TRUE(clickReportButton(index));
        EXPECT_EQ(host.ActiveScreenId(), ScreenId::ReportCentre);
        EXPECT_EQ(CurrentScreen, ScreenTitle::ReportCentreScreen);
        // The page's buttons are hidden although no report follows: the area is cleared before the
        // index turns out to have none.
        EXPECT_TRUE(area().button(7)->isHidden());
        EXPECT_TRUE(host.FrmTool()->isHidden());
    }
}

TEST_F(ReportSelectorTest, MinusOneWithoutAnOpenReportDoesNothing) {
    EditStartup().OperatorId = AdministratorId;
    recorder.calls.clear();
    ASSERT_TRUE(clickReportButton(-1));
    EXPECT_EQ(host.ActiveScreenId(), ScreenId::ReportCentre);
    // Unlike an index without a report, -1 leaves the page's buttons showing.
    EXPECT_FALSE(area().button(7)->isHidden());
    EXPECT_TRUE(recorder.calls.isEmpty());
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(ReportSelectorTest, ADeniedReportOpensNeitherByItsButtonNorByItsIndex) {
    // Right 500 belongs to button 7, so button 5 stays closed and the last step can still open a
    // report.
    rights = QStringLiteral("500");
    host.OpenScreen(ScreenId::ReportCentre);
    EXPECT_FALSE(area().button(5)->isEnabled());
    area().button(5)->click(); // disabled: nothing
    OpenReport(5);             // the page's route asks the rights itself
    EXPECT_EQ(host.ActiveScreenId(), ScreenId::ReportCentre);
    // The button handler is a third way in, apart from the click and OpenReport, and has to refuse
    // by itself.
    ASSERT_TRUE(clickReportButton(5));
    EXPECT_EQ(host.ActiveScreenId(), ScreenId::ReportCentre);
    EXPECT_TRUE(notice->isHidden()); // no message on these routes
    ASSERT_TRUE(clickReportButton(7));
    EXPECT_EQ(host.ActiveScreenId(), ScreenId::PurchaseHistory);
}

TEST_F(ReportSelectorTest, UnsettledStatisticsNeedsOneOfTheSettlingRights) {
    // Codes 250 and 560 belong to neighbouring functions; holding one of them must not open the
    // report.
    for (const char16_t *held : {u"", u"250", u"560"}) {
        rights = QString::fromUtf16(held);
        // The buttons take their enabled state when the page opens, so the page is opened again
        // after each change of rights.
        host.OpenScreen(ScreenId::ReportCentre);
        EXPECT_FALSE(area().button(17)->isEnabled()) << rights.toStdString();
        ASSERT_TRUE(clickReportButton(17));
        EXPECT_EQ(host.ActiveScreenId(), ScreenId::ReportCentre);
    }
    for (const char16_t *held : {u"25C", u"25D", u"25E"}) {
        rights = QString::fromUtf16(held);
        host.OpenScreen(ScreenId::ReportCentre);
        EXPECT_TRUE(area().button(17)->isEnabled()) << rights.toStdString();
        ASSERT_TRUE(clickReportButton(17));
        EXPECT_EQ(host.ActiveScreenId(), ScreenId::UnsettledStats);
    }
}

TEST_F(ReportSelectorTest, SettlementHistoryOpensWithAnyOfItsThreeRights) {
    for (const char16_t *held : {u"560", u"561", u"562"}) {
        rights = QString::fromUtf16(held);
        host.OpenScreen(ScreenId::ReportCentre);
        ASSERT_TRUE(clickReportButton(6));
        EXPECT_EQ(host.ActiveScreenId(), ScreenId::SettlementHistory) << rights.toStdString();
    }
    // A right that opens another report, the attendance history, and so must not open this one.
    rights = QStringLiteral("570");
    host.OpenScreen(ScreenId::ReportCentre);
    ASSERT_TRUE(clickReportButton(6));
    EXPECT_EQ(host.ActiveScreenId(), ScreenId::ReportCentre);
}

TEST_F(ReportSelectorTest, AReRunAsksTheRightAgainAndWithoutItEmptiesTheGridsAndShowsTheNotice) {
    rights = QStringLiteral("620");
    ASSERT_TRUE(clickReportButton(28)); // 商品跟踪表: its grid laid out, empty
    ReportScreen *track = report(ScreenId::ProductTrack);
    ASSERT_NE(track, nullptr);
    GridModel &grid = track->Grid(1);
    // Put in by hand, so that there is something to lose when the right is gone. With the header
    // the grid has two rows.
    grid.addItem(QStringLiteral("1\t\t\t2026-12-16"));
    ASSERT_EQ(grid.rows(), 2);

    rights.clear(); // taken away while the report is open
    // Four ways to run the open report again: the index -1, the report's own button, the toolbar
    // and a changed filter. They must all ask for the right.
    for (const auto &rerun : std::vector<std::function<void()>>{[] { Command2_Click(-1); },
                                                              [] { Command2_Click(28); },
                                                              [&track] { track->run(ToolbarButton::KK); },
                                                              [&track] { track->filterChanged(true); }}) {
        // The route before has emptied the grid and shown the notice. Both are set back, so that
        // each route has to do its own work.
        grid.addItem(QStringLiteral("1"));
        notice->hide();
        rerun();
        EXPECT_EQ(grid.rows(), 1);
        EXPECT_EQ(grid.text(0, 4), QStringLiteral("日期")); // the header stays
        EXPECT_TRUE(noticeShows(NoViewRightNotice));
    }
}

TEST_F(ReportSelectorTest, TheOpenReportsButtonOrMinusOneRunsItsQueryAgainAndKeepsTheLayout) {
    rights = QStringLiteral("570");
    // Today's one shift of this shop; each run counted as it ends.
    ExecuteSQL(QStringLiteral("INSERT INTO YGPB (ID,BR,K1,RQ) VALUES (7,?,20000001,?)"), true,
               {SqlValue(static_cast<long long>(Startup().ThisShopId)), Today().toString(Qt::ISODate)});
    // Atomic, so the count stays sound whichever thread calls the hook.
    std::atomic<int> runs = 0;
    SetReportRunEndHook([&runs] { ++runs; });
    // Takes the hook away on leaving the test, also when an ASSERT returns early. The hook refers
    // to the local counter, and this object is declared after it and so destroyed before it.
    const struct HookReset {
        ~HookReset() { SetReportRunEndHook({}); }
    } hookReset;
    ASSERT_TRUE(clickReportButton(4));
    ReportScreen *attendance = report(ScreenId::AttendanceHistory);
    ASSERT_NE(attendance, nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(attendance->Grid(1).text(1, AttendanceColumn::Number), QStringLiteral("1"));
    // Blanked by hand: only a new fill can bring the 1 back.
    attendance->Grid(1).setText(1, AttendanceColumn::Number, QString());
    recorder.calls.clear();
    ASSERT_TRUE(clickReportButton(-1));
    ASSERT_TRUE(clickReportButton(4));
    // One run for the opening, one for -1 and one for the report's own index.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(attendance->Grid(1).rows(), 2) << "the day row, filled again";
    // The row count alone would not tell a refill from rows left untouched; the restored number
    // does.
    EXPECT_EQ(attendance->Grid(1).text(1, AttendanceColumn::Number), QStringLiteral("1"));
    EXPECT_TRUE(recorder.calls.isEmpty()); // no toolbar and no search bar again
}

TEST_F(ReportSelectorTest, TheAreaShowsTheOpenReportsModels) {
    rights = QStringLiteral("570");
    ASSERT_TRUE(clickReportButton(4));
    ReportScreen *attendance = report(ScreenId::AttendanceHistory);
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(&area().view(n)->model(), &attendance->Grid(n));
}

// What a relayout runs again after the window was maximised or restored.
TEST(ReportRelayoutTableTest, EveryReportRunsItsRelayoutSteps) {
    using S = ScreenId;
    const std::map<ScreenId, ReportRelayout> differing = {
        {S::ProductTrack, {0, false}},        // rebuilt empty
        {S::MemberLevelStats, {0, true}},     // rebuilt and queried again
        {S::EmployeeRetailStats, {1, true}}, // built in relayout mode and filled again
    };
    for (const ReportDefinition &d : ReportDefinitions()) {
        const auto found = differing.find(d.id);
        // A report missing from the table is expected to be laid out in relayout mode without a
        // new query, which keeps its rows.
        const ReportRelayout expected = found == differing.end() ? ReportRelayout{1, false} : found->second;
        EXPECT_EQ(d.relayout, expected) << d.title().toStdString();
    }
}

TEST_F(ReportSelectorTest, ARelayoutKeepsTheRowsOfAttendanceAndEmptiesTheProductTrack) {
    EditStartup().OperatorId = AdministratorId;
    ASSERT_TRUE(clickReportButton(4));
    GridModel &attendance = report(ScreenId::AttendanceHistory)->Grid(1);
    // A row no query would give back, so finding it after the relayout shows that the grid was
    // kept and not filled anew.
    attendance.addItem(QStringLiteral("1\t\t2026-12-16"));
    host.resize(1200, 700); // the window maximised
    // The relayout step is called by hand after the resize. The first argument is true where the
    // fixture first builds the window and false for this later pass.
    host.build(false, {BuildStep::RelayoutReport});
    ASSERT_TRUE(WaitUntilLaidOut(host));
    EXPECT_EQ(attendance.rows(), 2);
    EXPECT_EQ(attendance.width(), host.ScreenArea().width());
    EXPECT_EQ(area().frame()->geometry(), host.ScreenArea());

    ASSERT_TRUE(clickReportButton(28));
    GridModel &track = report(ScreenId::ProductTrack)->Grid(1);
    track.addItem(QStringLiteral("1"));
    host.resize(1000, 640); // restored
    host.build(false, {BuildStep::RelayoutReport});
    ASSERT_TRUE(WaitUntilLaidOut(host));
    // Only the header is left: this report's grid is built anew, and no query follows to fill it.
    EXPECT_EQ(track.rows(), 1);
    // This grid is two pixels wider than the area, unlike the attendance grid, which matches it
    // exactly.
    EXPECT_EQ(track.width(), host.ScreenArea().width() + 2);
}

TEST_F(ReportSelectorTest, AtStartUpTheAreaReachesTheBottomBorderAndNothingIsLaidOut) {
    TestScreenHost fresh; // a window being built, not yet shown
    fresh.build(true, {BuildStep::RelayoutReport});
    // Measured against the new window's own area, since the fixture's window has been laid out
    // already and may differ.
    EXPECT_EQ(ReportAreaOf(fresh).frame()->geometry(), fresh.ScreenAreaWithoutToolbar());
}

// Each slot a report issue still has to fill, with the issue. A row
// without its query opens with empty grids. The list only shrinks.
TEST(ReportSlotsTest, EveryEmptySlotWaitsForANamedIssue) {
    using S = ScreenId;
    // Every slot is filled now; a report added later lists its empty ones here.
    const std::map<std::pair<ScreenId, QString>, const char *> waiting = {};
    // The grid clicks a report takes at all.
    const std::map<ScreenId, std::vector<ReportClickSource>> takesClicks = {
        {S::StockTakeHistory, {ReportClickSource::GridBG1}}, {S::StockInHistory, {ReportClickSource::GridBG1}},
        {S::StockOutHistory, {ReportClickSource::GridBG1}},  {S::PurchaseHistory, {ReportClickSource::GridBG1}},
        {S::WholesaleHistory, {ReportClickSource::GridBG1}}, {S::SettlementHistory, {ReportClickSource::GridBG1}},
        {S::EmployeeRetailStats, {ReportClickSource::GridBG1}}, {S::MemberAbsence, {ReportClickSource::GridBG1}},
        {S::MemberProductStats, {ReportClickSource::GridBG1, ReportClickSource::GridBG3}},
        {S::UnsettledStats, {ReportClickSource::GridBG1}},   {S::MemberLevelStats, {ReportClickSource::GridBG1}},
        {S::SundryStats, {ReportClickSource::GridBG1}},
        {S::SalesHistory, {ReportClickSource::GridBG4, ReportClickSource::GridBG5}},
        {S::CashierHistory, {ReportClickSource::GridBG4, ReportClickSource::GridBG5}},
        {S::MemberPurchaseHistory, {ReportClickSource::GridBG4, ReportClickSource::GridBG5}},
        {S::StockValueStructure, {ReportClickSource::Tab}},
    };
    // Keyed by report and slot name, with true for a slot that has no function. It is filled from
    // the definitions first and compared with the waiting list afterwards.
    std::map<std::pair<ScreenId, QString>, bool> empty;
    for (const ReportDefinition &d : ReportDefinitions()) {
        empty[{d.id, "layout"}] = !d.layout;
        // A report may get its data through prepare instead of query, so the slot is empty only
        // when both are missing.
        empty[{d.id, "query"}] = !d.query && !d.prepare;
        const auto clicks = takesClicks.find(d.id);
        // A report outside the click table takes no clicks, so its missing click functions are not
        // counted as empty slots.
        if (clicks == takesClicks.end())
            continue;
        for (const ReportClickSource source : clicks->second) {
            // Grid clicks are named by the number of their source, so two grids of one report make
            // two separate slots.
            const QString slot = source == ReportClickSource::Tab
                                     ? QStringLiteral("tab")
                                     : QStringLiteral("click%1").arg(static_cast<int>(source));
            empty[{d.id, slot}] = !d.click(source);
        }
    }
    for (const auto &[slot, isEmpty] : empty) {
        const bool listed = waiting.count(slot) > 0;
        const std::string name = (ScreenTitleOf(slot.first) + QLatin1Char(' ') + slot.second).toStdString();
        // Checked both ways: an empty slot must be on the list, and a filled one must be taken off
        // it. With the list empty, a single missing function fails the test.
        if (isEmpty)
            EXPECT_TRUE(listed) << name << " is empty and waits for no issue";
        else
            EXPECT_FALSE(listed) << name << " is filled: take it off the list";
    }
}

TEST_F(ReportSelectorTest, AReportWithoutItsQueryOpensWithItsEmptyGridsLaidOut) {
    rights = QStringLiteral("520");
    ASSERT_TRUE(clickReportButton(0));
    ReportScreen *stockTake = report(ScreenId::StockTakeHistory);
    // The header alone counts as one row, so the grid holds no data.
    EXPECT_EQ(stockTake->Grid(1).rows(), 1);
    EXPECT_EQ(stockTake->Grid(1).text(0, 9), QStringLiteral("盘点单号"));
    EXPECT_TRUE(stockTake->Grid(1).visible());
    // Opening on an empty result is not an error, so no message may be written.
    EXPECT_TRUE(folder.messages().empty());
}

} // namespace
