/*
 * Reads stock, prices and variant details of one product out of its packed cache texts. KCSS holds
 * shop entries parted by semicolons, KCXX a flat comma list of variant groups; the readers find
 * the entry or group and take fields by position, counted from 0. Readers taking an index fetch
 * the entry from Products() and mostly pass it to the readers on an entry. Prices and variant
 * stock work on the UTF-8 bytes to spare copies, the others on QString. Nothing here changes the
 * cache.
 */
#include "caches/productlookups.h"

#include "caches/codecache.h"
#include "caches/packedtexts.h"
#include "caches/variantgroups.h"
#include "caches/productcache.h"
#include "core/numbers.h"
#include "core/startupvalues.h"

#include <QStringTokenizer>
#include <QVarLengthArray>
#include <algorithm>
#include <iterator>

namespace {

// The fields of the shop's first entry with at least minFields fields;
// empty when there is none.
QStringList shopEntryFields(const ProductCacheEntry &product, std::int64_t shop, int minFields) {
    const QStringList entries = SplitShopEntries(product.KCSS);
    const int position = FindShopEntry(entries, shop, minFields);
    return position < 0 ? QStringList() : SplitFields(entries[position]);
}

// Val of a field's text; a short ASCII field (a price as the program
// writes it) is read in place, without a text on the heap.
double valOfUtf8(QByteArrayView field) {
    QChar chars[32];
    // A field of exactly 32 bytes still fits; a longer one takes the slower route through a heap
    // text.
    if (field.size() > qsizetype(std::size(chars)))
        return Val(QString::fromUtf8(field));
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto byte = static_cast<unsigned char>(field[i]);
        // One byte equals one character only in ASCII, so a single higher byte sends the whole
        // field, not just the rest, through the decoder.
        if (byte >= 0x80)
            return Val(QString::fromUtf8(field));
        chars[i] = QChar(byte);
    }
    return Val(QStringView(chars, field.size()));
}

float priceOrDefault(const ProductCacheEntry &product, std::int64_t shop, int field, float fallBack) {
    // Read in the cached bytes: a scan prices a line with it.
    const auto entry = ShopEntryOfUtf8(product.KCSS.utf8(), shop);
    if (!entry)
        return fallBack;
    const double value = valOfUtf8(FieldOfUtf8(*entry, field));
    // The entry's own price wins even at 0; a negative one, say -1, counts as not set and gives
    // the product's default.
    return value >= 0 ? static_cast<float>(value) : fallBack;
}

// A plain whole number is read straight from the view. Other text, such as "12.5" or an empty
// field, is copied and left to ValWhole's rules.
std::int64_t wholeKey(QStringView field) {
    bool plain = false;
    const qlonglong key = field.toLongLong(&plain);
    return plain ? key : ValWhole(field.toString());
}

QString colourCodes(const QString &kcxx, bool groups) {
    QString list;
    qsizetype field = 0;
    for (QStringView text : QStringTokenizer(kcxx, u',')) {
        // The colour is the second field of each group. With 6 fields a group, for example, fields
        // 1, 7 and 13 pass. The count must go up for skipped fields too, so it stands inside the
        // test.
        if (field++ % Startup().VariantFieldCount != 1)
            continue;
        const std::int64_t colour = wholeKey(text);
        if (colour <= 0)
            continue;
        const CodeCacheEntry &code = Codes()[Find_ZLK1Index(ColourCodeType, colour)];
        const std::int64_t key = groups ? code.wholeN2() : code.K1;
        // Each key carries its own two commas, so colours 3 and 15 give ",3,,15,", and a search
        // for ",5," does not hit 15. A colour used by several variants is listed once for each.
        if (key > 0)
            list += u',' + QString::number(key) + u',';
    }
    return list;
}

} // namespace

std::int64_t ShopStockOf(const ProductCacheEntry &product, std::int64_t shop) {
    if (shop < 0 || product.KCSS.isEmpty())
        return 0;
    // The views below point into this copy, so it must live until the stock has been read.
    const QString kcss = product.KCSS;
    std::optional<QStringView> entry;
    if (shop == 0) {
        // Shop 0 stands for no particular shop: the first entry with at least four fields is
        // taken, and shorter ones are passed over.
        for (QStringView each : QStringTokenizer(kcss, u';'))
            if (CountFields(each) >= 4) {
                entry = each;
                break;
            }
    } else {
        entry = ShopEntryOf(kcss, shop, 4);
    }
    return entry ? ValWhole(FieldOf(*entry, 3).toString()) : 0;
}

float PurchasePriceOf(const ProductCacheEntry &product, std::int64_t shop) {
    return priceOrDefault(product, shop, 4, product.MRJJ);
}

float SalePriceOf(const ProductCacheEntry &product, std::int64_t shop) {
    return priceOrDefault(product, shop, 5, product.MRSJ);
}

