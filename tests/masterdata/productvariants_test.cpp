/*
 * Drives the conversion of grid rows into two comma-joined texts, the product's KCXX and this
 * shop's variant part, and the upkeep of the semicolon-joined stock text that holds one entry per
 * shop. Rows go through Build_KCXX together with flags for the dimensions in use and a source of
 * new variant keys; several tests read the result back with ParseVariantList. A variant takes six
 * fields: size key, colour key, two barcodes, quantity and variant key. The row tests look names
 * up in the code cache, so the codes have to be loaded before a row is built. The stock text tests
 * work on plain strings and need no fixture.
 */
#include "caches/codecache.h"
#include "core/startupvalues.h"
#include "masterdata/productvariants.h"
#include "tests/masterdata/masterdatafixture.h"

namespace {

// The grid's rows turned into KCXX and this shop's variant part, over a
// code table with an "M" in two size groups and two colours.
class ProductVariantsTest : public MasterDataFixture {
protected:
    // The base fixture comes first, and the codes are added before Codes().load(), because names
    // are looked up in the loaded cache. The two "M" entries differ in their last argument, 1 and
    // 2, so a test can tell a picked key from one found by name.
    void SetUp() override {
        MasterDataFixture::SetUp();
        sizeS = addCode(116, QStringLiteral("S"));
        sizeM = addCode(116, QStringLiteral("M"), 0, 1);
        sizeM2 = addCode(116, QStringLiteral("M"), 0, 2);
        red = addCode(117, QStringLiteral("红"));
        Codes().load();
    }

    // An empty variantKey makes the row a new variant, which draws its key from keys(). The
    // barcodes are fixed as "I" and "C", so an expected text shows whether they were carried over
    // or generated.
    static VariantRow row(const QString &size, const QString &sizeTag, const QString &colour,
                          const QString &colourTag, const QString &quantity = {}, const QString &variantKey = {}) {
        VariantRow r;
        r.sizeName = size;
        r.sizeKey = sizeTag;
        r.colourName = colour;
        r.colourKey = colourTag;
        r.quantity = quantity;
        r.variantKey = variantKey;
        r.initialBarcode = QStringLiteral("I");
        r.currentBarcode = QStringLiteral("C");
        return r;
    }

    // Keys 50000001, 50000002, ... for new variants.
    std::function<std::int64_t()> keys() {
        // The lambda holds the fixture's this pointer, so it must not be kept beyond the test. The
        // count goes up before it is added, which makes the first key 50000001.
        return [this] { return 50000000 + ++drawn; };
    }

    QString k(std::int64_t key) const { return QString::number(key); }

