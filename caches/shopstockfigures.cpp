#include "caches/shopstockfigures.h"

#include "caches/productcache.h"
#include "core/numbers.h"
#include "core/startupvalues.h"

#include <optional>

namespace {

// The last pass's figures: a save sums before and after its lines, and the
// next save's "before" is most often the last one's "after", the cache
// unchanged in between. A pass reads every product entry, about a
// millisecond at a hundred thousand products.
struct LastPass {
    std::uint64_t changes = 0;
    std::int64_t shop = 0;
    ShopStockFigures figures;
};

} // namespace

ShopStockFigures SumShopStock(std::int64_t &shop) {
    shop = Startup().ThisShopId;
    const ProductCache &products = Products();
    static std::optional<LastPass> last;
    if (last && last->changes == products.changes() && last->shop == shop)
        return last->figures;
    ShopStockFigures figures;
    for (int i = 1; i <= products.count(); ++i) {
        const ProductCacheEntry &entry = products[i];
        figures.stock += entry.ShopStockTotal;
        figures.value += entry.ShopStockValue;
    }
    last = LastPass{products.changes(), shop, figures};
    return figures;
}

std::int64_t StockValueWhole(double value) { return RoundHalfEven(value); }
