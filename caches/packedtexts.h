#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <type_traits>

// The packed texts of a product row: the variant list KCXX, the per-shop
// stock KCSS and the special prices TJSS. Fields are separated by ",",
// KCSS entries by ";"; a field's number is its leading number. Every
// reader and writer of these texts goes through these functions.

// One variant group of VariantFieldCount fields, kept as the texts stored.
struct VariantEntry {
    QString sizeKey;        // code type 116, AllKey for no size
    QString colourKey;      // code type 117, AllKey for no colour
    QString initialBarcode; // 原货条码
    QString currentBarcode; // 现用条码
    QString quantity;       // empty in KCXX; the shop's quantity in KCSS
    QString variantKey;     // the variant's record key (KCLS.GX)
};

// One shop's entry of KCSS.
struct ShopStockEntry {
    QString shopKey;
    QString date; // yyyy-mm-dd of the last change
    QString time; // hh:mm:ss
    QString stockTotal;
    QString purchasePrice;
    QString salePrice;
    QList<VariantEntry> variants;
};

// One group of TJSS: a value above 1 is the special price, 1 or less a
// rate of the selling price; empty dates leave that side open.
struct SpecialPriceEntry {
    QString shopKey;
    QString from;
    QString to;
    QString value;
};

// The details of a shop, ZLK1.T1 of code type 100: phone, manager and
// address joined by "‖".
struct ShopDetails {
    QString phone;
    QString manager;
    QString address;
};
inline const QString ShopDetailsSeparator = QStringLiteral("‖");
// The three fields of a ShopDetailsText; a field the text lacks is empty.
ShopDetails SplitShopDetails(const QString &t1);
// The ShopDetailsText of the three fields: each trimmed and cut to its
// length (50, 10, 99), empty fields keeping their separators.
QString ShopDetailsText(const ShopDetails &details);

// What a typed value may not hold when it goes into a packed text: the
// separators of that text, which would shift its fields, and the control
// characters. The first such character; none when the value is clean.
std::optional<QChar> ForbiddenPackedCharacter(const QString &value, const QString &separators);
// The hint that names the character and the box it was typed into.
QString PackedCharacterHint(const QString &boxCaption, QChar character);

// A key or quantity as the texts store it: plain decimal digits.
QString KeyText(std::int64_t key);
// A variant's label code (its generated barcode): the product key's first
// and last four digits and the last four of the size and colour keys' sum,
// joined by dashes (10000001, 10000000, 10000001 give 1000-0001-0001).
QString VariantLabelCode(std::int64_t productKey, std::int64_t sizeKey, std::int64_t colourKey);

// --- Splitting and locating -------------------------------------------

// The fields of a text; the empty text has none.
QStringList SplitFields(const QString &text);
// The entries of KCSS; the empty text has none.
QStringList SplitShopEntries(const QString &kcss);
// An entry belongs to the shop whose key is the entry's leading number.
bool IsEntryOfShop(QStringView entry, std::int64_t shop);
// The position of the shop's first entry that has at least minFields
// fields; -1 when there is none.
int FindShopEntry(const QStringList &entries, std::int64_t shop, int minFields = 0);
// The first field of the first variant group, from field first on, whose
// key field has the numeric value key; -1 when none.
int FindVariantGroup(const QStringList &fields, int first, std::int64_t key);
// The same, comparing the key field's text exactly with keyText.
int FindVariantGroupByText(const QStringList &fields, int first, const QString &keyText);

// Allocation-free forms of the same, for loops over whole caches.
qsizetype CountFields(QStringView text);
// Field n of a text (a view into it); empty when the text has fewer.
QStringView FieldOf(QStringView text, qsizetype n);
// The shop's first entry with at least minFields fields, as a view.
std::optional<QStringView> ShopEntryOf(QStringView kcss, std::int64_t shop, int minFields = 0);

// The fields of one variant group (VariantFieldCount, at least 6).
int VariantGroupSize();

// --- The same readers on UTF-8 bytes, for the cache loads ---------------
// They give the bytes of what the readers above give as text.

// The place of the first separator from `from` on, or the text's size: a
// bare memchr, for a cache load makes millions of these searches.
inline qsizetype FindSeparatorUtf8(QByteArrayView text, char separator, qsizetype from) {
    if (from >= text.size())
        return text.size();
    const void *at = std::memchr(text.data() + from, separator, static_cast<std::size_t>(text.size() - from));
    return at ? static_cast<const char *>(at) - text.data() : text.size();
}

