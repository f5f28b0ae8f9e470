#include "reports/historydocoutput.h"

#include "core/messagebox.h"
#include "core/options.h"
#include "core/reentryguard.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/historydocsheet.h"
#include "reportengine/reportdefinition.h"
#include "reports/reportexports.h"
#include "ui/gridexport.h"
#include "ui/gridprinting.h"
#include "ui/screenhost.h"

namespace {

bool g_building = false;

// The sheet of the report's ticked documents; false (with the history's
// message) when none is ticked.
bool buildSheet(const ReportContext &report, DocOutputMode mode, GridModel &sheet) {
    const GridModel &documents = report.grids[1];
    const GridModel &lines = report.grids[2];
    const ScreenId history = report.definition.id;
    if (!HasTickedDocument(documents)) {
        ShowMessage(NothingTickedMessage(history, mode), QStringLiteral("H"));
        return false;
    }
    HostProgress frame(HistorySheetSteps(lines));
    int done = 0;
    return BuildHistoryDocSheet(documents, lines, sheet, history, mode, CurrentOptions(),
                                [&frame, &done] { frame.step(++done); });
}

void output(const ReportContext &report, DocOutputMode mode) {
    if (!HistorySheetKindOf(report.definition.id) ||
        !ReportButtonAllowed(report.definition, mode == DocOutputMode::Export ? ToolbarButton::XLS : ToolbarButton::PRT))
        return;
    // The progress steps let events run: a second press waits for this one.
    ReentryGuard guard(g_building);
    if (!guard.entered())
        return;
    GridModel sheet; // the working sheet, never shown
    if (!buildSheet(report, mode, sheet))
        return;
    if (mode == DocOutputMode::Export) {
        // Row 3 carries the captions: the header row is not written.
        ExportGrid(sheet, {.name = report.definition.title(), .failureType = QStringLiteral("H"), .withHeaderRows = false});
        return;
    }
    ScreenHost *host = Host();
    PrintGrid(sheet, {HistorySheetFooter(Startup().ThisShopName)}, host ? host->MainWidget() : nullptr);
}

} // namespace

void ExportHistoryDocs(const ReportContext &report) { output(report, DocOutputMode::Export); }

void PrintHistoryDocs(const ReportContext &report) { output(report, DocOutputMode::Print); }
