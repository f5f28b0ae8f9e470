/*
 * Checks a pick's cache index, counted from 1, then copies the product's key and caption and
 * builds its tag.
 */
#include "ui/productpick.h"

#include "caches/productcache.h"

std::optional<TrackedProduct> TrackedProductOf(const ProductPick &pick) {
    if (pick.productIndex < 1 || pick.productIndex > Products().count())
        return std::nullopt;
    const ProductCacheEntry &product = Products()[pick.productIndex];
    TrackedProduct tracked;
    tracked.pick.key = product.K1;
    tracked.pick.caption = product.MICE;
    // Keys 12, 3 and 4 give "1234".
    tracked.tag = QString::number(product.K1) + QString::number(pick.sizeKey) + QString::number(pick.colourKey);
    return tracked;
}
