/*
 * Checks the product cache against rows written to the ZLCP table: loading, derived texts, shop
 * figures, lookups, and the upkeep after rows change. Each test inserts rows with SQL and then
 * loads, because the cache sees a table change only through a load, an add or a refresh. Entries
 * are numbered from 1 in load order, and index 0 is a blank entry that doubles as the answer for
 * not found. Many results depend on the current shop, which the fixture sets and puts back. The
 * last tests cover texts prepared on a background thread and the barcode lookup.
 */
#include "caches/codecache.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "tests/support/cachefixture.h"
#include "core/numbers.h"
#include "core/unitofwork.h"
#include "core/startupvalues.h"

namespace {

constexpr long long Here = 11000000;  // this shop
constexpr long long There = 11000001; // another shop
constexpr long long Red = 11000011;
constexpr long long Blue = 11000012;
constexpr long long Warm = 11000021; // colour group of red

// Each test names only the columns it cares about and leaves the rest at these defaults.
// Designated initializers must follow the order of declaration, so moving a field here breaks the
// calls that use it.
struct ProductRow {
    long long k1 = 0;
    QString baha = {};
    QString mice = {};
    QString kcxx = {};
    QString kcss = {};
    QString tjss = {};
    SqlValue mrjj = 45.6;
    SqlValue mrsj = 99;
    SqlValue kcsl = 0;
    QString ssrq = {};
    QString gqrq = {};
    QString dt = "2026-12-16";
};

class ProductCacheTest : public CacheFixture {
protected:
    // The current shop is saved before it is changed, so that the destructor can put it back. The
    // colours must be in the table before Load_ZLK1Cache, since the colour lists of the products
    // are looked up in that cache. Red belongs to a group and blue, with 0, to none.
    ProductCacheTest() : CacheFixture({QStringLiteral("ZLCP"), QStringLiteral("ZLK1")}) {
        m_shop = Startup().ThisShopId;
        EditStartup().ThisShopId = Here;
        code(117, Red, QStringLiteral("红色"), Warm);
        code(117, Blue, QStringLiteral("蓝色"), 0);
        Load_ZLK1Cache();
        Products().clear();
    }
    ~ProductCacheTest() override { EditStartup().ThisShopId = m_shop; }

    static void code(long long type, long long key, const QString &name, long long n2) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,N2,PX) VALUES (0,?,?,?,?,0)"), {type, key, name, n2});
    }
    // The values follow the order of the question marks, where the stock comes before the prices
    // and a literal 0 stands between the two prices. The fixed texts cs and chenshan reappear in
    // capitals at the end of every expected search text.
    static void insert(const ProductRow &r) {
        sql(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,BAHA,MICE,ZJFH,PYFH,KCSL,MRJJ,MRYJ,MRSJ,SSRQ,GQRQ,"
                           "KCXX,KCSS,TJSS) VALUES (?,?,1,?,?,'09:30:00',100,10000000,?,?,'cs','chenshan',?,?,0,?,?,?,?,?,?)"),
            {r.k1, Here, Here, r.dt, r.baha, r.mice, r.kcsl, r.mrjj, r.mrsj, r.ssrq, r.gqrq, r.kcxx, r.kcss, r.tjss});
    }
    // Builds one six-field group in stored order. The quantity is the last argument because a
    // product's own list leaves it empty; only shop entries fill it.
    static QString variant(long long size, long long colour, const QString &code1, const QString &code2, long long key,
                           const QString &quantity = {}) {
        return QStringLiteral("%1,%2,%3,%4,%5,%6").arg(size).arg(colour).arg(code1, code2, quantity).arg(key);
    }
    static QStringList cells(const QString &row) { return row.split(u'\t'); }

private:
    std::int64_t m_shop = 0;
};

// The count leaves out the blank entry at index 0. Since a failed lookup returns 0, its result can
// be used as an index straight away and reads empty fields.
TEST_F(ProductCacheTest, EmptyTableGivesTheBlankEntryOnly) {
    Load_ZLCPCache();
    EXPECT_EQ(Products().count(), 0);
    EXPECT_EQ(Find_ZLCPIndex(11000100), 0);
    EXPECT_EQ(Find_ZLCPBarcode(QStringLiteral("6901")), 0);
    EXPECT_EQ(Get_ZLCPShopStock(Here, 0), 0);
    EXPECT_EQ(Get_ZLCPValues(Here, 0, QStringLiteral("KCSL")), QString());
    EXPECT_EQ(Products()[0].BAHA, QString());
}

