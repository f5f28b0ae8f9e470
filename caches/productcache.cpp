/*
 * Holds the product rows of ZLCP in memory and finds them by key, style number and barcode. A load
 * fills one slot per row through fillEntry and then files the entries in three hash indexes; a
 * later change takes the entry out of the indexes first and files it again afterwards. The indexes
 * map hashes to slot numbers, so the finders still compare the entry itself, and 0 means not
 * found. Search and picker texts are prepared by a background thread or on demand, kept beside the
 * slots and dropped when their entry changes.
 */
#include "caches/productcache.h"

#include "caches/packedtexts.h"
#include "caches/productlookups.h"
#include "core/database.h"
#include "core/numbers.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"

#include <QDate>
#include <algorithm>
#include <charconv>
#include <optional>
#include <cstddef>
#include <type_traits>

// Column numbers looked up by name once per recordset. A load builds them from its first row and
// uses them for all the others, which holds because the rows come from one query.
struct ProductCache::Columns {
    int ID, K1, CB, BR, ZB, DT, TM, VE, OP, BAHA, MICE, ZJFH, PYFH, JYFL, PPFL, MLFL, DLFL, XLFL, NFFL, JJFL, SSRQ,
        GQRQ, KCSL, MRJJ, MRYJ, MRSJ, GHSK, TEZE, BDTY, KCXX, KCSS, TJSS, HUFA, ZHKO, JIFE, TICH, YEJI, BZXX, GHBR;

    explicit Columns(const CacheRow &row) {
        const auto c = [&](const char *name) { return row.column(name); };
        ID = c("ID"), K1 = c("K1"), CB = c("CB"), BR = c("BR"), ZB = c("ZB"), DT = c("DT"), TM = c("TM");
        VE = c("VE"), OP = c("OP"), BAHA = c("BAHA"), MICE = c("MICE"), ZJFH = c("ZJFH"), PYFH = c("PYFH");
        JYFL = c("JYFL"), PPFL = c("PPFL"), MLFL = c("MLFL"), DLFL = c("DLFL"), XLFL = c("XLFL"), NFFL = c("NFFL");
        JJFL = c("JJFL"), SSRQ = c("SSRQ"), GQRQ = c("GQRQ"), KCSL = c("KCSL"), MRJJ = c("MRJJ"), MRYJ = c("MRYJ");
        MRSJ = c("MRSJ"), GHSK = c("GHSK"), TEZE = c("TEZE"), BDTY = c("BDTY"), KCXX = c("KCXX"), KCSS = c("KCSS");
        TJSS = c("TJSS"), HUFA = c("HUFA"), ZHKO = c("ZHKO"), JIFE = c("JIFE"), TICH = c("TICH"), YEJI = c("YEJI");
        BZXX = c("BZXX"), GHBR = c("GHBR");
    }
};

