/*
 * Builds the list of statistics reports as plain descriptions: a report's id, page button, right
 * and toolbar, plus the functions that lay out, query and fill it. Nothing is queried or drawn
 * here; the functions are only stored and run once a report is opened. Three local helpers
 * describe the families that differ in a few values (period statistics, turnover, rankings), while
 * the employee, stock structure and sundry reports are put together one by one. StatisticsReports
 * gathers them all into one vector, finishing each description before it is moved in.
 */
#include "reportengine/statistics.h"

#include "core/vocabulary.h"
#include "reportengine/employeestats.h"
#include "reportengine/monthmatrix.h"
#include "reportengine/periodstatistics.h"
#include "reportengine/productranking.h"
#include "reportengine/reportsearch.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportrowbuilders.h"
#include "reportengine/stockstructure.h"
#include "reportengine/sundrystats.h"
#include "reportengine/turnover.h"

using namespace reportrow;

namespace {

// Statistics by day and month: every layout opens them again.
ReportDefinition period(ScreenId id, ReportPageButton button, const QString &right, ReportDates dates) {
    // Six reports come from this helper and differ only in id, button, right and opening dates. A
    // change to the toolbar or to the three functions below reaches all six.
    ReportDefinition d = with(report(id, std::move(button), {right}),
                              ReportToolbarRow().everyLayoutOpens().leftBlock(L::AtMargin).opensWith(dates).filtersThisShop());
    d.layout = AreaLayout(LayoutPeriodStatistics);
    // Stored as a bare function with nothing bound to it, so what sets one of the six reports
    // apart must reach the query through its context.
    d.prepare = QueryPeriodStatistics;
    d.fill = FillPeriodStatistics;
    return d;
}

// The day and the month report share layout and fill; the period is the one value that has to
// reach the query.
ReportDefinition turnover(ScreenId id, ReportPageButton button, const QString &right, ReportDates dates,
                          TurnoverPeriod period) {
    ReportDefinition d = with(report(id, std::move(button), {right}),
                              ReportToolbarRow().leftBlock(L::AtMargin).opensWith(dates).filtersThisShop().rightButtons(
                                  {always(TB::XLS, Export)}));
    d.layout = AreaLayout(LayoutTurnoverGrid);
    // The period is captured by value because the lambda is kept in the definition and runs long
    // after this call has returned. A capture by reference would dangle.
    d.prepare = [period](const ReportContext &c) { return QueryTurnover(c, period); };
    d.fill = FillTurnover;
    return d;
}

// Takes no dates, unlike the two helpers above: all three rankings open with the same MonthStart.
ReportDefinition ranking(ScreenId id, ReportPageButton button, const QString &right) {
    // The numbers in the closing sort table pair with the PX buttons: 1 (数量) sorts column 4, 2
    // (金额) column 9, 3 (毛利) column 10. The profit is a cost figure, so it is guarded twice, by
    // RightSeeCost on the button and by SortCostBy in the table. Keep both when columns or buttons
    // move.
    ReportDefinition d = with(report(id, std::move(button), {right}),
                              ReportToolbarRow()
                                  .leftBlock(L::BehindSearch)
                                  .shared()
                                  .opensWith(D::MonthStart)
                                  .filtersThisShop()
                                  .rightButtons({always(TB::XLS, Export),
                                                 withRight(TB::PX3, QStringLiteral("毛利"), RightSeeCost),
                                                 always(TB::PX2, QStringLiteral("金额")),
                                                 always(TB::PX1, QStringLiteral("数量"))}),
                              {{1, SortBy(G::Report1, 4)}, {2, SortBy(G::Report1, 9)}, {3, SortCostBy(G::Report1, 10, 0)}});
    // Belongs with the BehindSearch placing above and the search function below; the three
    // describe one search bar and change together.
    d.searchBar = true;
    d.layout = AreaLayout(LayoutRankingGrid);
    d.prepare = QueryProductRanking;
    d.fill = FillProductRanking;
    d.search = SearchReportRows(1, {RankingColumn::Code, SearchEntry::ProductIndexTag});
    return d;
}

} // namespace