TEST_F(ProductCacheTest, CopiesColumnsWithTheirConversions) {
    // The stock 2.5 becomes 2 here, unlike the shop stock, which rounds 2.5 to 3. The short date
    // 2026-12 is filled with blanks to ten characters, while 2026-3-5 gets its missing zeros.
    insert({.k1 = 11000100, .baha = "A-01", .mice = "衬衫", .mrjj = 45.6, .mrsj = 128.8, .kcsl = 2.5, .ssrq = "2026-3-5",
            .gqrq = "1999-09-09", .dt = "2026-12"});
    Load_ZLCPCache();
    const ProductCacheEntry &p = Products()[1];
    EXPECT_EQ(p.K1, 11000100);
    EXPECT_EQ(p.KCSL, 2) << "halves to even";
    EXPECT_EQ(SingleText(p.MRJJ), QStringLiteral("45.6"));
    EXPECT_EQ(p.DT, QStringLiteral("2026-12   "));
    EXPECT_EQ(p.VE, QStringLiteral("100"));
    EXPECT_EQ(p.SSRQ, QStringLiteral("2026-03-05"));
    EXPECT_EQ(p.GQRQ, QString()) << "the unset date shows empty";
    EXPECT_EQ(cells(p.SpecialListRowText)[7], QStringLiteral("1999-09-09")) << "but the special-price row keeps it";
    EXPECT_EQ(p.SearchText, QStringLiteral("A-01 衬衫 CS CHENSHAN"));
}

TEST_F(ProductCacheTest, RowTextsCellByCell) {
    // The three products have a shop entry, only another shop's entry, and an entry with a
    // negative stock.
    insert({.k1 = 11000100, .baha = "A-01", .mice = "衬衫", .kcss = "11000000,2026-12-01,10:00:00,7,50.5,98.5",
            .ssrq = "2026-03-01", .gqrq = "2026-09-30"});
    insert({.k1 = 11000101, .baha = "B-02", .mice = "长裤", .kcss = "11000001,2026-12-01,10:00:00,7,50,90",
            .mrjj = 45.6, .mrsj = 99.9});
    insert({.k1 = 11000102, .baha = "C-03", .mice = "短裙", .kcss = "11000000,2026-12-01,10:00:00,-2,50,80"});
    Load_ZLCPCache();

    // The last two cells are this shop's stock and sale price, 7 and 98.5, taken from the shop
    // entry and not from the product's own columns, which hold 0 and 99.
    EXPECT_EQ(cells(Products()[1].PickRowText),
              (QStringList{"1", "1", "11000100", "", "2026-12-16", "A-01", "衬衫", "7", "98.5"}));
    EXPECT_EQ(cells(Products()[1].ListRowText), (QStringList{"1", "1", "11000100", "", "2026-12-16", "A-01", "衬衫"}));
    // The special-price row has fifteen cells. The two dates are in cells 5 and 7, and stock and
    // price come last, in cells 13 and 14.
    EXPECT_EQ(cells(Products()[1].SpecialListRowText),
              (QStringList{"1", "1", "11000100", "A-01", "衬衫", "2026-03-01", "", "2026-09-30", "", "", "", "", "", "7",
                           "98.5"}));
    EXPECT_EQ(cells(Products()[2].PickRowText),
              (QStringList{"2", "2", "11000101", "", "2026-12-16", "B-02", "长裤", "", "99.9"}))
        << "no entry here: empty stock, the tag price";
    EXPECT_EQ(cells(Products()[3].PickRowText)[7], QString()) << "a stock below 1 shows empty";
}

TEST_F(ProductCacheTest, ThisShopsFiguresAndSpecialPrice) {
    // Both packed texts name the other shop first, so figures such as 4 and 40 or the price 70
    // would show that the shop key was ignored. The price 50.555 is rounded to two decimals,
    // 50.56.
    insert({.k1 = 11000100, .kcss = "11000001,2026-12-01,10:00:00,4,40,90;11000000,2026-12-01,10:00:00,2.5,50.555,98.5",
            .tjss = "11000001,,,70,11000000,2026-12-01,2026-12-31,0.8"});
    insert({.k1 = 11000101, .kcss = "11000001,2026-12-01,10:00:00,4,40,90", .mrjj = 45.6, .mrsj = 99});
    Load_ZLCPCache();
    const ProductCacheEntry &p = Products()[1];
    EXPECT_EQ(p.ShopKey, Here);
    EXPECT_EQ(p.ShopStock, 3) << "a fraction is rounded by the shop's rule";
    EXPECT_FLOAT_EQ(p.ShopPurchasePrice, 50.56f);
    EXPECT_FLOAT_EQ(p.ShopSalePrice, 98.5f);
    EXPECT_EQ(p.SpecialFrom, QStringLiteral("2026-12-01"));
    EXPECT_EQ(p.SpecialTo, QStringLiteral("2026-12-31"));
    EXPECT_EQ(p.SpecialPrice, QStringLiteral("0.8"));

    // Without an entry for this shop the prices fall back to the product's own columns and the
    // stock is 0. The price 40 of the other shop must not be used.
    const ProductCacheEntry &q = Products()[2];
    EXPECT_EQ(q.ShopKey, 11000101) << "no entry here: the product's own key";
    EXPECT_EQ(q.ShopStock, 0);
    EXPECT_FLOAT_EQ(q.ShopPurchasePrice, 45.6f);
    EXPECT_FLOAT_EQ(q.ShopSalePrice, 99.0f);
    EXPECT_EQ(q.SpecialPrice, QString());
}

