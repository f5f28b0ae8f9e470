/*
 * Connects the reports to the rest of the program at start: it registers the report page and one
 * screen per definition row, hooks the relayout into the window's build steps, and fills the entry
 * points and popup commands through which other modules reach the reports. Those modules call the
 * stored functions and need no report headers.
 */
#include "reports/reportsregistration.h"

#include "core/popupcommands.h"
#include "reports/documentmanager.h"
#include "reports/reportdefinitions.h"
#include "reports/reportpage.h"
#include "reports/reportscreen.h"
#include "reports/reportselector.h"
#include "ui/entrypoints/reports.h"
#include "ui/screenhost.h"

void RegisterReports() {
    RegisterScreen<ReportPage>(ScreenId::ReportCentre, BuildStep::RelayoutReport);
    // The factory captures the row by reference and runs later, so the definitions must stay in
    // place for as long as screens can be created.
    for (const ReportDefinition &definition : ReportDefinitions())
        RegisterScreen(definition.id, 0, [&definition](ScreenHost &host) {
            return std::make_unique<ReportScreen>(host, definition);
        });
    // The report area placed at every build; after a maximise or restore
    // the open report is laid out again.
    RegisterBuildStep(BuildStep::RelayoutReport, [](ScreenHost &, bool) { RelayoutReport(); });

    ReportEntryPoints &reports = ReportsEntry();
    reports.Command2_Click = [](int index) { Command2_Click(index); };
    reports.HideReportArea = [] { HideReportArea(); };
    reports.RelayoutReport = [] { RelayoutReport(); };

    PopupCommandTargets &menus = PopupTargets();
    menus.deletePurchaseDoc = [] { ManageDocument(DocumentKind::Purchase, ManagerAction::Delete); };
    menus.restorePurchaseDoc = [] { ManageDocument(DocumentKind::Purchase, ManagerAction::Restore); };
    menus.deleteWholesaleDoc = [] { ManageDocument(DocumentKind::Wholesale, ManagerAction::Delete); };
    menus.restoreWholesaleDoc = [] { ManageDocument(DocumentKind::Wholesale, ManagerAction::Restore); };
    menus.openReport = [](ScreenId report) {
        // Without a host the menu command does nothing.
        if (ScreenHost *host = Host())
            host->OpenScreen(report);
    };
}
