#include "documents/stockcheck.h"

#include "caches/codecache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "core/linerow.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "platform/gridmodel.h"

namespace {

// The line's product: the entry its row names when that entry still holds
// the product, else the product's live entry; 0 when none holds it.
int productOf(const ConstLineRow &row) {
    const int index = row.cacheIndex();
    if (index > 0 && index <= Products().count() && Products()[index].K1 == row.productKey())
        return index;
    return Find_ZLCPIndex(row.productKey());
}

} // namespace

int Check_KCSS(std::int64_t shop, const GridModel &lines) {
    const bool shopKnown = Find_ZLK1Index(ShopCodeType, shop) > 0;
    const QString name = Get_ZLK1Name(ShopCodeType, shop);
    const QString failed = QStringLiteral("||操作失败：店铺(") + name + QLatin1Char(')');
    // Any kind's row reads the same product and variant columns.
    constexpr DocumentKind kind = DocumentKind::StockTake;
    for (int r = 1; r < lines.rows(); ++r) {
        const ConstLineRow row(lines, kind, r);
        if (row.productKey() <= 0)
            continue;
        const QString kcss = Products()[productOf(row)].KCSS;
        const std::optional<QStringView> entry = shopKnown ? ShopEntryOf(kcss, shop) : std::nullopt;
        if (!entry) {
            ShowMessage(failed + QStringLiteral("没有库存信息"), QStringLiteral("h"));
            return r;
        }
        // A line without a variant has none to book against.
        const std::int64_t variant = row.variantKey();
        if (variant <= 0 || FindVariantGroup(SplitFields(entry->toString()), 6, variant) < 0) {
            ShowMessage(failed + QStringLiteral("没有第 ") + NumberText(r) + QStringLiteral(" 行商品店库存信息"),
                        QStringLiteral("h"));
            return r;
        }
    }
    return 0;
}
