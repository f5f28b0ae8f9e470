// The texts the product and member entries make when they are read equal
// what the copy of the row made of them before: the same formulas over the
// same fields, for live entries, entries never filled and copied entries.
#include "caches/cachefields.h"
#include "caches/cachememory.h"
#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "tests/support/cachefixture.h"
#include "core/numbers.h"
#include "core/startupvalues.h"

namespace {

// Two shops: Here becomes this shop in the fixture, and There owns a stock entry that must not
// count for it.
constexpr long long Here = 11000000;
constexpr long long There = 11000001;
constexpr long long Red = 11000011;
constexpr long long Blue = 11000012;
// The colour group that Red points to through N2. Blue has none, so the group list is tested with
// and without a group.
constexpr long long Warm = 11000021;

// Gives the tests a small code table with a shop, two colours, a member level and a supplier
// class, and empty product and member caches. Each test inserts its own rows and loads the cache
// it needs.
class DerivedTextsTest : public CacheFixture {
protected:
    DerivedTextsTest() : CacheFixture({QStringLiteral("ZLCP"), QStringLiteral("ZLKH"), QStringLiteral("ZLK1")}) {
        m_shop = Startup().ThisShopId;
        EditStartup().ThisShopId = Here;
        code(100, Here, QStringLiteral("本店"), 0);
        code(117, Red, QStringLiteral("红色"), Warm);
        code(117, Blue, QStringLiteral("蓝色"), 0);
        code(123, 11000061, QStringLiteral("金卡"), 0);
        code(124, 11000071, QStringLiteral("面料商"), 0);
        // Loaded after the inserts, because the derived texts take names such as the level and the
        // shop from this cache.
        Load_ZLK1Cache();
        Products().clear();
        Members().clear();
    }
    ~DerivedTextsTest() override { EditStartup().ThisShopId = m_shop; }

    // Adds one row to the code table. Here n2 is the key of a colour's group, or 0 for none.
    static void code(long long type, long long key, const QString &name, long long n2) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,N2,PX) VALUES (0,?,?,?,?,0)"), {type, key, name, n2});
    }
    // Builds one variant group of six fields: size, colour, initial barcode, current barcode,
    // quantity, key. The barcode fills both barcode fields, so Red with 6901 and key 11000501
    // gives 99999999,11000011,6901,6901,,11000501.
    static QString variant(long long colour, const QString &barcode, long long key, const QString &quantity = {}) {
        return QStringLiteral("99999999,%1,%2,%2,%3,%4").arg(colour).arg(barcode, quantity).arg(key);
    }

    // What the copy of a product row made of these fields before they
    // were made on reading.
    static void expectEagerProductTexts(const ProductCacheEntry &e, int index, const QString &storedFrom,
                                        const QString &storedTo) {
        const QString id = NumberText(e.ID);
        // The position is part of the row texts, so an entry has to know where it stands in the
        // cache.
        const QString position = NumberText(static_cast<std::int64_t>(index));
        const QString key = NumberText(e.K1);
        const std::int64_t stock = ShopStockOf(e, Startup().ThisShopId);
        // Zero and negative stock both show as an empty cell.
        const QString stockCell = stock < 1 ? QString() : NumberText(stock);
        const QString priceCell = SingleText(SalePriceOf(e, Startup().ThisShopId));
        // KCXX is taken as the entry holds it, after the load has joined this shop's extra
        // variants, and not as the table stores it.
        const QString kcxx = e.KCXX;
        EXPECT_EQ(e.ColourGroupList, List_ZLCPColourGroups(kcxx));
        EXPECT_EQ(e.ColourList, List_ZLCPColours(kcxx));
        EXPECT_EQ(e.BarcodeList, BarcodeListOf(kcxx));
        EXPECT_EQ(e.SearchText, (e.BAHA.toString() + u' ' + e.MICE.toString() + u' ' + e.ZJFH.toString() + u' ' +
                                 e.PYFH.toString())
                                    .toUpper());
        EXPECT_EQ(e.ListRowText, JoinCells({id, position, key, QString(), e.DT, e.BAHA, e.MICE}));
        // The dates come in as arguments because the cache rewrites them on loading, so the
        // expected text cannot be taken from the inserted value.
        EXPECT_EQ(e.SpecialListRowText, JoinCells({id, position, key, e.BAHA, e.MICE, storedFrom, QString(), storedTo,
                                                   QString(), QString(), QString(), QString(), QString(), stockCell,
                                                   priceCell}));
        EXPECT_EQ(e.PickRowText,
                  JoinCells({id, position, key, QString(), e.DT, e.BAHA, e.MICE, stockCell, priceCell}));
    }

private:
    std::int64_t m_shop = 0;
};

