#include "reports/reportdefinitions.h"

#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/receipthistory.h"
#include "reportengine/receiptqueries.h"
#include "reportengine/reportlayouts.h"
#include "reports/reportselector.h"
#include "ui/entrypoints.h"

#include <algorithm>

namespace {

using TB = ToolbarButton;
using L = ReportLeftBlock;
using P = ReportPicker;
using D = ReportDates;
using G = SortGrid;

const QString Export = QStringLiteral("导出");
const QString ExportLines = QStringLiteral("导明细");
const QString ExportSummary = QStringLiteral("导汇总");

ToolbarItem always(TB button, const QString &caption) { return ToolbarItem(button, caption); }

ToolbarItem withRight(TB button, const QString &caption, const QString &right) {
    return ToolbarItem(button, caption, {right});
}

// 打印 needs its right and the report printer option.
ToolbarItem print(const QString &right) {
    ToolbarItem item(TB::PRT, QStringLiteral("打印"), {right});
    item.needsReportPrinter = true;
    return item;
}

// 管理 of the document histories: shown with either right; its caption
// and arrow follow the rights.
ToolbarItem manager(const QString &deleteRight, const QString &restoreRight) {
    ToolbarItem item(TB::GM, QStringLiteral("管理"), {deleteRight, restoreRight});
    item.managerMenu = true;
    return item;
}

std::vector<SortRow> rankingSorts() {
    return {{1, SortBy(G::Report1, 4)}, {2, SortBy(G::Report1, 9)}, {3, SortCostBy(G::Report1, 10, 0)}};
}

ReportDefinition report(ScreenId id, ReportPageButton button, QStringList rights) {
    ReportDefinition d;
    d.id = id;
    d.pageButton = std::move(button);
    d.viewRights = std::move(rights);
    return d;
}

ReportDefinition with(ReportDefinition d, ReportToolbarRow row, std::vector<SortRow> sorts = {}) {
    d.toolbar = std::move(row);
    d.sortRows = std::move(sorts);
    return d;
}

// What each report does besides its toolbar: search bar, height, layout,
// query, relayout and clicks. A slot left empty belongs to the report's
// own issue; the report opens with empty grids meanwhile.
struct ReportBehaviour {
    ScreenId id;
    bool searchBar = false;
    bool fullHeight = false;
    ReportLayout layout;
    ReportRelayout relayout{1, false};
};

const std::vector<ReportBehaviour> &behaviours() {
    using S = ScreenId;
    static const std::vector<ReportBehaviour> rows = {
        {S::StockTakeHistory, true, false, LayoutStockTakeHistory},
        {S::StockInHistory, true, false, LayoutStockMoveHistory},
        {S::StockOutHistory, true, false, LayoutStockMoveHistory},
        {S::SalesHistory, true, false, LayoutSalesHistory},
        {S::AttendanceHistory, false, false, LayoutAttendanceHistory},
        {S::WholesaleHistory, true, false, {}},
        {S::SettlementHistory, false, false, {}},
        {S::PurchaseHistory, true, false, {}},
        {S::RetailDailyStats, false, false, LayoutPeriodStatistics},
        {S::RetailMonthlyStats, false, false, LayoutPeriodStatistics},
        {S::WholesaleMonthlyStats, false, false, LayoutPeriodStatistics},
        {S::RetailRanking, true, false, LayoutRankingGrid},
        {S::MemberPurchaseHistory, true, false, LayoutMemberHistory},
        // The statistics grid is built in relayout mode and filled again.
        {S::EmployeeRetailStats, false, false, {}, {1, true}},
        {S::MemberRanking, true, false, LayoutMemberRankingGrid},
        {S::MemberAbsence, true, false, LayoutMemberAbsenceGrid},
        {S::UnsettledStats, false, false, {}},
        {S::CashierHistory, true, false, LayoutSalesHistory},
        // Rebuilt and queried again.
        {S::MemberLevelStats, false, true, {}, {0, true}},
        {S::MemberProductStats, true, false, LayoutMemberGoodsGrid},
        {S::StockValueStructure, false, false, LayoutStockStructure},
        {S::DailyWholesaleStats, false, false, LayoutPeriodStatistics},
        // Rebuilt empty: the movements show again at the next query.
        {S::ProductTrack, false, false, LayoutProductTrack, {0, false}},
        {S::DailyTurnover, false, false, LayoutTurnoverGrid},
        {S::WholesaleRanking, true, false, LayoutRankingGrid},
        {S::SalesDailyStats, false, false, LayoutPeriodStatistics},
        {S::SalesMonthlyStats, false, false, LayoutPeriodStatistics},
        {S::SalesRanking, true, false, LayoutRankingGrid},
        {S::SundryStats, false, true, {}},
        {S::MonthlyTurnover, false, false, LayoutTurnoverGrid},
    };
    return rows;
}

void complete(ReportDefinition &d) {
    using S = ScreenId;
    for (const ReportBehaviour &b : behaviours())
        if (b.id == d.id) {
            d.searchBar = b.searchBar;
            d.fullHeight = b.fullHeight;
            d.layout = b.layout;
            d.relayout = b.relayout;
        }
    ReportClick &click = d.click(ReportClickSource::GridBG1);
    switch (d.id) {
    case S::SalesHistory:
    case S::CashierHistory:
    case S::MemberPurchaseHistory: {
        const ScreenId id = d.id;
        d.prepare = [id](const ReportFilter &filter) { return PrepareReceiptHistory(id, filter); };
        if (id == S::MemberPurchaseHistory)
            d.fill = [](const ReportGrids &grids, const ReportRows &rows) { FillMemberHistory(grids, rows); };
        else
            d.fill = [id](const ReportGrids &grids, const ReportRows &rows) { FillSalesHistory(id, grids, rows); };
        d.click(ReportClickSource::GridBG4) = ReceiptGridClick;
        d.click(ReportClickSource::GridBG5) = [](const ReportGrids &grids, int, int) { ReceiptLineClick(grids); };
        break;
    }
    case S::AttendanceHistory:
        d.query = [](const ReportFilter &filter, SqliteDatabase &db) {
            return Subsystems().staff.RefreshAttendanceHistory(filter, db);
        };
        d.fill = [](const ReportGrids &grids, const ReportRows &rows) {
            Subsystems().staff.FillAttendanceHistory(grids[1], rows);
        };
        break;
    case S::SettlementHistory:
        click = [](const ReportGrids &grids, int, int) {
            if (grids[1].activeRow() >= 1)
                Subsystems().sales.ShowSettlementHistory(grids[1], grids[2]);
        };
        break;
    case S::UnsettledStats:
        // The caption row and the totals row empty the detail grid; a
        // party's row lists its open documents (its own issue).
        click = [](const ReportGrids &grids, int, int) {
            const int row = grids[1].activeRow();
            if (row < 1 || row >= grids[1].rows() - 1)
                grids[2].setRows(1);
        };
        break;
    case S::MemberLevelStats:
    case S::SundryStats:
        click = [](const ReportGrids &grids, int, int) { GridBG1_Click_35(grids[1]); };
        break;
    default: break;
    }
}

std::vector<ReportDefinition> makeDefinitions() {
    using S = ScreenId;
    std::vector<ReportDefinition> r;
    // Document and settlement histories.
    r.push_back(with(report(S::PurchaseHistory, {7, QStringLiteral("采购历史"), 135, 975, 1590}, {RightPurchaseHistory}),
                     ReportToolbarRow()
                         .leftBlock(L::BehindSearch)
                         .underViewRight({RightPurchaseHistory})
                         .withPicker(P::Fixed, TB::GH, QStringLiteral("选供货商"))
                         .shared()
                         .opensWith(D::Today)
                         .rightButtons({manager(RightPurchaseDocDelete, RightPurchaseDocRestore),
                                        print(RightPurchaseHistoryPrint),
                                        withRight(TB::XLS, Export, RightPurchaseHistoryExport)})));
    r.push_back(
        with(report(S::WholesaleHistory, {5, QStringLiteral("批发历史"), 135, 4335, 1590}, {RightWholesaleHistory}),
             ReportToolbarRow()
                 .leftBlock(L::BehindSearch)
                 .underViewRight({RightWholesaleHistory})
                 .withPicker(P::Shared, TB::HY, QStringLiteral("选会员"))
                 .shared()
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({manager(RightWholesaleDocDelete, RightWholesaleDocRestore),
                                print(RightWholesaleHistoryPrint),
                                withRight(TB::XLS, Export, RightWholesaleHistoryExport)})));
    r.push_back(with(report(S::SalesHistory, {3, QStringLiteral("零售历史"), 135, 5175, 1590}, {RightSalesHistory}),
                     ReportToolbarRow()
                         .leftBlock(L::BehindSearch)
                         .underViewRight({RightSalesHistory})
                         .shared()
                         .opensWith(D::Today)
                         .filtersThisShop()
                         .rightButtons({withRight(TB::DEL, QStringLiteral("删除"), RightSaleDelete),
                                        withRight(TB::XLS, ExportLines, RightSalesHistoryExport),
                                        withRight(TB::OFC, ExportSummary, RightSalesHistoryExport)})));
    const QStringList settled = {RightSettlementHistorySundry, RightSettlementHistoryWholesale,
                                 RightSettlementHistoryPurchase};
    r.push_back(with(report(S::SettlementHistory, {6, QStringLiteral("已结算历史"), 7650, 975, 2370}, settled),
                     ReportToolbarRow().leftBlock(L::AtMargin).underViewRight(settled).opensWith(D::Today).filtersThisShop()));
    // Open items are listed only for an operator who may settle one kind.
    r.push_back(with(report(S::UnsettledStats, {17, QStringLiteral("未结算统计"), 7650, 135, 2370},
                            {RightSettleSundry, RightSettleWholesale, RightSettlePurchase}),
                     ReportToolbarRow()
                         .leftBlock(L::AtMargin)
                         .opensWith(D::Today)
                         .filtersThisShop()
                         .rightButtons({always(TB::PX3, QStringLiteral("合计")), always(TB::PX2, QStringLiteral("应付")),
                                        always(TB::PX1, QStringLiteral("应收"))}),
                     {{1, SortBy(G::Report1, 7, 1)}, {2, SortBy(G::Report1, 8, 1)}, {3, SortBy(G::Report1, 9, 1)}}));
    r.push_back(
        with(report(S::AttendanceHistory, {4, QStringLiteral("考勤历史"), 4965, 1815, 2370}, {RightAttendanceHistory}),
             ReportToolbarRow()
                 .leftBlock(L::AtMargin)
                 .underViewRight({RightAttendanceHistory})
                 .withPicker(P::Fixed, TB::YG, QStringLiteral("选员工"))
                 .runsAgainAfterPick()
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({withRight(TB::GM, QStringLiteral("管理"), RightAttendanceManage)})));
    r.push_back(
        with(report(S::StockTakeHistory, {0, QStringLiteral("盘点历史"), 135, 1815, 1590}, {RightStockTakeHistory}),
             ReportToolbarRow()
                 .leftBlock(L::BehindSearch)
                 .underViewRight({RightStockTakeHistory})
                 .shared()
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({withRight(TB::XLS, Export, RightStockTakeHistoryExport)})));
    r.push_back(with(report(S::StockInHistory, {1, QStringLiteral("入库历史"), 135, 2655, 1590}, {RightStockInHistory}),
                     ReportToolbarRow()
                         .leftBlock(L::BehindSearch)
                         .underViewRight({RightStockInHistory})
                         .shared()
                         .opensWith(D::Today)
                         .filtersThisShop()
                         .rightButtons({withRight(TB::SMM, Export, RightLabelDataExport),
                                        print(RightStockInHistoryPrint),
                                        withRight(TB::XLS, Export, RightStockInHistoryExport)})));
    r.push_back(
        with(report(S::StockOutHistory, {2, QStringLiteral("出库历史"), 135, 3495, 1590}, {RightStockOutHistory}),
             ReportToolbarRow()
                 .leftBlock(L::BehindSearch)
                 .underViewRight({RightStockOutHistory})
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({print(RightStockOutHistoryPrint),
                                withRight(TB::XLS, Export, RightStockOutHistoryExport)})));
    // Statistics by day and month: every layout opens them again.
    const auto period = [](ReportDates dates) {
        return ReportToolbarRow().everyLayoutOpens().leftBlock(L::AtMargin).opensWith(dates).filtersThisShop();
    };
    r.push_back(with(report(S::RetailDailyStats, {8, QStringLiteral("零售(日)统计"), 6135, 5175, 2055},
                            {RightRetailDailyStats}),
                     period(D::MonthStart)));
    r.push_back(with(report(S::RetailMonthlyStats, {10, QStringLiteral("零售(月)统计"), 8430, 5175, 2055},
                            {RightRetailMonthlyStats}),
                     period(D::YearStart)));
    r.push_back(with(report(S::DailyWholesaleStats, {27, QStringLiteral("批发(日)统计"), 6135, 4335, 2055},
                            {RightWholesaleStatsDaily}),
                     period(D::MonthStart)));
    r.push_back(with(report(S::WholesaleMonthlyStats, {11, QStringLiteral("批发(月)统计"), 8430, 4335, 2055},
                            {RightWholesaleMonthlyStats}),
                     period(D::YearStart)));
    r.push_back(with(report(S::SalesDailyStats, {32, QStringLiteral("销售(日)统计"), 13020, 4020, 2055},
                            {RightSalesDailyStats}),
                     period(D::MonthStart)));
    r.push_back(with(report(S::SalesMonthlyStats, {33, QStringLiteral("销售(月)统计"), 13020, 4755, 2055},
                            {RightSalesMonthlyStats}),
                     period(D::YearStart)));
    const auto turnover = [](ReportDates dates) {
        return ReportToolbarRow().leftBlock(L::AtMargin).opensWith(dates).filtersThisShop().rightButtons(
            {always(TB::XLS, Export)});
    };
    r.push_back(with(report(S::DailyTurnover, {30, QStringLiteral("营业(日)统计"), 13020, 135, 2055},
                            {RightDailyTurnover}),
                     turnover(D::MonthStart)));
    r.push_back(with(report(S::MonthlyTurnover, {36, QStringLiteral("营业(月)统计"), 13020, 975, 2055},
                            {RightMonthlyTurnover}),
                     turnover(D::YearStart)));
    r.push_back(with(report(S::EmployeeRetailStats, {14, QStringLiteral("员工收银统计"), 4965, 975, 2370},
                            {RightEmployeeRetailStats}),
                     ReportToolbarRow()
                         .everyLayoutOpens()
                         .leftBlock(L::AtMargin)
                         .opensWith(D::TwoMonthsBack)
                         .filtersThisShop()
                         .wideQueryWithUpwardArrowOn()));
    r.push_back(with(report(S::StockValueStructure, {25, QStringLiteral("库存结构"), 135, 135, 1590},
                            {RightStockValueStructure}),
                     ReportToolbarRow().everyLayoutOpens().filtersThisShop().rightButtons(
                         {always(TB::XLS, Export), always(TB::PX4, QStringLiteral("百分比")),
                          always(TB::PX5, QStringLiteral("吊牌金额")),
                          withRight(TB::PX1, QStringLiteral("百分比"), RightSeeCost),
                          withRight(TB::PX2, QStringLiteral("进货金额"), RightSeeCost),
                          always(TB::PX3, QStringLiteral("数量"))}),
                     {{1, SortCostBy(G::Report2, 5, 1)},
                      {2, SortCostBy(G::Report2, 4, 1)},
                      {3, SortBy(G::Report2, 3, 1)},
                      {4, SortBy(G::Report2, 7, 1)},
                      {5, SortBy(G::Report2, 6, 1)}}));
    const auto ranking = [] {
        return ReportToolbarRow()
            .leftBlock(L::BehindSearch)
            .shared()
            .opensWith(D::MonthStart)
            .filtersThisShop()
            .rightButtons({always(TB::XLS, Export), withRight(TB::PX3, QStringLiteral("毛利"), RightSeeCost),
                           always(TB::PX2, QStringLiteral("金额")), always(TB::PX1, QStringLiteral("数量"))});
    };
    r.push_back(with(report(S::RetailRanking, {12, QStringLiteral("零售排行"), 10725, 5175, 2055}, {RightRetailRanking}),
                     ranking(), rankingSorts()));
    r.push_back(with(report(S::WholesaleRanking, {31, QStringLiteral("批发排行"), 10725, 4335, 2055},
                            {RightWholesaleRanking}),
                     ranking(), rankingSorts()));
    r.push_back(with(report(S::SalesRanking, {34, QStringLiteral("销售排行"), 13020, 5490, 2055}, {RightSalesRanking}),
                     ranking(), rankingSorts()));
    r.push_back(with(report(S::MemberRanking, {15, QStringLiteral("会员消费统计排行"), 2040, 975, 2610},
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
                      {4, SortBy(G::Report1, 12, 1)}}));
    r.push_back(with(report(S::MemberProductStats, {24, QStringLiteral("会员消费商品统计"), 2040, 2655, 2610},
                            {RightMemberProductStats}),
                     ReportToolbarRow()
                         .leftBlock(L::BehindSearch)
                         .opensWith(D::Since2010)
                         .rightButtons({always(TB::PX3, QStringLiteral("按金额")),
                                        always(TB::PX2, QStringLiteral("按数量")),
                                        always(TB::PX1, QStringLiteral("按单数"))}),
                     {{1, SortCountedBy(5)}, {2, SortCountedBy(6)}, {3, SortCountedBy(7)}}));
    r.push_back(with(report(S::MemberAbsence, {16, QStringLiteral("会员疏远(回访历史)"), 2040, 3495, 2610},
                            {RightMemberAbsence}),
                     ReportToolbarRow().everyLayoutOpens().rightButtons(
                         {always(TB::Phone, QStringLiteral("电话回访")), always(TB::XLS, Export)})));
    r.push_back(
        with(report(S::ProductTrack, {28, QStringLiteral("商品库存数量跟踪"), 10335, 135, 2370}, {RightProductTrack}),
             ReportToolbarRow()
                 .leftBlock(L::BehindProduct)
                 .withPicker(P::First, TB::SP, QStringLiteral("选商品"))
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({always(TB::XLS, Export)})));
    r.push_back(
        with(report(S::CashierHistory, {18, QStringLiteral("员工收银历史"), 4965, 135, 2370}, {RightCashierHistory}),
             ReportToolbarRow()
                 .leftBlock(L::BehindSearch)
                 .underViewRight({RightCashierHistory})
                 .withPicker(P::Shared, TB::YG, QStringLiteral("选员工"))
                 .shared()
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({withRight(TB::XLS, ExportLines, RightCashierHistoryExport),
                                withRight(TB::OFC, ExportSummary, RightCashierHistoryExport)})));
    r.push_back(with(report(S::MemberPurchaseHistory, {13, QStringLiteral("会员消费历史"), 2040, 135, 2610},
                            {RightMemberPurchaseHistory}),
                     ReportToolbarRow()
                         .leftBlock(L::BehindSearch)
                         .underViewRight({RightMemberPurchaseHistory})
                         .withPicker(P::Shared, TB::HY, QStringLiteral("选会员"))
                         .shared()
                         .opensWith(D::Today)
                         .filtersThisShop()
                         .rightButtons({withRight(TB::XLS, ExportLines, RightMemberPurchaseHistoryExport),
                                        withRight(TB::OFC, ExportSummary, RightMemberPurchaseHistoryExport)})));
    // Two reports without a toolbar of their own.
    r.push_back(report(S::MemberLevelStats, {19, QStringLiteral("会员等级消费统计"), 2040, 1815, 2610},
                       {RightMemberLevelStats}));
    r.push_back(report(S::SundryStats, {35, QStringLiteral("杂费收付统计"), 7650, 1815, 2370}, {RightSundryStats}));
    for (ReportDefinition &d : r)
        complete(d);
    return r;
}

} // namespace

const std::vector<ReportDefinition> &ReportDefinitions() {
    static const std::vector<ReportDefinition> definitions = makeDefinitions();
    return definitions;
}

const ReportDefinition *FindReportDefinition(ScreenId id) {
    for (const ReportDefinition &d : ReportDefinitions())
        if (d.id == id)
            return &d;
    return nullptr;
}

const ReportDefinition *ReportOfButton(int index) {
    for (const ReportDefinition &d : ReportDefinitions())
        if (d.pageButton.index == index)
            return &d;
    return nullptr;
}

bool IsUnusedReportButton(int index) { return index >= 0 && index < ReportButtonCount && !ReportOfButton(index); }

bool ReportUsesSearchBar(ScreenId id) {
    const ReportDefinition *report = FindReportDefinition(id);
    return report && report->searchBar;
}
