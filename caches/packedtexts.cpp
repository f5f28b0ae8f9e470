/*
 * Packs and unpacks the comma text that holds a product's variants and its stock per shop: ";"
 * parts the shops' entries, "," the fields, and a variant is a group of fields found by counting
 * alone. One set of functions walks UTF-8 bytes without splitting them, the other works on QString
 * and field lists, and both take the group width from the start-up values. A shop's entry is six
 * head fields followed by variant groups. Readers take a shop's first suitable entry; writers
 * replace that one and leave the others' text alone. Views returned here point into the text
 * passed in, which must outlive them.
 */
#include "caches/packedtexts.h"
#include "caches/variantgroups.h"

#include "core/numbers.h"
#include "core/startupvalues.h"

#include <QStringTokenizer>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

const QChar FieldSeparator = u',';
const QChar EntrySeparator = u';';

// One group of VariantFieldCount fields; fields past 6 are not used.
int groupSize() { return std::max(Startup().VariantFieldCount, 6); }

// A position past the end gives an empty string, so a short group or entry reads as one with empty
// fields.
QString fieldAt(const QStringList &fields, qsizetype position) { return fields.value(position); }



// The order of the offsets is the packed format itself: size key, colour key, initial barcode,
// current barcode, quantity, variant key. The byte readers count on the same offsets 0 to 5, so a
// change here has to be made there too.
VariantEntry groupAt(const QStringList &fields, int position) {
    return {fieldAt(fields, position), fieldAt(fields, position + 1), fieldAt(fields, position + 2),
            fieldAt(fields, position + 3), fieldAt(fields, position + 4), fieldAt(fields, position + 5)};
}

// These are fields 0 to 5 of a shop's entry; the variant groups start at field 6, a number the
// parsing and movement code uses directly.
QString shopEntryHead(const ShopStockEntry &entry) {
    return QStringList{entry.shopKey, entry.date, entry.time, entry.stockTotal, entry.purchasePrice, entry.salePrice}
        .join(FieldSeparator);
}

} // namespace

QString KeyText(std::int64_t key) { return QString::number(key); }

// Joins the product key's first four and last four digits and the last four of the size and colour
// keys' sum. Product 10000123, size 10000005 and colour 10000012 give the sum 20000017 and the
// code "1000-0123-0017".
QString VariantLabelCode(std::int64_t productKey, std::int64_t sizeKey, std::int64_t colourKey) {
    // Made in place: a history fills one a line.
    char product[24];
    // A 64-bit number takes at most 20 characters with its sign, so to_chars has room in both
    // buffers and its error code needs no look.
    char variant[24];
    const std::size_t productSize =
        static_cast<std::size_t>(std::to_chars(product, product + sizeof product, productKey).ptr - product);
    const std::size_t variantSize = static_cast<std::size_t>(
        std::to_chars(variant, variant + sizeof variant, sizeKey + colourKey).ptr - variant);
    // A key shorter than eight digits has overlapping head and tail: 12345 gives "1234-2345", and
    // 123 gives "123-123".
    const std::size_t head = std::min<std::size_t>(4, productSize);
    const std::size_t tail = std::min<std::size_t>(4, productSize);
    const std::size_t last = std::min<std::size_t>(4, variantSize);
    // The two extra places are the hyphens. The string starts uninitialised, so the copies below
    // must fill exactly this length.
    QString code(static_cast<qsizetype>(head + tail + last + 2), Qt::Uninitialized);
    QChar *out = code.data();
    const auto copy = [&out](const char *from, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            *out++ = QLatin1Char(from[i]);
    };
    copy(product, head);
    *out++ = u'-';
    copy(product + productSize - tail, tail);
    *out++ = u'-';
    copy(variant + variantSize - last, last);
    return code;
}

int VariantGroupSize() { return groupSize(); }