QByteArrayView FieldOfUtf8(QByteArrayView text, qsizetype n);
bool IsUtf8EntryOfShop(QByteArrayView entry, std::int64_t shop);
std::optional<QByteArrayView> ShopEntryOfUtf8(QByteArrayView kcss, std::int64_t shop);
// ExtendedVariantList: a view into kcss or kcxx.
QByteArrayView ExtendedVariantListUtf8(QByteArrayView kcxx, QByteArrayView kcss, std::int64_t shop);
// The first variant of a list (KCXX) whose initial or current barcode is
// the code, as ParseVariantList reads it; none when no variant carries it.
// Only that one group becomes text.
std::optional<VariantEntry> VariantOfBarcodeUtf8(QByteArrayView kcxx, QByteArrayView code);
// The variant group that starts at byte `start` of a list (KCXX), as
// ParseVariantList reads it (a short last group padded empty); none when
// start lies outside the list.
std::optional<VariantEntry> VariantGroupAtUtf8(QByteArrayView kcxx, qsizetype start);
// What a document line takes of a variant group: its size and colour keys
// as numbers, its quantity and variant key as texts. Read as
// VariantGroupAtUtf8 reads the group, the keys as ValWhole reads them,
// without a text for the fields a line does not take (a scan makes one).
struct VariantLineKeys {
    std::int64_t sizeKey = 0;
    std::int64_t colourKey = 0;
    QString quantity;
    QString variantKey;
};
std::optional<VariantLineKeys> VariantLineKeysAtUtf8(QByteArrayView kcxx, qsizetype start);
VariantLineKeys VariantLineKeysOf(const VariantEntry &variant);
// Calls f with every non-empty barcode of a variant list (fields 2 and 3 of
// each group, in order, as BarcodeListOf lists them), a barcode equal to
// the one before it left out. An f that answers true ends the walk.
template <typename F>
void ForEachBarcodeUtf8(QByteArrayView kcxx, F f) {
    const qsizetype group = VariantGroupSize();
    QByteArrayView previous;
    qsizetype offset = 0; // the field's place in its group
    qsizetype start = 0;
    for (; start <= kcxx.size() && !kcxx.isEmpty(); offset = offset + 1 == group ? 0 : offset + 1) {
        const qsizetype end = FindSeparatorUtf8(kcxx, ',', start);
        if (offset == 2 || offset == 3) {
            const QByteArrayView code = kcxx.sliced(start, end - start);
            // (compared in place: the view's own comparison is a library call)
            if (!code.isEmpty() && (code.size() != previous.size() ||
                                    std::memcmp(code.data(), previous.data(), std::size_t(code.size())) != 0)) {
                if constexpr (std::is_same_v<decltype(f(code)), bool>) {
                    if (f(code))
                        return;
                } else {
                    f(code);
                }
                previous = code;
            }
        }
        start = end + 1;
    }
}

// --- Parsing and formatting -------------------------------------------

// The groups of fields from first on; a short last group is padded empty.
QList<VariantEntry> VariantGroups(const QStringList &fields, int first);
QList<VariantEntry> ParseVariantList(const QString &kcxx);
QString FormatVariantGroup(const VariantEntry &variant);
QString FormatVariantList(const QList<VariantEntry> &variants);

ShopStockEntry ParseShopStockEntry(const QString &entry);
QString FormatShopStockEntry(const ShopStockEntry &entry);
// The shop's first entry, parsed; none when the shop has no entry.
std::optional<ShopStockEntry> FindShopStockEntry(const QString &kcss, std::int64_t shop);

// The shop's first group of TJSS (read group by group).
std::optional<SpecialPriceEntry> FindSpecialPrice(const QString &tjss, std::int64_t shop);
QString FormatSpecialPrice(const SpecialPriceEntry &entry);

// --- Derived texts -------------------------------------------------------

// "," then the initial and the current barcode of every variant, each
// followed by ","; empty for an empty list.
QString BarcodeListOf(const QString &kcxx);
// The variant list with the groups that the shop's entry lists after it:
// when the shop's first entry holding "," + kcxx exists, the text of that
// entry from the match to its end; otherwise kcxx.
QString ExtendedVariantList(const QString &kcxx, const QString &kcss, std::int64_t shop);

// --- Writers -------------------------------------------------------------

// The product editor's save: the entry replaces the shop's first entry or
// is appended; an entry without variants removes the shop's first entry and
// keeps every other shop's (the text is empty when none remains).
QString SaveShopStockEntry(const QString &kcss, const ShopStockEntry &entry);

// One stock movement of a document save: one shop, one variant, a signed
// quantity, stamped with the document's date and time.
struct StockMovement {
    std::int64_t shop = 0;
    QString date;
    QString time;
    std::int64_t variantKey = 0;
    std::int64_t quantity = 0;
    QString variantList;   // the product's cached KCXX: sizes, colours, barcodes
    QString purchasePrice; // the product's MRJJ, for a new entry
    QString salePrice;     // the product's MRSJ, for a new entry
};
// New groups and entries carry the movement's quantity as it is; an
// existing group or total that would fall below 0 is stored as 0. A product
// without a variant list gives size and colour keys "0". None when the
// movement cannot be placed: the variant list is not empty but lacks the
// key, or the search of the shop's entry meets a last group under six
// fields before finding the key. The save then fails as a whole.
std::optional<QString> ApplyStockMovement(const QString &kcss, const StockMovement &movement);

// The special price as the special-price list stores it, from the size of
// the typed value (-0.8 is 0.8): a value between 0 and 1 (both excluded)
// becomes the price it gives on the shown selling price, rounded by the
// shop's rule; any other its numeric value.
QString SpecialPriceValueText(const QString &entered, double shownSalePrice);

// An unsaved stock-list edit: the new stock total, "|", the new KCXX.
QString FormatPendingStockEdit(std::int64_t total, const QString &kcxx);
// Its parts; a negative total is read as 0. False when there is no "|".
bool ParsePendingStockEdit(const QString &pending, std::int64_t &total, QString &kcxx);

// An old five-field variant list (size, colour, two barcodes, quantity)
// turned into KCXX, with a new variant key per group, and into KCSS as the
// single entry of shop 10000000.
struct ConvertedVariantTexts {
    QString kcxx;
    QString kcss;
};
ConvertedVariantTexts ConvertOldVariantList(const QString &oldList, const QString &date, const QString &time,
                                            std::int64_t stockTotal, const QString &purchasePrice,
                                            const QString &salePrice, const std::function<std::int64_t()> &newKey);