// The load reads the plain numbers of this shop's entry in place; every
// text gives what the text readers give it.
TEST_F(ProductCacheTest, ThisShopsFiguresAreWhatTheTextReadersMakeOfThem) {
    // The rows sit around the border between plain numbers and other texts: blanks, signs, leading
    // zeros, exponents, a missing digit beside the point, words, and numbers too long to be held
    // exactly. The shop key varies as well, with a leading zero and a leading blank that must
    // still match.
    const struct {
        QString key, stock, price;
    } cases[] = {
        {"11000000", "3", "182.5"},
        {"011000000", "2.5", "50.555"},
        {" 11000000", "-4", "0.10"},
        {"11000000", "0007", "007.50"},
        {"11000000", "1e3", "1e2"},
        {"11000000", "", ""},
        {"11000000", "abc", "x9"},
        {"11000000", "12345678901234567", "123456789012.34"},
        {"11000000", "3.", "1234567890123.45"},
        {"11000000", "999999999999999", "9999999999.999"},
        {"11000000", "7", ".5"},
        {"11000000", " 8", "5."},
        {"11000000", "9", " 7.25"},
        {"11000000", "10", "-5.5"},
        {"11000000", "11", "12345678901234567"},
    };
    long long key = 11000100;
    // The same price text fills both price fields. Keys go up by one, so the products load in the
    // order of the cases and the index can be counted along.
    for (const auto &c : cases)
        insert({.k1 = key++, .kcss = QStringLiteral("%1,2026-12-01,10:00:00,%2,%3,%3").arg(c.key, c.stock, c.price)});
    Load_ZLCPCache();
    ASSERT_EQ(Products().count(), static_cast<int>(std::size(cases)));
    int i = 1;
    for (const auto &c : cases) {
        const ProductCacheEntry &e = Products()[i++];
        EXPECT_EQ(e.ShopKey, ValWhole(c.key)) << c.key.toStdString();
        EXPECT_EQ(e.ShopStock, ValWhole(RoundAmount(c.stock))) << c.stock.toStdString();
        // The expected price takes the same steps as the text readers, ending in a float, so exact
        // equality is right here and a tolerance could hide a difference.
        const float price = static_cast<float>(Val(FormatNumberText(c.price)));
        EXPECT_EQ(e.ShopPurchasePrice, price) << c.price.toStdString();
        EXPECT_EQ(e.ShopSalePrice, price) << c.price.toStdString();
    }
}