TEST_F(DerivedTextsTest, ProductTextsMadeOnReadingEqualTheFormulasOfTheCopy) {
    const QString kcxx = variant(Red, QStringLiteral("6901"), 11000501) + u',' + variant(Blue, QStringLiteral("6902"), 11000502);
    const QString extra = variant(Red, QStringLiteral("6903"), 11000503, QStringLiteral("2"));
    // The shop's entry has six fields of its own before its variants. It repeats the two variants
    // of KCXX and adds 6903, which the product's own list lacks.
    const QString kcss = QStringLiteral("%1,2026-12-01,10:00:00,9,50.5,98.5,%2,%3").arg(Here).arg(kcxx, extra);
    sql(QStringLiteral("INSERT INTO ZLCP (K1,DT,TM,VE,BAHA,MICE,ZJFH,PYFH,MRJJ,MRSJ,SSRQ,GQRQ,KCXX,KCSS,TJSS) VALUES "
                       "(11000100,'2026-12-16','09:30:00',100,'a-01','衬衫','cs','chenshan',45.6,99,'1999-09-09',"
                       "'2027/1/5',?,?,?)"),
        {kcxx, kcss, QStringLiteral("%1,2026-12-01,2026-12-31,0.8").arg(Here)});
    // The only stock entry belongs to There, so this product has no entry for this shop. GQRQ is
    // left null to cover a missing end date.
    sql(QStringLiteral("INSERT INTO ZLCP (K1,DT,BAHA,MICE,MRSJ,SSRQ,KCXX,KCSS) VALUES "
                       "(11000101,'2026-12-17','B-02','长裤',120,'2026-03-01',?,?)"),
        {kcxx, QStringLiteral("%1,2026-12-01,10:00:00,-2,50,90").arg(There)});
    Load_ZLCPCache();
    ASSERT_EQ(Products().count(), 2);

    // The stored 2027/1/5 has to come out as 2027-01-05; a date already in that form stays as it
    // is.
    expectEagerProductTexts(Products()[1], 1, QStringLiteral("1999-09-09"), QStringLiteral("2027-01-05"));
    expectEagerProductTexts(Products()[2], 2, QStringLiteral("2026-03-01"), QString());
    // Only the 6903 group is appended. The two groups the shop's entry shares with the product
    // must not appear a second time.
    EXPECT_EQ(Products()[1].KCXX, kcxx + u',' + extra) << "this shop's extra variant joined the list";
    // Each group adds its initial and its current barcode, equal here, so each code stands twice.
    // The commas at both ends give the first and last codes the same borders as the rest.
    EXPECT_EQ(Products()[1].BarcodeList, QStringLiteral(",6901,6901,6902,6902,6903,6903,"));
    EXPECT_EQ(Find_ZLCPBarcode(QStringLiteral("6903")), 1);

    // A copy of an entry (as a unit of work keeps one) reads its own fields.
    ProductCacheEntry copy = Products()[1];
    EXPECT_EQ(copy.PickRowText.value(), Products()[1].PickRowText.value());
    // Changing the copy proves that its texts come from its own fields: a text still tied to the
    // original would show a-01 here.
    copy.BAHA = QStringLiteral("Z-99");
    EXPECT_EQ(copy.ListRowText.value().split(u'\t')[5], QStringLiteral("Z-99"));
    EXPECT_EQ(Products()[1].ListRowText.value().split(u'\t')[5], QStringLiteral("a-01"));

    // The blank entry and the blank entry of a failed add make no texts.
    EXPECT_EQ(Products()[0].PickRowText, QString());
    EXPECT_EQ(Products()[0].SearchText, QString());
    // No row has this key, so the add reports 0. Position 3, just past the two loaded products, is
    // then read as a blank entry.
    EXPECT_EQ(Add_ZLCPCache(11009999), 0);
    EXPECT_EQ(Products()[3].ListRowText, QString());
    EXPECT_EQ(Products()[3].BarcodeList, QString());
}

