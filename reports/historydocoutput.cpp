#include "reports/historydocoutput.h"

#include "core/messagebox.h"
#include "core/options.h"
#include "core/reentryguard.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/historydocsheet.h"
#include "reportengine/reportdefinition.h"
#include "ui/gridexport.h"
#include "ui/gridprinting.h"
#include "ui/screenhost.h"

#include <algorithm>

namespace {

// Whether the operator may use the button: the rights and the option its
// toolbar item is shown under.
bool buttonAllowed(const ReportDefinition &report, ToolbarButton button) {
    if (!report.toolbar)
        return false;
    const std::vector<ToolbarItem> &items = report.toolbar->rightBlock;
    const auto item = std::find_if(items.begin(), items.end(), [button](const ToolbarItem &i) { return i.button == button; });
    if (item == items.end() || item->rights.isEmpty())
        return false;
    if (item->needsReportPrinter && !CurrentOptions().checked(OptionCheck::UseReportPrinter))
        return false;
    return std::any_of(item->rights.begin(), item->rights.end(), [](const QString &right) { return HasRight(right) > 0; });
}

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
        !buttonAllowed(report.definition, mode == DocOutputMode::Export ? ToolbarButton::XLS : ToolbarButton::PRT))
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
    PrintGrid(sheet, {HistorySheetFooter(ThisShopName)}, host ? host->MainWidget() : nullptr);
}

} // namespace

void ExportHistoryDocs(const ReportContext &report) { output(report, DocOutputMode::Export); }

void PrintHistoryDocs(const ReportContext &report) { output(report, DocOutputMode::Print); }
