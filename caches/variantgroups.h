#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <functional>
#include <optional>

// Readers of a product's packed texts on the cached bytes, for the loops
// that ask once a document line (written in packedtexts.cpp beside the
// other readers).

// The group whose key field has the number key, in a packed list's bytes
// from field first on (a variant list from 0, a shop's stock entry from 6):
// its size and colour keys and its quantity, as numbers. None when no whole
// group has the key.
struct VariantGroupNumbers {
    std::int64_t sizeKey = 0;
    std::int64_t colourKey = 0;
    std::int64_t quantity = 0;
};
std::optional<VariantGroupNumbers> VariantGroupOfKeyUtf8(QByteArrayView text, qsizetype first, std::int64_t key);
// The same, the key field's text equal to keyText.
std::optional<VariantGroupNumbers> VariantGroupOfKeyTextUtf8(QByteArrayView text, qsizetype first, QByteArrayView keyText);
// Calls f with each of the shop's entries in KCSS bytes, in order, until f
// answers true.
void ForEachShopEntryUtf8(QByteArrayView kcss, std::int64_t shop, const std::function<bool(QByteArrayView entry)> &f);