TEST_F(ProductCacheTest, VariantListIsExtendedByThisShopsFurtherGroups) {
    // The shop entry repeats these two groups and adds two more. The last one has a colour that is
    // not in the code table.
    const QString kcxx = variant(11000001, Red, "6901", "6902", 11000201) + u',' + variant(11000002, Blue, "6903", "6903", 11000202);
    const QString extra = variant(11000003, Red, "6904", "6905", 11000203, "1") + u',' +
                          variant(11000004, 99999999, "6906", "6906", 11000204, "2");
    insert({.k1 = 11000100, .kcxx = kcxx, .kcss = "11000000,2026-12-01,10:00:00,3,50,98," + kcxx + u',' + extra});
    insert({.k1 = 11000101, .kcxx = kcxx, .kcss = "11000001,2026-12-01,10:00:00,3,50,98," + kcxx + u',' + extra});
    Load_ZLCPCache();

    EXPECT_EQ(Products()[1].KCXX, kcxx + u',' + extra);
    // The lists are made from the extended text, so barcodes known only to this shop are present
    // too. Every colour has its own comma on each side, hence the double commas between
    // neighbours. Red appears twice because repeats are kept, the unknown colour is left out, and
    // blue adds nothing to the group list.
    EXPECT_EQ(Products()[1].BarcodeList, QStringLiteral(",6901,6902,6903,6903,6904,6905,6906,6906,"));
    EXPECT_EQ(Products()[1].ColourList, QStringLiteral(",11000011,,11000012,,11000011,"));
    EXPECT_EQ(Products()[1].ColourGroupList, QStringLiteral(",11000021,,11000021,"));
    EXPECT_EQ(Products()[2].KCXX, kcxx) << "another shop's entry adds nothing";

    // The starting values are ones the list does not contain, so a hit must overwrite all four.
    // The return value is the variant key itself, or 0 for a miss or for the blank entry.
    std::int64_t size = -1, colour = -1;
    QString code1 = "x", code2 = "y";
    EXPECT_EQ(Find_ZLCPVariant(1, 11000203, size, colour, code1, code2), 11000203) << "found in the extension";
    EXPECT_EQ(size, 11000003);
    EXPECT_EQ(colour, Red);
    EXPECT_EQ(code1, QStringLiteral("6904"));
    EXPECT_EQ(code2, QStringLiteral("6905"));
    EXPECT_EQ(Find_ZLCPVariant(2, 11000203, size, colour, code1, code2), 0);
    EXPECT_EQ(code1, QStringLiteral("6904")) << "a miss leaves the outputs";
    EXPECT_EQ(Find_ZLCPVariant(0, 11000201, size, colour, code1, code2), 0);
}

TEST_F(ProductCacheTest, ColourListsSkipUnknownColours) {
    EXPECT_EQ(List_ZLCPColours(variant(1, 99999999, "", "", 5) + u',' + variant(2, 99999999, "", "", 6)), QString());
    EXPECT_EQ(List_ZLCPColourGroups(variant(1, Blue, "", "", 5)), QString()) << "blue has no group";
    EXPECT_EQ(List_ZLCPColours(QString()), QString());
}

TEST_F(ProductCacheTest, ShopStockReaders) {
    // The other shop has two entries: one of three fields without figures, and a full one with
    // negative figures. The readers below differ in which of the two they use.
    insert({.k1 = 11000100,
            .kcss = "11000001,2026-12-01,10:00:00;"          // too short for a stock total
                    "11000001,2026-12-01,10:00:00,-3,-5,-6,"  // negative total and prices
                    "1,2,a,b,4,11000201,1,2,c,d,,11000202;"
                    "11000000,2026-12-01,10:00:00,8,50,98,1,2,e,f,5,11000201",
            .mrjj = 45.6,
            .mrsj = 99});
    Load_ZLCPCache();
    // The stock reader passes over the short entry and returns -3 with its sign. A shop key of 0
    // matches whichever entry comes first with a total, but -1 matches none.
    EXPECT_EQ(Get_ZLCPShopStock(There, 1), -3);
    EXPECT_EQ(Get_ZLCPShopStock(Here, 1), 8);
    EXPECT_EQ(Get_ZLCPShopStock(0, 1), -3) << "shop 0: the first entry with a stock total";
    EXPECT_EQ(Get_ZLCPShopStock(-1, 1), 0);
    EXPECT_EQ(Get_ZLCPShopStock(11000009, 1), 0);
    EXPECT_EQ(Get_ZLCPValues(There, 1, QStringLiteral("kcsl")), QString()) << "a negative stock shows empty";

    // A shop without any entry gets the product's own price, 45.6. That differs from a shop whose
    // first entry lacks the price field, which gives 0.
    EXPECT_FLOAT_EQ(Get_ZLCPPurchasePrice(Here, 1), 50.0f);
    EXPECT_FLOAT_EQ(Get_ZLCPSalePrice(Here, 1), 98.0f);
    EXPECT_FLOAT_EQ(Get_ZLCPPurchasePrice(11000009, 1), 45.6f);
    // Only the shop's first entry counts; its price field is empty, so 0.
    EXPECT_FLOAT_EQ(Get_ZLCPPurchasePrice(There, 1), 0.0f);

    // This reader goes on to the first entry with all six leading fields, so it finds -5 where
    // Get_ZLCPPurchasePrice gives 0 for the same shop. The starting stock of 77 shows that the
    // value is written.
    std::int64_t stock = 77;
    float purchase = 0, sale = 0;
    Get_ZLCPShopPrices(There, 1, stock, purchase, sale);
    EXPECT_EQ(stock, -3) << "the first entry with six fields";
    EXPECT_FLOAT_EQ(purchase, -5.0f) << "no test for negative prices";
    EXPECT_FLOAT_EQ(sale, -6.0f);
    Get_ZLCPShopPrices(11000009, 1, stock, purchase, sale);
    EXPECT_EQ(stock, 0);
    EXPECT_FLOAT_EQ(purchase, 45.6f);
    EXPECT_FLOAT_EQ(sale, 99.0f);

    // The same variant has 4 pieces in one shop and 5 in the other. The key must match character
    // for character, so 011000201 and 11000201.0 find nothing, and shop 0 does not stand for any
    // shop here.
    EXPECT_EQ(Get_ZLCPVariantStock(There, 1, QStringLiteral("11000201")), 4);
    EXPECT_EQ(Get_ZLCPVariantStock(Here, 1, QStringLiteral("11000201")), 5);
    EXPECT_EQ(Get_ZLCPVariantStock(There, 1, QStringLiteral("11000202")), 0) << "an empty quantity";
    EXPECT_EQ(Get_ZLCPVariantStock(There, 1, QStringLiteral("011000201")), 0) << "compared as text";
    EXPECT_EQ(Get_ZLCPVariantStock(There, 1, QStringLiteral("11000201.0")), 0);
    EXPECT_EQ(Get_ZLCPVariantStock(There, 1, QStringLiteral("１1000201")), 0) << "a wide digit is no digit";
    EXPECT_EQ(Get_ZLCPVariantStock(0, 1, QStringLiteral("11000201")), 0);
}

