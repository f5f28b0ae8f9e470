#pragma once

#include "core/vocabulary.h"
#include "ui/toolbarplan.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// One row of the product picker's variant matrix as a writer reads it.
struct PickedVariant {
    QString variantKey; // the variant's record key (stock documents only)
    QString sizeName;
    QString colourName;
    QString stock; // as the matrix shows it: "" unless above 0
    QString count; // "" not picked; else the text as set or typed
    bool operator==(const PickedVariant &) const = default;
};

// What the product picker hands over at a confirmation: the chosen
// product, its tag price as the list shows it, and the matrix.
struct ProductPick {
    DocumentKind kind = DocumentKind::RetailSale;
    QString command;       // the request's LineCommand
    int productIndex = 0;  // the product's cache index; 0 when no product row is chosen
    QString tagPrice;      // the list's 吊牌价
    QList<PickedVariant> variants;
    int activeVariant = 0; // the matrix's chosen row (1 = variants[0]); 0 none
    bool matrixShown = true; // false while no variant dimension is in use
    // The tracking pick: the chosen variant's size and colour keys found by
    // their names (an empty name gives AllKey, an unknown one 0).
    std::int64_t sizeKey = 0;
    std::int64_t colourKey = 0;
};

// What a writer did with a pick; the picker carries on from it.
enum class PickWriteResult {
    Written,        // lines written, or nothing to write: the picker closes or goes on
    NotTaken,       // the writer asked for a choice; the picker stays as it is
    ModifyUnmatched // a Modify found no counted variant (reported); the picker stays
};

// The tracked product as the tracking report's product button shows it:
// the pick's key K1 and caption the name; the Tag the product, size and
// colour keys written one after the other. None when the pick names no
// product.
struct TrackedProduct {
    FilterPick pick;
    QString tag;
};
std::optional<TrackedProduct> TrackedProductOf(const ProductPick &pick);
