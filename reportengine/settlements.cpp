/*
 * Defines the two settlement reports of the report page, the settled history and the unsettled
 * statistics. Each definition joins its rights and toolbar to a layout, a prepare step that builds
 * the query and a fill step that writes the grids. The unsettled report also lists a party's
 * documents in the lower grid when its row is clicked.
 */
#include "reportengine/settlements.h"

#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportrowbuilders.h"
#include "reportengine/settlementqueries.h"
#include "reportengine/unsettledparty.h"
#include "reportengine/unsettledstats.h"

using namespace reportrow;

std::vector<ReportDefinition> SettlementReports() {
    std::vector<ReportDefinition> r;
    // Used twice, for the report itself and for the left block of its toolbar, so the two stay in
    // step.
    const QStringList settled = {RightSettlementHistorySundry, RightSettlementHistoryWholesale,
                                 RightSettlementHistoryPurchase};
    ReportDefinition history =
        with(report(S::SettlementHistory, {6, QStringLiteral("已结算历史"), 7650, 975, 2370}, settled),
             ReportToolbarRow().leftBlock(L::AtMargin).underViewRight(settled).opensWith(D::Today).filtersThisShop());
    // Puts the splitter bar between GridBG1 and GridBG2, the pair ApplyReportSplit then resizes.
    history.split = ReportSplitPair::Documents;
    history.layout = AreaLayout(LayoutSettlementHistory);
    history.prepare = QuerySettlementHistory;
    history.fill = FillSettlementHistory;
    r.push_back(std::move(history));
    // Open items are listed only for an operator who may settle one kind.
    ReportDefinition unsettled =
        with(report(S::UnsettledStats, {17, QStringLiteral("未结算统计"), 7650, 135, 2370},
                    {RightSettleSundry, RightSettleWholesale, RightSettlePurchase}),
             ReportToolbarRow()
                 .leftBlock(L::AtMargin)
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({always(TB::PX3, QStringLiteral("合计")), always(TB::PX2, QStringLiteral("应付")),
                                always(TB::PX1, QStringLiteral("应收"))}),
             {{1, SortBy(G::Report1, 7, 1)}, {2, SortBy(G::Report1, 8, 1)}, {3, SortBy(G::Report1, 9, 1)}});
    unsettled.split = ReportSplitPair::Documents;
    unsettled.layout = AreaLayout(LayoutUnsettled);
    unsettled.prepare = QueryUnsettled;
    unsettled.fill = FillUnsettled;
    // The caption row and the totals row only empty the detail grid; a
    // party's row lists its documents.
    unsettled.click(ReportClickSource::GridBG1) = [](const ReportContext &c, int, int) {
        const int row = c.grids[1].activeRow();
        // In a grid of 10 rows, row 0 is the caption and row 9 the totals, so only rows 1 to 8
        // list documents. Setting one row leaves the detail grid its caption alone.
        if (row < 1 || row >= c.grids[1].rows() - 1)
            c.grids[2].setRows(1);
        else
            ShowUnsettledParty(c);
    };
    r.push_back(std::move(unsettled));
    return r;
}