TEST_F(ProductCacheTest, ValueWords) {
    insert({.k1 = 11000100, .kcss = "11000000,2026-12-01,10:00:00,6,50,98", .mrjj = 45.6, .mrsj = 128.8});
    Load_ZLCPCache();
    struct Case {
        const char *word;
        const char *cells;
    };
    // The stock comes from this shop's entry, 6, but the prices are the product's own 45.6 and
    // 128.8 and not the entry's 50 and 98. Words are matched in either case and several cells are
    // joined by tabs. Only certain combinations are known: the two prices without the stock give
    // an empty text.
    const Case cases[] = {
        {"KCSL", "6"},
        {"MRJJ", "45.6"},
        {"mrsj", "128.8"},
        {"KCSL,MRSJ", "6\t128.8"},
        {"KCSL,MRJJ,MRSJ", "6\t45.6\t128.8"},
        {"KCSL,MRSJ,MRSJ", "6\t128.8\t128.8"},
        {"MRJJ,MRSJ", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Get_ZLCPValues(Here, 1, QString::fromUtf8(c.word)), QString::fromUtf8(c.cells)) << c.word;
}

TEST_F(ProductCacheTest, AddRefreshAndRemove) {
    insert({.k1 = 11000100, .baha = "A-01", .kcxx = variant(1, Red, "6901", "6902", 11000201)});
    insert({.k1 = 11000101, .baha = "B-02"});
    Load_ZLCPCache();

    // The failed add still uses up index 3, so the next product lands at 4. Code that takes the
    // count as the index of the newest product has to allow for such blanks.
    EXPECT_EQ(Add_ZLCPCache(11000999), 0);
    EXPECT_EQ(Products().count(), 3) << "the blank entry of a failed add stays";
    EXPECT_EQ(Find_ZLCPIndex(0), 0) << "and is never found";
    insert({.k1 = 11000102, .baha = "C-03"});
    EXPECT_EQ(Add_ZLCPCache(11000102), 4);
    EXPECT_EQ(Find_ZLCPIndex(11000102), 4);
    EXPECT_EQ(Find_ZLCPCode(QStringLiteral("C-03")), 4);

    // Unsaved edits live only in the cache entry. They are set here so that the refresh has
    // something to drop.
    Products().setPendingSpecialPrice(1, QStringLiteral("11000000,,,88"));
    Products().setPendingStockEdit(1, QStringLiteral("3|"));
    // This changes only the table. The refresh must then rebuild everything derived from the list,
    // or the old barcode would still lead to this product.
    sql(QStringLiteral("UPDATE ZLCP SET MICE='新衬衫', KCXX='' WHERE K1=11000100"));
    EXPECT_EQ(Refresh_ZLCPCache(11000100), 1);
    EXPECT_EQ(Products()[1].MICE, QStringLiteral("新衬衫"));
    EXPECT_EQ(Products()[1].PendingSpecialPrice, QString()) << "a refresh drops unsaved edits";
    EXPECT_EQ(Products()[1].PendingStockEdit, QString());
    EXPECT_EQ(Products()[1].BarcodeList, QString());
    EXPECT_EQ(Products()[1].ColourList, QString());
    EXPECT_EQ(Find_ZLCPBarcode(QStringLiteral("6901")), 0) << "the old barcodes are gone";
    EXPECT_EQ(Refresh_ZLCPCache(11000555), 0);

    sql(QStringLiteral("DELETE FROM ZLCP WHERE K1=11000101"));
    EXPECT_EQ(Refresh_ZLCPCache(11000101), 0) << "a vanished row leaves the entry";
    EXPECT_EQ(Products()[2].BAHA, QStringLiteral("B-02"));

    // The key belongs to index 2 while the index given is 4. Removal sets the key of entry 2 to 0
    // and leaves its other fields and all later indexes in place, so indexes held elsewhere keep
    // their meaning.
    Remove_ZLCPCache(11000101, 4); // a stale index: the key decides
    EXPECT_EQ(Products()[2].K1, 0);
    EXPECT_EQ(Products()[2].BAHA, QStringLiteral("B-02"));
    EXPECT_EQ(Products()[4].K1, 11000102);
    EXPECT_EQ(Find_ZLCPIndex(11000101), 0);
    EXPECT_EQ(Find_ZLCPCode(QStringLiteral("B-02")), 0);
    EXPECT_EQ(Find_ZLCPIndex(11000102), 4);
    EXPECT_EQ(Find_ZLCPIndex(9999999), 0);
}

TEST_F(ProductCacheTest, ThePickersPreparedTextsFollowEveryChangeOfTheirProduct) {
    insert({.k1 = 11000100, .baha = "A-01", .mice = "衬衫",
            .kcss = "11000000,2026-12-01,10:00:00,7,50,98;11000001,2026-12-01,10:00:00,3,40,88"});
    insert({.k1 = 11000101, .baha = "B-02", .mice = "长裤"});
    Load_ZLCPCache();
    const ProductCache &products = Products();
    // The indexes are taken once and used through all the steps, which works because neither a
    // refresh, a removal nor a reload of the same rows moves an entry.
    const int a = Find_ZLCPIndex(11000100);
    const int b = Find_ZLCPIndex(11000101);
    ASSERT_TRUE(a > 0 && b > 0);
    const auto rename = [](const char *name) {
        sql(QStringLiteral("UPDATE ZLCP SET MICE=? WHERE K1=11000100"), {QString::fromUtf8(name)});
    };
    EXPECT_EQ(products.preparedSearchText(a).toString(), "A-01 衬衫 CS CHENSHAN");
    EXPECT_EQ(products.preparedSearchText(0).toString(), "");
    EXPECT_EQ(products.preparedSearchText(9).toString(), "") << "outside the cache";
    struct Step {
        const char *name;
        std::function<void()> change;
        const char *search; // entry a's text afterwards
    };
    // The steps run in this order and build on each other. The name 大衣 from the first step is what
    // the failed save has to bring back, and the name from the reload is what remains after the
    // removal.
    const Step steps[] = {
        {"a write re-read", [&] { rename("大衣"); Refresh_ZLCPCache(11000100); }, "A-01 大衣 CS CHENSHAN"},
        {"a failed save gives the product back", [&] {
             // Inside the transaction the refreshed entry already shows the new name. Returning
             // false undoes the table change and also restores the cached product, without another
             // refresh by the caller.
             EXPECT_FALSE(SaveInTransaction([&] {
                 rename("围巾");
                 Refresh_ZLCPCache(11000100);
                 EXPECT_EQ(products.preparedSearchText(a).toString(), "A-01 围巾 CS CHENSHAN");
                 return false;
             }));
         }, "A-01 大衣 CS CHENSHAN"},
        {"a load reads the table again", [&] { rename("帽子"); Load_ZLCPCache(); }, "A-01 帽子 CS CHENSHAN"},
        {"removed: its fields stay", [&] { Remove_ZLCPCache(11000100, a); }, "A-01 帽子 CS CHENSHAN"},
    };
    // Each step checks the prepared texts against the ones the entry makes from its fields.
    // Product b is checked every time too, since a change to one product must not disturb its
    // neighbour.
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(products.preparedSearchText(a).toString(), QString::fromUtf8(step.search));
        EXPECT_EQ(products.preparedSearchText(a).toString(), products[a].SearchText.value());
        EXPECT_EQ(products.preparedPickRow(a).toString(), products[a].PickRowText.value());
        EXPECT_EQ(products.preparedSearchText(b).toString(), "B-02 长裤 CS CHENSHAN");
    }
    // The row's stock and price are this shop's: another shop has its own.
    const auto stockAndPrice = [&] { return cells(products.preparedPickRow(b).toString()).mid(7); };
    sql(QStringLiteral("UPDATE ZLCP SET KCSS='11000000,2026-12-01,10:00:00,7,50,98;11000001,2026-12-01,10:00:00,3,40,88' "
                       "WHERE K1=11000101"));
    Refresh_ZLCPCache(11000101);
    EXPECT_EQ(stockAndPrice(), (QStringList{"7", "98"}));
    // Only the current shop changes here, with no reload or refresh. The prepared row has to
    // notice that it was made for the other shop and be made again, going from 7 and 98 to 3 and
    // 88.
    EditStartup().ThisShopId = There;
    EXPECT_EQ(stockAndPrice(), (QStringList{"3", "88"}));
    EXPECT_EQ(products.preparedPickRow(b).toString(), products[b].PickRowText.value());
    EXPECT_EQ(products.preparedPickRow(0).toString(), "");
}