// Counts fields from 0: field 1 of "a,b,c" is "b". A text with too few fields gives an empty view,
// the same size as a field that is there but empty.
QByteArrayView FieldOfUtf8(QByteArrayView text, qsizetype n) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        start = FindSeparatorUtf8(text, ',', start);
        // The search answers the text's size when no separator is left; the slice at the end
        // relies on this for the last field.
        if (start == text.size())
            return {};
        ++start;
    }
    return text.sliced(start, FindSeparatorUtf8(text, ',', start) - start);
}

bool IsUtf8EntryOfShop(QByteArrayView entry, std::int64_t shop) {
    const QByteArrayView first = FieldOfUtf8(entry, 0);
    // Plain digits are their own number; anything else is read as Val reads it.
    if (!first.isEmpty() && first.size() <= 15 &&
        std::all_of(first.begin(), first.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // At most 15 digits keep the value below 10^15: it cannot overflow here, and a double
        // holds it exactly, so this path compares as precisely as the one through Val.
        std::int64_t value = 0;
        for (const char c : first)
            value = value * 10 + (c - '0');
        return value == shop;
    }
    return Val(QString::fromUtf8(first)) == static_cast<double>(shop);
}

namespace {

// Calls f with each entry of the shop in KCSS bytes until f answers true.
template <typename F>
void forEachUtf8EntryOfShop(QByteArrayView kcss, std::int64_t shop, F f) {
    // The bound includes the text's size, so that the empty entry behind a closing ";" is visited
    // too. After the last entry, start is one past the size and the loop ends; an empty text has
    // no entries at all.
    for (qsizetype start = 0; !kcss.isEmpty() && start <= kcss.size();) {
        const qsizetype end = FindSeparatorUtf8(kcss, ';', start);
        const QByteArrayView entry = kcss.sliced(start, end - start);
        // An answer of false lets the walk go on to a later entry of the same shop, should the
        // text hold more than one.
        if (IsUtf8EntryOfShop(entry, shop) && f(entry))
            return;
        start = end + 1;
    }
}

} // namespace

std::optional<QByteArrayView> ShopEntryOfUtf8(QByteArrayView kcss, std::int64_t shop) {
    std::optional<QByteArrayView> found;
    forEachUtf8EntryOfShop(kcss, shop, [&](QByteArrayView entry) {
        // Answering true at once makes the first of several entries of the shop the one that
        // counts.
        found = entry;
        return true;
    });
    return found;
}

namespace {

// A field's leading number, as ValWhole reads it; plain digits without a
// text between.
std::int64_t wholeOfUtf8(QByteArrayView field) {
    // A longer run of digits could overflow the loop below, so it goes to ValWhole, as do signs,
    // points and blanks.
    if (!field.isEmpty() && field.size() <= 15 &&
        std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        std::int64_t value = 0;
        for (const char c : field)
            value = value * 10 + (c - '0');
        return value;
    }
    return ValWhole(QString::fromUtf8(field));
}

} // namespace

namespace {

// The group whose key field `matches`, from field first on.
template <typename Match>
std::optional<VariantGroupNumbers> variantGroupUtf8(QByteArrayView text, qsizetype first, Match matches) {
    if (text.isEmpty())
        return std::nullopt;
    // One pass without a field list: the views of the size, colour and quantity are overwritten
    // group by group, and become numbers only when the key at offset 5 matches. A group cut off
    // before its key can therefore never be the answer.
    const qsizetype group = VariantGroupSize();
    QByteArrayView size;
    QByteArrayView colour;
    QByteArrayView quantity;
    qsizetype index = 0;
    for (qsizetype start = 0; start <= text.size(); ++index) {
        const qsizetype end = FindSeparatorUtf8(text, ',', start);
        if (index >= first) {
            // With first 6 and a width of 6, field 17 has offset (17 - 6) % 6 = 5 and is the
            // second group's key. Offsets above 5, in wider groups, are passed over.
            const qsizetype offset = (index - first) % group;
            const QByteArrayView field = text.sliced(start, end - start);
            if (offset == 0)
                size = field;
            else if (offset == 1)
                colour = field;
            else if (offset == 4)
                quantity = field;
            else if (offset == 5 && matches(field))
                return VariantGroupNumbers{wholeOfUtf8(size), wholeOfUtf8(colour), wholeOfUtf8(quantity)};
        }
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace

// Compares as numbers, so "007" matches key 7. The parameter first is 0 for a plain variant list
// and 6 for a shop's entry, whose head must be skipped.
std::optional<VariantGroupNumbers> VariantGroupOfKeyUtf8(QByteArrayView text, qsizetype first, std::int64_t key) {
    return variantGroupUtf8(text, first, [key](QByteArrayView field) { return wholeOfUtf8(field) == key; });
}

// Compares the bytes, so here "007" does not match "7".
std::optional<VariantGroupNumbers> VariantGroupOfKeyTextUtf8(QByteArrayView text, qsizetype first, QByteArrayView keyText) {
    return variantGroupUtf8(text, first, [keyText](QByteArrayView field) { return field == keyText; });
}

// The callback answers true to stop. The entry it gets is a view into kcss, not a copy.
void ForEachShopEntryUtf8(QByteArrayView kcss, std::int64_t shop, const std::function<bool(QByteArrayView entry)> &f) {
    forEachUtf8EntryOfShop(kcss, shop, f);
}

// Looks for the code in both barcode fields of each group. A group is read to its end before it is
// compared, because the quantity and key that belong in the answer come after the barcodes.
std::optional<VariantEntry> VariantOfBarcodeUtf8(QByteArrayView kcxx, QByteArrayView code) {
    if (kcxx.isEmpty())
        return std::nullopt;
    const qsizetype group = VariantGroupSize();
    QByteArrayView fields[6];
    qsizetype offset = 0; // the field's place in its group
    for (qsizetype start = 0; start <= kcxx.size();) {
        const qsizetype end = FindSeparatorUtf8(kcxx, ',', start);
        if (offset < 6)
            fields[offset] = kcxx.sliced(start, end - start);
        ++offset;
        // A group ends at its last field or, short, at the end of the text.
        if (offset == group || end >= kcxx.size()) {
            // The array still holds the views of the group before. Without this, a last group of
            // three fields would be returned with the earlier group's current barcode, quantity
            // and key.
            for (qsizetype missing = offset; missing < 6; ++missing)
                fields[missing] = {};
            if (fields[2] == code || fields[3] == code)
                return VariantEntry{QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1]),
                                    QString::fromUtf8(fields[2]), QString::fromUtf8(fields[3]),
                                    QString::fromUtf8(fields[4]), QString::fromUtf8(fields[5])};
            offset = 0;
        }
        start = end + 1;
    }
    return std::nullopt;
}

namespace {

// The first six fields of the group at `start`; a short group's missing
// ones stay empty.
void groupFieldsAt(QByteArrayView kcxx, qsizetype start, QByteArrayView (&fields)[6]) {
    // Writes just the fields it meets, so the caller must pass an array of empty views. The width
    // also bounds the walk, which keeps the next group's fields out.
    const qsizetype group = VariantGroupSize();
    for (qsizetype offset = 0; offset < group && start <= kcxx.size(); ++offset) {
        const qsizetype end = FindSeparatorUtf8(kcxx, ',', start);
        if (offset < 6)
            fields[offset] = kcxx.sliced(start, end - start);
        start = end + 1;
    }
}

} // namespace

// The start is a byte offset, not a field or group number, and must be where a group begins; only
// its range is checked here. A start equal to the size gives an entry of empty fields, not
// nullopt.
std::optional<VariantEntry> VariantGroupAtUtf8(QByteArrayView kcxx, qsizetype start) {
    if (kcxx.isEmpty() || start < 0 || start > kcxx.size())
        return std::nullopt;
    QByteArrayView fields[6];
    groupFieldsAt(kcxx, start, fields);
    return VariantEntry{QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1]), QString::fromUtf8(fields[2]),
                        QString::fromUtf8(fields[3]), QString::fromUtf8(fields[4]), QString::fromUtf8(fields[5])};
}

