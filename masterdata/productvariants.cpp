/*
 * Turns the rows of the variant grid into packed variant texts and merges one shop's stock entry
 * into the stored text of all shops. Build_KCXX drops the rows that are no variant, settles the
 * size, colour and variant keys of the rest, and formats them twice: without quantities for the
 * product and with them for the shop. The shop's text has the form Build_KCSS parses as its
 * variant part, and KeptBranchVariantPart yields the same form from what is already stored. No
 * state is kept between calls; the texts, the options and the source of new keys all come from the
 * caller.
 */
#include "masterdata/productvariants.h"

#include "caches/codecache.h"
#include "core/numbers.h"
#include "core/startupvalues.h"

#include <QSet>

namespace {

constexpr std::int64_t SizeType = 116;
constexpr std::int64_t ColourType = 117;

// A cell counts as holding a dimension: a name shown, or a loaded key kept.
bool cellPresent(const QString &name, const QString &tag, bool emptied) {
    return !name.isEmpty() || (!emptied && ValWhole(tag) > 0);
}

} // namespace

bool IsVariantRowTaken(const VariantRow &row, const VariantOptions &options) {
    const bool size = cellPresent(row.sizeName, row.sizeKey, row.sizeEmptied);
    const bool colour = cellPresent(row.colourName, row.colourKey, row.colourEmptied);
    // With both dimensions in use one filled cell is enough, so a row with only a size passes and
    // its colour becomes AllKey. With neither in use every row passes, even a blank one.
    if (options.useSpec && options.useModel)
        return size || colour;
    if (options.useModel)
        return colour;
    if (options.useSpec)
        return size;
    return true;
}

std::int64_t VariantCellKey(std::int64_t codeType, const QString &name, const QString &tag, bool emptied) {
    const std::int64_t tagged = ValWhole(tag);
    // A positive key in the tag wins over the shown text; the code table is searched by name only
    // when the tag holds none.
    if (!name.isEmpty())
        return tagged > 0 ? tagged : Find_ZLK1Key(codeType, name);
    if (!emptied && tagged > 0)
        return tagged;
    return AllKey;
}

QString GeneratedCurrentBarcode(std::int64_t productKey, std::int64_t sizeKey, std::int64_t colourKey) {
    return VariantLabelCode(productKey, sizeKey, colourKey);
}

BuiltVariants Build_KCXX(std::int64_t productKey, const QList<VariantRow> &rows, const VariantOptions &options,
                         const std::function<std::int64_t()> &newKey) {
    BuiltVariants built;
    QList<VariantEntry> variants;
    QList<VariantEntry> stocked;
    QSet<QString> generated;
    for (const VariantRow &row : rows) {
        if (!IsVariantRowTaken(row, options))
            continue;
        VariantEntry v;
        // One dimension in use is enough to resolve both cells: with only sizes in use, a colour
        // the row still carries is stored too instead of being replaced by AllKey.
        const std::int64_t size = options.useSpec || options.useModel
                                      ? VariantCellKey(SizeType, row.sizeName, row.sizeKey, row.sizeEmptied)
                                      : AllKey;
        const std::int64_t colour = options.useSpec || options.useModel
                                        ? VariantCellKey(ColourType, row.colourName, row.colourKey, row.colourEmptied)
                                        : AllKey;
        v.sizeKey = KeyText(size);
        v.colourKey = KeyText(colour);
        const std::int64_t kept = ValWhole(row.variantKey);
        // A saved variant keeps its key. Rows skipped above never reach this point, so they draw
        // no new key.
        const std::int64_t key = kept > 0 ? kept : newKey();
        v.variantKey = KeyText(key);
        v.initialBarcode = row.initialBarcode;
        if (options.autoCurrentBarcode) {
            // Different pairs can give the same code: size 10001 with colour 20002 and size 10002
            // with colour 20001 both sum to 30003 and end in 0003. The first row in grid order
            // keeps that ending; a later one keeps the text up to the last "-" and appends its
            // variant key.
            QString code = GeneratedCurrentBarcode(productKey, size, colour);
            // Sums that share their last four digits would scan as one variant.
            if (generated.contains(code))
                code = code.left(code.lastIndexOf(u'-') + 1) + KeyText(key);
            generated.insert(code);
            v.currentBarcode = code;
        } else {
            v.currentBarcode = row.currentBarcode;
        }
        const double quantity = Val(row.quantity);
        // The total is whole after every row, with halves going to the even neighbour: 2 plus 0.5
        // stays 2, 3 plus 0.5 becomes 4.
        built.stockTotal = RoundHalfEven(static_cast<double>(built.stockTotal) + quantity);
        // Appended before the quantity is set, so the product's copy carries none; the shop's copy
        // is appended after it.
        variants.append(v);
        v.quantity = NumberText(quantity);
        stocked.append(v);
    }
    built.kcxx = FormatVariantList(variants);
    built.shopVariantText = FormatVariantList(stocked);
    return built;
}

QString Build_KCSS(const QString &storedKcss, const ShopEntryValues &values, const QString &variantPart) {
    ShopStockEntry entry;
    entry.shopKey = KeyText(values.shop);
    entry.date = values.date;
    entry.time = values.time;
    entry.stockTotal = KeyText(values.stockTotal);
    entry.purchasePrice = SingleText(values.purchasePrice);
    entry.salePrice = SingleText(values.salePrice);
    entry.variants = ParseVariantList(variantPart);
    return SaveShopStockEntry(storedKcss, entry);
}

// A stored entry without variant groups is treated like a missing one. Otherwise the result would
// be an empty part, which makes Build_KCSS remove the branch's entry.
QString KeptBranchVariantPart(const QString &storedKcss, std::int64_t shop, const QString &kcxx) {
    if (const std::optional<ShopStockEntry> stored = FindShopStockEntry(storedKcss, shop);
        stored && !stored->variants.isEmpty())
        return FormatVariantList(stored->variants);
    QList<VariantEntry> variants = ParseVariantList(kcxx);
    for (VariantEntry &v : variants)
        v.quantity = QStringLiteral("0");
    return FormatVariantList(variants);
}

// An entry present in only one of the texts counts as a change, one absent from both does not.
// Date and time are cleared in local copies, and the rest is compared in its formatted form.
bool ShopEntryChanged(const QString &before, const QString &after, std::int64_t shop) {
    std::optional<ShopStockEntry> a = FindShopStockEntry(before, shop);
    std::optional<ShopStockEntry> b = FindShopStockEntry(after, shop);
    if (!a || !b)
        return a.has_value() != b.has_value();
    a->date.clear();
    a->time.clear();
    b->date.clear();
    b->time.clear();
    return FormatShopStockEntry(*a) != FormatShopStockEntry(*b);
}
