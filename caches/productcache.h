#pragma once

#include "caches/cachefields.h"
#include "caches/cachetable.h"
#include "caches/cachetext.h"
#include "caches/derivedfield.h"
#include "caches/hashindex.h"
#include "caches/packedtexts.h"
#include "caches/preparedtext.h"
#include "caches/textsonthread.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class SearchWords;
class SqlRecordset;
struct ProductCacheEntry;

// The texts a product entry makes from its fields when they are read; an
// entry that was never filled gives the empty text.
QString ProductColourGroupList(const ProductCacheEntry &e);
QString ProductColourList(const ProductCacheEntry &e);
QString ProductPickRowText(const ProductCacheEntry &e);
QString ProductSpecialListRowText(const ProductCacheEntry &e);
QString ProductListRowText(const ProductCacheEntry &e);
QString ProductSearchText(const ProductCacheEntry &e);
QString ProductBarcodeList(const ProductCacheEntry &e);
std::size_t ProductColourGroupListOffset();
std::size_t ProductColourListOffset();
std::size_t ProductPickRowTextOffset();
std::size_t ProductSpecialListRowTextOffset();
std::size_t ProductListRowTextOffset();
std::size_t ProductSearchTextOffset();
std::size_t ProductBarcodeListOffset();
// Appends ListRowText to a row being built, without a text of its own.
void AppendProductListRowText(QString &row, const ProductCacheEntry &e);
// Appends PickRowText the same way (the picker's refills add thousands).
void AppendProductPickRowText(QString &row, const ProductCacheEntry &e);
// The same for the shop given instead of ThisShopId.
void AppendProductPickRowText(QString &row, const ProductCacheEntry &e, std::int64_t shop);
// Whether the product's search text holds every search word; read from the
// fields the text joins, without making it.
bool ProductMatchesSearch(const SearchWords &words, const ProductCacheEntry &e);
// Fetches those fields ahead of a walk that matches them.
void PrefetchProductSearch(const ProductCacheEntry &e);

// One product (style) of ZLCP as the program keeps it, with what the
// screens need for this shop (ThisShopId). The lists, row texts and search
// text are made from the entry's fields (and the code table, for the
// colours) when they are read, so a large shop's cache holds only its
// columns; the shop's stock, prices and special price are read at the copy.
struct ProductCacheEntry {
    std::int64_t ID = 0;
    std::int64_t K1 = 0; // 0 marks a removed entry
    std::int64_t CB = 0;
    std::int64_t BR = 0;
    std::int64_t ZB = 0;
    StampDate DT;
    StampTime TM;
    StampVersion VE;
    std::int64_t OP = 0;
    CacheText BAHA; // 款号
    CacheText MICE; // 款名
    CacheText ZJFH;
    CacheText PYFH;
    std::int64_t JYFL = 0;
    std::int64_t PPFL = 0;
    std::int64_t MLFL = 0;
    std::int64_t DLFL = 0;
    std::int64_t XLFL = 0;
    std::int64_t NFFL = 0;
    std::int64_t JJFL = 0;
    CacheText SSRQ; // yyyy-mm-dd, "" for the unset 1999-09-09
    CacheText GQRQ;
    std::int64_t KCSL = 0;
    float MRJJ = 0; // purchase price 进货价
    float MRYJ = 0;
    float MRSJ = 0; // selling (tag) price 吊牌价
    std::int64_t GHSK = 0;
    CacheText TEZE;
    std::int64_t BDTY = 0;
    CacheText KCXX; // the variant list, with the groups only this shop's stock entry lists
    CacheText KCSS;
    CacheText TJSS;
    std::int64_t HUFA = 0;
    CacheText ZHKO;
    CacheText JIFE;
    CacheText TICH;
    CacheText YEJI;
    CacheText BZXX;
    CacheText GHBR;

