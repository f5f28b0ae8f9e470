#pragma once

#include "core/savecontext.h"

#include <QString>
#include <cstdint>
#include <optional>

class SqlRecordset;

// The one writer of a product row's (ZLCP) columns: the product editor's
// save and the import of products both fill a ProductRowValues.

// The values of one ZLCP row that a save or an import writes; a column
// without a value keeps what the row holds.
struct ProductRowValues {
    std::optional<std::int64_t> key, createdShop, createdKind; // K1, CB, ZB: on add
    QString style, name, initials, pinyin;
    std::int64_t businessClass = 0, brand = 0, majorClass = 0, minorClass = 0, year = 0, season = 0;
    QString launchDate, endDate;
    std::int64_t stockTotal = 0;
    std::optional<float> purchasePrice, guidePrice, salePrice;
    std::int64_t supplier = 0;
    QString features;
    int status = 0;
    std::optional<QString> variantList, shopStock;
    QString specialPrices;
};

// The one writer of a ZLCP row's columns (stamped with the context). A style
// number or name with a control character fails the save after its hint.
void WriteProductRow(const SaveContext &context, SqlRecordset &row, const ProductRowValues &values);
