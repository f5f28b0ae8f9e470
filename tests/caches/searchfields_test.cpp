/*
 * Checks two shortcuts against the longer way they stand in for: appending a kept text to a row
 * must add what its toString gives, and matching a product or party field by field must answer as
 * matching its made search text does. The search tests write rows first, load the caches from them
 * and then walk the entries. A last test pins which parts of a product's KCXX text count as
 * barcodes.
 */
#include "caches/cachetext.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "tests/support/cachefixture.h"

namespace {

TEST(CacheTextAppendTest, AppendsWhatToStringReads) {
    // The texts vary in length and in script: empty, one letter, seven and eight characters,
    // Chinese, an accented letter, one character that takes two UTF-16 units, and a long mixed
    // text.
    const QStringList texts = {"", "A", "K000123", "K0001234", "纯棉衬衫", "é", "𝒜x",
                               "老顾客，喜欢宽松款 with a long tail of Latin text"};
    for (const QString &text : texts) {
        const CacheText kept(text);
        // The row already holds text, so an append that replaced it instead of adding to it would
        // fail.
        QString row = QStringLiteral("x\t");
        kept.appendTo(row);
        EXPECT_EQ(row, QStringLiteral("x\t") + kept.toString()) << text.toStdString();
    }
    // Stamp texts too.
    QString row;
    FixedText<10>(QStringLiteral("2026-12-16")).appendTo(row);
    // An unset text adds nothing, neither blanks nor null characters, so the row still ends after
    // the date.
    FixedText<10>().appendTo(row);
    EXPECT_EQ(row, QStringLiteral("2026-12-16"));
}

// The lists match the caches' search texts field by field: the answer is
// the one the made search text gives.
class SearchFieldsTest : public CacheFixture {
protected:
    SearchFieldsTest() : CacheFixture({QStringLiteral("ZLCP"), QStringLiteral("ZLKH")}) {}
};

TEST_F(SearchFieldsTest, ProductsAndPartiesMatchAsTheirSearchTexts) {
    sql(QStringLiteral("INSERT INTO ZLCP (K1,BAHA,MICE,ZJFH,PYFH,KCXX,KCSS) VALUES "
                       "(20000001,'k-01','纯棉衬衫','CMCS','chunmianchenshan','',''),"
                       "(20000002,'Straße 2','宽松','','kuansong','',''),"
                       "(0,'k-03','removed','','','','')"));
    sql(QStringLiteral("INSERT INTO ZLKH (TDX,CS,K1,BAHA,MICE,ZJFH,PYFH,LXRM,LXDH,DIZI) VALUES "
                       "(0,1,40000001,'hy01','王丽','WL','wangli','13912345678','0571-1','杭州市西湖区'),"
                       "(0,2,41000001,'gh01','杭州服饰','','','','','')"));
    Load_ZLCPCache();
    Load_ZLKHCache();
    // No expected answers are written down, only that both ways agree. "hy01 139" takes its words
    // from two fields, "chun shan" takes two pieces of one, and "STRASSE" meets the ß of "Straße
    // 2".
    const QStringList typed = {"", "K-01", "chun shan", "cmcs", "STRASSE", "ss", "宽松", "k", "x", "removed",
                               "hy01 139", "wangli 西湖", "0571", "服饰", "丽  wl"};
    for (const QString &t : typed) {
        const SearchWords words(t);
        for (int i = 1; i <= Products().count(); ++i)
            EXPECT_EQ(ProductMatchesSearch(words, Products()[i]), words.matches(Products()[i].SearchText.value()))
                << t.toStdString() << " product " << i;
        for (int i = 1; i <= Members().count(); ++i)
            EXPECT_EQ(MemberMatchesSearch(words, Members()[i]), words.matches(Members()[i].SearchText.value()))
                << t.toStdString() << " party " << i;
    }
}

TEST_F(SearchFieldsTest, AProductHoldsABarcodeOnlyAsAWholeBarcode) {
    sql(QStringLiteral("INSERT INTO ZLCP (K1,BAHA,KCXX,KCSS) VALUES "
                       "(20000001,'A','11000101,11000111,6901,6902,,30000001,11000102,11000111,6903,6903,,30000002',''),"
                       "(20000002,'B','11000101,6901,x,y,,30000003','')"));
    Load_ZLCPCache();
    struct Case {
        int index;
        const char *code;
        bool holds;
    };
    // Read in groups of six, KCXX yields barcodes from the third and fourth places. So 6901 is
    // held by product 1 but not by product 2, where it stands second. Part of a barcode, two
    // joined by a comma, the empty place and a different letter case do not count.
    const Case cases[] = {
        {1, "6901", true},  {1, "6902", true},  {1, "6903", true}, {1, "690", false},
        {1, "11000101", false}, // a size key, not a barcode
        {1, "6901,6902", false}, {1, "", false}, {2, "6901", false}, {2, "X", false}, {2, "x", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Products().holdsBarcode(c.index, QString::fromLatin1(c.code)), c.holds) << c.index << " " << c.code;
}

} // namespace