    std::int64_t sizeS = 0, sizeM = 0, sizeM2 = 0, red = 0;
    // Counts the keys handed out, so a test can also prove that none was asked for. GoogleTest
    // builds a new fixture for each test, so it starts at 0 every time.
    int drawn = 0;
};

// A row counts when a dimension in use has a name, and the other dimension then becomes AllKey. A
// name in a dimension that is switched off does not count: size "S" with sizes off and no colour
// gives nothing. With both dimensions off even a blank row is taken, as AllKey for both.
TEST_F(ProductVariantsTest, RowsAreTakenByTheDimensionsInUse) {
    const QString all = QString::number(AllKey);
    struct Case {
        bool spec, model;
        VariantRow row;
        QString expected; // size key, colour key of the group; empty: not taken
    } cases[] = {
        {true, true, row(QStringLiteral("S"), k(sizeS), {}, {}), k(sizeS) + u',' + all},
        {true, true, row({}, {}, {}, {}), {}},
        {true, true, row(QStringLiteral("  "), {}, {}, {}), all + u',' + all}, // blanks are a name
        {false, true, row(QStringLiteral("S"), k(sizeS), {}, {}), {}},
        {true, false, row({}, {}, QStringLiteral("红"), k(red)), {}},
        {false, false, row({}, {}, {}, {}), all + u',' + all},
        // Two sizes of one name: the key picked, not the first of the name.
        {true, true, row(QStringLiteral("M"), k(sizeM2), QStringLiteral(" 红"), k(red)), k(sizeM2) + u',' + k(red)},
        // A name without a Tag is looked up; an unknown one is 0.
        {true, true, row(QStringLiteral("M"), {}, QStringLiteral("绿"), {}), k(sizeM) + QStringLiteral(",0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // Each case is built on its own, so the text holds one variant at most. The third flag,
        // which turns on generated barcodes, stays off here.
        const BuiltVariants built = Build_KCXX(11000100, {c.row}, {c.spec, c.model, false}, keys());
        // Fields 0 and 1 are the size and colour keys. For a row that is not taken the whole text
        // is empty, and so is the section, which matches the empty expectation.
        EXPECT_EQ(built.kcxx.section(u',', 0, 1), c.expected);
    }
}

// An empty name alone does not clear a stored key, since the name may be missing just because its
// code entry is gone. The emptied flags are what tell the two apart. One emptied cell turns that
// dimension into AllKey; with both emptied the variant is dropped.
TEST_F(ProductVariantsTest, ALoadedVariantKeepsItsKeysUnlessTheCellWasEmptied) {
    // A size whose code entry was removed loads with an empty name.
    VariantRow removed = row({}, QStringLiteral("11999999"), QStringLiteral(" 红"), k(red), QStringLiteral("2"),
                             QStringLiteral("31000001"));
    VariantRow bothGone = row({}, QStringLiteral("11999999"), {}, QStringLiteral("11999998"), {}, QStringLiteral("31000002"));
    VariantRow emptied = row({}, k(sizeS), QStringLiteral(" 红"), k(red), {}, QStringLiteral("31000003"));
    emptied.sizeEmptied = true;
    VariantRow given = row({}, k(sizeS), {}, k(red), {}, QStringLiteral("31000004"));
    given.sizeEmptied = given.colourEmptied = true;
    // Four rows go in and three variants come out in the same order, so index 2 is the row whose
    // size was emptied.
    const QList<VariantEntry> variants =
        ParseVariantList(Build_KCXX(11000100, {removed, bothGone, emptied, given}, {}, keys()).kcxx);
    ASSERT_EQ(variants.size(), 3) << "the variant given up goes";
    EXPECT_EQ(variants[0].sizeKey, QStringLiteral("11999999"));
    EXPECT_EQ(variants[1].colourKey, QStringLiteral("11999998"));
    EXPECT_EQ(variants[2].sizeKey, QString::number(AllKey));
    EXPECT_EQ(drawn, 0) << "loaded variants keep their keys";
}

// The same two rows are written twice. In KCXX the fifth field stays empty for both, while the
// shop's text carries "2.5" and turns the unreadable "x" into 0. The first row has no variant key
// and draws 50000001; the second keeps 31000001.
TEST_F(ProductVariantsTest, QuantitiesGoOnlyIntoTheShopsPart) {
    const BuiltVariants built =
        Build_KCXX(11000100, {row(QStringLiteral("S"), k(sizeS), {}, {}, QStringLiteral("2.5")),
                              row(QStringLiteral("M"), k(sizeM), {}, {}, QStringLiteral("x"), QStringLiteral("31000001"))},
                   {}, keys());
    const QString all = QString::number(AllKey);
    // The placeholder %2 stands twice in the pattern, because neither row has a colour and both
    // carry AllKey there.
    EXPECT_EQ(built.kcxx, QStringLiteral("%1,%2,I,C,,50000001,%3,%2,I,C,,31000001").arg(k(sizeS), all, k(sizeM)));
    EXPECT_EQ(built.shopVariantText,
              QStringLiteral("%1,%2,I,C,2.5,50000001,%3,%2,I,C,0,31000001").arg(k(sizeS), all, k(sizeM)));
    // The total is a whole number: 2.5 and 0 together give 2.
    EXPECT_EQ(built.stockTotal, 2);
}

// A generated barcode is the product key split in two, then the last four digits of size key plus
// colour key. Both of the first two sums are 111000000 and end in 0000, so the second variant ends
// in its own key, 50000002, instead. The third has no colour: 11000002 + 99999999 = 111000001,
// which ends in 0001 and is still free.
TEST_F(ProductVariantsTest, GeneratedBarcodesThatWouldRepeatEndInTheVariantKey) {
    // 11000001 + 99999999 and 11010001 + 99989999 end alike: 0000.
    const VariantRow first = row(QStringLiteral("a"), QStringLiteral("11000001"), {}, {});
    const VariantRow second = row(QStringLiteral("b"), QStringLiteral("11010001"), QStringLiteral("c"), QStringLiteral("99989999"));
    const VariantRow third = row(QStringLiteral("d"), QStringLiteral("11000002"), {}, {});
    const QList<VariantEntry> variants =
        ParseVariantList(Build_KCXX(12345678, {first, second, third}, {true, true, true}, keys()).kcxx);
    ASSERT_EQ(variants.size(), 3);
    EXPECT_EQ(variants[0].currentBarcode, QStringLiteral("1234-5678-0000"));
    EXPECT_EQ(variants[1].currentBarcode, QStringLiteral("1234-5678-50000002"));
    EXPECT_EQ(variants[2].currentBarcode, QStringLiteral("1234-5678-0001"));
    // Only the current barcode is generated; the initial one keeps what the row held.
    EXPECT_EQ(variants[0].initialBarcode, QStringLiteral("I"));
}

// An entry is the shop key, date, time, three values and then the variant part, with ';' between
// entries. A stored entry is replaced where it stands, a missing one is added at the end, and an
// empty variant part takes the entry out together with its separator, so no doubled or trailing
// ';' is left.
TEST(ShopStockTextTest, ThisShopsEntryIsReplacedAppendedOrRemovedAlone) {
    const QString a = QStringLiteral("12000000,2026-01-01,08:00:00,3,40,90,1,2,,,3,9");
    const QString mine = QStringLiteral("11000000,2026-01-01,08:00:00,1,40,90,1,2,,,1,9");
    const QString other = QStringLiteral("13000000,2026-01-02,08:00:00,5,41,91,1,2,,,5,9");
    // The float 45.6f has to come out as "45.6", without the extra digits it would show if widened
    // to double and printed in full.
    ShopEntryValues values{11000000, QStringLiteral("2026-12-16"), QStringLiteral("09:30:00"), 4, 45.6f, 120};
    const QString part = QStringLiteral("1,2,,,4,9");
    const QString entry = QStringLiteral("11000000,2026-12-16,09:30:00,4,45.6,120,1,2,,,4,9");
    const struct {
        QString stored;
        QString variantPart;
        QString expected;
    } cases[] = {
        {a + u';' + mine + u';' + other, part, a + u';' + entry + u';' + other},
        {a, part, a + u';' + entry},
        {QString(), part, entry},
        {a + u';' + mine + u';' + other, QString(), a + u';' + other}, // only this shop's entry goes
        {mine, QString(), QString()},
        // A shop key's digits inside another entry are no entry of this shop.
        {QStringLiteral("12000000,2026-01-01,08:00:00,3,40,90,11000000,2,,,3,9"), part,
         QStringLiteral("12000000,2026-01-01,08:00:00,3,40,90,11000000,2,,,3,9;") + entry},
    };
    // The key is compared with the first field of an entry. In the last case 11000000 stands in
    // the seventh field of another shop's entry, so that entry stays as it is and a new one is
    // appended.
    for (const auto &c : cases)
        EXPECT_EQ(Build_KCSS(c.stored, values, c.variantPart), c.expected) << c.stored.toStdString();
}

// A shop with an entry gets back what follows its first six fields, here "1,2,x,y,3,9", and the
// list passed in is ignored. A shop without one gets that list with 0 put into the empty quantity,
// the fifth field of each group of six.
TEST(ShopStockTextTest, ABranchKeepsItsStoredGroupsOrGetsTheListAtNoStock) {
    const QString kcss = QStringLiteral("12000000,2026-01-01,08:00:00,3,40,90,1,2,x,y,3,9");
    EXPECT_EQ(KeptBranchVariantPart(kcss, 12000000, QStringLiteral("1,2,a,b,,9,3,4,c,d,,8")), QStringLiteral("1,2,x,y,3,9"));
    EXPECT_EQ(KeptBranchVariantPart(kcss, 13000000, QStringLiteral("1,2,a,b,,9,3,4,c,d,,8")),
              QStringLiteral("1,2,a,b,0,9,3,4,c,d,0,8"));
    // A new date and time alone are no change. The second call differs in the sixth field, 91
    // against 90, and that is one.
    EXPECT_FALSE(ShopEntryChanged(kcss, QStringLiteral("12000000,2026-12-16,10:00:00,3,40,90,1,2,x,y,3,9"), 12000000));
    EXPECT_TRUE(ShopEntryChanged(kcss, QStringLiteral("12000000,2026-01-01,08:00:00,3,40,91,1,2,x,y,3,9"), 12000000));
}

} // namespace