    CacheText PendingStockEdit; // stock list: total "|" variant list, unsaved
    // ",key," per variant's colour group
    [[no_unique_address]] DerivedText<ProductCacheEntry, &ProductColourGroupList, &ProductColourGroupListOffset> ColourGroupList;
    // ",key," per variant's colour
    [[no_unique_address]] DerivedText<ProductCacheEntry, &ProductColourList, &ProductColourListOffset> ColourList;
    CacheText PendingSpecialPrice; // special-price list: this shop's group, unsaved
    CacheText SpecialFrom;
    CacheText SpecialTo;
    CacheText SpecialPrice;
    [[no_unique_address]] DerivedText<ProductCacheEntry, &ProductPickRowText, &ProductPickRowTextOffset> PickRowText;
    [[no_unique_address]] DerivedText<ProductCacheEntry, &ProductSpecialListRowText, &ProductSpecialListRowTextOffset> SpecialListRowText;
    [[no_unique_address]] DerivedText<ProductCacheEntry, &ProductListRowText, &ProductListRowTextOffset> ListRowText;
    // upper case: BAHA MICE ZJFH PYFH
    [[no_unique_address]] DerivedText<ProductCacheEntry, &ProductSearchText, &ProductSearchTextOffset> SearchText;
    // "," then every barcode followed by ","
    [[no_unique_address]] DerivedText<ProductCacheEntry, &ProductBarcodeList, &ProductBarcodeListOffset> BarcodeList;
    std::int64_t ShopKey = 0; // ThisShopId with a stock entry here, else K1
    float ShopPurchasePrice = 0;
    float ShopSalePrice = 0;
    std::int64_t ShopStock = 0;
    // This shop's stock total and its value at the shop's selling price, as
    // its first entry holds them (ShopStockOf's entry): the save's stock
    // figures add these instead of reading every KCSS.
    std::int64_t ShopStockTotal = 0;
    double ShopStockValue = 0;

    int CacheIndex = 0; // the entry's own index, a cell of its row texts; 0 until filled
    // SSRQ and GQRQ held the unset date, which the special-price row shows.
    bool SSRQUnset = false;
    bool GQRQUnset = false;
};

// The in-memory product table. Entry 0 is blank and index 0 means "not
// found"; entries never move; a removed product keeps its slot with K1 0.
class ProductCache : public CacheTable<ProductCache, ProductCacheEntry> {
public:
    ProductCache();

    void clear();
    // Reads every product in ID order. The code table must be loaded first.
    void load(const CacheLoadStep &step = {});
    // Appends a blank entry and copies the product into it; 0 (the blank
    // entry stays) when the row is not found.
    int add(std::int64_t key);
    // Re-reads the first entry of the key; 0 when not cached or not found.
    int refresh(std::int64_t key);
    // The same from the product's row as its writer has just written it
    // (the recordset's current row), without reading it again.
    int refresh(std::int64_t key, const SqlRecordset &written);
    // Sets K1 of the entry (at index when it holds the key, else the first
    // entry of the key) to 0.
    void remove(std::int64_t key, int index);
    using CacheTable::copyRow;

    // The first entry of the key; 0 for keys of 9999999 or less.
    int findIndex(std::int64_t key) const;
    // The newest live product whose barcode list holds the whole barcode,
    // as a scan from the last entry down finds it; 0 when none.
    int findBarcode(const QString &barcode) const;
    // The same, with the variant that carries the code (the first one of
    // the product's list, as VariantOfBarcodeUtf8 finds it), read in the
    // same pass; none when no product is found.
    int findBarcode(const QString &barcode, std::optional<VariantEntry> &variant) const;
    // The same, with what a document line takes of that variant.
    int findBarcode(const QString &barcode, std::optional<VariantLineKeys> &keys) const;
    // Whether the entry holds the whole barcode (its barcode list holds
    // "," + barcode + ","); a removed entry still answers for its list.
    bool holdsBarcode(int index, const QString &barcode) const;
    // The first live product of that style number, exact.
    int findCode(const QString &styleNumber) const;
    // The same, passing over the product of that key (the one being edited).
    int findCode(const QString &styleNumber, std::int64_t skippedKey) const;

