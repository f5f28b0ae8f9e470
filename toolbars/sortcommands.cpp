#include "toolbars/sortcommands.h"

#include "core/gridsetup.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "ui/entrypoints.h"

#include <vector>

namespace {

struct SortRow {
    QStringList screens;
    int button;
    SortRequest request;
};

SortRequest by(SortGrid grid, int column, int summaryRows = 0, int markedColumn = 0) {
    SortRequest request;
    request.grid = grid;
    request.column = column;
    request.summaryRows = summaryRows;
    request.markedColumn = markedColumn;
    return request;
}

SortRequest costBy(SortGrid grid, int column, int summaryRows) {
    SortRequest request = by(grid, column, summaryRows);
    request.right = RightSeeCost;
    return request;
}

SortRequest rankingBy(int column) {
    SortRequest request = by(SortGrid::Report1, column);
    request.memberRanking = true;
    return request;
}

SortRequest countedBy(int column) {
    SortRequest request = by(SortGrid::Report1, column);
    request.countedSummary = true;
    return request;
}

const std::vector<SortRow> &sortRows() {
    using namespace ScreenTitle;
    using G = SortGrid;
    static const QStringList rankings = {RetailRankingScreen, WholesaleRankingScreen, SalesRankingScreen};
    static const std::vector<SortRow> rows = {
        {{ProductsScreen}, 1, by(G::List, 11, 0, 12)}, // the hidden numeric 吊牌价, the shown one marked
        {{ProductsScreen}, 2, by(G::List, 8)},
        {{ProductsScreen}, 3, by(G::List, 7)},
        {{CustomersScreen}, 1, by(G::List, 11, 1)},
        {{CustomersScreen}, 2, by(G::List, 10, 1)},
        {{SpecialPricesScreen}, 1, by(G::List, 16)},
        {{SpecialPricesScreen}, 2, by(G::List, 6)},
        {{SpecialPricesScreen}, 3, by(G::List, 5)},
        {{StockScreen}, 1, by(G::List, 7, 1)},
        {{StockScreen}, 2, by(G::List, 8, 1, 9)},
        {rankings, 1, by(G::Report1, 4)},
        {rankings, 2, by(G::Report1, 9)},
        {rankings, 3, costBy(G::Report1, 10, 0)},
        {{MemberRankingScreen}, 1, rankingBy(5)},
        {{MemberRankingScreen}, 2, rankingBy(8)},
        {{MemberRankingScreen}, 3, by(G::Report1, 13, 1)},
        {{MemberRankingScreen}, 4, by(G::Report1, 12, 1)},
        {{StockValueStructureScreen}, 1, costBy(G::Report2, 5, 1)},
        {{StockValueStructureScreen}, 2, costBy(G::Report2, 4, 1)},
        {{StockValueStructureScreen}, 3, by(G::Report2, 3, 1)},
        {{StockValueStructureScreen}, 4, by(G::Report2, 7, 1)},
        {{StockValueStructureScreen}, 5, by(G::Report2, 6, 1)},
        {{MemberProductStatsScreen}, 1, countedBy(5)},
        {{MemberProductStatsScreen}, 2, countedBy(6)},
        {{MemberProductStatsScreen}, 3, countedBy(7)},
        {{UnsettledStatsScreen}, 1, by(G::Report1, 7, 1)},
        {{UnsettledStatsScreen}, 2, by(G::Report1, 8, 1)},
        {{UnsettledStatsScreen}, 3, by(G::Report1, 9, 1)},
    };
    return rows;
}

GridModel *gridOf(SortGrid grid, const QString &screen) {
    EntryPoints &call = Subsystems();
    switch (grid) {
    case SortGrid::List: return call.masterData.ListGrid(screen);
    case SortGrid::Report1: return call.reports.ReportGrid(1);
    case SortGrid::Report2: return call.reports.ReportGrid(2);
    }
    return nullptr;
}

} // namespace

std::optional<SortRequest> SortRequestFor(const QString &screen, int button) {
    for (const SortRow &row : sortRows())
        if (row.button == button && row.screens.contains(screen))
            return row.request;
    return std::nullopt;
}

int CountedBottomRows(const GridModel &grid) {
    for (int row = grid.rows() - 1; row >= 1; --row)
        if (grid.backColour(row, 2) == WhiteColour)
            return grid.rows() - row;
    return 0;
}

void SortListBy(int button) {
    const std::optional<SortRequest> request = SortRequestFor(CurrentScreen, button);
    if (!request)
        return;
    if (!request->right.isEmpty() && HasRight(request->right) <= 0)
        return;
    GridModel *grid = gridOf(request->grid, CurrentScreen);
    if (!grid)
        return;
    if (request->memberRanking) {
        grid->setRedraw(false);
        Subsystems().reports.SortMemberRanking(request->column);
        grid->setRedraw(true);
        grid->refresh();
        return;
    }
    int bottom = request->summaryRows + 1;
    if (request->countedSummary) {
        bottom = CountedBottomRows(*grid);
        if (bottom == 0)
            return;
    }
    int marked = request->markedColumn;
    SortGridColumn(*grid, request->column, false, true, BlackColour, BlueColour, bottom, marked);
}
