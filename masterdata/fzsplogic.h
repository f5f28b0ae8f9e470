#pragma once

#include <QString>
#include <cstdint>

// The product editor's rules that need no window: the variant grid's
// layout by the options, the style-number warning, the feature button's
// text and the stock that keeps a variant from being given up.

// The options the variant grid is laid out by.
struct VariantGridOptions {
    bool barcodeScanning = true;    // 309
    bool originalBarcode = true;    // 354: 原货条码 shown
    bool currentBarcode = true;     // 355: 现用条码 shown
    bool autoCurrentBarcode = false; // 353: 现用条码 generated
    bool useSpec = true;            // 307: sizes
    bool useModel = true;           // 308: colours
};

// The column layout of the variant grid (Init_FzspGrid1).
QString FzspGrid1Layout(const VariantGridOptions &options);

// What the style-number box shows while typing: its label, and whether
// another live product already has the number (the box turns dark red).
struct StyleNoWarning {
    QString label;
    bool taken = false;
};
// The typed text against the product cache's style-number index, passing
// over the product being edited (key 0 on an add).
StyleNoWarning Check_FzspStyleNo(const QString &typed, std::int64_t editedKey);

// The feature button: its Tag (",key" per feature) and caption.
struct FeatureButton {
    QString tag;
    QString caption;
};
// Refresh_FzspFeatures: the Tag rewritten without the key (0 drops none)
// and without empty parts, the caption the names of the keys left.
FeatureButton Refresh_FzspFeatures(const QString &tag, std::int64_t removedKey);

// Get_FzspVariantStock: the first positive quantity of the variant in any
// shop's entry of the stock text; 0 when none.
std::int64_t Get_FzspVariantStock(const QString &kcss, const QString &variantKey);
