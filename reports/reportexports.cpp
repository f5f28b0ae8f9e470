/*
 * Decides whether a report's toolbar button may be used and carries out the exports behind those
 * buttons. A table pairs report and button with an export function; AddReportExportCommands
 * installs each pair as a command that checks the permission again at the press. The functions
 * pick the grid and the file name from the report context, and those that must alter the contents
 * work on a copy, so the grids on screen stay as they are.
 */
#include "reports/reportexports.h"

#include "core/optionindices.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/reportdefinition.h"
#include "reportengine/reportexportsheets.h"
#include "ui/gridexport.h"

#include <algorithm>
#include <utility>

namespace {

const QString HintLook = QStringLiteral("H");

// One held right is enough, and an empty list lets everyone through.
bool holdsAny(const QStringList &rights) {
    return rights.isEmpty() ||
           std::any_of(rights.begin(), rights.end(), [](const QString &right) { return HasRight(right) > 0; });
}

// Looks only in the toolbar's right block. Null means no toolbar or no such button there, and the
// caller then falls back on the rights for viewing the report.
const ToolbarItem *toolbarItem(const ReportDefinition &report, ToolbarButton button) {
    if (!report.toolbar)
        return nullptr;
    const std::vector<ToolbarItem> &items = report.toolbar->rightBlock;
    const auto found =
        std::find_if(items.begin(), items.end(), [button](const ToolbarItem &item) { return item.button == button; });
    return found == items.end() ? nullptr : &*found;
}

// Fixed rows are headers: a grid with one fixed row and one row in all has no data.
bool hasDataRows(const GridModel &grid) { return grid.rows() > grid.fixedRows(); }

// A report grid written as it shows, with nothing written for an empty one.
void exportShown(GridModel &grid, const QString &name) {
    if (!hasDataRows(grid))
        return;
    ExportGrid(grid, {.name = name, .failureType = HintLook});
}

bool isMemberHistory(const ReportContext &report) { return report.definition.id == ScreenId::MemberPurchaseHistory; }

// The member history has its own arrangement of totals columns; the sales and cashier histories
// share the other one.
ReceiptTotalsColumns receiptColumns(const ReportContext &report) {
    return isMemberHistory(report) ? MemberReceiptTotals() : SalesReceiptTotals();
}

// The name of a receipt history's file: 零售, 员工收银 or 会员消费, then
// what it holds.
QString receiptExportName(const ReportContext &report, const QString &what) {
    switch (report.definition.id) {
    case ScreenId::CashierHistory: return QStringLiteral("员工收银") + what;
    case ScreenId::MemberPurchaseHistory: return QStringLiteral("会员消费") + what;
    default: return QStringLiteral("零售") + what;
    }
}

// The exports of the reports' toolbars, by report and button.
struct ReportExportRow {
    ScreenId report;
    ToolbarButton button;
    void (*run)(const ReportContext &);
};

// Reports with the same kind of contents share one function, which tells them apart by the
// definition in its context. A new export needs only a row here, provided its report is among the
// definitions.
const ReportExportRow ReportExportRows[] = {
    {ScreenId::StockTakeHistory, ToolbarButton::XLS, ExportStockTakeHistory},
    {ScreenId::SalesHistory, ToolbarButton::XLS, ExportHistoryLines},
    {ScreenId::CashierHistory, ToolbarButton::XLS, ExportHistoryLines},
    {ScreenId::MemberPurchaseHistory, ToolbarButton::XLS, ExportHistoryLines},
    {ScreenId::SalesHistory, ToolbarButton::OFC, ExportHistorySummary},
    {ScreenId::CashierHistory, ToolbarButton::OFC, ExportHistorySummary},
    {ScreenId::MemberPurchaseHistory, ToolbarButton::OFC, ExportHistorySummary},
    {ScreenId::RetailRanking, ToolbarButton::XLS, ExportProductRanking},
    {ScreenId::WholesaleRanking, ToolbarButton::XLS, ExportProductRanking},
    {ScreenId::SalesRanking, ToolbarButton::XLS, ExportProductRanking},
    {ScreenId::MemberRanking, ToolbarButton::XLS, ExportMemberRanking},
    {ScreenId::MemberAbsence, ToolbarButton::XLS, ExportMemberAbsence},
    {ScreenId::StockValueStructure, ToolbarButton::XLS, ExportStockStructure},
    {ScreenId::ProductTrack, ToolbarButton::XLS, ExportProductTrack},
    {ScreenId::DailyTurnover, ToolbarButton::XLS, ExportTurnover},
    {ScreenId::MonthlyTurnover, ToolbarButton::XLS, ExportTurnover},
    {ScreenId::AttendanceHistory, ToolbarButton::XLS, ExportAttendanceHistory},
};

} // namespace