// The texts made behind the window, as for the members: every product
// reads as the texts made from its fields whatever changes while the
// thread runs, and a pick row made for one shop is made again for another.
TEST_F(ProductCacheTest, TheTextsMadeBehindTheWindowFollowEveryChange) {
    // The many rows give the background thread enough work that a change made right after its
    // start can fall into the middle of it.
    constexpr int Styles = 2000;
    // One transaction: a write each would wait for the disk every time.
    ASSERT_TRUE(SaveInTransaction([] {
        for (int n = 1; n <= Styles; ++n)
            insert({.k1 = 11000100 + n, .baha = QStringLiteral("A-%1").arg(n), .mice = "衬衫",
                    .kcss = "11000000,2026-12-01,10:00:00,7,50,98;11000001,2026-12-01,10:00:00,3,40,88"});
        return true;
    }));
    Load_ZLCPCache();
    const ProductCache &products = Products();
    const int last = Find_ZLCPIndex(11000100 + Styles);
    ASSERT_EQ(last, Styles);
    // Only the last product is renamed; its key is 11000100 plus 2000 and its index is 2000.
    const auto rename = [](const char *name) {
        sql(QStringLiteral("UPDATE ZLCP SET MICE=? WHERE K1=?"), {QString::fromUtf8(name), 11000100LL + Styles});
    };
    const auto allAsMade = [&] {
        // The range takes in the blank entry at 0 and one index past the end, where the prepared
        // texts and the entry's own texts must agree as well.
        for (int i = 0; i <= products.count() + 1; ++i)
            if (products.preparedPickRow(i).toString() != products[i].PickRowText.value() ||
                products.preparedSearchText(i).toString() != products[i].SearchText.value())
                return i == 0 ? -1 : i;
        // 0 means that everything agrees, so a mismatch at index 0 is reported as -1 to tell it
        // apart.
        return 0;
    };
    struct Step {
        const char *name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"nothing changes", [] {}},
        {"a write re-read", [&] { rename("大衣"); Refresh_ZLCPCache(11000100 + Styles); }},
        {"a failed save gives the product back", [&] {
             EXPECT_FALSE(SaveInTransaction([&] {
                 rename("围巾");
                 Refresh_ZLCPCache(11000100 + Styles);
                 return false;
             }));
         }},
        {"an unsaved stock edit", [&] { Products().setPendingStockEdit(last, QStringLiteral("5|")); }},
        {"another shop", [] { EditStartup().ThisShopId = There; }},
        {"a load reads the table again", [&] { rename("帽子"); Load_ZLCPCache(); }},
        {"removed", [&] { Remove_ZLCPCache(11000100 + Styles, last); }},
    };
    // Every step has two rounds. The first lets the thread finish undisturbed and checks its
    // texts. The second starts it again and makes the change without waiting, so a text made from
    // old fields may not remain whichever side gets there first. The shop set by one step stays
    // set for the steps after it.
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        Products().prepareInBackground();
        products.waitForPrepared();
        EXPECT_EQ(allAsMade(), 0);
        Products().prepareInBackground();
        step.change();
        products.waitForPrepared();
        EXPECT_EQ(allAsMade(), 0);
    }
    EXPECT_EQ(products.preparedSearchText(last).toString(), "A-2000 帽子 CS CHENSHAN");
}

