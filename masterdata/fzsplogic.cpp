/*
 * Works out the product editor's layout string, number warning, feature button and variant stock
 * from plain arguments, without any widget. The functions neither call one another nor keep state
 * between calls. The layout comes from two indexes into one constant table, the number check and
 * the feature names from caches, and the stock from packed text the caller hands in.
 */
#include "masterdata/fzsplogic.h"

#include "caches/codecache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "core/numbers.h"

#include <QStringList>

namespace {

// The order of the enumerators is the row order of WidthTable, so the two have to change together.
enum class BarcodeColumns { None, CurrentOnly, InitialOnly, Both, InitialWithGenerated };

BarcodeColumns barcodeColumnsOf(const VariantGridOptions &o) {
    if (!o.barcodeScanning)
        return BarcodeColumns::None;
    // Without the original column, a generated current barcode gets no column either; only one
    // that is not generated does.
    if (!o.originalBarcode)
        return o.currentBarcode && !o.autoCurrentBarcode ? BarcodeColumns::CurrentOnly : BarcodeColumns::None;
    if (!o.currentBarcode)
        return BarcodeColumns::InitialOnly;
    return o.autoCurrentBarcode ? BarcodeColumns::InitialWithGenerated : BarcodeColumns::Both;
}

struct Widths {
    const char *initial;
    const char *current;
    const char *size;
    const char *colour;
};

// Per barcode columns, the widths for: neither dimension, sizes only,
// colours only, both.
constexpr Widths WidthTable[5][4] = {
    {{"L0000", "L0000", "C0000", "C0000"}, {"L0000", "L0000", "C0.50", "C0000"},
     {"L0000", "L0000", "C0000", "C0.50"}, {"L0000", "L0000", "C0.35", "C0.35"}},
    {{"L0000", "L0.50", "C0000", "C0000"}, {"L0000", "L0.35", "C0.35", "C0000"},
     {"L0000", "L0.35", "C0000", "C0.35"}, {"L0000", "L0.31", "C0.18", "C0.18"}},
    {{"L0.50", "L0000", "C0000", "C0000"}, {"L0.35", "L0000", "C0.35", "C0000"},
     {"L0.35", "L0000", "C0000", "C0.35"}, {"L0.30", "L0000", "C0.18", "C0.18"}},
    {{"L0.35", "L0.35", "C0000", "C0000"}, {"L0.27", "L0.27", "C0.18", "C0000"},
     {"L0.27", "L0.27", "C0000", "C0.18"}, {"L0.22", "L0.22", "C0.14", "C0.14"}},
    {{"L0.50", "L0000", "C0000", "C0000"}, {"L0.40", "L0000", "C0.30", "C0000"},
     {"L0.40", "L0000", "C0000", "C0.30"}, {"L0.30", "L0000", "C0.18", "C0.18"}},
};

} // namespace

QString FzspGrid1Layout(const VariantGridOptions &o) {
    // Sizes count 1 and colours 2, which gives a position of 0 to 3 in a table row. With scanning,
    // both barcodes, no generation, sizes and colours, it is row 3, position 3: L0.22, L0.22,
    // C0.14, C0.14.
    const int dimensions = (o.useSpec ? 1 : 0) + (o.useModel ? 2 : 0);
    const Widths &w = WidthTable[static_cast<int>(barcodeColumnsOf(o))][dimensions];
    const QString sequence = dimensions == 0 ? QStringLiteral("00000") : QStringLiteral("00050");
    const QString first = o.barcodeScanning ? QStringLiteral("序号") : QStringLiteral("行号");
    return QStringLiteral("| %1 %2 | %3 原货条码 | %4 现用条码 | C0000 | C0000 | %5 尺码 | %6 颜色 | C0001 数量 ")
        .arg(sequence, first, QLatin1String(w.initial), QLatin1String(w.current), QLatin1String(w.size),
             QLatin1String(w.colour));
}

StyleNoWarning Check_FzspStyleNo(const QString &typed, std::int64_t editedKey) {
    if (typed.isEmpty())
        return {QStringLiteral("款    号"), false};
    StyleNoWarning warning{QStringLiteral("款号(%1)").arg(typed.size()), false};
    // Outer spaces and case are ignored for the lookup only; the label counts the characters as
    // typed.
    warning.taken = Products().findCode(typed.trimmed().toUpper(), editedKey) > 0;
    return warning;
}

FeatureButton Refresh_FzspFeatures(const QString &tag, std::int64_t removedKey) {
    FeatureButton button;
    QStringList names;
    for (const QString &part : tag.trimmed().split(u',')) {
        const std::int64_t key = ValWhole(part);
        // Removing 15 from ",12,15,18" leaves ",12,18"; the leading comma yields an empty part,
        // which is skipped here.
        if (part.trimmed().isEmpty() || key == removedKey)
            continue;
        button.tag += u',' + part;
        names << Get_ZLK1Name(131, key);
    }
    button.caption = u' ' + names.join(u' ').trimmed();
    return button;
}

std::int64_t Get_FzspVariantStock(const QString &kcss, const QString &variantKey) {
    for (const QString &entry : SplitShopEntries(kcss)) {
        const QStringList fields = SplitFields(entry);
        if (fields.size() < 8)
            continue;
        // Groups start at field 6, with the quantity at offset 4 and the variant key at offset 5,
        // so the first pair is fields 10 and 11. The bound passes over a group cut off before its
        // key.
        for (int g = 6; g + 5 < fields.size(); g += VariantGroupSize()) {
            if (fields[g + 5] == variantKey && Val(fields[g + 4]) > 0)
                return ValWhole(fields[g + 4]);
        }
    }
    return 0;
}