// Takes the same offset as VariantGroupAtUtf8 but skips the barcodes, and turns the size and
// colour keys into numbers while the quantity and variant key stay text.
std::optional<VariantLineKeys> VariantLineKeysAtUtf8(QByteArrayView kcxx, qsizetype start) {
    if (kcxx.isEmpty() || start < 0 || start > kcxx.size())
        return std::nullopt;
    QByteArrayView fields[6];
    groupFieldsAt(kcxx, start, fields);
    return VariantLineKeys{wholeOfUtf8(fields[0]), wholeOfUtf8(fields[1]), QString::fromUtf8(fields[4]),
                           QString::fromUtf8(fields[5])};
}

VariantLineKeys VariantLineKeysOf(const VariantEntry &variant) {
    return {ValWhole(variant.sizeKey), ValWhole(variant.colourKey), variant.quantity, variant.variantKey};
}

// A shop's entry may repeat the product's list and carry further groups behind it. The result then
// runs from that repeat to the end of the entry, and is a view into kcss; otherwise it is kcxx
// itself. Both texts must outlive it.
QByteArrayView ExtendedVariantListUtf8(QByteArrayView kcxx, QByteArrayView kcss, std::int64_t shop) {
    if (kcxx.isEmpty())
        return kcxx;
    QByteArrayView extended = kcxx;
    forEachUtf8EntryOfShop(kcss, shop, [&](QByteArrayView entry) {
        // "," followed by the whole list, anywhere in the entry. The list
        // is long and its first byte rare in the entry: a plain search.
        const std::string_view text(entry.data(), static_cast<std::size_t>(entry.size()));
        const std::string_view list(kcxx.data(), static_cast<std::size_t>(kcxx.size()));
        // A hit counts only at the start of a field: a list beginning "5,7" is also found inside
        // ",15,7", where the character before it is "1", so the search moves on by one.
        for (std::size_t at = text.find(list); at != std::string_view::npos; at = text.find(list, at + 1)) {
            if (at > 0 && text[at - 1] == ',') {
                extended = entry.sliced(static_cast<qsizetype>(at));
                return true;
            }
        }
        return false;
    });
    return extended;
}

