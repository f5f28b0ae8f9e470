#pragma once

#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "ui/entrypoints.h"

// What line entry does with a code at the till, standing in for it: the
// newest product that carries the code, the variant that carries it in
// the product's list, priced by the till and written as a new till line.
inline LineEntryResult ScanIntoTill(DocumentKind, GridModel &lines, std::int64_t, const QString &code) {
    const int index = Find_ZLCPBarcode(code);
    if (index == 0)
        return LineEntryResult::NotFound;
    for (const VariantEntry &v : ParseVariantList(Products()[index].KCXX)) {
        if (v.initialBarcode != code && v.currentBarcode != code)
            continue;
        RetailLineWrite line;
        line.productIndex = index;
        line.sizeKey = ValWhole(v.sizeKey);
        line.colourKey = ValWhole(v.colourKey);
        line.tagPrice = SingleText(Get_ZLCPSalePrice(ThisShopId, index));
        line.prices = Subsystems().sales.GetRetailPrice(index, line.tagPrice);
        line.stock = NumberText(Get_ZLCPVariantStock(ThisShopId, index, v.variantKey));
        line.variantKey = v.variantKey;
        Subsystems().sales.AddLine_GridLS(lines, line);
        return LineEntryResult::Written;
    }
    return LineEntryResult::NotFound;
}
