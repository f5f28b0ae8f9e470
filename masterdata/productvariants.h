#pragma once

#include "caches/packedtexts.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

// The product editor's variant grid turned into the packed texts of the
// product row: the variant list KCXX and this shop's stock entry in KCSS.

// Which variant dimensions are in use and whether current barcodes are
// generated, as the settings page holds them at the save.
struct VariantOptions {
    bool useSpec = true;            // sizes
    bool useModel = true;           // colours
    bool autoCurrentBarcode = false; // 现用条码 generated
};

// One row of the variant grid as the save reads it.
struct VariantRow {
    QString initialBarcode; // 原货条码
    QString currentBarcode; // 现用条码
    QString sizeName;       // the cell's text, untrimmed
    QString colourName;
    QString sizeKey;   // the cell's Tag: the entry picked or loaded
    QString colourKey;
    bool sizeEmptied = false;   // the operator emptied the cell
    bool colourEmptied = false;
    QString quantity;   // 数量
    QString variantKey; // 数量's Tag: empty on a row never saved
};

// Whether the row is a variant of the product. A cell counts when it shows
// a name, or when it kept the key it was loaded with (its code entry may
// have been removed since, which shows an empty name).
bool IsVariantRowTaken(const VariantRow &row, const VariantOptions &options);

// The size (116) or colour (117) key of a cell: the key in its Tag where
// the cell holds a name; the key the name finds where it has none (AllKey
// for blanks, 0 for a name not in the code table); a loaded key kept while
// the cell was not emptied; AllKey for an emptied cell.
std::int64_t VariantCellKey(std::int64_t codeType, const QString &name, const QString &tag, bool emptied);

// The generated current barcode: the product key's first four and last four
// digits and the last four of the size key plus the colour key, joined by
// "-". A code that an earlier variant already took ends in the variant's
// own key instead.
QString GeneratedCurrentBarcode(std::int64_t productKey, std::int64_t sizeKey, std::int64_t colourKey);

struct BuiltVariants {
    QString kcxx;             // the variant list
    QString shopVariantText;  // the same groups with this shop's quantities
    std::int64_t stockTotal = 0; // the quantities of the rows taken
};

// Build_KCXX: the rows taken, in grid order; a row without a variant key
// takes one from newKey (drawn in the save's unit).
BuiltVariants Build_KCXX(std::int64_t productKey, const QList<VariantRow> &rows, const VariantOptions &options,
                         const std::function<std::int64_t()> &newKey);

// What this shop's entry holds at the save.
struct ShopEntryValues {
    std::int64_t shop = 0;
    QString date; // yyyy-mm-dd
    QString time; // hh:mm:ss
    std::int64_t stockTotal = 0;
    float purchasePrice = 0;
    float salePrice = 0;
};

// Build_KCSS: this shop's entry, with the variant part, put in place of its
// stored entry or after the others; an empty variant part removes only this
// shop's entry.
QString Build_KCSS(const QString &storedKcss, const ShopEntryValues &values, const QString &variantPart);

// The variant part of a branch's entry for a product another kind of shop
// created: its stored groups and quantities as they are, or, without an
// entry, the product's variant groups at quantity 0.
QString KeptBranchVariantPart(const QString &storedKcss, std::int64_t shop, const QString &kcxx);

// Whether the shop's entry differs between the two texts in anything but
// its date and time.
bool ShopEntryChanged(const QString &before, const QString &after, std::int64_t shop);
