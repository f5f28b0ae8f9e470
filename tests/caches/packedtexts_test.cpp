/*
 * Checks the readers and writers of the comma-separated texts that hold a product's variants, its
 * stock per shop and its special prices. A variant group has six fields: size key, colour key, two
 * barcodes, quantity and variant key. A shop entry starts with shop, date, time, stock total,
 * purchase price and sale price, continues with such groups, and is joined to other entries by
 * semicolons. Small parsing tests come first. The movement tests then hold ApplyStockMovement
 * against fixed texts and against a plain reference that splits the whole text.
 */
#include "caches/packedtexts.h"
#include "core/numbers.h"
#include "core/options.h"

#include <gtest/gtest.h>

namespace {

// Two variants of one style: M/red and L/red.
const QString Kcxx = QStringLiteral("11000002,11000005,6901,6902,,11000101,11000003,11000005,6903,6903,,11000102");

// The list has no count and no group separator, so groups are cut by position: fields 0 to 5 form
// variants[0] and fields 6 to 11 form variants[1]. The empty fifth field has to survive as an
// empty quantity, because dropping it would shift every later field by one.
TEST(PackedTextsTest, VariantListRoundTrips) {
    const QList<VariantEntry> variants = ParseVariantList(Kcxx);
    ASSERT_EQ(variants.size(), 2);
    EXPECT_EQ(variants[1].sizeKey, QStringLiteral("11000003"));
    EXPECT_EQ(variants[1].colourKey, QStringLiteral("11000005"));
    EXPECT_EQ(variants[0].initialBarcode, QStringLiteral("6901"));
    EXPECT_EQ(variants[0].currentBarcode, QStringLiteral("6902"));
    EXPECT_EQ(variants[0].quantity, QString());
    EXPECT_EQ(variants[1].variantKey, QStringLiteral("11000102"));
    EXPECT_EQ(FormatVariantList(variants), Kcxx);
    EXPECT_TRUE(ParseVariantList(QString()).isEmpty());
    EXPECT_EQ(FormatVariantList({}), QString());
}

TEST(PackedTextsTest, ShopEntryIsFoundByItsShopFieldNotByDigitsInside) {
    // Shop 11000001's key appears inside the first entry as a variant key.
    const QString kcss = QStringLiteral("11000000,2026-12-01,10:00:00,3,50,99,1,2,a,b,3,11000001;"
                                        "11000001,2026-12-02,11:00:00,7,48.5,98;"
                                        "11000001,2026-12-03,12:00:00,9,1,1");
    const QStringList entries = SplitShopEntries(kcss);
    // Positions count from 0 and -1 means no match. The first entry has twelve fields, so asking
    // for at least 13 rejects it even though its shop field matches.
    EXPECT_EQ(FindShopEntry(entries, 11000000), 0);
    EXPECT_EQ(FindShopEntry(entries, 11000001), 1) << "the first entry of the shop";
    EXPECT_EQ(FindShopEntry(entries, 11000000, 13), -1) << "an entry with too few fields does not count";
    EXPECT_EQ(FindShopEntry(entries, 11000002), -1);
    EXPECT_TRUE(SplitShopEntries(QString()).isEmpty());

    // Two entries carry this shop's key and the first one supplies the figures, 7 and 48.5 rather
    // than 9 and 1. It ends after its six leading fields, which reads as an entry without
    // variants, not as a failure.
    const auto entry = FindShopStockEntry(kcss, 11000001);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->stockTotal, QStringLiteral("7"));
    EXPECT_EQ(entry->purchasePrice, QStringLiteral("48.5"));
    EXPECT_TRUE(entry->variants.isEmpty());
    EXPECT_FALSE(FindShopStockEntry(kcss, 11000009).has_value());
    EXPECT_EQ(FormatShopStockEntry(*FindShopStockEntry(kcss, 11000000)), entries[0]);
}