// Returns fresh descriptions on every call and keeps no state, so a caller may change its own
// copy, for instance to add handlers.
std::vector<ReportDefinition> StatisticsReports() {
    std::vector<ReportDefinition> r;
    // Here and in the pairs that follow, the daily report opens at MonthStart and the monthly one
    // at YearStart, so that each first shows several rows of its own unit.
    r.push_back(period(S::RetailDailyStats, {8, QStringLiteral("零售(日)统计"), 6135, 5175, 2055}, RightRetailDailyStats,
                       D::MonthStart));
    r.push_back(period(S::RetailMonthlyStats, {10, QStringLiteral("零售(月)统计"), 8430, 5175, 2055},
                       RightRetailMonthlyStats, D::YearStart));
    r.push_back(period(S::DailyWholesaleStats, {27, QStringLiteral("批发(日)统计"), 6135, 4335, 2055},
                       RightWholesaleStatsDaily, D::MonthStart));
    r.push_back(period(S::WholesaleMonthlyStats, {11, QStringLiteral("批发(月)统计"), 8430, 4335, 2055},
                       RightWholesaleMonthlyStats, D::YearStart));
    r.push_back(period(S::SalesDailyStats, {32, QStringLiteral("销售(日)统计"), 13020, 4020, 2055}, RightSalesDailyStats,
                       D::MonthStart));
    r.push_back(period(S::SalesMonthlyStats, {33, QStringLiteral("销售(月)统计"), 13020, 4755, 2055},
                       RightSalesMonthlyStats, D::YearStart));
    // The opening dates and the period are separate arguments and nothing checks one against the
    // other: Day goes with MonthStart, Month with YearStart.
    r.push_back(turnover(S::DailyTurnover, {30, QStringLiteral("营业(日)统计"), 13020, 135, 2055}, RightDailyTurnover,
                         D::MonthStart, TurnoverPeriod::Day));
    r.push_back(turnover(S::MonthlyTurnover, {36, QStringLiteral("营业(月)统计"), 13020, 975, 2055},
                         RightMonthlyTurnover, D::YearStart, TurnoverPeriod::Month));
    // Described by hand because it needs a relayout rule and a click handler, which the helpers do
    // not set.
    ReportDefinition employees = with(report(S::EmployeeRetailStats, {14, QStringLiteral("员工收银统计"), 4965, 975, 2370},
                                             {RightEmployeeRetailStats}),
                                      ReportToolbarRow()
                                          .everyLayoutOpens()
                                          .leftBlock(L::AtMargin)
                                          // the months its columns chart: this one and five before
                                          .opensWith(D::FiveMonthsBack)
                                          .filtersThisShop()
                                          .wideQueryWithUpwardArrowOn());
    // The statistics grid is built in relayout mode and filled again.
    employees.relayout = {1, true};
    employees.layout = ShowEmployeeRetailStats;
    employees.prepare = QueryEmployeeRetailStats;
    employees.fill = FillEmployeeStats;
    // click gives access to the handler slot of one source, here the first grid; it has to be
    // filled before the definition is moved into the list.
    employees.click(ReportClickSource::GridBG1) = ClickEmployeeStats;
    r.push_back(std::move(employees));
    // Opens with no dates, since it shows the stock as it stands. The sort table again follows the
    // PX numbers: 1 and 2 are the purchase share and amount (columns 5 and 4), both behind
    // RightSeeCost and SortCostBy; 3 is the quantity (column 3); 4 and 5 are the tag price share
    // and amount (columns 7 and 6).
    ReportDefinition structure =
        with(report(S::StockValueStructure, {25, QStringLiteral("库存结构"), 135, 135, 1590}, {RightStockValueStructure}),
             ReportToolbarRow().everyLayoutOpens().filtersThisShop().rightButtons(
                 {always(TB::XLS, Export), always(TB::PX4, QStringLiteral("百分比")),
                  always(TB::PX5, QStringLiteral("吊牌金额")), withRight(TB::PX1, QStringLiteral("百分比"), RightSeeCost),
                  withRight(TB::PX2, QStringLiteral("进货金额"), RightSeeCost), always(TB::PX3, QStringLiteral("数量"))}),
             {{1, SortCostBy(G::Report2, 5, 1)},
              {2, SortCostBy(G::Report2, 4, 1)},
              {3, SortBy(G::Report2, 3, 1)},
              {4, SortBy(G::Report2, 7, 1)},
              {5, SortBy(G::Report2, 6, 1)}});
    structure.layout = AreaLayout(LayoutStockStructure);
    // This query hands back no rows. The figures are summed from the caches by the fill, which is
    // why a tab click can fill again without a new query.
    structure.prepare = QueryStockStructure;
    structure.fill = FillStockStructure;
    structure.click(ReportClickSource::Tab) = SelectStructureTab;
    r.push_back(std::move(structure));
    // The rankings share query, fill, sorting and search; only id, button and right differ.
    r.push_back(ranking(S::RetailRanking, {12, QStringLiteral("零售排行"), 10725, 5175, 2055}, RightRetailRanking));
    r.push_back(ranking(S::WholesaleRanking, {31, QStringLiteral("批发排行"), 10725, 4335, 2055}, RightWholesaleRanking));
    r.push_back(ranking(S::SalesRanking, {34, QStringLiteral("销售排行"), 13020, 5490, 2055}, RightSalesRanking));
    // Without a toolbar of its own: the area reaches the window's bottom.
    // A maximise or restore only widens its columns again.
    ReportDefinition sundry =
        report(S::SundryStats, {35, QStringLiteral("杂费收付统计"), 7650, 1815, 2370}, {RightSundryStats});
    sundry.fullHeight = true;
    // The second value is false here and true for 员工收银统计: this grid keeps its rows on a relayout,
    // that one is filled anew.
    sundry.relayout = {1, false};
    // Stands in for opensWith, which belongs to a toolbar row, and this report has none.
    sundry.opening = MonthMatrixOpeningFilter;
    sundry.layout = LayOutSundryStats;
    sundry.prepare = QuerySundryStats;
    sundry.fill = FillSundryStats;
    r.push_back(std::move(sundry));
    return r;
}
