#include "reportengine/settlementlists.h"

#include "core/moneydirection.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "core/notices.h"
#include "core/startupvalues.h"
#include "reportengine/reportfill.h"
#include "reportengine/reportrun.h"
#include "reportengine/settlementcolumns.h"
#include "reportengine/settlementqueries.h"

#include <array>

namespace {

constexpr int SummaryRowHeight = 36;

// A sum right-aligned in nine characters, as the two lines of a summary
// cell line up; a longer figure keeps every digit.
QString amountText(double sum) { return FormatFixed(sum, 2).rightJustified(9, u' '); }

} // namespace

void QuerySettlements(GridModel &openItems, GridModel &settlements) {
    // A report of its own, not on the report page: no toolbar, so no date
    // check; this shop's open items (every shop's when it has no key).
    ReportDefinition definition;
    definition.id = ScreenId::Receivables;
    definition.viewRights = {RightReceivablesView};
    definition.prepare = [](const ReportContext &) -> ReportQuery {
        const SettlementAsk ask = AskSettlements(SettlementList::OpenItems, Startup().ThisShopId);
        return [ask](const ReportContext &, SqliteDatabase &db) { return ReadSettlements(ask, db); };
    };
    definition.fill = [](const ReportContext &c, const ReportRows &rows) {
        FillSettlements(c, SettlementList::OpenItems, rows);
    };
    ReportGrids grids;
    grids.grids[0] = &openItems;
    grids.grids[1] = &settlements;
    ReportState state;
    const ReportFilter filter;
    RunReportQuery(ReportContext{definition, filter, grids, state, InstalledNoticeSink()}, false);
}

void AddSettlementTotals(GridModel &openItems, bool redrawAtStart, bool redrawAtEnd) {
    GridModel &grid = openItems;
    if (grid.rows() <= grid.fixedRows() || grid.cols() <= OpenItemColumn::Open)
        return;
    grid.setRedraw(redrawAtStart);
    if (IsSummaryRow(grid, grid.rows() - 1))
        grid.removeRows(grid.rows() - 1);

    // The read-only switch stays as the screen set it: the model's own
    // writes pass it, and the user must not edit the amounts.
    grid.addItem(QString());
    grid.setTopRow(grid.fixedRows());
    const int summary = grid.rows() - 1;
    grid.setBackColour(summary, 1, summary, grid.cols() - 1, MarkColour);
    grid.setRowHeight(summary, SummaryRowHeight);

    struct Captions {
        int column;
        const char16_t *received;
        const char16_t *paid;
    };
    static constexpr std::array<Captions, 3> columns{{
        {OpenItemColumn::Due, u"应收", u"应付"},
        {OpenItemColumn::Settled, u"已收", u"已付"},
        {OpenItemColumn::Open, u"未收", u"未付"},
    }};
    for (const Captions &c : columns) {
        // In double and unrounded until the one text, so cents never drift.
        double received = 0;
        double paid = 0;
        for (int r = grid.fixedRows(); r < summary; ++r) {
            const MoneyDirection direction = MoneyDirectionOf(grid.rowState(r));
            if (direction == MoneyDirection::Received)
                received += Val(grid.text(r, c.column));
            else if (direction == MoneyDirection::Paid)
                paid += Val(grid.text(r, c.column));
        }
        grid.setWordWrap(summary, c.column, true);
        grid.setText(summary, c.column,
                     QString::fromUtf16(c.received) + amountText(received) + QStringLiteral("\r\n") +
                         QString::fromUtf16(c.paid) + amountText(paid));
    }

    if (redrawAtEnd) {
        grid.setRedraw(true);
        grid.refresh();
    }
}