TEST_F(DerivedTextsTest, MemberTextsMadeOnReadingEqualTheFormulasOfTheCopy) {
    sql(QStringLiteral("INSERT INTO ZLKH (TDX,CB,KD,CS,K1,BAHA,MICE,ZJFH,PYFH,SHRI,FELE,JIFE,CZHI,SOQU,LXRM,LXDH,DIZI,ID) "
                       "VALUES (0,?,1,1,11000101,'HY0002','张三','ZS','ZHANGSAN','10815',11000061,12,-20,15,"
                       "'13912345678','','杭州',7)"),
        {Here});
    sql(QStringLiteral("INSERT INTO ZLKH (TDX,KD,CS,K1,BAHA,MICE,FELE,LXDH,DIZI,ID) VALUES "
                       "(0,1,2,11000102,'GH0001','杭州丝绸',11000071,'0571-8888','杭州',3)"));
    Load_ZLKHCache();
    ASSERT_EQ(Members().count(), 2);
    // The supplier was inserted second but stands first, since the cache is ordered by BAHA and
    // GH0001 comes before HY0002.
    const MemberCacheEntry &supplier = Members()[1];
    const MemberCacheEntry &member = Members()[2];
    // Only amounts above zero are shown: the member's 12 and 15 appear, while his CZHI of -20
    // gives an empty cell.
    const auto balance = [](double value) { return value > 0 ? NumberText(value) : QString(); };
    // A member's row has twelve cells and takes the phone number from LXRM, formatted for display.
    EXPECT_EQ(member.ListRowText,
              JoinCells({QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("11000101"), member.BAHA, member.MICE,
                         Get_ZLK1Name(123, member.FELE), FormatPhoneNumber(member.LXRM), Format_Birthday(member.SHRI),
                         balance(member.JIFE), balance(member.CZHI), balance(member.SOQU),
                         Get_ZLK1Name(ShopCodeType, member.CB)}));
    EXPECT_EQ(member.PickRowText,
              JoinCells({QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("11000101"), member.BAHA, member.MICE,
                         FormatPhoneNumber(member.LXRM), balance(member.JIFE), balance(member.CZHI),
                         balance(member.SOQU)}));
    // A supplier's row is shorter, takes its class from code type 124 instead of 123, and shows
    // LXDH as it is stored.
    EXPECT_EQ(supplier.ListRowText,
              JoinCells({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("11000102"), supplier.BAHA,
                         supplier.MICE, Get_ZLK1Name(124, supplier.FELE), supplier.LXDH, supplier.DIZI}));
    EXPECT_EQ(supplier.PickRowText, JoinCells({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("11000102"),
                                               supplier.BAHA, supplier.MICE, supplier.LXDH}));
    // Both kinds share one search text. Empty fields still add their separating blank, so the join
    // must not skip them.
    for (const MemberCacheEntry *e : {&supplier, &member})
        EXPECT_EQ(e->SearchText, QStringList({e->BAHA, e->MICE, e->ZJFH, e->PYFH, e->LXRM, e->LXDH, e->DIZI})
                                     .join(u' ')
                                     .toUpper());
    EXPECT_EQ(Members()[0].ListRowText, QString());
}

// The cache sorts the members in memory: the order is the database's
// ORDER BY BAHA, ties in table order, an empty number after a missing one.
TEST_F(DerivedTextsTest, MemberOrderIsTheDatabaseOrderOfTheNumbers) {
    // Covers what an order in memory could get wrong: a missing and an empty number, lower case, a
    // wide character, one number that begins another, and three alike.
    const QList<SqlValue> numbers = {QStringLiteral("HY0003"), QStringLiteral("hy0001"), SqlValue(), QStringLiteral("HY0003"),
                                     QString(),                QStringLiteral("HY00031"), QStringLiteral("张"),
                                     QStringLiteral("HY0002"), QStringLiteral("0"),  SqlValue(),
                                     QStringLiteral("HY0003")};
    // Raised before each insert, so keys follow the list order from 11000201 and tell apart the
    // rows with equal numbers.
    long long key = 11000200;
    for (const SqlValue &number : numbers)
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,KD,CS,K1,BAHA) VALUES (0,1,1,?,?)"), {++key, number});
    Load_ZLKHCache();
    auto rs = OpenRecordset(QStringLiteral("SELECT K1 FROM ZLKH ORDER BY BAHA"), 0);
    ASSERT_TRUE(rs);
    // Has to hold before the loop, which walks the query and the cache side by side and takes a
    // position for each row.
    ASSERT_EQ(Members().count(), rs->recordCount());
    for (int i = 1; !rs->eof(); ++i, rs->moveNext())
        EXPECT_EQ(Members()[i].K1, FieldWhole(rs->value(0))) << i;
    int firstAlike = 0;
    // Walks down from the end, so the last assignment leaves the lowest position among the entries
    // alike.
    for (int i = Members().count(); i >= 1; --i) {
        EXPECT_EQ(Find_ZLKHIndex(Members()[i].K1), i);
        if (Members()[i].BAHA == QStringLiteral("HY0003"))
            firstAlike = i;
    }
    EXPECT_EQ(Find_ZLKHCode(1, QStringLiteral("HY0003")), firstAlike) << "the first of three alike";
    EXPECT_EQ(Members()[firstAlike].K1, 11000201) << "ties keep the table order";
}