// An empty text has no fields, where a plain split would give one empty field and so one blank
// variant group.
QStringList SplitFields(const QString &text) {
    if (text.isEmpty())
        return {};
    return text.split(FieldSeparator);
}

// With an empty text giving no entries, the first entry appended and joined again gets no ";" in
// front of it.
QStringList SplitShopEntries(const QString &kcss) {
    if (kcss.isEmpty())
        return {};
    return kcss.split(EntrySeparator);
}

// The entry's leading number: reading stops at the first ",".
bool IsEntryOfShop(QStringView entry, std::int64_t shop) {
    return Val(FieldOf(entry, 0).toString()) == static_cast<double>(shop);
}

// Keeps step with SplitFields: "" has no fields, "a" has one and "a," has two.
qsizetype CountFields(QStringView text) { return text.isEmpty() ? 0 : text.count(FieldSeparator) + 1; }

QStringView FieldOf(QStringView text, qsizetype n) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        start = text.indexOf(FieldSeparator, start);
        if (start < 0)
            return {};
        ++start;
    }
    const qsizetype end = text.indexOf(FieldSeparator, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

// An entry of the shop with fewer than minFields fields is passed over, and a later one that is
// long enough can still be taken.
std::optional<QStringView> ShopEntryOf(QStringView kcss, std::int64_t shop, int minFields) {
    if (kcss.isEmpty())
        return std::nullopt;
    for (QStringView entry : QStringTokenizer(kcss, EntrySeparator))
        if (IsEntryOfShop(entry, shop) && CountFields(entry) >= minFields)
            return entry;
    return std::nullopt;
}

// Answers the position in the list, so that the caller can replace or remove the entry there; -1
// when none fits.
int FindShopEntry(const QStringList &entries, std::int64_t shop, int minFields) {
    for (int i = 0; i < entries.size(); ++i) {
        const QString &entry = entries[i];
        if (IsEntryOfShop(entry, shop) && entry.count(FieldSeparator) + 1 >= minFields)
            return i;
    }
    return -1;
}

// Answers the field where the group starts, not the group's number: with first 6 and a width of 6,
// a key in field 17 gives 12. A last group too short to have a key field is not looked at.
int FindVariantGroup(const QStringList &fields, int first, std::int64_t key) {
    for (int p = first; p + 5 < fields.size(); p += groupSize())
        if (Val(fields[p + 5]) == static_cast<double>(key))
            return p;
    return -1;
}

int FindVariantGroupByText(const QStringList &fields, int first, const QString &keyText) {
    for (int p = first; p + 5 < fields.size(); p += groupSize())
        if (fields[p + 5] == keyText)
            return p;
    return -1;
}

// Unlike the searches above, this keeps a short last group and fills it with empty fields: eight
// fields at a width of 6 give two groups, the second with just its size and colour keys.
QList<VariantEntry> VariantGroups(const QStringList &fields, int first) {
    QList<VariantEntry> groups;
    for (int p = first; p < fields.size(); p += groupSize())
        groups.append(groupAt(fields, p));
    return groups;
}

QList<VariantEntry> ParseVariantList(const QString &kcxx) { return VariantGroups(SplitFields(kcxx), 0); }

QString FormatVariantGroup(const VariantEntry &v) {
    return QStringList{v.sizeKey, v.colourKey, v.initialBarcode, v.currentBarcode, v.quantity, v.variantKey}.join(
        FieldSeparator);
}

// Nothing marks where one variant ends and the next begins; a reader finds it by counting, so an
// empty field must still be written.
QString FormatVariantList(const QList<VariantEntry> &variants) {
    QStringList groups;
    groups.reserve(variants.size());
    for (const VariantEntry &v : variants)
        groups.append(FormatVariantGroup(v));
    return groups.join(FieldSeparator);
}

ShopStockEntry ParseShopStockEntry(const QString &entry) {
    const QStringList fields = SplitFields(entry);
    return {fieldAt(fields, 0), fieldAt(fields, 1), fieldAt(fields, 2),         fieldAt(fields, 3),
            fieldAt(fields, 4), fieldAt(fields, 5), VariantGroups(fields, 6)};
}

QString FormatShopStockEntry(const ShopStockEntry &entry) {
    QString text = shopEntryHead(entry);
    // A closing comma without variants would be read back as a field 6, and so as one blank
    // variant.
    if (!entry.variants.isEmpty())
        text += FieldSeparator + FormatVariantList(entry.variants);
    return text;
}

std::optional<ShopStockEntry> FindShopStockEntry(const QString &kcss, std::int64_t shop) {
    const QStringList entries = SplitShopEntries(kcss);
    const int position = FindShopEntry(entries, shop);
    if (position < 0)
        return std::nullopt;
    return ParseShopStockEntry(entries[position]);
}

std::optional<SpecialPriceEntry> FindSpecialPrice(const QString &tjss, std::int64_t shop) {
    const QStringList fields = SplitFields(tjss);
    // Special prices are one flat run of four fields a shop, with no ";" between shops, hence the
    // fixed step.
    for (int p = 0; p < fields.size(); p += 4)
        if (Val(fields[p]) == static_cast<double>(shop))
            return SpecialPriceEntry{fields[p], fieldAt(fields, p + 1), fieldAt(fields, p + 2), fieldAt(fields, p + 3)};
    return std::nullopt;
}

QString FormatSpecialPrice(const SpecialPriceEntry &entry) {
    return QStringList{entry.shopKey, entry.from, entry.to, entry.value}.join(FieldSeparator);
}

// Puts a comma on both sides of each barcode, so that a whole code can be sought as ",code,". At a
// width of 6, "1,2,A,B,5,9" gives ",A,B,".
QString BarcodeListOf(const QString &kcxx) {
    if (kcxx.isEmpty())
        return QString();
    QString list(FieldSeparator);
    list.reserve(kcxx.size() / 2);
    qsizetype field = 0;
    for (QStringView text : QStringTokenizer(kcxx, FieldSeparator)) {
        const qsizetype offset = field++ % groupSize();
        if (offset == 2 || offset == 3) {
            list += text;
            list += FieldSeparator;
        }
    }
    // A short last group still gives both barcode places.
    const qsizetype seen = (field - 1) % groupSize() + 1;
    // Here seen is the number of fields in the last group. With three, as in "1,2,A", only offset
    // 3 is missing and the list ends ",A,,"; with one or two, both barcode places are added empty.
    for (qsizetype offset = std::max<qsizetype>(seen, 2); offset <= 3; ++offset)
        list += FieldSeparator;
    return list;
}

QString ExtendedVariantList(const QString &kcxx, const QString &kcss, std::int64_t shop) {
    if (kcxx.isEmpty() || kcss.isEmpty())
        return kcxx;
    // Searching with the separator in front rules out a hit in the middle of a field, as the byte
    // version does by looking at the character before.
    const QString needle = FieldSeparator + kcxx;
    for (const QString &entry : SplitShopEntries(kcss)) {
        if (!IsEntryOfShop(entry, shop))
            continue;
        const qsizetype at = entry.indexOf(needle);
        // The list starts after the separator that precedes it.
        if (at >= 0)
            return entry.mid(at + 1);
    }
    return kcxx;
}

// Replaces the shop's first entry in its place, appends one when there is none, and removes it
// when no variants are left. The other entries keep their order and text.
QString SaveShopStockEntry(const QString &kcss, const ShopStockEntry &entry) {
    QStringList entries = SplitShopEntries(kcss);
    const std::int64_t shop = static_cast<std::int64_t>(Val(entry.shopKey));
    const int position = FindShopEntry(entries, shop);
    if (entry.variants.isEmpty()) {
        // Only this shop's entry goes; the other shops' stock stays theirs.
        if (position >= 0)
            entries.removeAt(position);
    } else if (position >= 0) {
        entries[position] = FormatShopStockEntry(entry);
    } else {
        entries.append(FormatShopStockEntry(entry));
    }
    return entries.join(EntrySeparator);
}

namespace {

// A text's comma fields as views into it, as SplitFields gives them but
// without a text of its own each.
std::vector<QStringView> fieldViews(QStringView text) {
    std::vector<QStringView> fields;
    if (text.isEmpty())
        return fields;
    qsizetype from = 0;
    for (qsizetype stop = text.indexOf(FieldSeparator); stop >= 0; stop = text.indexOf(FieldSeparator, from)) {
        fields.push_back(text.sliced(from, stop - from));
        from = stop + 1;
    }
    // The last field has no comma behind it and is added here; after a closing comma it is an
    // empty one.
    fields.push_back(text.sliced(from));
    return fields;
}

} // namespace

// Adds a signed quantity to one variant and to the shop's total. It settles the variant's group
// first, then finds the shop's entry, then copies the text around the changed fields. The answer
// is nullopt, with nothing to store, when a variant list that is not empty lacks the key or a
// broken group is met in the entry.
std::optional<QString> ApplyStockMovement(const QString &kcss, const StockMovement &m) {
    // A sale moves fifty of these: only the shop's own entry is read field
    // by field, the rest of the text is copied as it stands.
    VariantEntry group{QStringLiteral("0"), QStringLiteral("0"), QString(), QString(), QString(), QString()};
    // Without a variant list there is nothing to look up: the movement goes under a group with
    // size and colour 0, no barcodes and the movement's own key.
    if (!m.variantList.isEmpty()) {
        const std::vector<QStringView> variantFields = fieldViews(m.variantList);
        std::size_t p = 0;
        while (p + 5 < variantFields.size() && Val(variantFields[p + 5]) != static_cast<double>(m.variantKey))
            p += static_cast<std::size_t>(groupSize());
        // A group with empty keys would be stock nobody can sell again.
        if (p + 5 >= variantFields.size())
            return std::nullopt;
        group = {variantFields[p].toString(),     variantFields[p + 1].toString(), variantFields[p + 2].toString(),
                 variantFields[p + 3].toString(), variantFields[p + 4].toString(), variantFields[p + 5].toString()};
    }
    // The list's own quantity is dropped. This group is written only where the shop has none of
    // the key yet, so its stock starts with the amount moved.
    group.quantity = KeyText(m.quantity);
    group.variantKey = KeyText(m.variantKey);

    // The first entry of the shop, as the text's ";" parts go.
    qsizetype start = -1;
    qsizetype end = -1;
    if (!kcss.isEmpty()) {
        // The last entry has no ";" behind it, so its end is the text's size, and the loop can
        // stop only after testing it.
        for (qsizetype from = 0;;) {
            const qsizetype stop = kcss.indexOf(EntrySeparator, from);
            const qsizetype entryEnd = stop < 0 ? kcss.size() : stop;
            if (IsEntryOfShop(QStringView(kcss).sliced(from, entryEnd - from), m.shop)) {
                start = from;
                end = entryEnd;
                break;
            }
            if (stop < 0)
                break;
            from = stop + 1;
        }
    }
    if (start < 0) {
        const ShopStockEntry entry{KeyText(m.shop),    m.date,      m.time, KeyText(m.quantity),
                                   m.purchasePrice, m.salePrice, {group}};
        const QString added = FormatShopStockEntry(entry);
        return kcss.isEmpty() ? added : kcss + EntrySeparator + added;
    }

    std::vector<QStringView> fields = fieldViews(QStringView(kcss).sliced(start, end - start));
    // A short head is filled up so that the date, time and total at 1 to 3 have a place and a new
    // group starts at field 6. An entry of just "10" gets all six head fields.
    if (fields.size() < 6)
        fields.resize(6);
    // Zero means not found; it cannot be a group's place, as groups start at 6.
    std::size_t found = 0;
    for (std::size_t p = 6; p < fields.size(); p += static_cast<std::size_t>(groupSize())) {
        // Appending behind a broken group would shift every later field.
        if (p + 5 >= fields.size())
            return std::nullopt;
        // Groups behind the match are not checked for being whole, since nothing is appended in
        // that case.
        if (Val(fields[p + 5]) == static_cast<double>(m.variantKey)) {
            found = p;
            break;
        }
    }
    // The total and the group are each held at 0 on their own, so they can drift apart: a total of
    // 10 and a group of 2, moved by -5, become 5 and 0.
    const QString total = KeyText(std::max<std::int64_t>(0, ValWhole(fields[3]) + m.quantity));
    const QString groupQuantity =
        found > 0 ? KeyText(std::max<std::int64_t>(0, ValWhole(fields[found + 4]) + m.quantity)) : QString();
    QString moved;
    moved.reserve(kcss.size() + 64);
    moved.append(QStringView(kcss).first(start));
    // Fields 4 and 5 are copied as stored: the movement's prices are used only when the shop's
    // entry is new.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            moved.append(FieldSeparator);
        if (i == 1)
            moved.append(m.date);
        else if (i == 2)
            moved.append(m.time);
        else if (i == 3)
            moved.append(total);
        else if (found > 0 && i == found + 4)
            moved.append(groupQuantity);
        else
            moved.append(fields[i]);
    }
    if (found == 0)
        moved.append(FieldSeparator).append(FormatVariantGroup(group));
    // The rest starts with the ";" after the entry, or is empty when the entry was the last.
    moved.append(QStringView(kcss).sliced(end));
    return moved;
}