std::int64_t Get_ZLCPShopStock(std::int64_t shop, int index) { return ShopStockOf(Products()[index], shop); }

float Get_ZLCPPurchasePrice(std::int64_t shop, int index) { return PurchasePriceOf(Products()[index], shop); }

float Get_ZLCPSalePrice(std::int64_t shop, int index) { return SalePriceOf(Products()[index], shop); }

void Get_ZLCPShopPrices(std::int64_t shop, int index, std::int64_t &stock, float &purchasePrice, float &salePrice) {
    const ProductCacheEntry &product = Products()[index];
    const QStringList fields = shopEntryFields(product, shop, 6);
    // All three outputs are set on either route. Asking for six fields above is what makes reading
    // fields[5] safe from running past the end.
    if (fields.isEmpty()) {
        stock = 0;
        purchasePrice = product.MRJJ;
        salePrice = product.MRSJ;
        return;
    }
    stock = ValWhole(fields[3]);
    purchasePrice = static_cast<float>(Val(fields[4]));
    salePrice = static_cast<float>(Val(fields[5]));
}

std::int64_t Get_ZLCPVariantStock(std::int64_t shop, int index, const QString &variantKey) {
    // On the cached bytes: a document's lines ask this once a line, so a
    // key of plain ASCII (the digits of a key) is not copied to the heap.
    QVarLengthArray<char, 32> ascii;
    // key is only a view, so whichever buffer it points into, ascii or wide, has to be declared
    // out here and outlive the search.
    QByteArray wide;
    QByteArrayView key;
    // An ASCII character is the same single byte in UTF-8, so the narrowing cast already gives the
    // encoded key.
    if (std::all_of(variantKey.cbegin(), variantKey.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        for (const QChar c : variantKey)
            ascii.append(static_cast<char>(c.unicode()));
        key = QByteArrayView(ascii.constData(), ascii.size());
    } else {
        wide = variantKey.toUtf8();
        key = wide;
    }
    std::int64_t stock = 0;
    // The search goes on to the shop's next entry when one lacks the variant, and stops at the
    // first that has it; quantities are not added up. With no match the stock stays 0.
    ForEachShopEntryUtf8(Products()[index].KCSS.utf8(), shop, [&](QByteArrayView entry) {
        const std::optional<VariantGroupNumbers> group = VariantGroupOfKeyTextUtf8(entry, 6, key);
        if (group)
            stock = group->quantity;
        return group.has_value();
    });
    return stock;
}

QString Get_ZLCPValues(std::int64_t shop, int index, const QString &word) {
    const ProductCacheEntry &product = Products()[index];
    const QString selector = word.toUpper();
    // Run only for the words that ask for stock, so a price word never parses KCSS.
    const auto stockCell = [&] {
        const std::int64_t stock = Get_ZLCPShopStock(shop, index);
        return stock < 1 ? QString() : NumberText(stock);
    };
    const QString purchase = SingleText(product.MRJJ);
    const QString sale = SingleText(product.MRSJ);
    if (selector == QLatin1String("KCSL"))
        return stockCell();
    if (selector == QLatin1String("MRJJ"))
        return purchase;
    if (selector == QLatin1String("MRSJ"))
        return sale;
    // A blank stock cell still gets its tab, so a stock of 0 gives an empty first cell and the
    // price stays in the second.
    if (selector == QLatin1String("KCSL,MRSJ"))
        return stockCell() + u'\t' + sale;
    if (selector == QLatin1String("KCSL,MRJJ,MRSJ"))
        return stockCell() + u'\t' + purchase + u'\t' + sale;
    if (selector == QLatin1String("KCSL,MRSJ,MRSJ"))
        return stockCell() + u'\t' + sale + u'\t' + sale;
    // The word must match in full apart from letter case; one with a space after the comma gives
    // an empty text.
    return QString();
}

std::int64_t Find_ZLCPVariant(int index, std::int64_t variantKey, std::int64_t &sizeKey, std::int64_t &colourKey,
                              QString &initialBarcode, QString &currentBarcode) {
    const QStringList fields = SplitFields(Products()[index].KCXX);
    // p is the position of the group's size field; colour and the two barcodes follow it. The
    // outputs are touched only after the test for a missing group.
    const int p = FindVariantGroup(fields, 0, variantKey);
    if (p < 0)
        return 0;
    sizeKey = ValWhole(fields[p]);
    colourKey = ValWhole(fields[p + 1]);
    initialBarcode = fields[p + 2];
    currentBarcode = fields[p + 3];
    return variantKey;
}

QString List_ZLCPColours(const QString &kcxx) { return colourCodes(kcxx, false); }

QString List_ZLCPColourGroups(const QString &kcxx) { return colourCodes(kcxx, true); }