// The byte readers the loads use give the bytes of what the text readers
// give.
TEST(PackedBytesTest, ReadersOnBytesAgreeWithTheTextReaders) {
    const QString kcxx = QStringLiteral("1,2,6901,6902,,11000501,1,3,6903,6903,,11000502");
    // The cases cover a shop entry with an extra variant, an entry of another shop, shop keys with
    // a leading zero, a blank or trailing letters, a digit run into the first variant's size,
    // empty texts, an entry cut short, and wide characters. The text readers decide what is right
    // for each.
    const struct {
        QString kcxx;
        QString kcss;
        std::int64_t shop;
    } cases[] = {
        {kcxx, QStringLiteral("11000000,d,t,5,1,2,") + kcxx + QStringLiteral(",1,4,6905,,2,11000503"), 11000000},
        {kcxx, QStringLiteral("11000001,d,t,5,1,2,%1;011000000,d,t,1,1,2,%1,9,9,x,,1,11000509").arg(kcxx), 11000000},
        {kcxx, QStringLiteral(" 11000000x,d,t;11000000,d,t,3,1,2,5,6,%1").arg(kcxx), 11000000},
        {kcxx, QStringLiteral("11000000,d,t,3,1,2,9") + kcxx, 11000000},
        {kcxx, QString(), 11000000},
        {QString(), QStringLiteral("11000000,d,t,3"), 11000000},
        {QStringLiteral("1,2,码,码,,5,1"), QStringLiteral("一,d;11000000,甲,,码,1,2,码,码,,5,1,8"), 11000000},
    };
    for (const auto &c : cases) {
        const QByteArray kcxxBytes = c.kcxx.toUtf8();
        const QByteArray kcssBytes = c.kcss.toUtf8();
        EXPECT_EQ(QString::fromUtf8(ExtendedVariantListUtf8(kcxxBytes, kcssBytes, c.shop)),
                  ExtendedVariantList(c.kcxx, c.kcss, c.shop))
            << c.kcss.toStdString();
        const auto entry = ShopEntryOf(c.kcss, c.shop);
        const auto entryBytes = ShopEntryOfUtf8(kcssBytes, c.shop);
        // An assertion, because the block below dereferences both results and may do so only if
        // both readers agree that the entry exists.
        ASSERT_EQ(entry.has_value(), entryBytes.has_value()) << c.kcss.toStdString();
        if (entry) {
            EXPECT_EQ(QString::fromUtf8(*entryBytes), entry->toString());
            // Goes past the end of short entries on purpose: 11000000,d,t,3 has four fields, so
            // numbers 4 to 7 test how a missing field reads.
            for (int n = 0; n < 8; ++n)
                EXPECT_EQ(QString::fromUtf8(FieldOfUtf8(*entryBytes, n)), FieldOf(*entry, n).toString());
        }
        QStringList walked;
        ForEachBarcodeUtf8(kcxxBytes, [&](QByteArrayView code) { walked.append(QString::fromUtf8(code)); });
        QStringList fromList = BarcodeListOf(c.kcxx).split(u',', Qt::SkipEmptyParts);
        // The walk gives a code once where a group's two barcodes are equal, while the list
        // repeats it. Dropping neighbours that repeat turns 6901,6902,6903,6903 into
        // 6901,6902,6903.
        fromList.erase(std::unique(fromList.begin(), fromList.end()), fromList.end());
        EXPECT_EQ(walked, fromList) << c.kcxx.toStdString();
        const QList<VariantEntry> variants = ParseVariantList(c.kcxx);
        // Some codes must not be found in the first list: 6905 occurs only in a shop entry, and
        // 11000502 is a variant key and not a barcode.
        for (const QString &code : {QStringLiteral("6901"), QStringLiteral("6903"), QStringLiteral("6905"),
                                   QStringLiteral("码"), QStringLiteral("11000502"), QStringLiteral("x")}) {
            const auto listed = std::find_if(variants.cbegin(), variants.cend(), [&](const VariantEntry &v) {
                return v.initialBarcode == code || v.currentBarcode == code;
            });
            const std::optional<VariantEntry> found = VariantOfBarcodeUtf8(kcxxBytes, code.toUtf8());
            ASSERT_EQ(found.has_value(), listed != variants.cend()) << c.kcxx.toStdString() << " " << code.toStdString();
            if (found) {
                // Comparing the formatted groups covers all the fields at once, so a right barcode
                // taken from the wrong group also fails.
                EXPECT_EQ(FormatVariantGroup(*found), FormatVariantGroup(*listed)) << code.toStdString();
            }
        }
    }
}

