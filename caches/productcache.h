#pragma once

#include "caches/cachefields.h"
#include "caches/cacheslots.h"
#include "caches/indexmap.h"

#include <QString>
#include <cstdint>

class SqlRecordset;

// One product (style) of ZLCP as the program keeps it, with the texts the
// screens need ready-made for this shop (ThisShopId).
struct ProductCacheEntry {
    std::int64_t ID = 0;
    std::int64_t K1 = 0; // 0 marks a removed entry
    std::int64_t CB = 0;
    std::int64_t BR = 0;
    std::int64_t ZB = 0;
    QString DT; // 10 characters
    QString TM; // 8 characters
    QString VE; // 3 characters
    std::int64_t OP = 0;
    QString BAHA; // 款号
    QString MICE; // 款名
    QString ZJFH;
    QString PYFH;
    std::int64_t JYFL = 0;
    std::int64_t PPFL = 0;
    std::int64_t MLFL = 0;
    std::int64_t DLFL = 0;
    std::int64_t XLFL = 0;
    std::int64_t NFFL = 0;
    std::int64_t JJFL = 0;
    QString SSRQ; // yyyy-mm-dd, "" for the unset 1999-09-09
    QString GQRQ;
    std::int64_t KCSL = 0;
    float MRJJ = 0; // purchase price 进货价
    float MRYJ = 0;
    float MRSJ = 0; // selling (tag) price 吊牌价
    std::int64_t GHSK = 0;
    QString TEZE;
    std::int64_t BDTY = 0;
    QString KCXX; // the variant list, with the groups only this shop's stock entry lists
    QString KCSS;
    QString TJSS;
    std::int64_t HUFA = 0;
    QString ZHKO;
    QString JIFE;
    QString TICH;
    QString YEJI;
    QString BZXX;
    QString GHBR;

    QString PendingStockEdit; // stock list: total "|" variant list, unsaved
    QString ColourGroupList;  // ",key," per variant's colour group
    QString ColourList;       // ",key," per variant's colour
    QString PendingSpecialPrice; // special-price list: this shop's group, unsaved
    QString SpecialFrom;
    QString SpecialTo;
    QString SpecialPrice;
    QString PickRowText;
    QString SpecialListRowText;
    QString ListRowText;
    QString SearchText; // upper case: BAHA MICE ZJFH PYFH
    QString BarcodeList; // "," then every barcode followed by ","
    std::int64_t ShopKey = 0; // ThisShopId with a stock entry here, else K1
    float ShopPurchasePrice = 0;
    float ShopSalePrice = 0;
    std::int64_t ShopStock = 0;
};

// The in-memory product table. Entry 0 is blank and index 0 means "not
// found"; entries never move; a removed product keeps its slot with K1 0.
class ProductCache {
public:
    ProductCache();

    int count() const { return m_slots.count(); }
    // Entry i; an index outside 0..n gives the blank entry 0.
    const ProductCacheEntry &operator[](int index) const { return m_slots[index]; }
    const ProductCacheEntry &entry(int index) const { return (*this)[index]; }

    void clear();
    // Reads every product in ID order. The code table must be loaded first.
    void load(const CacheLoadStep &step = {});
    // Appends a blank entry and copies the product into it; 0 (the blank
    // entry stays) when the row is not found.
    int add(std::int64_t key);
    // Re-reads the first entry of the key; 0 when not cached or not found.
    int refresh(std::int64_t key);
    // Sets K1 of the entry (at index when it holds the key, else the first
    // entry of the key) to 0.
    void remove(std::int64_t key, int index);
    void copyRow(int index, const SqlRecordset &rs);

    // The first entry of the key; 0 for keys of 9999999 or less.
    int findIndex(std::int64_t key) const;
    // The newest live product whose barcode list holds the whole barcode,
    // as a scan from the last entry down finds it; 0 when none.
    int findBarcode(const QString &barcode) const;
    // The first live product of that style number, exact.
    int findCode(const QString &styleNumber) const;

    // The unsaved edits of the stock and special-price lists.
    void setPendingStockEdit(int index, const QString &text);
    void setPendingSpecialPrice(int index, const QString &text);

private:
    struct Columns;
    void copyRow(int index, const SqlRecordset &rs, const Columns &columns);
    void indexEntry(int index);
    void unindexEntry(int index);

    CacheSlots<ProductCacheEntry> m_slots;
    IndexMap<std::int64_t> m_byKey;
    IndexMap<QString> m_byCode;
    IndexMap<std::size_t> m_byBarcodeHash;
};

ProductCache &Products();

void Load_ZLCPCache(const CacheLoadStep &step = {});
int Add_ZLCPCache(std::int64_t key);
int Refresh_ZLCPCache(std::int64_t key);
void Remove_ZLCPCache(std::int64_t key, int index);
void Copy_ZLCPRow(int index, const SqlRecordset &rs);
int Find_ZLCPIndex(std::int64_t key);
int Find_ZLCPBarcode(const QString &barcode);
int Find_ZLCPCode(const QString &styleNumber);
