/*
 * Assembles the one table of reports that the page, the toolbars and the search bar look things up
 * in. The report families supply the plain rows; handlers that open windows, change documents or
 * write files are then attached to the finished rows by screen id. The table is built on first use
 * and stays constant afterwards, so the lookups can hand out pointers into it.
 */
#include "reports/reportdefinitions.h"

#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/attendancehistoryreport.h"
#include "reportengine/documenthistories.h"
#include "reportengine/memberanalyses.h"
#include "reportengine/receipthistories.h"
#include "reportengine/settlements.h"
#include "reportengine/statistics.h"
#include "reports/documentmanager.h"
#include "reports/historydocoutput.h"
#include "reports/labelsheetexport.h"
#include "reports/reportexports.h"
#include "reports/reportselector.h"
#include "ui/entrypoints/sales.h"

#include <algorithm>
#include <iterator>

namespace {

// The id must be present: the result of the search is dereferenced without a check. Call it only
// after all families have been added, because growing the vector would leave the returned
// reference dangling.
ReportDefinition &rowOf(std::vector<ReportDefinition> &rows, ScreenId id) {
    return *std::find_if(rows.begin(), rows.end(), [id](const ReportDefinition &d) { return d.id == id; });
}

std::vector<ReportDefinition> makeDefinitions() {
    std::vector<ReportDefinition> r;
    for (std::vector<ReportDefinition> family : {DocumentHistoryReports(), ReceiptHistoryReports(), SettlementReports(),
                                                 StatisticsReports(), MemberAnalysisReports()})
        std::move(family.begin(), family.end(), std::back_inserter(r));
    r.push_back(AttendanceHistoryReport());

    // The handlers that reach the window or another subsystem.
    rowOf(r, ScreenId::SettlementHistory).click(ReportClickSource::GridBG1) = [](const ReportContext &c, int, int) {
        // Without an active row below the header there is no settlement to show, so the click does
        // nothing.
        if (c.grids[1].activeRow() >= 1)
            SalesEntry().ShowSettlementHistory(c.grids[1], c.grids[2]);
    };
    rowOf(r, ScreenId::SalesHistory).commands[ToolbarButton::DEL] = DeleteSalesReceipt;
    rowOf(r, ScreenId::PurchaseHistory).commands[ToolbarButton::GM] = [](const ReportContext &) {
        RunDocumentManager(DocumentKind::Purchase);
    };
    rowOf(r, ScreenId::WholesaleHistory).commands[ToolbarButton::GM] = [](const ReportContext &) {
        RunDocumentManager(DocumentKind::Wholesale);
    };
    rowOf(r, ScreenId::StockInHistory).commands[ToolbarButton::SMM] = ExportLabelSheet;
    // The export table names none of the four document histories, so their XLS commands set
    // further down replace nothing from here.
    AddReportExportCommands(r);
    rowOf(r, ScreenId::AttendanceHistory).commands[ToolbarButton::GM] = EditAttendanceNote;
    rowOf(r, ScreenId::MemberAbsence).commands[ToolbarButton::Phone] = CallMemberBack;
    for (const ScreenId id : {ScreenId::MemberLevelStats, ScreenId::SundryStats})
        rowOf(r, id).click(ReportClickSource::GridBG1) = [](const ReportContext &c, int, int) {
            GridBG1_Click_35(c.grids[1]);
        };

    // The document histories' sheets.
    for (const ScreenId id : {ScreenId::PurchaseHistory, ScreenId::StockInHistory, ScreenId::StockOutHistory,
                              ScreenId::WholesaleHistory}) {
        rowOf(r, id).commands[ToolbarButton::XLS] = ExportHistoryDocs;
        rowOf(r, id).commands[ToolbarButton::PRT] = PrintHistoryDocs;
    }
    return r;
}

} // namespace

// The local static is filled by the first call, so references and pointers to its rows stay valid
// until the program ends. Rights do not belong in the building, as it runs only once; the handlers
// ask for them when pressed.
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

// An index outside the page is not an unused button: 40 gives false here, although ReportOfButton
// finds nothing for it either.
bool IsUnusedReportButton(int index) { return index >= 0 && index < ReportButtonCount && !ReportOfButton(index); }

bool ReportUsesSearchBar(ScreenId id) {
    const ReportDefinition *report = FindReportDefinition(id);
    return report && report->searchBar;
}