TEST(PackedTextsTest, VariantGroupsAreFoundByNumberOrByText) {
    // Six leading fields come first, so the groups start at 6 and 12 and their keys stand at 11
    // and 17. The returned number is the start of the group, not the place of the key. Field 5
    // holds 6 and would be the key of a group starting at 0, which a search from 6 must not see.
    const QStringList fields = SplitFields(QStringLiteral("1,2,3,4,5,6,a,b,c,d,7,011000101,e,f,g,h,8,11000102"));
    EXPECT_EQ(FindVariantGroup(fields, 6, 11000101), 6) << "numeric: leading zeros do not matter";
    EXPECT_EQ(FindVariantGroupByText(fields, 6, QStringLiteral("11000101")), -1) << "text: they do";
    EXPECT_EQ(FindVariantGroupByText(fields, 6, QStringLiteral("11000102")), 12);
    EXPECT_EQ(FindVariantGroup(fields, 6, 6), -1) << "groups start at the first field given";
    EXPECT_EQ(FindVariantGroup(SplitFields(Kcxx), 0, 11000102), 6);
}

TEST(PackedTextsTest, SpecialPriceOfTheShopIsItsFirstGroup) {
    // Special prices come in groups of four: shop, first day, last day, value. The shop has two
    // groups here, 0.8 and then 70, and the first is taken. Its empty first day stays an empty
    // text.
    const QString tjss = QStringLiteral("11000001,2026-01-01,2026-01-31,88,11000000,,2026-12-31,0.8,11000000,,,70");
    const auto mine = FindSpecialPrice(tjss, 11000000);
    ASSERT_TRUE(mine.has_value());
    EXPECT_EQ(mine->from, QString());
    EXPECT_EQ(mine->to, QStringLiteral("2026-12-31"));
    EXPECT_EQ(mine->value, QStringLiteral("0.8"));
    EXPECT_FALSE(FindSpecialPrice(tjss, 11000002).has_value());
    EXPECT_FALSE(FindSpecialPrice(QString(), 11000000).has_value());
    EXPECT_EQ(FormatSpecialPrice({QStringLiteral("11000000"), {}, QStringLiteral("2026-12-31"), QStringLiteral("70")}),
              QStringLiteral("11000000,,2026-12-31,70"));
}

