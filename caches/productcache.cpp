#include "caches/productcache.h"

#include "caches/packedtexts.h"
#include "caches/productlookups.h"
#include "core/database.h"
#include "core/numbers.h"
#include "core/startupvalues.h"

#include <QDate>
#include <QStringTokenizer>

struct ProductCache::Columns {
    int ID, K1, CB, BR, ZB, DT, TM, VE, OP, BAHA, MICE, ZJFH, PYFH, JYFL, PPFL, MLFL, DLFL, XLFL, NFFL, JJFL, SSRQ,
        GQRQ, KCSL, MRJJ, MRYJ, MRSJ, GHSK, TEZE, BDTY, KCXX, KCSS, TJSS, HUFA, ZHKO, JIFE, TICH, YEJI, BZXX, GHBR;

    explicit Columns(const SqlRecordset &rs) {
        const auto c = [&](const char *name) { return RequiredColumn(rs, QString::fromLatin1(name)); };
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

const QString UnsetDate = QStringLiteral("1999-09-09");

bool isPlainDate(const QString &text) {
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    for (qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!text[i].isDigit())
            return false;
    return true;
}

// A date column as "yyyy-mm-dd"; a text that is no date stays as it is.
QString dateText(const SqlValue &value) {
    const QString text = FieldText(value).trimmed();
    if (text.isEmpty() || isPlainDate(text))
        return text;
    for (const QString &format : {QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy-M-d H:m:s")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return text;
}

float singleField(const SqlValue &value) { return static_cast<float>(FieldNumber(value)); }

std::unique_ptr<SqlRecordset> openProductRow(std::int64_t key) {
    return OpenRecordset(QStringLiteral("SELECT * FROM ZLCP WHERE K1=? LIMIT 1"), 0, {SqlValue(static_cast<long long>(key))});
}

// Calls f with the hash of every barcode of a barcode list, the empty ones
// left out; the two barcodes of one variant are often the same.
template <typename F>
void forEachBarcodeHash(const QString &barcodeList, F f) {
    QStringView previous;
    for (QStringView code : QStringTokenizer(barcodeList, u',', Qt::SkipEmptyParts)) {
        if (code != previous)
            f(qHash(code));
        previous = code;
    }
}

std::size_t barcodeHash(const QString &barcode) { return qHash(QStringView(barcode)); }

// Whether the barcode list holds the code as a whole barcode (between
// commas), as a search for "," + code + "," finds it.
bool holdsWholeCode(const QString &list, const QString &code) {
    for (qsizetype at = list.indexOf(code); at >= 0; at = list.indexOf(code, at + 1)) {
        const qsizetype end = at + code.size();
        if (at > 0 && list[at - 1] == u',' && end < list.size() && list[end] == u',')
            return true;
    }
    return false;
}

} // namespace

ProductCache::ProductCache() {
    // A rolled-back save puts entries back through the same lookups.
    m_slots.keepIndexesWith([this](int i) { unindexEntry(i); }, [this](int i) { indexEntry(i); });
    clear();
}

void ProductCache::clear() {
    m_slots.reset();
    m_byKey.clear();
    m_byCode.clear();
    m_byBarcodeHash.clear();
}

void ProductCache::load(const CacheLoadStep &step) {
    clear();
    auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLCP ORDER BY ID"), 0);
    if (!rs || rs->recordCount() <= 0)
        return;
    const int rows = rs->recordCount();
    const Columns columns(*rs);
    m_byKey.reserve(rows);
    m_byCode.reserve(rows);
    m_byBarcodeHash.reserve(rows * 4);
    m_slots.readRows(*rs, step, [&](int i) { copyRow(i, *rs, columns); });
}

int ProductCache::add(std::int64_t key) {
    const int index = m_slots.append();
    auto rs = openProductRow(key);
    if (!rs || rs->recordCount() != 1)
        return 0;
    copyRow(index, *rs);
    return index;
}

int ProductCache::refresh(std::int64_t key) {
    const int index = m_byKey.lowest(key);
    if (index == 0)
        return 0;
    auto rs = openProductRow(key);
    if (!rs || rs->recordCount() != 1)
        return 0;
    copyRow(index, *rs);
    return index;
}

void ProductCache::remove(std::int64_t key, int index) {
    if (index <= 0 || (*this)[index].K1 != key)
        index = m_byKey.lowest(key);
    ProductCacheEntry *e = m_slots.mutableEntry(index);
    if (!e || e->K1 != key || key == 0)
        return;
    unindexEntry(index);
    e->K1 = 0;
}

void ProductCache::copyRow(int index, const SqlRecordset &rs) { copyRow(index, rs, Columns(rs)); }

void ProductCache::copyRow(int index, const SqlRecordset &rs, const Columns &c) {
    ProductCacheEntry *entry = m_slots.mutableEntry(index);
    if (!entry)
        return;
    unindexEntry(index);
    ProductCacheEntry &e = *entry;
    CopyStampFields(e, rs, c);
    e.K1 = FieldWhole(rs.value(c.K1));
    e.CB = FieldWhole(rs.value(c.CB));
    e.ZB = FieldWhole(rs.value(c.ZB));
    e.BAHA = FieldText(rs.value(c.BAHA));
    e.MICE = FieldText(rs.value(c.MICE));
    e.ZJFH = FieldText(rs.value(c.ZJFH));
    e.PYFH = FieldText(rs.value(c.PYFH));
    e.JYFL = FieldWhole(rs.value(c.JYFL));
    e.PPFL = FieldWhole(rs.value(c.PPFL));
    e.MLFL = FieldWhole(rs.value(c.MLFL));
    e.DLFL = FieldWhole(rs.value(c.DLFL));
    e.XLFL = FieldWhole(rs.value(c.XLFL));
    e.NFFL = FieldWhole(rs.value(c.NFFL));
    e.JJFL = FieldWhole(rs.value(c.JJFL));
    e.SSRQ = dateText(rs.value(c.SSRQ));
    e.GQRQ = dateText(rs.value(c.GQRQ));
    e.KCSL = FieldWhole(rs.value(c.KCSL));
    e.MRJJ = singleField(rs.value(c.MRJJ));
    e.MRYJ = singleField(rs.value(c.MRYJ));
    e.MRSJ = singleField(rs.value(c.MRSJ));
    e.GHSK = FieldWhole(rs.value(c.GHSK));
    e.TEZE = FieldText(rs.value(c.TEZE));
    e.BDTY = FieldWhole(rs.value(c.BDTY));
    e.KCSS = FieldText(rs.value(c.KCSS));
    e.TJSS = FieldText(rs.value(c.TJSS));
    e.HUFA = FieldWhole(rs.value(c.HUFA));
    e.ZHKO = FieldText(rs.value(c.ZHKO));
    e.JIFE = FieldText(rs.value(c.JIFE));
    e.TICH = FieldText(rs.value(c.TICH));
    e.YEJI = FieldText(rs.value(c.YEJI));
    e.BZXX = FieldText(rs.value(c.BZXX));
    e.GHBR = FieldText(rs.value(c.GHBR));

    // Variants that only this shop's stock entry lists join the list.
    e.KCXX = ExtendedVariantList(FieldText(rs.value(c.KCXX)), e.KCSS, ThisShopId);
    e.ColourGroupList = List_ZLCPColourGroups(e.KCXX);
    e.ColourList = List_ZLCPColours(e.KCXX);
    e.BarcodeList = BarcodeListOf(e.KCXX);
    e.SearchText = (e.BAHA + u' ' + e.MICE + u' ' + e.ZJFH + u' ' + e.PYFH).toUpper();

    e.PendingStockEdit.clear();
    e.PendingSpecialPrice.clear();
    e.SpecialFrom.clear();
    e.SpecialTo.clear();
    e.SpecialPrice.clear();
    if (const auto special = FindSpecialPrice(e.TJSS, ThisShopId)) {
        e.SpecialFrom = special->from;
        e.SpecialTo = special->to;
        e.SpecialPrice = special->value;
    }

    const QString id = NumberText(e.ID);
    const QString position = NumberText(static_cast<std::int64_t>(index));
    const QString key = NumberText(e.K1);
    const std::int64_t stock = ShopStockOf(e, ThisShopId);
    const QString stockCell = stock < 1 ? QString() : NumberText(stock);
    const QString priceCell = SingleText(SalePriceOf(e, ThisShopId));
    e.ListRowText = JoinCells({id, position, key, QString(), e.DT, e.BAHA, e.MICE});
    // The special-price list shows the unset date as stored.
    e.SpecialListRowText = JoinCells({id, position, key, e.BAHA, e.MICE, e.SSRQ, QString(), e.GQRQ, QString(), QString(),
                                      QString(), QString(), QString(), stockCell, priceCell});
    if (e.SSRQ == UnsetDate)
        e.SSRQ.clear();
    if (e.GQRQ == UnsetDate)
        e.GQRQ.clear();
    e.PickRowText = JoinCells({id, position, key, QString(), e.DT, e.BAHA, e.MICE, stockCell, priceCell});

    if (const auto mine = ShopEntryOf(e.KCSS, ThisShopId)) {
        e.ShopKey = ValWhole(FieldOf(*mine, 0).toString());
        e.ShopStock = ValWhole(RoundAmount(FieldOf(*mine, 3).toString()));
        e.ShopPurchasePrice = static_cast<float>(Val(FormatNumberText(FieldOf(*mine, 4).toString())));
        e.ShopSalePrice = static_cast<float>(Val(FormatNumberText(FieldOf(*mine, 5).toString())));
    } else {
        e.ShopKey = e.K1;
        e.ShopPurchasePrice = e.MRJJ;
        e.ShopSalePrice = e.MRSJ;
        e.ShopStock = 0;
    }
    indexEntry(index);
}

void ProductCache::indexEntry(int index) {
    const ProductCacheEntry &e = m_slots[index];
    if (e.K1 == 0)
        return;
    m_byKey.insert(e.K1, index);
    m_byCode.insert(e.BAHA, index);
    forEachBarcodeHash(e.BarcodeList, [&](std::size_t hash) { m_byBarcodeHash.insert(hash, index); });
}

void ProductCache::unindexEntry(int index) {
    const ProductCacheEntry &e = m_slots[index];
    if (e.K1 == 0)
        return;
    m_byKey.erase(e.K1, index);
    m_byCode.erase(e.BAHA, index);
    forEachBarcodeHash(e.BarcodeList, [&](std::size_t hash) { m_byBarcodeHash.erase(hash, index); });
}

int ProductCache::findIndex(std::int64_t key) const {
    if (key <= 9999999)
        return 0;
    return m_byKey.lowest(key);
}

int ProductCache::findBarcode(const QString &barcode) const {
    if (barcode.isEmpty() || barcode.contains(u','))
        return 0;
    const std::size_t hash = barcodeHash(barcode);
    const auto holds = [&](int index) { return holdsWholeCode(m_slots[index].BarcodeList, barcode); };
    if (!m_byBarcodeHash.shared(hash)) {
        const int only = m_byBarcodeHash.lowest(hash);
        return only != 0 && holds(only) ? only : 0;
    }
    // Newest first; another code with the same hash is passed over.
    const QList<int> candidates = m_byBarcodeHash.all(hash);
    for (auto it = candidates.crbegin(); it != candidates.crend(); ++it)
        if (holds(*it))
            return *it;
    return 0;
}

int ProductCache::findCode(const QString &styleNumber) const { return m_byCode.lowest(styleNumber); }

void ProductCache::setPendingStockEdit(int index, const QString &text) {
    if (ProductCacheEntry *e = m_slots.mutableEntry(index))
        e->PendingStockEdit = text;
}

void ProductCache::setPendingSpecialPrice(int index, const QString &text) {
    if (ProductCacheEntry *e = m_slots.mutableEntry(index))
        e->PendingSpecialPrice = text;
}

ProductCache &Products() {
    static ProductCache cache;
    return cache;
}

void Load_ZLCPCache(const CacheLoadStep &step) { Products().load(step); }
int Add_ZLCPCache(std::int64_t key) { return Products().add(key); }
int Refresh_ZLCPCache(std::int64_t key) { return Products().refresh(key); }
void Remove_ZLCPCache(std::int64_t key, int index) { Products().remove(key, index); }
void Copy_ZLCPRow(int index, const SqlRecordset &rs) { Products().copyRow(index, rs); }
int Find_ZLCPIndex(std::int64_t key) { return Products().findIndex(key); }
int Find_ZLCPBarcode(const QString &barcode) { return Products().findBarcode(barcode); }
int Find_ZLCPCode(const QString &styleNumber) { return Products().findCode(styleNumber); }
