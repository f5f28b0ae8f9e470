/*
 * Checks the editor's rules without opening its form: the layout of the variant grid, the style
 * number warning, the feature button and the stock held by a variant. The layout and stock tests
 * call plain functions on values given to them. The other two look up names and style numbers, so
 * their fixture writes codes and products to the database and then loads the caches.
 */
#include "caches/productcache.h"
#include "masterdata/fzsplogic.h"
#include "tests/masterdata/masterdatafixture.h"

namespace {

TEST(FzspLayoutTest, TheVariantGridFollowsTheBarcodeAndDimensionOptions) {
    // The flags stand in this order: scanning, original barcode, current barcode, current barcode
    // generated, size, colour. A column with width 0000 is not shown. In the sixth case both
    // barcodes are shown at 0.27 and the size at 0.18, while the unused colour gets 0000. The row
    // number column drops from 00050 to 00000 once neither size nor colour is used.
    struct Case {
        VariantGridOptions options;
        const char *layout;
    } cases[] = {
        // scanning off: no barcode column whatever the others say, 行号
        {{false, true, true, false, true, true},
         "| 00050 行号 | L0000 原货条码 | L0000 现用条码 | C0000 | C0000 | C0.35 尺码 | C0.35 颜色 | C0001 数量 "},
        {{false, true, true, false, false, false},
         "| 00000 行号 | L0000 原货条码 | L0000 现用条码 | C0000 | C0000 | C0000 尺码 | C0000 颜色 | C0001 数量 "},
        // only a generated current barcode: none shown
        {{true, false, true, true, true, false},
         "| 00050 序号 | L0000 原货条码 | L0000 现用条码 | C0000 | C0000 | C0.50 尺码 | C0000 颜色 | C0001 数量 "},
        {{true, false, true, false, true, true},
         "| 00050 序号 | L0000 原货条码 | L0.31 现用条码 | C0000 | C0000 | C0.18 尺码 | C0.18 颜色 | C0001 数量 "},
        {{true, true, false, false, false, true},
         "| 00050 序号 | L0.35 原货条码 | L0000 现用条码 | C0000 | C0000 | C0000 尺码 | C0.35 颜色 | C0001 数量 "},
        {{true, true, true, false, true, false},
         "| 00050 序号 | L0.27 原货条码 | L0.27 现用条码 | C0000 | C0000 | C0.18 尺码 | C0000 颜色 | C0001 数量 "},
        {{true, true, true, true, false, true},
         "| 00050 序号 | L0.40 原货条码 | L0000 现用条码 | C0000 | C0000 | C0000 尺码 | C0.30 颜色 | C0001 数量 "},
        {{true, true, true, true, true, true},
         "| 00050 序号 | L0.30 原货条码 | L0000 现用条码 | C0000 | C0000 | C0.18 尺码 | C0.18 颜色 | C0001 数量 "},
        {{true, true, true, true, false, false},
         "| 00000 序号 | L0.50 原货条码 | L0000 现用条码 | C0000 | C0000 | C0000 尺码 | C0000 颜色 | C0001 数量 "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FzspGrid1Layout(c.options), QString::fromUtf8(c.layout));
}

class FzspLogicTest : public MasterDataFixture {
protected:
    void SetUp() override {
        MasterDataFixture::SetUp();
        silk = addCode(131, QStringLiteral("真丝"));
        wool = addCode(131, QStringLiteral("羊毛"));
        Codes().load();
        // Two products with different style numbers, so that a product can be tested against its
        // own number and against another's.
        for (const auto &[key, style] : {std::pair{31000000, "AB-1"}, std::pair{31000001, "CD-2"}})
            sql(QStringLiteral("INSERT INTO ZLCP (K1,ZB,BAHA,MICE,KCSL) VALUES (?,1,?,'x',0)"),
                {whole(key), QString::fromUtf8(style)});
        Products().clear();
        Products().load();
    }
    std::int64_t silk = 0, wool = 0;
};

TEST_F(FzspLogicTest, TheStyleNumberTurnsRedWhenAnotherProductHasIt) {
    // An edited key of 0 stands for a new product, which has no number of its own to leave out.
    // The label counts the characters as typed, so " ab-1" gives 5 with its space, yet the
    // comparison ignores the space and the case and finds AB-1.
    const struct {
        QString typed;
        std::int64_t edited;
        QString label;
        bool taken;
    } cases[] = {
        {QString(), 0, QStringLiteral("款    号"), false},
        {QStringLiteral(" ab-1"), 0, QStringLiteral("款号(5)"), true},
        {QStringLiteral("AB-1"), 31000000, QStringLiteral("款号(4)"), false}, // its own number
        {QStringLiteral("CD-2"), 31000000, QStringLiteral("款号(4)"), true},
        {QStringLiteral("AB-"), 0, QStringLiteral("款号(3)"), false},
    };
    for (const auto &c : cases) {
        const StyleNoWarning w = Check_FzspStyleNo(c.typed, c.edited);
        EXPECT_EQ(w.label, c.label) << c.typed.toStdString();
        EXPECT_EQ(w.taken, c.taken) << c.typed.toStdString();
    }
}

TEST_F(FzspLogicTest, TheFeatureButtonDropsTheKeyAndEmptyParts) {
    const QString s = QString::number(silk), w = QString::number(wool);
    // In the tag a comma precedes each key, and in the caption a space precedes each name; with no
    // key left the tag is empty and the caption a single space. A removed key of 0 takes nothing
    // out, but empty parts are still dropped.
    const struct {
        QString tag;
        std::int64_t removed;
        QString expectedTag;
        QString caption;
    } cases[] = {
        {u',' + s + QStringLiteral(",,") + w, 0, u',' + s + u',' + w, QStringLiteral(" 真丝 羊毛")},
        {u',' + s + u',' + w, silk, u',' + w, QStringLiteral(" 羊毛")},
        {u',' + s + QStringLiteral(",,") + w, wool, u',' + s, QStringLiteral(" 真丝")}, // no empty part left behind
        {u',' + s, silk, QString(), QStringLiteral(" ")},
        {QStringLiteral("  "), 0, QString(), QStringLiteral(" ")},
    };
    for (const auto &c : cases) {
        const FeatureButton b = Refresh_FzspFeatures(c.tag, c.removed);
        EXPECT_EQ(b.tag, c.expectedTag) << c.tag.toStdString();
        EXPECT_EQ(b.caption, c.caption) << c.tag.toStdString();
    }
}

TEST(FzspVariantStockTest, AnyShopsPositiveQuantityBlocksGivingTheVariantUp) {
    // Shops are separated by semicolons. After a shop's first six fields come groups of six, one
    // per variant, ending in its quantity and its key. The first shop has 0 of 31000001, the
    // second lists no variants, and the third has 3 of it and -2 of 31000002.
    const QString kcss = QStringLiteral("11000000,d,t,0,1,2,5,6,a,b,0,31000001;"
                                        "12000000,d,t,3,1,2;"
                                        "13000000,d,t,3,1,2,5,6,a,b,3,31000001,5,7,a,b,-2,31000002");
    EXPECT_EQ(Get_FzspVariantStock(kcss, QStringLiteral("31000001")), 3);
    // The -2 comes back as 0, as a negative quantity does not count as stock.
    EXPECT_EQ(Get_FzspVariantStock(kcss, QStringLiteral("31000002")), 0);
    EXPECT_EQ(Get_FzspVariantStock(kcss, QStringLiteral("3100000")), 0) << "compared as a whole key";
    EXPECT_EQ(Get_FzspVariantStock(QString(), QStringLiteral("31000001")), 0);
}

} // namespace