QString SpecialPriceValueText(const QString &entered, double shownSalePrice) {
    // A value typed below 0 is taken as its size, as the product editor
    // takes its prices.
    const double value = std::abs(Val(entered));
    // A value between 0 and 1 is a share of the sale price: 0.8 at a price of 50 gives 40. Exactly
    // 1 is already a price of 1, not the full sale price.
    if (value > 0 && value < 1)
        return RoundAmount(NumberText(shownSalePrice * value));
    return NumberText(value);
}

QString FormatPendingStockEdit(std::int64_t total, const QString &kcxx) { return KeyText(total) + u'|' + kcxx; }

// Splits at the first bar, so a later one stays in the list. Without a bar both outputs keep their
// values; a total below 0 becomes 0.
bool ParsePendingStockEdit(const QString &pending, std::int64_t &total, QString &kcxx) {
    const qsizetype bar = pending.indexOf(u'|');
    if (bar < 0)
        return false;
    total = std::max<std::int64_t>(0, ValWhole(pending.left(bar)));
    kcxx = pending.mid(bar + 1);
    return true;
}

// Old groups have five fields, with the quantity last and no key. Each gets a key from newKey,
// called once a group in list order, and the same key goes into both the product's list and the
// stock entry, which ties them together.
ConvertedVariantTexts ConvertOldVariantList(const QString &oldList, const QString &date, const QString &time,
                                            std::int64_t stockTotal, const QString &purchasePrice,
                                            const QString &salePrice, const std::function<std::int64_t()> &newKey) {
    const QStringList fields = SplitFields(oldList);
    QList<VariantEntry> variants;
    QList<VariantEntry> stocked;
    for (int p = 0; p < fields.size(); p += 5) {
        VariantEntry v{fieldAt(fields, p),     fieldAt(fields, p + 1), fieldAt(fields, p + 2),
                       fieldAt(fields, p + 3), QString(),              KeyText(newKey())};
        variants.append(v);
        // The product's list already has its copy with an empty quantity; only the stock entry's
        // copy carries the old one.
        v.quantity = fieldAt(fields, p + 4);
        stocked.append(v);
    }
    ConvertedVariantTexts result;
    result.kcxx = FormatVariantList(variants);
    if (!variants.isEmpty()) {
        // The total is the caller's figure, not the sum of the groups' quantities.
        const ShopStockEntry entry{KeyText(10000000), date,      time,   KeyText(stockTotal),
                                   purchasePrice,     salePrice, stocked};
        result.kcss = FormatShopStockEntry(entry);
    }
    return result;
}

