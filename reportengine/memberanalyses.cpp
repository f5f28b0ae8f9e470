/*
 * Puts together the definitions of the four member reports and returns them in a list. Each
 * definition pairs a prepare step that settles the query with a fill step that shows its rows;
 * layout, search and click handlers hang on the same object. Three of the reports get a toolbar
 * row and a search bar, the fourth neither. Report functions such as QueryMemberAbsence are only
 * stored here, not run, so building the list reads no data.
 */
#include "reportengine/memberanalyses.h"

#include "core/vocabulary.h"
#include "reportengine/memberabsence.h"
#include "reportengine/memberlevelstats.h"
#include "reportengine/memberproductstats.h"
#include "reportengine/memberranking.h"
#include "reportengine/monthmatrix.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportrowbuilders.h"
#include "reportengine/reportsearch.h"

using namespace reportrow;

std::vector<ReportDefinition> MemberAnalysisReports() {
    std::vector<ReportDefinition> r;
    // The sort entries carry the numbers of the PX buttons, 1 to 4, whatever order the buttons
    // stand in; a button added here needs an entry of its own number.
    ReportDefinition ranking = with(report(S::MemberRanking, {15, QStringLiteral("会员消费统计排行"), 2040, 975, 2610},
                                           {RightMemberRanking}),
                                    ReportToolbarRow()
                                        .leftBlock(L::BehindSearch)
                                        .shared()
                                        .opensWith(D::Since2010)
                                        .narrowDates()
                                        .lastTakesTheRest()
                                        .rightButtons({always(TB::XLS, Export), always(TB::PX3, QStringLiteral("按均额")),
                                                       always(TB::PX4, QStringLiteral("按次数")),
                                                       always(TB::PX2, QStringLiteral("按金额")),
                                                       always(TB::PX1, QStringLiteral("按数量"))}),
                                    {{1, SortByOwnRule(5)},
                                     {2, SortByOwnRule(8)},
                                     {3, SortBy(G::Report1, 13, 1)},
                                     {4, SortBy(G::Report1, 12, 1)}});
    ranking.searchBar = true;
    ranking.layout = AreaLayout(LayoutMemberRankingGrid);
    ranking.prepare = QueryMemberRanking;
    ranking.fill = FillMemberRanking;
    // Entries 1 and 2 above sort by the report's own rule, and this is the function that supplies
    // it; entries 3 and 4 name a grid and a column instead.
    ranking.ownRuleSort = SortMemberRanking;
    ranking.search = SearchReportRows(1, {MemberRankingColumn::Key, SearchEntry::MemberIndexTag});
    // Moved into the list, so every field has to be set before this line.
    r.push_back(std::move(ranking));
    ReportDefinition goods = with(report(S::MemberProductStats, {24, QStringLiteral("会员消费商品统计"), 2040, 2655, 2610},
                                         {RightMemberProductStats}),
                                  ReportToolbarRow()
                                      .leftBlock(L::BehindSearch)
                                      .opensWith(D::Since2010)
                                      .rightButtons({always(TB::PX3, QStringLiteral("按金额")),
                                                     always(TB::PX2, QStringLiteral("按数量")),
                                                     always(TB::PX1, QStringLiteral("按单数"))}),
                                  {{1, SortCountedBy(5)}, {2, SortCountedBy(6)}, {3, SortCountedBy(7)}});
    goods.searchBar = true;
    goods.layout = AreaLayout(LayoutMemberGoodsGrid);
    goods.prepare = QueryMemberProductStats;
    goods.fill = FillMemberProductStats;
    // Two grids answer to clicks here, each with a handler of its own.
    goods.click(ReportClickSource::GridBG1) = ShowMemberGoodsClasses;
    goods.click(ReportClickSource::GridBG3) = ShowMemberGoodsMinorClasses;
    goods.search = SearchReportRows(1, {2, SearchEntry::MemberIndexTag}, SearchKept::SummaryRows);
    r.push_back(std::move(goods));
    // No sort entries and no date settings: the statement covers all dates, and FillMemberAbsence
    // sorts by the days itself.
    ReportDefinition absence = with(report(S::MemberAbsence, {16, QStringLiteral("会员疏远(回访历史)"), 2040, 3495, 2610},
                                           {RightMemberAbsence}),
                                    ReportToolbarRow().everyLayoutOpens().rightButtons(
                                        {always(TB::Phone, QStringLiteral("电话回访")), always(TB::XLS, Export)}));
    absence.searchBar = true;
    absence.layout = AreaLayout(LayoutMemberAbsenceGrid);
    absence.prepare = QueryMemberAbsence;
    absence.fill = FillMemberAbsence;
    absence.click(ReportClickSource::GridBG1) = ShowMemberVisits;
    // FillMemberAbsence puts the member's cache index as a Tag on this key column; the search is
    // told the same column, so both have to move together.
    absence.search = SearchReportRows(1, {MemberAbsenceColumn::Key, SearchEntry::MemberIndexTag});
    r.push_back(std::move(absence));
    // Without a toolbar of its own: the area reaches the window's bottom.
    // Rebuilt and queried again after a maximise or restore.
    ReportDefinition levels = report(S::MemberLevelStats, {19, QStringLiteral("会员等级消费统计"), 2040, 1815, 2610},
                                     {RightMemberLevelStats});
    levels.fullHeight = true;
    levels.relayout = {0, true};
    // The opening filter is set directly on the definition, there being no toolbar row to carry an
    // opensWith.
    levels.opening = MonthMatrixOpeningFilter;
    levels.layout = LayOutMemberLevelStats;
    levels.prepare = QueryMemberLevelStats;
    levels.fill = FillMemberLevelStats;
    r.push_back(std::move(levels));
    return r;
}
