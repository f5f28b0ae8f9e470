/*
 * Turns button presses, grid clicks and window changes into actions on the report that is open.
 * OpenReportScreen finds that report through the host's active screen, and the handlers here ask
 * it anew instead of keeping a pointer. Opening clears the report area and the toolbar first and
 * checks the rights last, so a refused report leaves an empty area. Clicks, tabs and the splitter
 * are ignored while input is blocked, and reach the report through its definition and context.
 */
#include "reports/reportselector.h"

#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/monthmatrix.h"
#include "reportengine/reportsplit.h"
#include "reports/reportarea.h"
#include "reports/reportdefinitions.h"
#include "reports/reportscreen.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/notice.h"
#include "ui/screenhost.h"

#include <QFrame>

namespace {

bool holds(const QString &right) { return HasRight(right) > 0; }

} // namespace

// The id is tested with IsReport before the cast, because the active screen may be one that is no
// ReportScreen.
ReportScreen *OpenReportScreen() {
    ScreenHost *host = Host();
    if (!host || !host->ActiveScreenId() || !IsReport(*host->ActiveScreenId()))
        return nullptr;
    return ScreenOf<ReportScreen>(*host->ActiveScreenId());
}

void Command2_Click(int index) {
    ScreenHost *host = Host();
    // While a report runs the window takes no other input.
    if (!host || InputBlocked())
        return;
    ReportScreen *open = OpenReportScreen();
    if (index < 0) {
        if (open)
            open->rerun();
        return;
    }
    const ReportDefinition *report = ReportOfButton(index);
    // Pressing the open report's own button queries again with the filter as it stands; going
    // through OpenScreen would reset it.
    if (open && report && report->id == open->id()) {
        open->rerun();
        return;
    }
    ReportArea &area = ReportAreaOf(*host);
    area.hideButtons();
    area.hideReportWidgets();
    // The new report is not active yet, so its definition is passed in to let its height count
    // already.
    FitReportFrame(report);
    host->FrmTool()->hide();
    ToolbarsEntry().HideButtons();
    // An index without a report, or a report the operator may not see:
    // the area stays cleared and nothing shows.
    if (!report || !ReportEnabled(*report, holds))
        return;
    host->OpenScreen(report->id);
}

void OpenReport(int buttonIndex) {
    // The page disables what the operator may not open: such a press
    // leaves the page as it is.
    const ReportDefinition *report = ReportOfButton(buttonIndex);
    if (InputBlocked() || !report || !ReportEnabled(*report, holds))
        return;
    Command2_Click(buttonIndex);
}

void FitReportFrame(const ReportDefinition *opening) {
    ScreenHost *host = Host();
    if (!host)
        return;
    const ReportScreen *open = OpenReportScreen();
    // Either report is enough for the full height: moving between a report with a toolbar and one
    // without gives the tall frame as long as the old one is still active.
    const bool fullHeight = (open && open->definition().fullHeight) || (opening && opening->fullHeight);
    ReportAreaOf(*host).frame()->setGeometry(fullHeight ? host->ScreenAreaWithoutToolbar() : host->ScreenArea());
}

void RelayoutReport() {
    ScreenHost *host = Host();
    if (!host)
        return;
    QFrame *frame = ReportAreaOf(*host).frame();
    ReportScreen *open = OpenReportScreen();
    // The page has no toolbar: it keeps the height down to the border.
    const bool shown = host->MainWidget()->isVisible() && frame->isVisible() && open;
    // A shown report first gets the ordinary screen area; FitReportFrame then enlarges it if its
    // definition asks for full height.
    frame->setGeometry(shown ? host->ScreenArea() : host->ScreenAreaWithoutToolbar());
    if (shown)
        FitReportFrame(nullptr);
    // During the first build the frame is placed but the report is not laid out.
    if (open && !host->IsFirstBuild())
        open->relayout();
}

void HideReportArea() {
    if (ScreenHost *host = Host()) {
        ReportAreaOf(*host).hideReportWidgets();
        ReportAreaOf(*host).frame()->hide();
    }
}

void ReportGridClick(int grid, int row, int col) {
    ReportScreen *open = OpenReportScreen();
    // Grids 1, 3, 4 and 5 pass; the number is cast straight to a click source, so the range has to
    // be tested first.
    if (InputBlocked() || !open || grid < 1 || grid > 5 || grid == 2)
        return;
    const ReportClick &click = open->definition().click(static_cast<ReportClickSource>(grid));
    if (click)
        click(open->context(), row, col);
}

void ReportTabClick(int tab) {
    ReportScreen *open = OpenReportScreen();
    if (InputBlocked() || !open)
        return;
    const ReportClick &click = open->definition().click(ReportClickSource::Tab);
    if (!click)
        return;
    if (ScreenHost *host = Host())
        ReportAreaOf(*host).selectTab(tab);
    // A notice of what was shown before is stale once the grid regroups.
    if (NoticeFrame *notice = CurrentNoticeFrame())
        notice->hide();
    const ReportContext context = open->context();
    // The state is held by reference in the context, so the tab set here lasts beyond this click,
    // and it is set before the handler so that it sees the new tab.
    context.state.tab = tab;
    click(context, tab, 0);
}

void ReportSplitterDropped(int barTop) {
    ScreenHost *host = Host();
    ReportScreen *open = OpenReportScreen();
    if (!host || !open || InputBlocked())
        return;
    ReportArea &area = ReportAreaOf(*host);
    const int top = ApplyReportSplit(open->definition().split, open->grids(), barTop, area.splitterHeightTwips(), area.heightTwips());
    // A negative top means that no split was applied: the stored position and the splitter stay as
    // they were.
    if (top < 0)
        return;
    open->context().state.splitTop = top;
    ReportChrome chrome;
    chrome.splitterShown = true;
    chrome.splitterTop = top;
    area.applyChrome(chrome);
}

void GridBG1_Click_35(GridModel &grid) { ChartActiveMatrixRow(grid); }