namespace {

// The stored date that means no date. fillEntry turns it into an empty text and a flag, and
// ProductSpecialListRowText turns the flag back into this date.
const QString UnsetDate = QStringLiteral("1999-09-09");

// Checks the shape only: 2024-99-99 passes. isDigit also accepts digits outside ASCII, which is
// why dateText still asks this after the ASCII check has failed.
bool isPlainDate(const QString &text) {
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    for (qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!text[i].isDigit())
            return false;
    return true;
}

// The same for a date of ASCII digits, read in place.
bool isPlainAsciiDate(QByteArrayView text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// A date column as "yyyy-mm-dd"; a text that is no date stays as it is
// (trimmed).
CacheText dateText(const CacheRow &row, int column) {
    // A date already in the usual form is returned as it was read, without a QString being made
    // for it.
    CacheText stored = row.cacheText(column);
    if (isPlainAsciiDate(stored.utf8()))
        return stored;
    const QString text = stored.toString().trimmed();
    if (text.isEmpty() || isPlainDate(text))
        return CacheText(text);
    // The formats are tried in turn and the first that gives a valid date wins: 2024/3/5 becomes
    // 2024-03-05.
    for (const QString &format : {QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy-M-d H:m:s")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return CacheText(date.toString(QStringLiteral("yyyy-MM-dd")));
    }
    return CacheText(text);
}

std::unique_ptr<SqlRecordset> openProductRow(std::int64_t key) {
    return OpenRecordset(QStringLiteral("SELECT * FROM ZLCP WHERE K1=? LIMIT 1"), 0, {SqlValue(static_cast<long long>(key))});
}

// Whether the variant list holds the code as a whole barcode, as a search
// of its barcode list for "," + code + "," finds it: the code stands as a
// whole field at the place of a variant's initial or current barcode.
// The first such field is the first variant that carries the code (a
// group's fields come before the next group's); groupStart takes the
// byte place of that variant's group.
bool listHoldsBarcode(const CacheText &kcxx, QByteArrayView code, qsizetype *groupStart = nullptr) {
    const QByteArrayView list = kcxx.utf8();
    const qsizetype group = VariantGroupSize();
    // Every occurrence of the bytes is tried, since the code may first turn up inside a longer
    // barcode or in a field of another meaning. The search must not get an empty code, which would
    // be found everywhere; the callers turn that away.
    for (qsizetype at = list.indexOf(code); at >= 0; at = list.indexOf(code, at + 1)) {
        const qsizetype end = at + code.size();
        if ((at > 0 && list[at - 1] != ',') || (end < list.size() && list[end] != ','))
            continue;
        // The commas before the match give its field number, and the remainder its place in the
        // group. With groups of six, nine commas give 9 % 6 = 3, the current barcode of the second
        // group.
        const qsizetype offset = list.first(at).count(',') % group;
        if (offset != 2 && offset != 3)
            continue;
        if (groupStart) {
            // Back over the group's first fields (offset of them).
            qsizetype start = at;
            // Each step goes from a field's first byte to that of the field before it. In "a,b,c"
            // a match at byte 4 steps to 2 and then to 0. Below 2 the answer is 0 at once, because
            // a negative start would make lastIndexOf count from the end of the list.
            for (qsizetype back = 0; back < offset; ++back)
                start = start < 2 ? 0 : list.lastIndexOf(',', start - 2) + 1;
            *groupStart = start;
        }
        return true;
    }
    return false;
}

// The numbers of this shop's stock entry. The program writes them as plain
// decimals, which are read in place; any other text goes through the text
// readers, with the same value.

// Plain decimal digits, at most 15 (exact in a double); none otherwise.
std::optional<std::int64_t> plainDigits(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// ValWhole(text).
std::int64_t wholeOf(QByteArrayView text) {
    if (const auto plain = plainDigits(text))
        return *plain;
    return ValWhole(QString::fromUtf8(text));
}

// ValWhole(RoundAmount(text)); RoundAmount keeps a text without a point.
std::int64_t stockOf(QByteArrayView text) {
    if (const auto plain = plainDigits(text))
        return *plain;
    return ValWhole(RoundAmount(QString::fromUtf8(text)));
}

// Val(FormatNumberText(text)); a plain decimal of at most twelve digits and
// two places comes back from the formatting as it went in.
double priceOf(QByteArrayView text) {
    const qsizetype point = text.indexOf('.');
    const QByteArrayView whole = point < 0 ? text : text.first(point);
    const QByteArrayView places = point < 0 ? QByteArrayView() : text.sliced(point + 1);
    // "12.5" is read in place. "12." and ".5" have an empty part, which plainDigits refuses, and
    // "1.234" has too many places, so these go through the formatting.
    if (whole.size() <= 12 && plainDigits(whole) && (point < 0 || (places.size() <= 2 && plainDigits(places)))) {
        double value = 0;
        // from_chars takes the point as the decimal sign whatever the locale is.
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    return Val(FormatNumberText(QString::fromUtf8(text)));
}

// The shop's first entry of at least four fields (shop 0: any shop's), as
// ShopStockOf finds it.
std::optional<QByteArrayView> stockEntryOf(QByteArrayView kcss, std::int64_t shop) {
    if (shop < 0)
        return std::nullopt;
    for (qsizetype from = 0; from < kcss.size();) {
        const qsizetype end = FindSeparatorUtf8(kcss, ';', from);
        const QByteArrayView entry = kcss.sliced(from, end - from);
        // Three commas make four fields, so field 3, the stock total, exists in the entry
        // returned. A shorter entry of the shop is passed over and the search goes on to its next
        // one.
        if ((shop == 0 || IsUtf8EntryOfShop(entry, shop)) && std::count(entry.begin(), entry.end(), ',') >= 3)
            return entry;
        // For the last entry end is the text's size, so from passes it and the loop stops.
        from = end + 1;
    }
    return std::nullopt;
}

// Gives what Val gives for the text, with a shortcut for plain digits; a text such as "12.5" takes
// the longer way.
double numberOf(QByteArrayView text) {
    if (const auto plain = plainDigits(text))
        return static_cast<double>(*plain);
    return Val(QString::fromUtf8(text));
}

// A stock of 0 or below shows as an empty cell.
QString stockCell(const ProductCacheEntry &e) {
    const std::int64_t stock = ShopStockOf(e, Startup().ThisShopId);
    return stock < 1 ? QString() : NumberText(stock);
}

QString priceCell(const ProductCacheEntry &e) { return SingleText(SalePriceOf(e, Startup().ThisShopId)); }

// Tells by CacheIndex, which load and copyRow set once the fields are filled. K1 is not looked at,
// so a K1 of 0 alone does not blank an entry's texts.
bool filled(const ProductCacheEntry &e) { return e.CacheIndex > 0; }

} // namespace

// offsetof is only guaranteed for standard-layout types. A member added to the entry that breaks
// this layout has to stop the build here, because the derived texts would otherwise compute a
// wrong entry address.
static_assert(std::is_standard_layout_v<ProductCacheEntry>, "the derived texts find their entry by their offset");
// Each of these functions must name the very member that uses it, or that member would take some
// other address for its entry.
std::size_t ProductColourGroupListOffset() { return offsetof(ProductCacheEntry, ColourGroupList); }
std::size_t ProductColourListOffset() { return offsetof(ProductCacheEntry, ColourList); }
std::size_t ProductPickRowTextOffset() { return offsetof(ProductCacheEntry, PickRowText); }
std::size_t ProductSpecialListRowTextOffset() { return offsetof(ProductCacheEntry, SpecialListRowText); }
std::size_t ProductListRowTextOffset() { return offsetof(ProductCacheEntry, ListRowText); }
std::size_t ProductSearchTextOffset() { return offsetof(ProductCacheEntry, SearchText); }
std::size_t ProductBarcodeListOffset() { return offsetof(ProductCacheEntry, BarcodeList); }

QString ProductColourGroupList(const ProductCacheEntry &e) { return List_ZLCPColourGroups(e.KCXX); }

QString ProductColourList(const ProductCacheEntry &e) { return List_ZLCPColours(e.KCXX); }

QString ProductBarcodeList(const ProductCacheEntry &e) { return BarcodeListOf(e.KCXX); }

QString ProductSearchText(const ProductCacheEntry &e) {
    if (!filled(e))
        return QString();
    // The blanks between the fields keep a search word from matching across the end of one and the
    // start of the next.
    return (e.BAHA.toString() + u' ' + e.MICE.toString() + u' ' + e.ZJFH.toString() + u' ' + e.PYFH.toString()).toUpper();
}

// Compares the words with the same four fields that ProductSearchText joins, but on their stored
// bytes, without building the joined text. No words match everything, even an entry that was never
// filled.
bool ProductMatchesSearch(const SearchWords &words, const ProductCacheEntry &e) {
    return words.isEmpty() ||
           (filled(e) && words.matchesUpperOf({e.BAHA.utf8(), e.MICE.utf8(), e.ZJFH.utf8(), e.PYFH.utf8()}));
}

// Asks for the texts that ProductMatchesSearch reads, so it helps only when called some entries
// ahead of the comparison. A field added to the search belongs in both.
void PrefetchProductSearch(const ProductCacheEntry &e) {
    for (const CacheText *text : {&e.BAHA, &e.MICE, &e.ZJFH, &e.PYFH})
        text->prefetch();
}

QString ProductListRowText(const ProductCacheEntry &e) {
    QString row;
    AppendProductListRowText(row, e);
    return row;
}

// Appends to the caller's string, so a loop over many products can reuse one buffer. An unfilled
// entry adds nothing at all, not even the tabs.
void AppendProductListRowText(QString &row, const ProductCacheEntry &e) {
    if (!filled(e))
        return;
    // ID, index, K1, an empty cell, DT, BAHA, MICE.
    const auto number = [&row](std::int64_t value) {
        // A 64-bit number takes at most 20 characters with its sign, so to_chars cannot run out of
        // room.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        row.append(QLatin1StringView(digits, end - digits));
        row.append(u'\t');
    };
    number(e.ID);
    number(e.CacheIndex);
    number(e.K1);
    row.append(u'\t');
    e.DT.appendTo(row);
    row.append(u'\t');
    e.BAHA.appendTo(row);
    row.append(u'\t');
    // No tab follows the last cell; AppendProductPickRowText puts its own before the stock.
    e.MICE.appendTo(row);
}

QString ProductSpecialListRowText(const ProductCacheEntry &e) {
    if (!filled(e))
        return QString();
    // The special-price list shows the unset date as stored.
    const QString from = e.SSRQUnset ? UnsetDate : e.SSRQ.toString();
    const QString to = e.GQRQUnset ? UnsetDate : e.GQRQ.toString();
    // The cells are told apart by position alone: the empty ones keep the end date in cell 8 and
    // the stock and price in cells 14 and 15.
    return JoinCells({NumberText(e.ID), NumberText(static_cast<std::int64_t>(e.CacheIndex)), NumberText(e.K1), e.BAHA,
                      e.MICE, from, QString(), to, QString(), QString(), QString(), QString(), QString(), stockCell(e),
                      priceCell(e)});
}

QString ProductPickRowText(const ProductCacheEntry &e) {
    QString row;
    AppendProductPickRowText(row, e);
    return row;
}

void AppendProductPickRowText(QString &row, const ProductCacheEntry &e) { AppendProductPickRowText(row, e, Startup().ThisShopId); }

// The shop comes as an argument so that the background thread can work with the shop noted at its
// start instead of asking Startup() for every entry.
void AppendProductPickRowText(QString &row, const ProductCacheEntry &e, std::int64_t shop) {
    if (!filled(e))
        return;
    // ListRowText's cells, then this shop's stock and selling price.
    AppendProductListRowText(row, e);
    row.append(u'\t');
    const std::int64_t stock = ShopStockOf(e, shop);
    // A stock below 1 leaves the cell empty, as in stockCell, but both tabs are still written, so
    // the price stays in its column.
    if (stock >= 1) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, stock).ptr;
        row.append(QLatin1StringView(digits, end - digits));
    }
    row.append(u'\t');
    row.append(SingleText(SalePriceOf(e, shop)));
}

ProductCache::ProductCache() {
    // When the slots have to stop the background reader, the texts it has finished are taken over
    // instead of being thrown away.
    m_slots.stopReadersWith([this] { takePrepared(m_preparing.stop()); });
    clear();
}

// The prepared texts are dropped before the arenas are released, because they point into them. The
// slots go before both: texts handed over by a stopped reader would land in m_prepared and
// m_preparedTexts, which are emptied afterwards.
void ProductCache::clear() {
    m_slots.reset();
    m_prepared.clear();
    m_preparedTexts.release();
    m_threadTexts.release();
    m_byKey.clear();
    m_byCode.clear();
    m_byBarcode.clear();
}

void ProductCache::load(const CacheLoadStep &step) {
    clear();
    // Left empty until the first row arrives, since the column numbers can only be asked of a row.
    std::optional<Columns> columns;
    // The variants are counted while their list is at hand (its commas), so
    // that the barcode index is sized once and filled without a list of the
    // codes between: a variant files one code, an eighth more are room for
    // second codes; past that the index grows as they come.
    const qsizetype groupSize = VariantGroupSize();
    std::int64_t variants = 0;
    // Reading in ID order makes a lower slot number mean a lower ID. The finders rely on this when
    // they choose the lowest or highest slot among several matches.
    const bool read = m_slots.loadRows(QStringLiteral("SELECT * FROM ZLCP ORDER BY ID"),
                                       QStringLiteral("SELECT COUNT(*) FROM ZLCP"), step, [&](int i, const CacheRow &row) {
                                           if (!columns)
                                               columns.emplace(row);
                                           ProductCacheEntry &e = *m_slots.mutableEntry(i);
                                           fillEntry(e, row, *columns);
                                           e.CacheIndex = i;
                                           if (const QByteArrayView list = e.KCXX.utf8(); !list.isEmpty()) {
                                               const qsizetype fields = std::count(list.begin(), list.end(), ',') + 1;
                                               // Rounds up, so a short last group counts as a
                                               // variant too: 13 fields in groups of six give (13 +
                                               // 5) / 6 = 3.
                                               variants += (fields + groupSize - 1) / groupSize;
                                           }
                                       });
    // A read that fails midway leaves an empty cache, not one that holds only some of the
    // products.
    if (!read) {
        clear();
        return;
    }
    // The indexes are sized to what was read, so they fill without a
    // rehash; the barcodes are counted as they are gathered.
    const int rows = m_slots.count();
    m_byKey.reserve(rows);
    m_byCode.reserve(rows);
    // For 8000 variants this makes room for 9000 codes.
    m_byBarcode.reserve(static_cast<qsizetype>(variants + variants / 8));
    // Keys and style numbers go straight into their indexes; only the barcodes pass through the
    // filler, which is finished after the last row.
    HashIndex::Filler barcodes(m_byBarcode);
    for (int i = 1; i <= rows; ++i)
        fileEntry(i, [&](std::size_t hash) { barcodes.add(hash, i); });
    barcodes.finish();
}

int ProductCache::add(std::int64_t key) {
    return appendRow(AddOrder::AppendFirst, [&] { return openProductRow(key); });
}

int ProductCache::refresh(std::int64_t key) {
    return refreshEntry(firstOfKey(key), [&] { return openProductRow(key); });
}

// Copies a row the caller already has, without another query. When the key is not cached or the
// recordset has no current row, the answer is 0 and the entry stays as it was.
int ProductCache::refresh(std::int64_t key, const SqlRecordset &written) {
    const int index = firstOfKey(key);
    if (index == 0 || written.eof())
        return 0;
    copyRow(index, written);
    return index;
}

// The product is marked by K1 0 instead of being taken out of the slots, so the slot numbers of
// the others keep their meaning. fileEntry and unindexEntry skip such an entry.
void ProductCache::remove(std::int64_t key, int index) {
    // Key 0 marks a removed product: there is nothing left to remove.
    if (key != 0)
        removeKey(key, index, [](ProductCacheEntry &e) { e.K1 = 0; });
}

// The filling runs inside changeEntry, because the old key, style number and barcodes must leave
// the indexes before they are overwritten. Once they are gone, nobody could tell which hashes to
// erase.
void ProductCache::copyRow(int index, const CacheRow &row, const Columns &c) {
    changeEntry(index, [&](ProductCacheEntry &e) {
        fillEntry(e, row, c);
        e.CacheIndex = index;
    });
}

// The order matters: KCSS has to be read before the variant list is extended, TJSS before the
// special price is looked up, and the product's own prices before they stand in for the shop's.
// load calls this directly, since it files the entries only after all rows are read.
void ProductCache::fillEntry(ProductCacheEntry &e, const CacheRow &row, const Columns &c) {
    CopyStampFields(e, row, c);
    e.K1 = row.whole(c.K1);
    e.CB = row.whole(c.CB);
    e.ZB = row.whole(c.ZB);
    e.BAHA = row.cacheText(c.BAHA);
    e.MICE = row.cacheText(c.MICE);
    e.ZJFH = row.cacheText(c.ZJFH);
    e.PYFH = row.cacheText(c.PYFH);
    e.JYFL = row.whole(c.JYFL);
    e.PPFL = row.whole(c.PPFL);
    e.MLFL = row.whole(c.MLFL);
    e.DLFL = row.whole(c.DLFL);
    e.XLFL = row.whole(c.XLFL);
    e.NFFL = row.whole(c.NFFL);
    e.JJFL = row.whole(c.JJFL);
    e.SSRQ = dateText(row, c.SSRQ);
    e.GQRQ = dateText(row, c.GQRQ);
    e.KCSL = row.whole(c.KCSL);
    e.MRJJ = static_cast<float>(row.number(c.MRJJ));
    e.MRYJ = static_cast<float>(row.number(c.MRYJ));
    e.MRSJ = static_cast<float>(row.number(c.MRSJ));
    e.GHSK = row.whole(c.GHSK);
    e.TEZE = row.cacheText(c.TEZE);
    e.BDTY = row.whole(c.BDTY);
    e.KCSS = row.cacheText(c.KCSS);
    e.TJSS = row.cacheText(c.TJSS);
    e.HUFA = row.whole(c.HUFA);
    e.ZHKO = row.cacheText(c.ZHKO);
    e.JIFE = row.cacheText(c.JIFE);
    e.TICH = row.cacheText(c.TICH);
    e.YEJI = row.cacheText(c.YEJI);
    e.BZXX = row.cacheText(c.BZXX);
    e.GHBR = row.cacheText(c.GHBR);

    // Variants that only this shop's stock entry lists join the list.
    CacheText stored = row.cacheText(c.KCXX);
    // If KCXX lists one variant and the shop's entry lists the same one followed by a second, the
    // entry gets both, and a barcode of the second can be found as well.
    const QByteArrayView extended = ExtendedVariantListUtf8(stored.utf8(), e.KCSS.utf8(), Startup().ThisShopId);
    // The view points either into the stored list or into KCSS. The same start means nothing was
    // added and the stored text can be kept; otherwise the part of KCSS is copied.
    if (extended.data() == stored.utf8().data())
        e.KCXX = std::move(stored);
    else
        e.KCXX = row.cacheText(extended);

    // Copying a row again drops the unsaved edits of its entry.
    e.PendingStockEdit.clear();
    e.PendingSpecialPrice.clear();
    // Cleared first, because the entry may be filled a second time and the product may no longer
    // have a special price for this shop.
    e.SpecialFrom.clear();
    e.SpecialTo.clear();
    e.SpecialPrice.clear();
    if (!e.TJSS.isEmpty()) {
        if (const auto special = FindSpecialPrice(e.TJSS, Startup().ThisShopId)) {
            e.SpecialFrom = special->from;
            e.SpecialTo = special->to;
            e.SpecialPrice = special->value;
        }
    }

    // The flag is taken before the text is cleared. It keeps the unset date apart from a date
    // column that was stored empty, for which it stays false.
    e.SSRQUnset = e.SSRQ == UnsetDate;
    if (e.SSRQUnset)
        e.SSRQ.clear();
    e.GQRQUnset = e.GQRQ == UnsetDate;
    if (e.GQRQUnset)
        e.GQRQ.clear();

    // The shop's first entry counts here whatever its length, while stockEntryOf below wants four
    // fields; the two can therefore settle on different entries. Without an entry the product's
    // own prices are used and the stock is 0.
    if (const auto mine = ShopEntryOfUtf8(e.KCSS.utf8(), Startup().ThisShopId)) {
        e.ShopKey = wholeOf(FieldOfUtf8(*mine, 0));
        e.ShopStock = stockOf(FieldOfUtf8(*mine, 3));
        e.ShopPurchasePrice = static_cast<float>(priceOf(FieldOfUtf8(*mine, 4)));
        e.ShopSalePrice = static_cast<float>(priceOf(FieldOfUtf8(*mine, 5)));
    } else {
        e.ShopKey = e.K1;
        e.ShopPurchasePrice = e.MRJJ;
        e.ShopSalePrice = e.MRSJ;
        e.ShopStock = 0;
    }
    e.ShopStockTotal = 0;
    e.ShopStockValue = 0;
    if (const auto entry = stockEntryOf(e.KCSS.utf8(), Startup().ThisShopId)) {
        e.ShopStockTotal = wholeOf(FieldOfUtf8(*entry, 3));
        // An entry without its selling price has no value.
        if (std::count(entry->begin(), entry->end(), ',') >= 5)
            e.ShopStockValue = numberOf(FieldOfUtf8(*entry, 3)) * numberOf(FieldOfUtf8(*entry, 5));
    }
}

// The caller decides how a barcode is filed: load hands it to the filler, indexEntry inserts it at
// once. The key and the style number are inserted directly either way.
template <typename FileBarcode>
void ProductCache::fileEntry(int index, FileBarcode fileBarcode) {
    const ProductCacheEntry &e = m_slots[index];
    if (e.K1 == 0)
        return;
    m_byKey.insert(HashIndex::hashOfKey(e.K1), index);
    m_byCode.insert(e.BAHA.hash(), index);
    ForEachBarcodeUtf8(e.KCXX.utf8(), [&](QByteArrayView code) { fileBarcode(CacheText::HashOfUtf8(code)); });
}

// Gives the place for an entry's prepared texts, or null outside 1 to count(). The pointer is good
// only until the next call, which may enlarge the vector and move its elements.
ProductCache::Prepared *ProductCache::preparedSlot(int index) const {
    if (index < 1 || index > count())
        return nullptr;
    // A thread that has finished is collected first, so that the caller does not make a text again
    // that is already there.
    if (m_preparing.finished())
        takePrepared(m_preparing.wait());
    // One more than count(), because the slots are numbered from 1 and element 0 stays unused.
    if (m_prepared.size() <= static_cast<std::size_t>(index))
        m_prepared.resize(static_cast<std::size_t>(count()) + 1);
    return &m_prepared[static_cast<std::size_t>(index)];
}

QStringView ProductCache::preparedSearchText(int index) const {
    Prepared *p = preparedSlot(index);
    if (!p)
        return {};
    // Made at the first request and kept until changing() resets the slot or the cache is cleared.
    if (!p->search.made())
        p->search = PreparedText::keep(m_slots[index].SearchText.value(), m_preparedTexts);
    return p->search.view();
}

QStringView ProductCache::preparedPickRow(int index) const {
    Prepared *p = preparedSlot(index);
    if (!p)
        return {};
    // The row shows one shop's stock and price, so a row made for another shop is made again. The
    // search text does not depend on the shop and needs no such test.
    if (!p->pickRow.made() || p->pickShop != Startup().ThisShopId) {
        m_preparedScratch.clear();
        AppendProductPickRowText(m_preparedScratch, m_slots[index]);
        p->pickRow = PreparedText::keep(m_preparedScratch, m_preparedTexts);
        p->pickShop = Startup().ThisShopId;
    }
    return p->pickRow.view();
}

// Starts the making of all search texts and picker rows ahead of their use. Until the thread has
// ended, a request is served by making the text on the spot.
void ProductCache::prepareInBackground() {
    if (m_preparing.finished())
        takePrepared(m_preparing.wait());
    // The thread reads the entries alone, for the shop of now: the texts
    // read no code table and no option, and every change of an entry
    // stops it first. Its units go to an arena of its own, taken over with
    // its texts.
    const std::int64_t shop = Startup().ThisShopId;
    m_preparing.start(count(), [this, shop](int index, Prepared &p) {
        const ProductCacheEntry &e = m_slots[index];
        p.search = PreparedText::keep(ProductSearchText(e), m_threadTexts);
        // The buffer outlives the single entry, so its memory is reused from one row to the next.
        thread_local QString pickRow;
        pickRow.clear();
        AppendProductPickRowText(pickRow, e, shop);
        p.pickRow = PreparedText::keep(pickRow, m_threadTexts);
        p.pickShop = shop;
    });
}

// Blocks until the thread has ended, then takes over its texts.
void ProductCache::waitForPrepared() const { takePrepared(m_preparing.wait()); }

// Must run only after the thread has ended, since it empties the arena the thread writes to. The
// units have to change hands together with the slots, which hold mere pointers to them.
void ProductCache::takePrepared(std::vector<Prepared> made) const {
    // The thread has ended: its units are read from here on.
    m_preparedTexts.adopt(m_threadTexts);
    // Only gaps are filled; a text already made on this side stays. pickShop goes along with
    // pickRow, because preparedPickRow decides by it whether the row still fits.
    TakeOverSlots(m_prepared, std::move(made), [](Prepared &mine, Prepared &theirs) {
        if (theirs.search.made() && !mine.search.made())
            mine.search = theirs.search;
        if (theirs.pickRow.made() && !mine.pickRow.made()) {
            mine.pickRow = theirs.pickRow;
            mine.pickShop = theirs.pickShop;
        }
    });
}

// Works in two steps for a loop over the slots: the far slot is fetched first, and when it has
// become the near one its pointer can be read to fetch the text itself. Nothing is prepared here,
// and an index outside the vector is passed over.
void ProductCache::prefetchPrepared(int far, int near) const {
    const auto slot = [&](int index) -> const Prepared * {
        return index >= 0 && static_cast<std::size_t>(index) < m_prepared.size() ? &m_prepared[static_cast<std::size_t>(index)]
                                                                                 : nullptr;
    };
    if (const Prepared *p = slot(far))
        __builtin_prefetch(p);
    if (const Prepared *p = slot(near); p && p->search.made())
        __builtin_prefetch(p->search.units());
}

// The same two steps for keys: first the index's place, then the entry. The near index is taken by
// hash alone, without comparing K1, because a wrong guess only fetches an entry in vain.
void ProductCache::prefetchKey(std::int64_t far, std::int64_t near) const {
    m_byKey.prefetch(HashIndex::hashOfKey(far));
    if (const int index = m_byKey.firstIndexOf(HashIndex::hashOfKey(near)); index > 0)
        __builtin_prefetch(&m_slots[index]);
}

// Every change of an entry passes here, before and after it (the lookups'
// hooks): its prepared text is made again when next asked for.
void ProductCache::changing(int index) {
    // The vector grows on demand, so an index beyond its end has no prepared text to drop.
    if (index >= 0 && static_cast<std::size_t>(index) < m_prepared.size())
        m_prepared[static_cast<std::size_t>(index)] = Prepared{};
}

void ProductCache::indexEntry(int index) {
    changing(index);
    fileEntry(index, [&](std::size_t hash) { m_byBarcode.insert(hash, index); });
}

// Runs while the entry still has its old content and walks the barcodes exactly as fileEntry does.
// Any change to what is filed there must be made here too, or old hashes would stay behind.
void ProductCache::unindexEntry(int index) {
    changing(index);
    const ProductCacheEntry &e = m_slots[index];
    if (e.K1 == 0)
        return;
    m_byKey.erase(HashIndex::hashOfKey(e.K1), index);
    m_byCode.erase(e.BAHA.hash(), index);
    ForEachBarcodeUtf8(e.KCXX.utf8(),
                       [&](QByteArrayView code) { m_byBarcode.erase(CacheText::HashOfUtf8(code), index); });
}

// Keys up to 9999999 are answered with 0 without a search; 10000000 is the first one looked up.
// firstOfKey, which refresh uses, has no such bound.
int ProductCache::findIndex(std::int64_t key) const {
    if (key <= 9999999)
        return 0;
    return firstOfKey(key);
}

// Two keys may share a hash, so K1 decides; among several matches the lowest slot is taken.
int ProductCache::firstOfKey(std::int64_t key) const {
    return m_byKey.lowestWhere(HashIndex::hashOfKey(key), [&](int index) { return m_slots[index].K1 == key; });
}

namespace {

// A barcode as the bytes the variant lists hold; a scanned code is short
// and Latin, so it is turned into bytes in place.
class BarcodeBytes {
public:
    // The view points into the object's own array or byte text, so it is valid only while the
    // object lives, and a copied object would point into the one it came from.
    explicit BarcodeBytes(const QString &barcode) {
        // An ASCII character is one and the same byte in UTF-8, so a 13-digit code fills 13 of the
        // 32 bytes. Longer codes and other characters are converted on the heap.
        if (barcode.size() <= qsizetype(sizeof m_ascii) &&
            std::all_of(barcode.cbegin(), barcode.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
            for (qsizetype i = 0; i < barcode.size(); ++i)
                m_ascii[i] = static_cast<char>(barcode[i].unicode());
            m_code = QByteArrayView(m_ascii, barcode.size());
        } else {
            m_wide = barcode.toUtf8();
            m_code = m_wide;
        }
    }
    QByteArrayView code() const { return m_code; }

private:
    char m_ascii[32];
    QByteArray m_wide;
    QByteArrayView m_code;
};

} // namespace

int ProductCache::findBarcode(const QString &barcode) const {
    // An empty code would match empty barcode fields, and one with a comma could match across two
    // fields.
    if (barcode.isEmpty() || barcode.contains(u','))
        return 0;
    const BarcodeBytes bytes(barcode);
    const QByteArrayView code = bytes.code();
    // Newest first; another code with the same hash is passed over.
    return m_byBarcode.highestWhere(CacheText::HashOfUtf8(code),
                                        [&](int index) { return listHoldsBarcode(m_slots[index].KCXX, code); });
}

// Also gives the byte where the variant's group starts, so the callers can read that group without
// searching the list again. Without a match groupStart stays -1.
int ProductCache::findBarcodeGroup(const QString &barcode, qsizetype &groupStart) const {
    groupStart = -1;
    if (barcode.isEmpty() || barcode.contains(u','))
        return 0;
    const BarcodeBytes bytes(barcode);
    const QByteArrayView code = bytes.code();
    return m_byBarcode.highestWhere(CacheText::HashOfUtf8(code), [&](int i) {
        return listHoldsBarcode(m_slots[i].KCXX, code, &groupStart);
    });
}

int ProductCache::findBarcode(const QString &barcode, std::optional<VariantEntry> &variant) const {
    variant.reset();
    qsizetype groupStart = -1;
    const int index = findBarcodeGroup(barcode, groupStart);
    // An index above 0 means that the match has set groupStart, so it is a real place in this
    // list.
    if (index > 0)
        variant = VariantGroupAtUtf8(m_slots[index].KCXX.utf8(), groupStart);
    return index;
}

int ProductCache::findBarcode(const QString &barcode, std::optional<VariantLineKeys> &keys) const {
    keys.reset();
    qsizetype groupStart = -1;
    const int index = findBarcodeGroup(barcode, groupStart);
    if (index > 0)
        keys = VariantLineKeysAtUtf8(m_slots[index].KCXX.utf8(), groupStart);
    return index;
}

// Asks one given entry directly and does not use the barcode index.
bool ProductCache::holdsBarcode(int index, const QString &barcode) const {
    if (barcode.isEmpty() || barcode.contains(u','))
        return false;
    const BarcodeBytes bytes(barcode);
    return listHoldsBarcode(m_slots[index].KCXX, bytes.code());
}

// Takes the lowest slot, where findBarcode takes the highest: of two products with the same style
// number the earlier one is found.
int ProductCache::findCode(const QString &styleNumber) const {
    return m_byCode.lowestWhere(CacheText::HashOf(styleNumber),
                                [&](int index) { return m_slots[index].BAHA == styleNumber; });
}

// Passing over one product lets a caller ask whether another one uses the same style number.
int ProductCache::findCode(const QString &styleNumber, std::int64_t skippedKey) const {
    return m_byCode.lowestWhere(CacheText::HashOf(styleNumber), [&](int index) {
        return m_slots[index].K1 != skippedKey && m_slots[index].BAHA == styleNumber;
    });
}

// Writes past changeEntry, so the indexes are left alone and the prepared texts are not dropped.
// An index without an entry is ignored.
void ProductCache::setPendingStockEdit(int index, const QString &text) {
    if (ProductCacheEntry *e = m_slots.mutableEntry(index))
        e->PendingStockEdit = text;
}

void ProductCache::setPendingSpecialPrice(int index, const QString &text) {
    if (ProductCacheEntry *e = m_slots.mutableEntry(index))
        e->PendingSpecialPrice = text;
}

ProductCache &Products() {
    // Built at the first call and shared by all the functions below, which only pass their
    // arguments on.
    static ProductCache cache;
    return cache;
}

void Load_ZLCPCache(const CacheLoadStep &step) { Products().load(step); }
int Add_ZLCPCache(std::int64_t key) { return Products().add(key); }
int Refresh_ZLCPCache(std::int64_t key) { return Products().refresh(key); }
int Refresh_ZLCPCache(std::int64_t key, const SqlRecordset &written) { return Products().refresh(key, written); }
void Remove_ZLCPCache(std::int64_t key, int index) { Products().remove(key, index); }
void Copy_ZLCPRow(int index, const SqlRecordset &rs) { Products().copyRow(index, rs); }
int Find_ZLCPIndex(std::int64_t key) { return Products().findIndex(key); }
int Find_ZLCPBarcode(const QString &barcode) { return Products().findBarcode(barcode); }
int Find_ZLCPBarcode(const QString &barcode, std::optional<VariantEntry> &variant) {
    return Products().findBarcode(barcode, variant);
}
int Find_ZLCPBarcode(const QString &barcode, std::optional<VariantLineKeys> &keys) {
    return Products().findBarcode(barcode, keys);
}
int Find_ZLCPCode(const QString &styleNumber) { return Products().findCode(styleNumber); }