    // Entry index's SearchText as the product picker tests it: made at the
    // first asking and kept until the entry changes (a write, a rollback, a
    // load), so that typing tests 100,000 products without making it. A
    // text read here stays readable until the cache is emptied or loaded again.
    QStringView preparedSearchText(int index) const;
    // Its PickRowText the same way, for the shop (ThisShopId) it was made
    // for: the picker's opening lists 100,000 of them.
    QStringView preparedPickRow(int index) const;
    // Fetches ahead of a walk over scattered entries: the prepared text's
    // place of entry `far`, the text of entry `near` (when made).
    void prefetchPrepared(int far, int near) const;
    // Makes every entry's prepared search text and pick row (for the shop
    // of now) on a thread of its own, as MemberCache::prepareInBackground.
    void prepareInBackground();
    // Whether that thread has been started and not yet taken over.
    bool preparing() const { return m_preparing.running(); }
    // Waits for that thread to end and takes over its texts.
    void waitForPrepared() const;
    // Fetches ahead of findIndex over scattered keys: the index's slot of
    // the key `far`, the entry of the key `near` (whose slot came earlier).
    void prefetchKey(std::int64_t far, std::int64_t near) const;

    // The unsaved edits of the stock and special-price lists.
    void setPendingStockEdit(int index, const QString &text);
    void setPendingSpecialPrice(int index, const QString &text);

private:
    // The product holding the code (0: none) and where the code's variant
    // group starts in its list.
    int findBarcodeGroup(const QString &barcode, qsizetype &groupStart) const;
    friend CacheTable;
    struct Columns;
    void copyRow(int index, const CacheRow &row, const Columns &columns);
    static void fillEntry(ProductCacheEntry &e, const CacheRow &row, const Columns &columns);
    // Files the entry under its key and style number, and hands the hash of
    // each of its barcodes to fileBarcode; a removed entry is filed nowhere.
    template <typename FileBarcode>
    void fileEntry(int index, FileBarcode fileBarcode);
    void indexEntry(int index);
    void unindexEntry(int index);
    int firstOfKey(std::int64_t key) const;
    void changing(int index);

    HashIndex m_byKey;
    HashIndex m_byCode;
    HashIndex m_byBarcode;
    struct Prepared {
        PreparedText search;
        PreparedText pickRow;
        std::int64_t pickShop = 0; // the shop pickRow was made for
    };
    Prepared *preparedSlot(int index) const;
    // Joins the texts a thread made to those made at the asking.
    void takePrepared(std::vector<Prepared> made) const;
    mutable std::vector<Prepared> m_prepared; // by index, made on demand
    mutable TextArena m_preparedTexts;        // their units
    mutable QString m_preparedScratch;        // a pick row being made on this thread
    mutable TextArena m_threadTexts;          // the units the thread makes, until taken over
    // Last, so that it stops before the entries it reads go.
    mutable TextsOnThread<Prepared> m_preparing;
};

ProductCache &Products();

void Load_ZLCPCache(const CacheLoadStep &step = {});
int Add_ZLCPCache(std::int64_t key);
int Refresh_ZLCPCache(std::int64_t key);
int Refresh_ZLCPCache(std::int64_t key, const SqlRecordset &written);
void Remove_ZLCPCache(std::int64_t key, int index);
void Copy_ZLCPRow(int index, const SqlRecordset &rs);
int Find_ZLCPIndex(std::int64_t key);
int Find_ZLCPBarcode(const QString &barcode);
int Find_ZLCPBarcode(const QString &barcode, std::optional<VariantEntry> &variant);
int Find_ZLCPBarcode(const QString &barcode, std::optional<VariantLineKeys> &keys);
int Find_ZLCPCode(const QString &styleNumber);
