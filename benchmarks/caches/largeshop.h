#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>

// A working database of one shop of a small chain at the size the caches
// must carry: 100,000 styles of ten sizes and colours each with barcodes and
// this shop's stock entry (one in twenty with another shop's entry before
// it, one in ten on special), 200,000 members, a few hundred suppliers and
// employees. The
// rows vary the way a real shop's do (dates, names, addresses, numbers not
// in table order), and the same sizes always give the same database.
struct LargeShopSize {
    int products = 100000;
    int variantsPerProduct = 10;
    int members = 200000;
    int suppliers = 300;
    int employees = 300;
};

// This shop: the seed shop of a new working database.
std::int64_t LargeShopThisShop();

// Creates the file (it must not exist yet).
void BuildLargeShop(const QString &path, const LargeShopSize &size = {});

// The shop a benchmark runs on: the file its --shop=FILE argument names,
// else the fallback path; built there first when the file is missing.
QString UseLargeShop(int argc, char **argv, const QString &fallbackPath, const LargeShopSize &size = {});
// A benchmark that changes its shop works on path: a copy of the file its
// --shop=FILE argument names, else a shop built there.
void CopyOrBuildLargeShop(int argc, char **argv, const QString &path, const LargeShopSize &size = {});

// The caches a benchmark loads from its shop.
enum class ShopCache { Codes, Members, Products, Employees };
// Makes the shop at path the working database, its seed shop this shop,
// loads the caches named and closes the database again.
void OpenLargeShop(const QString &path, std::initializer_list<ShopCache> caches);

// The barcode of a variant, as the generator writes it (for scans).
QString LargeShopBarcode(int product, int variant, int variantsPerProduct);