// A scan finds its variant in the list's bytes: the first group whose
// initial or current barcode is the code, as the parsed list finds it,
// whatever else in the list looks like the code.
TEST(PackedBytesTest, VariantOfBarcodeIsTheParsedListsFirstCarrier) {
    // Each list sets a trap for a search over raw bytes, which can hit the code in a field that is
    // no barcode or in the middle of a longer one.
    const QString lists[] = {
        QStringLiteral("6901,2,6901,6902,,6901,1,3,6903,6901,,11000502"), // the code first as a key
        QStringLiteral(",,690,6901,,1,,,6901,,,2"),                        // empty fields, a shorter code first
        QStringLiteral("1,2,,6901,,5,1,3,6901"),                            // a short last group
        QStringLiteral("1,2,69011,16901,,5,1,3,x,6901,,6"),                 // the code inside longer codes
        QStringLiteral("1,2,码,码,,5,1,2,,,,8"),                             // wide characters; empty barcodes
        QStringLiteral("1,2,a,b,,5,1,2,c,d,,8,6901"),                       // the code in a group's first field
        QStringLiteral("6901"),
        QStringLiteral(","),
        QString(),
    };
    for (const QString &kcxx : lists) {
        const QList<VariantEntry> variants = ParseVariantList(kcxx);
        // 690 is the start of 6901, and 1,2 spans two fields, so neither may match merely because
        // its bytes occur. The empty code matches an empty barcode exactly where the parsed list
        // says so.
        for (const QString &code : {QStringLiteral("6901"), QStringLiteral("690"), QStringLiteral("码"),
                                    QStringLiteral("d"), QString(), QStringLiteral("1,2")}) {
            // The reference answer: the first parsed group, in list order, that carries the code
            // in either barcode field.
            const auto listed = std::find_if(variants.cbegin(), variants.cend(), [&](const VariantEntry &v) {
                return v.initialBarcode == code || v.currentBarcode == code;
            });
            const std::optional<VariantEntry> found = VariantOfBarcodeUtf8(kcxx.toUtf8(), code.toUtf8());
            ASSERT_EQ(found.has_value(), listed != variants.cend()) << kcxx.toStdString() << " " << code.toStdString();
            if (found) {
                EXPECT_EQ(FormatVariantGroup(*found), FormatVariantGroup(*listed))
                    << kcxx.toStdString() << " " << code.toStdString();
            }
        }
    }
}

// What a line takes of a group is read from the bytes without the group's
// texts; at any start it must be what the group's texts give.
TEST(PackedBytesTest, VariantLineKeysAreTheGroupsTextsRead) {
    // The odd keys check that both ways of reading a number agree on blanks, signs, halves,
    // exponents, letters, full-width digits and numbers too long to hold.
    const QString lists[] = {
        QStringLiteral("11000002,11000005,6901,6902,,11000101,11000003,11000005,6903,6903,,11000102"),
        QStringLiteral(" 12 ,3/5,a,b,7,99"),                     // blanks, a fraction, a quantity
        QStringLiteral("2.5,-3.5,a,b,,x1,1e3,0x10,c,d,,"),       // halves, an exponent, a key with letters
        QStringLiteral("码,１２,a,b,数,键,12345678901234567890123456789012345,9,c,d,,5"), // wide, too long
        QStringLiteral("1,2,,6901,,5,1,3,6901"),                 // a short last group
        QStringLiteral(",,,,,"),
        QStringLiteral("7"),
        QString(),
    };
    for (const QString &kcxx : lists) {
        const QByteArray bytes = kcxx.toUtf8();
        // Tries each byte offset and one step beyond either end, so a start may fall inside a
        // field or inside a multi-byte character. A list of one byte is read at -1, 0, 1 and 2.
        for (qsizetype start = -1; start <= bytes.size() + 1; ++start) {
            const std::optional<VariantEntry> group = VariantGroupAtUtf8(bytes, start);
            const std::optional<VariantLineKeys> keys = VariantLineKeysAtUtf8(bytes, start);
            // Both readers must refuse the same starts; only after that may the loop skip the ones
            // that gave nothing.
            ASSERT_EQ(keys.has_value(), group.has_value()) << kcxx.toStdString() << " @" << start;
            if (!keys)
                continue;
            const VariantLineKeys expected = VariantLineKeysOf(*group);
            EXPECT_EQ(keys->sizeKey, expected.sizeKey) << kcxx.toStdString() << " @" << start;
            EXPECT_EQ(keys->colourKey, expected.colourKey) << kcxx.toStdString() << " @" << start;
            EXPECT_EQ(keys->quantity, expected.quantity) << kcxx.toStdString() << " @" << start;
            EXPECT_EQ(keys->variantKey, expected.variantKey) << kcxx.toStdString() << " @" << start;
        }
    }
    // A check against literal values, since the loop above would not notice a mistake that both
    // readers share.
    const VariantLineKeys first =
        *VariantLineKeysAtUtf8(QByteArrayLiteral("11000002,11000005,6901,6902,,11000101"), 0);
    EXPECT_EQ(first.sizeKey, 11000002);
    EXPECT_EQ(first.colourKey, 11000005);
    EXPECT_EQ(first.quantity, QString());
    EXPECT_EQ(first.variantKey, QStringLiteral("11000101"));
}

