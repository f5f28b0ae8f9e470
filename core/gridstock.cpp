/*
 * Walks a line grid's data rows and replaces each stock cell with the figure StockReader gives for
 * that row's product and variant.
 */
#include "core/gridstock.h"

#include "core/linerow.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "platform/gridmodel.h"

void RefreshGridStock(std::int64_t shop, DocumentKind kind, GridModel &grid, const StockReader &stock) {
    if (CurrentOptions().checked(OptionCheck::AllowZeroStockOut))
        return;
    if (LineGrid::StockColumnOf(kind) == 0)
        return;
    grid.setRedraw(false);
    for (int r = 1; r < grid.rows(); ++r) {
        LineRow line(grid, kind, r);
        // A row without a positive product index has nothing to look up and keeps its text.
        if (line.cacheIndex() > 0)
            line.setStockText(NumberText(stock.variantStock(shop, line.cacheIndex(), line.variantKeyText())));
    }
    grid.setRedraw(true);
    grid.refresh();
}