TEST_F(ProductCacheTest, BarcodeLookupFindsTheNewestLiveProductByWholeCode) {
    // All three products share 6902, and each also has a code of its own. The code 69012 begins
    // with 6901, so a search by the start of a code would wrongly find the first product.
    insert({.k1 = 11000100, .kcxx = variant(1, Red, "69012", "6902", 11000201)});
    insert({.k1 = 11000101, .kcxx = variant(1, Red, "6903", "6902", 11000202)});
    insert({.k1 = 11000102, .kcxx = variant(1, Red, "6904", "6902", 11000203)});
    Load_ZLCPCache();

    EXPECT_EQ(Find_ZLCPBarcode(QStringLiteral("6902")), 3) << "the newest product wins";
    EXPECT_EQ(Find_ZLCPBarcode(QStringLiteral("69012")), 1);
    EXPECT_EQ(Find_ZLCPBarcode(QStringLiteral("6901")), 0) << "a whole barcode only";
    EXPECT_EQ(Find_ZLCPBarcode(QString()), 0);
    // The second product's list contains exactly this text between its commas, so a plain search
    // would hit. A code that itself holds a comma must therefore be refused.
    EXPECT_EQ(Find_ZLCPBarcode(QStringLiteral("6903,6902")), 0);

    // With product 3 removed the search falls back to the next newest, index 2. The code 6904
    // belonged to the removed product alone and now finds nothing, although its fields are still
    // in the entry.
    Remove_ZLCPCache(11000102, 3);
    EXPECT_EQ(Find_ZLCPBarcode(QStringLiteral("6902")), 2) << "a removed product is passed over";
    EXPECT_EQ(Find_ZLCPBarcode(QStringLiteral("6904")), 0);
    insert({.k1 = 11000103, .kcxx = variant(1, Red, "6902", "6905", 11000204)});
    EXPECT_EQ(Add_ZLCPCache(11000103), 4);
    EXPECT_EQ(Find_ZLCPBarcode(QStringLiteral("6902")), 4);
}

