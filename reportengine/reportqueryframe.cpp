/*
 * Carries a statistics query from its filter to its finished grid. AskReportFrame copies the
 * right, shop and dates out of the context, FrameWhere turns that copy into SQL text plus bound
 * values, and the grid helpers show the result and decide whether the no-data notice is due.
 */
#include "reportengine/reportqueryframe.h"

#include "core/notices.h"
#include "core/rights.h"
#include "platform/gridmodel.h"

ReportFrameAsk AskReportFrame(const ReportContext &context) {
    ReportFrameAsk ask;
    ask.allowed = ReportEnabled(context.definition, [](const QString &right) { return HasRight(right) > 0; });
    ask.shop = context.filter.shop;
    ask.from = HistoryDayText(context.filter.from);
    ask.to = HistoryDayText(context.filter.to);
    return ask;
}

QString FrameWhere(const ReportFrameAsk &ask, const QString &kindTest, SqlParams &params) {
    QString where = QStringLiteral("WHERE ");
    // Values bind by position, so each push must follow the order of the question marks. Shop 3
    // with CS=7 gives three marks bound to 3, from and to; shop 0 gives two, bound to the dates.
    if (ask.shop > 0) {
        where += QStringLiteral("BR=? AND ");
        params.push_back(BoundWhole(ask.shop));
    }
    where += kindTest + QStringLiteral(" AND DT>=? AND DT<=? ");
    params.push_back(ask.from);
    params.push_back(ask.to);
    return where;
}

// With 1 fixed row, a count of 1 is empty and 2 is not; a summary row counts as data too.
bool HoldsNoDataRow(const GridModel &grid) { return grid.rows() <= grid.fixedRows(); }

void NoticeWhenNoData(const ReportContext &context, const GridModel &grid) {
    if (HoldsNoDataRow(grid))
        context.notice(NoticeNoData, NoHistoryDataText);
}

void FinishStatisticsGrid(GridModel &grid) {
    grid.setRedraw(true);
    grid.refresh();
    grid.setVisible(true);
}

GridModel &ReportMainGrid(const ReportGrids &grids) {
    // Visibility is read at the time of the call, so the answer follows what is shown by then.
    for (GridModel *grid : grids.grids)
        if (grid && grid->visible())
            return *grid;
    return grids[1];
}

void NoticeAfterReportRun(const ReportContext &context, ReportRunOutcome outcome) {
    if (outcome == ReportRunOutcome::Failed)
        NoticeWhenNoData(context, ReportMainGrid(context.grids));
}