// A shop's prices are read from the cached bytes; whatever the field
// holds, the price is what the field's text reads as, and a negative one
// gives the product's own.
TEST(PackedBytesTest, ShopPricesReadAsTheirFieldsTextsRead) {
    // The same text goes into both price fields. The set mixes plain numbers with signs, blanks,
    // fractions, wide digits, trailing characters and texts of more than thirty digits.
    const QString fields[] = {
        QStringLiteral("98.5"), QString(), QStringLiteral(" 12.5"), QStringLiteral("3/5"), QStringLiteral("-1"),
        QStringLiteral("1e3"), QStringLiteral("１２"), QStringLiteral("12元"), QStringLiteral("00099"),
        QStringLiteral("\t7"), QString(40, u'9'), QStringLiteral("45.6") + QString(30, u'1'),
    };
    for (const QString &field : fields) {
        ProductCacheEntry e;
        // The two fallback prices differ, so a mix-up of purchase and sale price shows. Both are
        // exact in a float and can be compared for equality.
        e.MRJJ = 55.5f;
        e.MRSJ = 77.5f;
        // Another shop's entry with other prices comes first, so a reader that does not look for
        // the shop would return 1 or 2.
        e.KCSS = CacheText(QStringLiteral("11000009,2026-12-01,10:00:00,3,1,2;11000000,2026-12-01,10:00:00,3,%1,%1")
                               .arg(field));
        const double value = Val(field);
        // 98.5 is used as it is, while -1 falls back to 77.5. A field that reads as 0 counts as a
        // price of 0 and not as a missing one.
        EXPECT_EQ(SalePriceOf(e, 11000000), value >= 0 ? static_cast<float>(value) : 77.5f) << field.toStdString();
        EXPECT_EQ(PurchasePriceOf(e, 11000000), value >= 0 ? static_cast<float>(value) : 55.5f) << field.toStdString();
        EXPECT_EQ(SalePriceOf(e, 11000001), 77.5f) << "no entry of the shop";
    }
}

TEST(CacheTextTest, KeepsEveryTextAsItReads) {
    // The lengths run from empty across seven and eight bytes to longer texts, with wide
    // characters and one that needs a surrogate pair.
    const QString texts[] = {QString(), QStringLiteral("a"), QStringLiteral("1234567"), QStringLiteral("12345678"),
                             QStringLiteral("纯棉圆领短袖T恤"), QString::fromUtf16(u"\U0001F600x"), QStringLiteral("  ")};
    for (const QString &text : texts) {
        const CacheText cached(text);
        EXPECT_EQ(cached.toString(), text);
        EXPECT_TRUE(cached == text);
        EXPECT_EQ(cached.isEmpty(), text.isEmpty());
        // The size counts UTF-16 units and not the stored bytes: the emoji followed by x has 3
        // units but takes 5 bytes in UTF-8.
        EXPECT_EQ(cached.utf16Size(), text.size());
        // The hash of a cached text must equal that of the plain text, so that a lookup can start
        // from a QString.
        EXPECT_EQ(cached.hash(), CacheText::HashOf(text));
        CacheText copy = cached;
        EXPECT_EQ(copy, cached);
        CacheText moved = std::move(copy);
        EXPECT_EQ(moved.toString(), text);
        // The standard leaves a moved-from object unspecified in general; CacheText promises more,
        // namely that it reads as empty.
        EXPECT_TRUE(copy.isEmpty());
    }
    // Bytes that are not UTF-8 are kept as the QString that reads them.
    const QByteArray broken("ab\xff\xfe" "cdefgh");
    // QString puts replacement characters where the bytes are invalid, and the cached text must
    // read the same. The literal above is split because the letters after \xfe would otherwise
    // count as hex digits.
    EXPECT_EQ(CacheText::fromUtf8(broken).toString(), QString::fromUtf8(broken));
    EXPECT_EQ(CacheText::fromUtf8(QByteArrayView("HY0001")), QStringLiteral("HY0001"));
}

// A load's texts lie in its cache's arena and go with it, never one by one;
// whatever takes a text out of an entry (a copy, the entry a save keeps
// aside) takes bytes of its own.
TEST(CacheTextTest, ATextOfAnArenaIsCopiedOutOfIt) {
    const QString longText = QStringLiteral("纯棉圆领短袖T恤");
    CacheText copied;
    // Starts with a long text of its own, so the assignment below also has to replace storage
    // already held.
    CacheText assigned(QStringLiteral("先前的一段长文本"));
    // Declared after copied and assigned and therefore destroyed before them, which is sound only
    // if neither still points into it.
    TextArena arena;
    {
        CacheText held = CacheText::fromUtf8(longText.toUtf8(), &arena);
        const CacheText shortText = CacheText::fromUtf8("HY01", &arena);
        EXPECT_EQ(held, longText);
        EXPECT_EQ(shortText, QStringLiteral("HY01"));
        // The address is kept to tell a text that shares the arena's bytes from one that has its
        // own.
        const char *inArena = held.utf8().data();

        // The two ways out of the arena: the copy constructor here, copy assignment on the next
        // line.
        copied = CacheText(held);
        assigned = held;
        EXPECT_EQ(copied, longText);
        EXPECT_NE(copied.utf8().data(), inArena);
        EXPECT_NE(assigned.utf8().data(), inArena);

        const CacheText moved = std::move(held);
        EXPECT_EQ(moved.utf8().data(), inArena) << "a move within the cache keeps the bytes where they are";
        held = CacheText(QStringLiteral("另一段很长的文本")); // refilled from the heap
        EXPECT_EQ(held, QStringLiteral("另一段很长的文本"));
        // Texts still in an emptied arena are passed over, never freed.
        arena.release();
    }
    // Read after the release, when only bytes of their own can still give the text.
    EXPECT_EQ(copied, longText);
    EXPECT_EQ(assigned, longText);
    EXPECT_EQ(CacheText::fromUtf8(longText.toUtf8(), &arena), longText) << "the arena fills again";
}