// Missing parts come back empty and parts past the third are dropped, so a text with no separator
// is all phone.
ShopDetails SplitShopDetails(const QString &t1) {
    const QStringList fields = t1.split(ShopDetailsSeparator);
    const auto field = [&fields](int i) { return i < fields.size() ? fields.at(i) : QString(); };
    return {field(0), field(1), field(2)};
}

// Each part is trimmed before it is cut, so that blanks in front do not use up its length. Both
// separators are written even when parts are empty, which keeps the places fixed.
QString ShopDetailsText(const ShopDetails &details) {
    return details.phone.trimmed().left(50) + ShopDetailsSeparator + details.manager.trimmed().left(10) +
           ShopDetailsSeparator + details.address.trimmed().left(99);
}

std::optional<QChar> ForbiddenPackedCharacter(const QString &value, const QString &separators) {
    // Answers the first unfit character, for the message to name. Control characters and line or
    // paragraph separators are refused whatever separators the caller gives.
    for (const QChar c : value)
        if (separators.contains(c) || c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return c;
    return std::nullopt;
}

QString PackedCharacterHint(const QString &boxCaption, QChar character) {
    QString name;
    switch (character.unicode()) {
    case u'\n': name = QStringLiteral("换行"); break;
    case u'\r': name = QStringLiteral("回车"); break;
    case u'\t': name = QStringLiteral("制表符"); break;
    default:
        // A character that cannot be seen would leave the quotes looking empty, so it is named by
        // its kind; others are shown as they are.
        name = character.category() == QChar::Other_Control || character == QChar::LineSeparator ||
                       character == QChar::ParagraphSeparator
                   ? QStringLiteral("控制字符")
                   : QStringLiteral("“%1”").arg(character);
    }
    // Both texts go in with one call: a caption that itself holds "%2" is then not filled in a
    // second time.
    return QStringLiteral("||‘%1’里不能有%2，请删去后再保存。").arg(boxCaption, name);
}