// The printer option comes first, so a button that needs the report printer is refused without it
// whatever rights are held. A button's own rights then replace the viewing rights instead of
// adding to them: an operator with the button's right passes here even without the right to view.
bool ReportButtonAllowed(const ReportDefinition &report, ToolbarButton button) {
    const ToolbarItem *item = toolbarItem(report, button);
    if (item && item->needsReportPrinter && !CurrentOptions().checked(OptionCheck::UseReportPrinter))
        return false;
    if (item && !item->rights.isEmpty())
        return holdsAny(item->rights);
    return holdsAny(report.viewRights);
}

void ExportHistorySummary(const ReportContext &report) {
    // Written whatever it holds, its totals row included.
    GridModel receipts;
    // The cost step changes cells, so it gets a copy; applied to the shown grid it would alter
    // what the operator sees.
    receipts.copyFrom(report.grids[4]);
    EmptyReceiptCosts(receipts, receiptColumns(report), HasRight(RightSeeCost) > 0);
    ExportGrid(receipts, {.name = receiptExportName(report, QStringLiteral("汇总")), .failureType = HintLook});
}

// The lines come from grid 5, but the totals appended under them are taken from the receipts in
// grid 4, so both must belong to the same query. Without lines nothing is written, not even
// totals.
void ExportHistoryLines(const ReportContext &report) {
    if (!hasDataRows(report.grids[5]))
        return;
    GridModel lines;
    lines.copyFrom(report.grids[5]);
    AppendReceiptLinesTotals(lines, report.grids[4], receiptColumns(report), HasRight(RightSeeCost) > 0);
    ExportGrid(lines, {.name = receiptExportName(report, QStringLiteral("明细")), .failureType = HintLook});
}

void ExportStockTakeHistory(const ReportContext &report) {
    if (!hasDataRows(report.grids[2]))
        return;
    GridModel lines;
    lines.copyFrom(report.grids[2]);
    // Works on the copy as well, so lines hidden on screen are blanked in the file only.
    BlankHiddenStockTakeLines(lines);
    ExportGrid(lines, {.name = QStringLiteral("盘点历史"),
                       .failureType = HintLook,
                       .failureMessage = QStringLiteral("||导 出 失 败  请 重 新 导 出 ")});
}

void ExportProductRanking(const ReportContext &report) {
    // The file name depends on the grid as well as on the title, so it is worked out at the press
    // and not stored in the table.
    exportShown(report.grids[1], RankingExportName(report.definition.title(), report.grids[1]));
}

void ExportMemberRanking(const ReportContext &report) { exportShown(report.grids[1], QStringLiteral("会员消费排行")); }

void ExportMemberAbsence(const ReportContext &report) { exportShown(report.grids[1], QStringLiteral("会员疏远")); }

void ExportTurnover(const ReportContext &report) { exportShown(report.grids[4], report.definition.title()); }

void ExportProductTrack(const ReportContext &report) { exportShown(report.grids[1], report.definition.title()); }

void ExportStockStructure(const ReportContext &report) { exportShown(report.grids[2], QStringLiteral("商品库存结构")); }

void ExportAttendanceHistory(const ReportContext &report) {
    // Written even with the header row alone, without the progress frame.
    ExportGrid(report.grids[1],
               {.name = QStringLiteral("考勤历史"), .failureType = HintLook, .showsProgress = false});
}

// The reports must already be in the vector, since a table row whose report is not found is
// skipped silently. A command already set for the same button is replaced.
void AddReportExportCommands(std::vector<ReportDefinition> &reports) {
    for (const ReportExportRow &row : ReportExportRows) {
        const auto report = std::find_if(reports.begin(), reports.end(),
                                         [&row](const ReportDefinition &d) { return d.id == row.report; });
        if (report == reports.end())
            continue;
        // Button and function are captured by value, so the command does not depend on the loop's
        // variable. The permission is tested at each press, which also covers a command started by
        // a way other than its visible button.
        report->commands[row.button] = [button = row.button, run = row.run](const ReportContext &context) {
            if (ReportButtonAllowed(context.definition, button))
                run(context);
        };
    }
}
