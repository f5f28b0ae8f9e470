/*
 * Opens a report on grids the caller supplies. StartReport clears what an earlier report left,
 * LayOutReport passes the measures, rights and options to the definition's own layout, and
 * RunReportQuery fetches the rows. The order matters: a refused report stops before any layout,
 * and the notice after the run looks for the first grid visible by then.
 */
#include "reportengine/reportopen.h"

#include "core/notices.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/rights.h"
#include "platform/gridmodel.h"
#include "reportengine/reportqueryframe.h"

namespace {

bool holds(const QString &right) { return HasRight(right) > 0; }

} // namespace

bool StartReport(const ReportContext &context) {
    for (GridModel *grid : context.grids.grids)
        if (grid)
            grid->setVisible(false);
    // Cleared before the right is asked, so a refused report leaves no old state either.
    context.state = {};
    if (ReportEnabled(context.definition, holds))
        return true;
    context.notice(NoticeNoRight, NoViewRightNotice);
    return false;
}

ReportChrome LayOutReport(const ReportContext &context, int mode, const ReportAreaMeasures &area) {
    ReportLayoutContext c;
    c.grids = context.grids;
    c.mode = mode;
    c.width = area.width;
    c.height = area.height;
    c.seeCost = HasRight(RightSeeCost) > 0;
    c.useSpec = CurrentOptions().checked(OptionCheck::UseSpec);
    c.useModel = CurrentOptions().checked(OptionCheck::UseModel);
    c.splitterHeight = area.splitterHeight;
    c.tabWidth = area.tabWidth;
    c.tabHeight = area.tabHeight;
    // Without a layout function the chrome goes back with its default values.
    if (context.definition.layout)
        context.definition.layout(context, c);
    return c.chrome;
}

ReportRunOutcome OpenReportOnGrids(const ReportContext &context, const ReportAreaMeasures &area) {
    if (!StartReport(context))
        return ReportRunOutcome::Refused;
    LayOutReport(context, 0, area);
    // False marks a first run: RunReportQuery then skips its own right check, which StartReport
    // has just made.
    const ReportRunOutcome outcome = RunReportQuery(context, false);
    NoticeAfterReportRun(context, outcome);
    return outcome;
}