// Texts of a load lie byte after byte in the arena, whatever their length:
// each reads back whole, and none runs into its neighbours; a text too
// long for the field's count takes a block of its own.
TEST(CacheTextTest, TextsPackedInAnArenaReadBackWhole) {
    // Pieces of one, four, six and eight bytes, so that texts of many sizes lie side by side and
    // wide characters meet the borders.
    const QString pieces[] = {QStringLiteral("12345678"), QStringLiteral("纯棉"), QStringLiteral("x"),
                              QStringLiteral("9"), QString::fromUtf16(u"\U0001F600")};
    std::vector<QString> texts;
    // The lengths go byte by byte across 16384, and the largest lies far above it.
    for (const int length : {8, 9, 13, 31, 560, 16383, 16384, 16385, 40000}) {
        for (const QString &piece : pieces) {
            QString text;
            // Whole pieces are added until the length is reached, so a text may pass it: the
            // six-byte piece gives 12 bytes for a length of 8.
            while (text.toUtf8().size() < length)
                text += piece;
            texts.push_back(text);
        }
    }
    TextArena arena;
    // Declared after the arena, so the texts are gone before the bytes they lie in.
    std::vector<CacheText> held;
    // All texts are filed before the first is read, so one that overwrote its neighbour is caught
    // in the loop below.
    for (const QString &text : texts)
        held.push_back(CacheText::fromUtf8(text.toUtf8(), &arena));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QString &text = texts[i];
        EXPECT_EQ(held[i].toString(), text) << i;
        EXPECT_EQ(held[i].utf8(), text.toUtf8()) << i;
        EXPECT_EQ(held[i].utf16Size(), text.size()) << i;
        EXPECT_EQ(held[i].hash(), CacheText::HashOf(text)) << i;
        // The bar already in the string shows that appendTo adds to the text and does not replace
        // it.
        QString appended = QStringLiteral("|");
        held[i].appendTo(appended);
        EXPECT_EQ(appended, u'|' + text) << i;
        // A prefetch must not change what the text holds, so the copy below is made and compared
        // after it.
        held[i].prefetch();
        const CacheText copy = held[i];
        EXPECT_EQ(copy, text) << i;
    }
    held.clear();
}

// A stamp text reads back as the units it was given, whatever they are:
// Latin-1 kept in place, any other text through its filed copy.
TEST(CacheTextTest, AStampTextReadsBackItsUnits) {
    // Mixes Latin-1 texts, with letters beyond ASCII and control characters, and texts outside
    // Latin-1, each both longer and shorter than the field or close to its ten units.
    const QString texts[] = {QStringLiteral("2026-12-16"), QStringLiteral("é2026-12-ÿ"), QStringLiteral("二〇二六年十二月十六日"),
                             QString::fromUtf16(u"\U0001F600-12-16xx"), QStringLiteral("\t\n=\"x'---a"),
                             QStringLiteral("2026"), QStringLiteral("二〇")};
    for (const QString &text : texts) {
        // As the old units read: the first ten, zeros after a short text.
        QString expected = text.left(10);
        // 2026 becomes four digits and six zero units. A text of ten units or more gets nothing
        // added, as left(10) has already cut it.
        expected.append(QString(10 - expected.size(), QChar(0)));
        const FixedText<10> kept(text);
        EXPECT_FALSE(kept.isEmpty());
        EXPECT_EQ(kept.toString(), expected) << text.toStdString();
        QString row = QStringLiteral("|");
        kept.appendTo(row);
        EXPECT_EQ(row, u'|' + expected) << text.toStdString();
        EXPECT_EQ(kept, FixedText<10>(text)) << "the same text is the same field";
        // The same rule at another width: the first three units, with zeros filling up a text of
        // two.
        EXPECT_EQ(FixedText<3>(text).toString(), expected.left(3)) << text.toStdString();
    }
    // The dates differ only in their tenth unit, the last one the field keeps, so a comparison
    // that stopped short would call them equal.
    EXPECT_NE(FixedText<10>(QStringLiteral("二〇二六年十二月十六日")), FixedText<10>(QStringLiteral("二〇二六年十二月十七日")));
    EXPECT_NE(FixedText<10>(QStringLiteral("2026-12-16")), FixedText<10>(QStringLiteral("2026-12-17")));
    EXPECT_TRUE(FixedText<8>().isEmpty());
    EXPECT_EQ(FixedText<8>().toString(), QString());
    // fromAscii fills up with blanks, unlike the zero units above: five characters in a field of
    // eight get three blanks. A longer text is cut to the width.
    EXPECT_EQ(FixedText<8>::fromAscii("12:30").toString(), QStringLiteral("12:30   "));
    EXPECT_EQ(FixedText<3>::fromAscii("12345").toString(), QStringLiteral("123"));
}