TEST(PackedTextsTest, SpecialPriceValues) {
    // The rounding rule comes from the installed options, so they must be set before the first
    // conversion. The object is local to this test.
    PlainOptions options;
    options.setRoundingText(QStringLiteral("四舍五入"));
    SetOptions(&options);
    struct Case {
        const char *entered;
        double shown;
        const char *stored;
    };
    // An entered size strictly between 0 and 1 is a rate and is multiplied by the shown price,
    // then rounded to a whole number: 0.85 of 99 is 84.15, stored as 84. A size of 1 or more is a
    // price and keeps its decimals, as 128.5 does. Text that is no number is stored as 0.
    const Case cases[] = {
        {"0.8", 199, "159"},   // a rate: 159.2 rounded
        {"0.85", 99, "84"},    // 84.15
        {"0.75", 99, "74"},    // 74.25
        {"0.5", 99, "50"},     // 49.5 rounds up
        {"1", 99, "1"},        // 1 is no rate here: stored as it is
        {"128.5", 199, "128.5"},
        {"0", 199, "0"},
        {"abc", 199, "0"},
        // A value below 0 counts by its size.
        {"-0.8", 199, "159"},
        {"-88.5", 199, "88.5"},
        {"-1", 99, "1"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so the options are still
    // taken back at the end.
    for (const Case &c : cases)
        EXPECT_EQ(SpecialPriceValueText(QString::fromUtf8(c.entered), c.shown), QString::fromUtf8(c.stored)) << c.entered;
    // Other tests in this process must not go on using the local options object after it is
    // destroyed.
    SetOptions(nullptr);
}

TEST(PackedTextsTest, BarcodeListHoldsBothBarcodesOfEveryVariant) {
    // The list opens with a comma and puts one after each barcode, so a whole code can be searched
    // for with commas on both sides. The second variant has the same code in both places and
    // therefore appears twice.
    EXPECT_EQ(BarcodeListOf(Kcxx), QStringLiteral(",6901,6902,6903,6903,"));
    EXPECT_EQ(BarcodeListOf(QString()), QString());
    // One group with two empty barcodes gives the opening comma plus one comma for each place,
    // three in all. An empty list gives an empty text instead.
    EXPECT_EQ(BarcodeListOf(QStringLiteral("99999999,99999999,,,,11000101")), QStringLiteral(",,,"));
    // A cut-off last group still gives both barcode places.
    EXPECT_EQ(BarcodeListOf(Kcxx + QStringLiteral(",1,2,6909")), QStringLiteral(",6901,6902,6903,6903,6909,,"));
    EXPECT_EQ(BarcodeListOf(QStringLiteral("1")), QStringLiteral(",,,"));
}

TEST(PackedTextsTest, ExtendedVariantListTakesTheShopsFurtherGroups) {
    const QString extra = QStringLiteral("11000004,11000005,6904,6904,2,11000103,11000004,11000006,6905,6905,,11000104");
    // This shop's entry repeats the product's two groups and then holds two more. Only the part
    // after the repeated list is appended, and it keeps its own quantities, such as the 2 of
    // variant 11000103.
    const QString mine = QStringLiteral("11000000,2026-12-01,10:00:00,0,50,99,") + Kcxx + u',' + extra;
    const QString other = QStringLiteral("11000001,2026-12-01,10:00:00,0,50,99,") + Kcxx + QStringLiteral(",9,9,9,9,9,9");
    struct Case {
        QString kcss;
        QString expected;
    };
    const Case cases[] = {
        {mine, Kcxx + u',' + extra},
        {other + u';' + mine, Kcxx + u',' + extra}, // another shop's entry is passed over
        {other, Kcxx},                              // this shop has no entry
        {QStringLiteral("11000000,2026-12-01,10:00:00,3,50,99,1,2,3,4,5,6"), Kcxx}, // entry without the list
        {QString(), Kcxx},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExtendedVariantList(Kcxx, c.kcss, 11000000), c.expected) << c.kcss.toStdString();
    // A product without a list of its own stays without one, even though its shop entry holds
    // groups.
    EXPECT_EQ(ExtendedVariantList(QString(), mine, 11000000), QString());
}

TEST(PackedTextsTest, EditorSaveReplacesAppendsOrRemovesOnlyItsShopEntry) {
    const QString other = QStringLiteral("11000001,2026-12-01,10:00:00,4,50,99,11000002,11000005,6901,6902,4,11000101");
    // The parsed groups have empty quantities because the product's list stores none. The editor's
    // figures are filled in below, 2 and 3, which add up to the total of 5.
    ShopStockEntry mine{QStringLiteral("11000000"), QStringLiteral("2026-12-16"), QStringLiteral("09:30:00"),
                        QStringLiteral("5"), QStringLiteral("50"), QStringLiteral("99"), ParseVariantList(Kcxx)};
    mine.variants[0].quantity = QStringLiteral("2");
    mine.variants[1].quantity = QStringLiteral("3");
    const QString mineText = QStringLiteral("11000000,2026-12-16,09:30:00,5,50,99,"
                                            "11000002,11000005,6901,6902,2,11000101,11000003,11000005,6903,6903,3,11000102");
    EXPECT_EQ(SaveShopStockEntry(QString(), mine), mineText);
    EXPECT_EQ(SaveShopStockEntry(other, mine), other + u';' + mineText) << "a new shop's entry goes last";
    const QString stale = QStringLiteral("11000000,2026-01-01,08:00:00,1,40,90,1,2,3,4,1,5");
    EXPECT_EQ(SaveShopStockEntry(stale + u';' + other, mine), mineText + u';' + other) << "rewritten in place";

    // No variants: only this shop's first entry goes, the others stay as
    // stored; the text is empty when nothing remains.
    mine.variants.clear();
    // An entry without variants serves as the request to remove. With the shop stored twice, one
    // copy is left, so a single save does not clear every entry of the shop. The separator next to
    // the removed entry goes too, whether it stood first or last.
    const struct {
        QString kcss;
        QString expected;
    } removals[] = {
        {other, other},
        {stale + u';' + other, other},
        {other + u';' + stale, other},
        {stale, QString()},
        {stale + u';' + stale, stale},
        {QString(), QString()},
    };
    for (const auto &c : removals)
        EXPECT_EQ(SaveShopStockEntry(c.kcss, mine), c.expected) << c.kcss.toStdString();
}

class StockMovementTest : public ::testing::Test {
protected:
    // Date, time and prices are fixed so that expected texts can be written out. The purchase
    // price 45.6 differs from the 50 in the stored entries, which shows whether a movement kept
    // the stored price or wrote its own.
    static StockMovement movement(std::int64_t shop, std::int64_t variant, std::int64_t quantity) {
        return {shop,   QStringLiteral("2026-12-16"), QStringLiteral("10:15:00"), variant, quantity,
                Kcxx, QStringLiteral("45.6"),        QStringLiteral("99")};
    }
};

// Only the moved variant's group is copied out of the product's list, with the quantity filled in.
// The movement is for 11000102, so the group of 11000101 does not appear.
TEST_F(StockMovementTest, FirstMovementCreatesTheEntry) {
    EXPECT_EQ(ApplyStockMovement(QString(), movement(11000000, 11000102, 4)),
              QStringLiteral("11000000,2026-12-16,10:15:00,4,45.6,99,11000003,11000005,6903,6903,4,11000102"));
    EXPECT_EQ(ApplyStockMovement(QString(), movement(11000000, 11000102, -2)),
              QStringLiteral("11000000,2026-12-16,10:15:00,-2,45.6,99,11000003,11000005,6903,6903,-2,11000102"))
        << "a new entry carries the signed quantity";
}

TEST_F(StockMovementTest, AnotherShopGetsItsOwnEntryAndOthersAreUntouched) {
    const QString other = QStringLiteral("11000001,2026-12-01,10:00:00,4,50,99,11000002,11000005,6901,6902,4,11000101");
    EXPECT_EQ(ApplyStockMovement(other, movement(11000000, 11000101, 1)),
              other + QStringLiteral(";11000000,2026-12-16,10:15:00,1,45.6,99,11000002,11000005,6901,6902,1,11000101"));
}

TEST_F(StockMovementTest, ExistingEntryGrowsAGroupOrGetsANewOne) {
    // Both shops hold variant 11000101, the other one with 9 pieces and standing first. A search
    // that ignored the entry borders would change the wrong group.
    const QString before = QStringLiteral("11000001,2026-12-01,10:00:00,9,50,99,1,1,x,x,9,11000101;"
                                          "11000000,2026-12-01,10:00:00,5,50,99,11000002,11000005,6901,6902,5,11000101");
    struct Case {
        std::int64_t variant;
        std::int64_t quantity;
        QString entry;
    };
    // The total and an existing group stop at 0: 5 less 7 gives 0 in both. A group added by the
    // movement keeps its sign, so -9 on a missing variant writes -9 in the group while the total,
    // 5 less 9, becomes 0. The stored prices stay and only the date and time are replaced.
    const Case cases[] = {
        {11000101, 3, "11000000,2026-12-16,10:15:00,8,50,99,11000002,11000005,6901,6902,8,11000101"},
        {11000101, -7, "11000000,2026-12-16,10:15:00,0,50,99,11000002,11000005,6901,6902,0,11000101"},
        {11000102, 2,
         "11000000,2026-12-16,10:15:00,7,50,99,11000002,11000005,6901,6902,5,11000101,"
         "11000003,11000005,6903,6903,2,11000102"},
        {11000102, -2,
         "11000000,2026-12-16,10:15:00,3,50,99,11000002,11000005,6901,6902,5,11000101,"
         "11000003,11000005,6903,6903,-2,11000102"},
        {11000102, -9,
         "11000000,2026-12-16,10:15:00,0,50,99,11000002,11000005,6901,6902,5,11000101,"
         "11000003,11000005,6903,6903,-9,11000102"},
    };
    const QString otherShop = before.section(u';', 0, 0);
    for (const Case &c : cases)
        EXPECT_EQ(ApplyStockMovement(before, movement(11000000, c.variant, c.quantity)), otherShop + u';' + c.entry)
            << c.variant << " " << c.quantity;
}

// The movement as the whole text split into lists of texts and joined again:
// the plain reading the in-place one must agree with.
std::optional<QString> MovedBySplitting(const QString &kcss, const StockMovement &m) {
    // Without a variant list there is nothing to copy, so size and colour become 0 and the
    // barcodes stay empty.
    VariantEntry group{QStringLiteral("0"), QStringLiteral("0"), QString(), QString(), QString(), QString()};
    if (!m.variantList.isEmpty()) {
        const QStringList variantFields = SplitFields(m.variantList);
        // The product's list is checked before the stock text is looked at, so a key it lacks
        // fails the movement even if the shop's entry already has a group for it.
        const int p = FindVariantGroup(variantFields, 0, m.variantKey);
        if (p < 0)
            return std::nullopt;
        group = VariantGroups(variantFields, p).first();
    }
    // Quantity and key are written from the movement, whatever the list holds. The key is thereby
    // spelled as a plain number even if the list had leading zeros.
    group.quantity = QString::number(m.quantity);
    group.variantKey = QString::number(m.variantKey);
    QStringList entries = SplitShopEntries(kcss);
    const int position = FindShopEntry(entries, m.shop);
    // A shop seen for the first time gets its entry at the end. Total and group both take the
    // signed quantity, with no lower limit of 0.
    if (position < 0) {
        entries.append(FormatShopStockEntry({QString::number(m.shop), m.date, m.time, QString::number(m.quantity),
                                             m.purchasePrice, m.salePrice, {group}}));
        return entries.join(u';');
    }
    QStringList fields = SplitFields(entries[position]);
    // A short entry such as a bare 11000000 is padded to six fields. Without this the writes to
    // fields 1 to 3 would run past the end and a new group would not start at field 6.
    while (fields.size() < 6)
        fields.append(QString());
    int found = -1;
    // The walk stops at the first matching key. A group with fewer than six fields fails the
    // movement only when it is reached, so one that stands after the match does no harm.
    for (int p = 6; p < fields.size(); p += VariantGroupSize()) {
        if (p + 5 >= fields.size())
            return std::nullopt;
        // Keys are compared as numbers, so 011000101 matches 11000101 here.
        if (Val(fields[p + 5]) == static_cast<double>(m.variantKey)) {
            found = p;
            break;
        }
    }
    // The entry is changed only after the search has succeeded. The total is read as a whole
    // number and moved even when the group is new, and it never goes below 0.
    fields[1] = m.date;
    fields[2] = m.time;
    fields[3] = QString::number(std::max<std::int64_t>(0, ValWhole(fields[3]) + m.quantity));
    if (found >= 0)
        fields[found + 4] = QString::number(std::max<std::int64_t>(0, ValWhole(fields[found + 4]) + m.quantity));
    else
        fields.append(SplitFields(FormatVariantGroup(group)));
    entries[position] = fields.join(u',');
    return entries.join(u';');
}

TEST_F(StockMovementTest, OddStockTextsMoveAsWhenSplitWhole) {
    const QString mine = QStringLiteral("11000000,2026-12-01,10:00:00,5,50,99,11000002,11000005,6901,6902,5,11000101");
    const QString other = QStringLiteral("11000001,2026-12-01,10:00:00,9,50,99,1,1,x,x,9,11000101");
    // One field with a tab, a line break, quotes and ten thousand wide characters. It contains no
    // comma or semicolon, so it must count as a single field and come out unchanged.
    const QString hostile = QStringLiteral("\t=1+1\n\"'\r") + QString(10000, u'长');
    const QString stockTexts[] = {
        QString(),
        QStringLiteral(";"),
        QStringLiteral(";;"),
        mine,
        other,
        mine + u';' + other,
        other + u';' + mine,
        other + u';' + mine + u';',
        u';' + mine,
        other + QStringLiteral(";;") + mine,
        mine + u';' + mine, // the first entry of the shop is the one moved
        QStringLiteral("11000000"),
        QStringLiteral("11000000,,"),
        QStringLiteral("11000000,2026-12-01,10:00:00,5,50,99"),
        QStringLiteral("11000000,2026-12-01,10:00:00,5,50,99,"),                   // a broken group
        QStringLiteral("11000000,2026-12-01,10:00:00,5,50,99,1,2,3,4,5"),          // a group one field short
        QStringLiteral("11000000,d,t,x,50,99,11000002,11000005,6901,6902,y,11000101"), // words for numbers
        QStringLiteral("11000000.0,d,t,1e3,50,99,11000002,11000005,6901,6902,-4,1.10001e7"),
        QStringLiteral(" 11000000,d,t,3,,,11000002,11000005,,,2.5,11000102"),
        other + u';' + QStringLiteral("11000000,d,t,3,") + hostile + QStringLiteral(",99,a,b,c,d,1,11000102;") + other,
        QStringLiteral("0,d,t,1,2,3") + u';' + mine,
    };
    // The moves cover growing, sinking below 0, a variant that an entry may lack, a key absent
    // from the product's list (11000103) and products without a list. A quantity of 0 is still a
    // movement, since it renews the date and time.
    const struct {
        std::int64_t variant;
        std::int64_t quantity;
        bool withoutList;
    } moves[] = {{11000101, 3, false}, {11000101, -70, false}, {11000102, 2, false}, {11000102, -2, false},
                 {11000103, 1, false}, {11000777, -1, true},   {11000101, 0, false}, {11000101, 1, true}};
    // The third shop has no entry in any of the texts. A failed movement is compared as well: both
    // sides then have to be empty results.
    for (const std::int64_t shop : {std::int64_t(11000000), std::int64_t(11000001), std::int64_t(11000009)})
        for (const QString &kcss : stockTexts)
            for (const auto &move : moves) {
                StockMovement m = movement(shop, move.variant, move.quantity);
                if (move.withoutList)
                    m.variantList.clear();
                EXPECT_EQ(ApplyStockMovement(kcss, m), MovedBySplitting(kcss, m))
                    << kcss.left(200).toStdString() << " shop " << shop << " variant " << move.variant << " by "
                    << move.quantity;
            }
}

TEST_F(StockMovementTest, EmptyQuantityFieldsReadAsZero) {
    // The stock total and both quantities are empty. The total and the moved group become 0 plus
    // 2, while the group that is not moved keeps its empty field instead of gaining a 0.
    const QString before = QStringLiteral("11000000,2026-12-01,10:00:00,,50,99,") + Kcxx;
    EXPECT_EQ(ApplyStockMovement(before, movement(11000000, 11000102, 2)),
              QStringLiteral("11000000,2026-12-16,10:15:00,2,50,99,11000002,11000005,6901,6902,,11000101,"
                             "11000003,11000005,6903,6903,2,11000102"));
}

TEST_F(StockMovementTest, ProductWithoutVariantListGivesKeysZero) {
    StockMovement m = movement(11000000, 11000777, -2);
    m.variantList.clear();
    EXPECT_EQ(ApplyStockMovement(QString(), m),
              QStringLiteral("11000000,2026-12-16,10:15:00,-2,45.6,99,0,0,,,-2,11000777"));
    // The stored group also has keys 0 and 0, but its variant key is 11000555. The variant key
    // alone decides, so 11000777 gets a second group and the total goes from 5 to 3.
    const QString before = QStringLiteral("11000000,2026-12-01,10:00:00,5,50,99,0,0,,,5,11000555");
    EXPECT_EQ(ApplyStockMovement(before, m),
              QStringLiteral("11000000,2026-12-16,10:15:00,3,50,99,0,0,,,5,11000555,0,0,,,-2,11000777"));
}

TEST_F(StockMovementTest, MovementsThatCannotBePlacedFail) {
    const QString otherShop = QStringLiteral("11000001,2026-12-01,10:00:00,9,50,99,1,1,x,x,9,11000101");
    const QString whole = QStringLiteral("11000000,2026-12-01,10:00:00,5,50,99,11000002,11000005,6901,6902,5,11000101");
    struct Case {
        const char *what;
        QString kcss;
        std::int64_t variant;
        bool placed;
    };
    // In the short-group cases the last group has three fields. Looking for 11000102 passes the
    // first group and meets the short one, which fails; looking for 11000101 ends at the first
    // group and never gets there.
    const Case cases[] = {
        {"key missing from the variant list, new entry", otherShop, 11000999, false},
        {"key missing from the variant list, empty text", QString(), 11000999, false},
        {"key missing from the variant list, existing entry", whole, 11000999, false},
        {"short last group before the key is found", whole + QStringLiteral(",11000003,11000005,6903"), 11000102,
         false},
        {"short last group after the key is found", whole + QStringLiteral(",11000003,11000005,6903"), 11000101,
         true},
        {"short group of another shop is not searched", otherShop + QStringLiteral(",7,7;") + whole, 11000102, true},
        {"entry without any group", QStringLiteral("11000000,2026-12-01,10:00:00,5,50,99"), 11000102, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ApplyStockMovement(c.kcss, movement(11000000, c.variant, 1)).has_value(), c.placed) << c.what;
}

// The total goes from 5 to 4 and the moved group from 2 to 1. Spellings such as 50.0, 3.0 and 009
// show that untouched fields are copied as text and not read and printed again.
TEST_F(StockMovementTest, OnlyTheMovedGroupChangesByteForByte) {
    // Odd spellings elsewhere (blanks, decimals, a second entry of the shop)
    // stay exactly as written.
    const QString other = QStringLiteral("11000001,2026-12-01,10:00:00, 9.50,50,99,1,1,x,x,009,11000101");
    const QString mine = QStringLiteral("11000000,2026-12-01,10:00:00,5,50.0,99,11000002,11000005,6901,6902,2,"
                                        "11000101,11000003,11000005,6903,6903,3.0,11000102");
    const QString second = QStringLiteral("11000000,2026-11-01,09:00:00,1,50,99,11000002,11000005,6901,6902,1,11000101");
    EXPECT_EQ(ApplyStockMovement(other + u';' + mine + u';' + second, movement(11000000, 11000101, -1)),
              other + u';' +
                  QStringLiteral("11000000,2026-12-16,10:15:00,4,50.0,99,11000002,11000005,6901,6902,1,"
                                 "11000101,11000003,11000005,6903,6903,3.0,11000102") +
                  u';' + second);
}

TEST(PackedTextsTest, PendingStockEdit) {
    // The starting value -1 shows that the parser really writes the total. An edit is the total, a
    // bar and the variant list, and the list may be empty.
    std::int64_t total = -1;
    QString kcxx;
    EXPECT_TRUE(ParsePendingStockEdit(FormatPendingStockEdit(12, Kcxx), total, kcxx));
    EXPECT_EQ(total, 12);
    EXPECT_EQ(kcxx, Kcxx);
    EXPECT_TRUE(ParsePendingStockEdit(QStringLiteral("-3|"), total, kcxx));
    EXPECT_EQ(total, 0) << "a negative total is stored as 0";
    EXPECT_EQ(kcxx, QString());
    EXPECT_FALSE(ParsePendingStockEdit(QString(), total, kcxx));
}

TEST(PackedTextsTest, OldFiveFieldListsAreConverted) {
    // The callback raises the number before returning it, so the first new variant key is 11000501
    // and the second 11000502.
    std::int64_t next = 11000500;
    const auto converted = ConvertOldVariantList(QStringLiteral("11000002,11000005,6901,6902,3,11000003,11000005,,6903,1"),
                                                 QStringLiteral("2020-05-01"), QStringLiteral("08:00:00"), 4,
                                                 QStringLiteral("45.6"), QStringLiteral("99"), [&] { return ++next; });
    // Old groups have no variant key, so each gets a new one, and the same key must stand in both
    // results. The quantity moves to the shop entry, leaving its place in the product's list
    // empty. The shop key 10000000 is supplied by the conversion, not by the caller.
    EXPECT_EQ(converted.kcxx,
              QStringLiteral("11000002,11000005,6901,6902,,11000501,11000003,11000005,,6903,,11000502"));
    EXPECT_EQ(converted.kcss, QStringLiteral("10000000,2020-05-01,08:00:00,4,45.6,99,"
                                             "11000002,11000005,6901,6902,3,11000501,11000003,11000005,,6903,1,11000502"));
    // An empty old list gives two empty texts, not a shop entry with a total of 0.
    const auto empty = ConvertOldVariantList(QString(), {}, {}, 0, {}, {}, [&] { return ++next; });
    EXPECT_EQ(empty.kcxx, QString());
    EXPECT_EQ(empty.kcss, QString());
}

} // namespace
