#include "core/gridstock.h"

#include "core/linegridcolumns.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"

void RefreshGridStock(std::int64_t shop, GridModel &grid, const StockReader &stock) {
    if (CurrentOptions().checked(OptionCheck::AllowZeroStockOut))
        return;
    const int column = LineGrid::StockColumnOf(CurrentScreen);
    if (column == 0)
        return;
    grid.setRedraw(false);
    for (int r = 1; r < grid.rows(); ++r) {
        const std::int64_t index = ValWhole(grid.text(r, LineGrid::CacheIndex));
        if (index > 0)
            grid.setText(r, column, NumberText(stock.variantStock(shop, index, grid.tag(r, LineGrid::VariantKeyTag))));
    }
    grid.setRedraw(true);
    grid.refresh();
}