// A run of keys filed through a filler answers as keys inserted one by one,
// also when more come than room was reserved for.
TEST(HashIndexTest, AFillerFilesAsInsertsDo) {
    // No room reserved, less than the 3000 entries need, and more than they need.
    for (const int reserved : {0, 100, 5000}) {
        HashIndex filled;
        HashIndex inserted;
        filled.reserve(reserved);
        // Only 700 hashes for 3000 entries, so each is shared by four or five of them.
        const auto hashOf = [](int key) { return HashIndex::hashOfKey(key % 700); };
        {
            // The block ends the filler's life before the index is read.
            HashIndex::Filler filler(filled);
            for (int i = 1; i <= 3000; ++i) {
                filler.add(hashOf(i), i);
                inserted.insert(hashOf(i), i);
            }
        }
        EXPECT_EQ(filled.count(), 3000) << reserved;
        for (int key = 0; key < 700; ++key) {
            // The filter picks the holders of the key among the entries found. For key 7 they are
            // 7, 707, 1407, 2107 and 2807, so the lowest is 7 and the highest 2807.
            const auto holds = [key](int i) { return i % 700 == key; };
            EXPECT_EQ(filled.lowestWhere(hashOf(key), holds), inserted.lowestWhere(hashOf(key), holds)) << key;
            EXPECT_EQ(filled.highestWhere(hashOf(key), holds), inserted.highestWhere(hashOf(key), holds)) << key;
        }
    }
}

TEST(HashIndexTest, AnswersTheLowestAndHighestHolderThroughCollisionsAndRemovals) {
    HashIndex index;
    // Every key under the same few hashes: each lookup sees the others too.
    const auto hashOf = [](int key) { return static_cast<std::size_t>(key % 3); };
    // Maps each position to its key. It has 2001 places so that positions 1 to 2000 index it
    // directly and 0 stays unused.
    std::vector<int> keyOf(2001, 0);
    for (int i = 1; i <= 2000; ++i) {
        keyOf[static_cast<std::size_t>(i)] = i % 50;
        index.insert(hashOf(i % 50), i);
    }
    // The index knows only hashes and positions, so the caller supplies the test for the real key.
    // The key is captured by value because the filter outlives this call.
    const auto holds = [&](int key) { return [&, key](int i) { return keyOf[static_cast<std::size_t>(i)] == key; }; };
    // Positions with key 7 are 7, 57 and so on up to 1957, since 2007 is past the end. Key 0
    // starts at 50, as position 0 was not inserted.
    EXPECT_EQ(index.lowestWhere(hashOf(7), holds(7)), 7);
    EXPECT_EQ(index.highestWhere(hashOf(7), holds(7)), 1957);
    EXPECT_EQ(index.lowestWhere(hashOf(0), holds(0)), 50);
    // Removes 39 of the 40 holders and leaves one in the middle, so the lowest and the highest
    // must both move to 1007.
    for (int i = 7; i <= 2000; i += 50)
        if (i != 1007)
            index.erase(hashOf(7), i);
    EXPECT_EQ(index.lowestWhere(hashOf(7), holds(7)), 1007);
    EXPECT_EQ(index.highestWhere(hashOf(7), holds(7)), 1007);
    index.erase(hashOf(7), 1007);
    // 0 means that no entry fits, which is unambiguous because the positions inserted start at 1.
    EXPECT_EQ(index.lowestWhere(hashOf(7), holds(7)), 0);
    EXPECT_EQ(index.lowestWhere(hashOf(8), holds(8)), 8) << "the others stay reachable after the removals";
    // All 40 holders of key 7 are gone by now, 39 in the loop and 1007 after it, which leaves
    // 1960.
    EXPECT_EQ(index.count(), 2000 - 40);
    index.clear();
    EXPECT_EQ(index.lowestWhere(hashOf(8), holds(8)), 0);
}

} // namespace
