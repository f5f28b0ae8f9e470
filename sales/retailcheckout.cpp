/*
 * Decides whether a retail sale may be settled and hands over to a replaceable dialog function.
 * The gate only reads the lines and the header, while the stock check has the stock column
 * rewritten before it asks for the verdict. The dialog function is the one piece of state kept
 * here, and it is empty until one is set.
 */
#include "sales/retailcheckout.h"

#include "caches/cachelinks.h"
#include "caches/codecache.h"
#include "core/gridstock.h"
#include "core/linerow.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "platform/gridmodel.h"
#include "sales/retailtotals.h"
#include "ui/entrypoints/documents.h"

namespace {

RetailCheckout &checkout() {
    static RetailCheckout dialog;
    return dialog;
}

bool hasLine(const GridModel &lines) {
    for (int r = 1; r < lines.rows(); ++r)
        if (ConstLineRow(lines, DocumentKind::RetailSale, r).isLine())
            return true;
    return false;
}

} // namespace

CheckoutRefusal CheckCheckout(const GridModel &lines, const DocumentHeader &header, const Options &options) {
    // The grid without goods is refused first, so the test of the last row below has a row beyond
    // the caption to read.
    if (!hasLine(lines))
        return CheckoutRefusal::NoGoods;
    if (header.till.pointsShort && !options.checked(OptionCheck::PointsShortfallTopUp))
        return CheckoutRefusal::PointsShort;
    if (header.till.giftShort && !options.checked(OptionCheck::GiftShortfallTopUp))
        return CheckoutRefusal::GiftShort;
    // Points and gift-money lines stand last.
    if (!RetailMemberChosen(header) &&
        IsPaidFromBalance(ConstLineRow(lines, DocumentKind::RetailSale, lines.rows() - 1).retailKind()))
        return CheckoutRefusal::NoMember;
    return CheckoutRefusal::None;
}

QString CheckoutRefusalText(CheckoutRefusal refusal) {
    switch (refusal) {
    case CheckoutRefusal::NoGoods: return QStringLiteral("||没 有 商 品，不 能 结 算。");
    case CheckoutRefusal::PointsShort: return QStringLiteral("||积 分 余 额 不 够，不 能 结 算。");
    case CheckoutRefusal::GiftShort: return QStringLiteral("||赠 送 余 额 不 够，不 能 结 算。");
    case CheckoutRefusal::NoMember: return QStringLiteral("||没 有 选 择 会 员，不 能 结 算。");
    case CheckoutRefusal::None: break;
    }
    return {};
}

bool CheckRetailStock(GridModel &lines, const DocumentHeader &header) {
    // A grid without goods passes here; CheckCheckout is the one that refuses it.
    if (!hasLine(lines))
        return true;
    const std::int64_t key = header.shop.key();
    // A key that the shop code table does not hold falls back to this shop, but only for the stock
    // column.
    const std::int64_t shop = Find_ZLK1Index(ShopCodeType, key) != 0 ? key : Startup().ThisShopId;
    RefreshGridStock(shop, DocumentKind::RetailSale, lines, CachedStockReader());
    // The check names the shop the button holds, as it stands.
    return DocumentsEntry().Check_KCSS(key, lines) == 0;
}

void SetRetailCheckout(RetailCheckout dialog) { checkout() = std::move(dialog); }

bool RunRetailCheckout() {
    // A copy: the dialog may set another while it runs.
    const RetailCheckout dialog = checkout();
    // An unset function tests false; calling it would throw.
    if (!dialog)
        return false;
    dialog();
    return true;
}
