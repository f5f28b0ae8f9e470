#include "reportengine/receipthistories.h"

#include "core/vocabulary.h"
#include "reportengine/receipthistory.h"
#include "reportengine/receiptqueries.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportrowbuilders.h"

using namespace reportrow;

namespace {

// A receipt history: its query prepared from the caches and rights, its
// fill, and the clicks that bring a receipt and its lines together.
ReportDefinition receipts(ReportDefinition d, ReportFill fill) {
    const ScreenId id = d.id;
    d.searchBar = true;
    d.split = ReportSplitPair::Receipts;
    d.prepare = [id](const ReportContext &c) { return PrepareReceiptHistory(id, c.filter); };
    d.fill = std::move(fill);
    d.click(ReportClickSource::GridBG4) = [](const ReportContext &c, int row, int col) {
        ReceiptGridClick(c.grids, row, col);
    };
    d.click(ReportClickSource::GridBG5) = [](const ReportContext &c, int, int) { ReceiptLineClick(c.grids); };
    return d;
}

} // namespace

std::vector<ReportDefinition> ReceiptHistoryReports() {
    std::vector<ReportDefinition> r;
    ReportDefinition sales =
        receipts(with(report(S::SalesHistory, {3, QStringLiteral("零售历史"), 135, 5175, 1590}, {RightSalesHistory}),
                      ReportToolbarRow()
                          .leftBlock(L::BehindSearch)
                          .underViewRight({RightSalesHistory})
                          .shared()
                          .opensWith(D::Today)
                          .filtersThisShop()
                          .rightButtons({withRight(TB::DEL, QStringLiteral("删除"), RightSaleDelete),
                                         withRight(TB::XLS, ExportLines, RightSalesHistoryExport),
                                         withRight(TB::OFC, ExportSummary, RightSalesHistoryExport)})),
                 [](const ReportContext &c, const ReportRows &rows) { FillSalesHistory(S::SalesHistory, c.grids, rows); });
    sales.layout = [](const ReportContext &, ReportLayoutContext &a) { LayoutSalesHistory(a, false); };
    r.push_back(std::move(sales));
    ReportDefinition cashier = receipts(
        with(report(S::CashierHistory, {18, QStringLiteral("员工收银历史"), 4965, 135, 2370}, {RightCashierHistory}),
             ReportToolbarRow()
                 .leftBlock(L::BehindSearch)
                 .underViewRight({RightCashierHistory})
                 .withPicker(P::Shared, TB::YG, QStringLiteral("选员工"))
                 .takesPick()
                 .shared()
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({withRight(TB::XLS, ExportLines, RightCashierHistoryExport),
                                withRight(TB::OFC, ExportSummary, RightCashierHistoryExport)})),
        [](const ReportContext &c, const ReportRows &rows) { FillSalesHistory(S::CashierHistory, c.grids, rows); });
    cashier.layout = [](const ReportContext &, ReportLayoutContext &a) { LayoutSalesHistory(a, true); };
    r.push_back(std::move(cashier));
    ReportDefinition member = receipts(
        with(report(S::MemberPurchaseHistory, {13, QStringLiteral("会员消费历史"), 2040, 135, 2610},
                    {RightMemberPurchaseHistory}),
             ReportToolbarRow()
                 .leftBlock(L::BehindSearch)
                 .underViewRight({RightMemberPurchaseHistory})
                 .withPicker(P::Shared, TB::HY, QStringLiteral("选会员"))
                 .takesPick()
                 .shared()
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({withRight(TB::XLS, ExportLines, RightMemberPurchaseHistoryExport),
                                withRight(TB::OFC, ExportSummary, RightMemberPurchaseHistoryExport)})),
        [](const ReportContext &c, const ReportRows &rows) { FillMemberHistory(c.grids, rows); });
    member.layout = AreaLayout(LayoutMemberHistory);
    r.push_back(std::move(member));
    return r;
}