// A scan takes the product and its variant from one pass over the lists:
// the variant is the one the product's list gives for the code, whatever
// else in the list looks like it.
TEST_F(ProductCacheTest, BarcodeLookupGivesTheVariantThatCarriesTheCode) {
    // The lists put the code, or something like it, in places that are not barcodes: as a size or
    // variant key, inside a longer code, or in a group that breaks off early. A plain text search
    // would stop at the wrong place in several of them.
    const QString lists[] = {
        QStringLiteral("6901,2,6901,6902,,6901,1,3,6903,6901,,11000502"), // the code first as a key
        QStringLiteral(",,690,6901,,1,,,6901,,,2"),                        // empty fields, a shorter code first
        QStringLiteral("1,2,,6901,,5,1,3,6901"),                            // a short last group
        QStringLiteral("1,2,69011,16901,,5,1,3,x,6901,,6"),                 // the code inside longer codes
        QStringLiteral("1,2,码,码,,5,1,2,6901,,,8"),                         // wide characters before it
        QStringLiteral("1,2,a,b,,5,1,2,c,d,,8,6901,6901"),                  // a group's first field, then its own
        QStringLiteral("1,2,a,6901,,"),                                      // an empty key at the end
    };
    long long key = 11000300;
    for (const QString &kcxx : lists)
        insert({.k1 = ++key, .kcxx = kcxx});
    Load_ZLCPCache();
    for (int i = 1; i <= Products().count(); ++i) {
        const QString &kcxx = lists[i - 1];
        // Each list alone in the cache, so that the newest product is this one.
        for (int other = 1; other <= Products().count(); ++other)
            if (other != i && Products()[other].K1 != 0)
                Remove_ZLCPCache(Products()[other].K1, other);
        // The second code checks that wide characters are matched whole, and the third is a
        // shorter code that also begins 6901.
        for (const QString &code : {QStringLiteral("6901"), QStringLiteral("码"), QStringLiteral("690")}) {
            // A new, empty value for every code keeps the variant of an earlier hit from passing
            // as the result of this lookup.
            std::optional<VariantEntry> variant;
            const int found = Find_ZLCPBarcode(code, variant);
            EXPECT_EQ(found, Find_ZLCPBarcode(code)) << kcxx.toStdString();
            // The reference reads the variant from the product's list alone, working on UTF-8
            // bytes. The lookup must give a variant exactly when it finds a product and this
            // reading finds one too, and both overloads must name the same product.
            const std::optional<VariantEntry> listed = VariantOfBarcodeUtf8(kcxx.toUtf8(), code.toUtf8());
            ASSERT_EQ(variant.has_value(), found > 0 && listed.has_value()) << kcxx.toStdString() << " " << code.toStdString();
            if (variant) {
                // Comparing the formatted groups covers all six fields at once, so picking the
                // right code in the wrong group is noticed.
                EXPECT_EQ(FormatVariantGroup(*variant), FormatVariantGroup(*listed))
                    << kcxx.toStdString() << " " << code.toStdString();
            }
        }
        // The removals above set the keys of the other entries to 0, including the one whose turn
        // is next. Loading again brings them all back before the index moves on.
        Load_ZLCPCache();
    }
}

} // namespace
