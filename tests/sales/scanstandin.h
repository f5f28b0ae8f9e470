#pragma once

#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "ui/entrypoints/documents.h"

#include <optional>

// What line entry answers the till for a code, standing in for it: the
// newest product that carries the code and the variant that carries it in
// the product's list, as a new line for the till to price and write.
inline std::optional<RetailLineWrite> TillLineStandIn(std::int64_t, const QString &code) {
    const int index = Find_ZLCPBarcode(code);
    if (index == 0)
        return std::nullopt;
    for (const VariantEntry &v : ParseVariantList(Products()[index].KCXX)) {
        if (v.initialBarcode != code && v.currentBarcode != code)
            continue;
        RetailLineWrite line;
        line.productIndex = index;
        line.sizeKey = ValWhole(v.sizeKey);
        line.colourKey = ValWhole(v.colourKey);
        line.tagPrice = SingleText(Get_ZLCPSalePrice(Startup().ThisShopId, index));
        line.stock = NumberText(Get_ZLCPVariantStock(Startup().ThisShopId, index, v.variantKey));
        line.variantKey = v.variantKey;
        return line;
    }
    return std::nullopt;
}
