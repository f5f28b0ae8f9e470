#include "tests/support/programstate.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/startupvalues.h"
#include "masterdata/productsave.h"
#include "masterdata/productvariants.h"
#include "tests/masterdata/masterdatafixture.h"

namespace {

// The product save on a database with two groups of sizes (a "M" in each),
// two colours and one stored product: this shop (head office, 11000000)
// has no entry, shop 12000000 holds stock of both its variants.
class ProductSaveTest : public MasterDataFixture {
protected:
    void SetUp() override {
        MasterDataFixture::SetUp();
        SetCurrentScreen(ScreenTitle::ProductsScreen);
        groupA = addCode(118, QStringLiteral("上衣"));
        groupB = addCode(118, QStringLiteral("裤子"));
        sizeS = addCode(116, QStringLiteral("S"), 0, groupA);
        sizeM = addCode(116, QStringLiteral("M"), 0, groupA);
        sizeM2 = addCode(116, QStringLiteral("M"), 0, groupB);
        red = addCode(117, QStringLiteral("红"));
        blue = addCode(117, QStringLiteral("蓝"));
        Codes().load();
        storedKcxx = QStringLiteral("%1,%2,A1,A1,,31000001,%3,%2,A2,A2,,31000002").arg(sizeS).arg(red).arg(sizeM);
        storedKcss = QStringLiteral("12000000,2026-01-01,08:00:00,7,40,90,%1,%2,A1,A1,3,31000001,%3,%2,A2,A2,4,31000002")
                         .arg(sizeS)
                         .arg(red)
                         .arg(sizeM);
        sql(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,BAHA,MICE,ZJFH,PYFH,KCSL,MRJJ,MRYJ,MRSJ,GHSK,"
                           "TEZE,BDTY,KCXX,KCSS,TJSS,JYFL,PPFL,MLFL,DLFL,XLFL,NFFL,JJFL,SSRQ,GQRQ) VALUES "
                           "(31000000,12000000,1,12000000,'2026-01-01','08:00:00',100,1,'OLD-1','旧款','JK','JIUKUAN',"
                           "7,40,80,90,0,'',0,?,?,'',0,0,0,0,0,0,0,'2026-01-01','')"),
            {storedKcxx, storedKcss});
        Products().clear();
        Products().load();
        storedIndex = Find_ZLCPIndex(31000000);
    }

    // A new product of two variants, as the editor hands it over.
    ProductForm newProduct() const {
        ProductForm form;
        form.styleNumber = QStringLiteral(" ab-100 ");
        form.styleName = QStringLiteral(" 新款衬衫");
        form.launchDate = QStringLiteral("2026-12-16");
        form.purchasePriceText = QStringLiteral("45.6");
        form.purchasePriceOpen = true;
        form.guidePriceText = QStringLiteral("-120");
        form.tagPriceText = QStringLiteral("99.5");
        form.featureTag = QString();
        form.variants = {variant(sizeS, QStringLiteral("S"), red, QStringLiteral(" 红"), QStringLiteral("B1")),
                         variant(sizeM2, QStringLiteral("M"), blue, QStringLiteral(" 蓝"), QStringLiteral("B2")),
                         VariantRow{}};
        return form;
    }

    // The stored product as 修改 loads it at this shop.
    ProductForm storedProduct() const {
        ProductForm form;
        form.styleNumber = QStringLiteral("OLD-1");
        form.styleName = QStringLiteral("旧款");
        form.storedInitials = QStringLiteral("JK");
        form.storedPinyin = QStringLiteral("JIUKUAN");
        form.launchDate = QStringLiteral("2026-01-01");
        form.purchasePriceTag = QStringLiteral("40");
        form.purchasePriceOpen = true;
        form.purchasePriceText = QStringLiteral("40");
        form.guidePriceText = QStringLiteral("80");
        form.tagPriceText = QStringLiteral("90");
        form.supplierTag = QStringLiteral("0");
        form.businessClass = form.brand = form.majorClass = form.minorClass = form.year = form.season = QString();
        VariantRow one = variant(sizeS, QStringLiteral("S"), red, QStringLiteral(" 红"), QStringLiteral("A1"));
        one.variantKey = QStringLiteral("31000001");
        one.quantity = QStringLiteral("3");
        VariantRow two = variant(sizeM, QStringLiteral("M"), red, QStringLiteral(" 红"), QStringLiteral("A2"));
        two.variantKey = QStringLiteral("31000002");
        two.quantity = QStringLiteral("4");
        form.variants = {one, two, VariantRow{}};
        return form;
    }

    static VariantRow variant(std::int64_t size, const QString &sizeName, std::int64_t colour,
                              const QString &colourName, const QString &barcode) {
        VariantRow row;
        row.sizeKey = QString::number(size);
        row.sizeName = sizeName;
        row.colourKey = QString::number(colour);
        row.colourName = colourName;
        row.initialBarcode = barcode;
        row.currentBarcode = barcode;
        return row;
    }

    ProductSaveRequest change() const { return {false, number(QStringLiteral("SELECT ID FROM ZLCP WHERE K1=31000000")), storedIndex}; }

    static QString column(std::int64_t key, const QString &name) {
        return value(QStringLiteral("SELECT %1 FROM ZLCP WHERE K1=?").arg(name), {whole(key)});
    }
    // The journal rows' leading field: the table and operation.
    static QStringList journal() {
        QStringList heads;
        for (const QString &text : value(QStringLiteral("SELECT group_concat(SS,'/') FROM DWUP")).split(u'/', Qt::SkipEmptyParts))
            heads << text.section(u'|', 0, 0);
        return heads;
    }

    std::int64_t groupA = 0, groupB = 0, sizeS = 0, sizeM = 0, sizeM2 = 0, red = 0, blue = 0;
    QString storedKcxx, storedKcss;
    int storedIndex = 0;
};

TEST_F(ProductSaveTest, AHeadOfficeAddWritesTheRowItsVariantsAndThisShopsEntry) {
    const SaveResult<SavedProduct> saved = Save_ZLCP(newProduct(), {true, 0, 0});
    ASSERT_TRUE(saved.saved());
    const std::int64_t key = saved.value.key;
    EXPECT_EQ(column(key, QStringLiteral("BAHA")), QStringLiteral("AB-100"));
    EXPECT_EQ(column(key, QStringLiteral("MICE")), QStringLiteral("新款衬衫"));
    EXPECT_EQ(column(key, QStringLiteral("CB")), QStringLiteral("11000000"));
    EXPECT_EQ(column(key, QStringLiteral("ZB")), QStringLiteral("1"));
    EXPECT_EQ(column(key, QStringLiteral("MRJJ")), QStringLiteral("45.6"));
    EXPECT_EQ(column(key, QStringLiteral("MRYJ")), QStringLiteral("120")) << "negative prices are stored positive";
    EXPECT_EQ(column(key, QStringLiteral("MRSJ")), QStringLiteral("99.5"));
    const QList<VariantEntry> variants = ParseVariantList(column(key, QStringLiteral("KCXX")));
    ASSERT_EQ(variants.size(), 2);
    EXPECT_EQ(variants[1].sizeKey, QString::number(sizeM2)) << "the key of the M picked, not the first M";
    EXPECT_NE(variants[0].variantKey, variants[1].variantKey);
    const std::optional<ShopStockEntry> entry = FindShopStockEntry(column(key, QStringLiteral("KCSS")), SeedShop);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->date, TodayText());
    EXPECT_EQ(entry->purchasePrice, QStringLiteral("45.6"));
    EXPECT_EQ(entry->salePrice, QStringLiteral("99.5"));
    EXPECT_EQ(entry->variants.size(), 2);
    // The cache follows the commit.
    ASSERT_GT(saved.value.cacheIndex, 0);
    EXPECT_EQ(Products()[saved.value.cacheIndex].K1, key);
    EXPECT_EQ(Find_ZLCPBarcode(QStringLiteral("B2")), saved.value.cacheIndex);
    EXPECT_EQ(journal(), QStringList{QStringLiteral("ZLCP=1")});
}

TEST_F(ProductSaveTest, TheColumnsWrittenFollowTheShopKindAndTheProductsCreator) {
    struct Case {
        int shopType;
        bool adding;
        bool pricesWritten; // MRJJ, MRSJ and KCXX of this save
        bool entryWritten;  // this shop's KCSS entry
        const char *zb;
    } cases[] = {
        {1, true, true, true, "1"},  {2, true, true, true, "2"},    {3, true, false, false, "3"},
        {0, true, false, false, "0"}, {2, false, false, true, "1"}, {3, false, false, false, "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shopType * 10 + c.adding);
        EditStartup().ThisShopType = c.shopType;
        ProductForm form = c.adding ? newProduct() : storedProduct();
        form.tagPriceText = QStringLiteral("95");
        form.purchasePriceText = QStringLiteral("41");
        form.styleName += QStringLiteral("二");
        const SaveResult<SavedProduct> saved = Save_ZLCP(form, c.adding ? ProductSaveRequest{true, 0, 0} : change());
        ASSERT_TRUE(saved.saved());
        const std::int64_t key = saved.value.key;
        EXPECT_EQ(column(key, QStringLiteral("ZB")), QString::fromUtf8(c.zb));
        EXPECT_EQ(column(key, QStringLiteral("MRSJ")) == QStringLiteral("95"), c.pricesWritten);
        EXPECT_EQ(column(key, QStringLiteral("MRJJ")) == QStringLiteral("41"), c.pricesWritten);
        EXPECT_EQ(!column(key, QStringLiteral("KCXX")).isEmpty(), c.pricesWritten || !c.adding);
        const std::optional<ShopStockEntry> entry = FindShopStockEntry(column(key, QStringLiteral("KCSS")), SeedShop);
        EXPECT_EQ(entry.has_value(), c.entryWritten);
        if (!c.adding) { // the other shop's entry stays as stored
            EXPECT_TRUE(column(key, QStringLiteral("KCSS")).startsWith(storedKcss));
        }
        sql(QStringLiteral("DELETE FROM ZLCP WHERE K1<>31000000"));
        sql(QStringLiteral("UPDATE ZLCP SET KCXX=?, KCSS=?, MRJJ=40, MRSJ=90"), {storedKcxx, storedKcss});
        Products().clear();
        Products().load();
        storedIndex = Find_ZLCPIndex(31000000);
    }
}

TEST_F(ProductSaveTest, ABranchKeepsItsVariantGroupsAndQuantitiesOnAProductTheHeadOfficeCreated) {
    EditStartup().ThisShopType = 2;
    EditStartup().ThisShopId = 12000000;
    ProductForm form = storedProduct();
    form.tagPriceText = QStringLiteral("88");
    ASSERT_TRUE(Save_ZLCP(form, change()).saved());
    EXPECT_EQ(column(31000000, QStringLiteral("KCXX")), storedKcxx);
    EXPECT_EQ(column(31000000, QStringLiteral("MRSJ")), QStringLiteral("90"));
    const std::optional<ShopStockEntry> entry = FindShopStockEntry(column(31000000, QStringLiteral("KCSS")), 12000000);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->salePrice, QStringLiteral("88"));
    EXPECT_EQ(entry->date, TodayText());
    EXPECT_EQ(FormatVariantList(entry->variants), FormatVariantList(ParseShopStockEntry(storedKcss).variants));
    EXPECT_EQ(journal(), QStringList{QStringLiteral("KCSS=3")}) << "only the entry changed";
}

TEST_F(ProductSaveTest, ABranchWithoutAnEntryGetsTheVariantGroupsAtNoStock) {
    EditStartup().ThisShopType = 2;
    EditStartup().ThisShopId = 13000000;
    ASSERT_TRUE(Save_ZLCP(storedProduct(), change()).saved());
    const std::optional<ShopStockEntry> entry = FindShopStockEntry(column(31000000, QStringLiteral("KCSS")), 13000000);
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->variants.size(), 2);
    EXPECT_EQ(entry->variants[0].quantity, QStringLiteral("0"));
    EXPECT_EQ(entry->variants[1].variantKey, QStringLiteral("31000002"));
}

TEST_F(ProductSaveTest, AnUpdateThatChangesNothingClosesSilently) {
    EditStartup().ThisShopType = 3; // no entry and no variant list of its own
    const SaveResult<SavedProduct> saved = Save_ZLCP(storedProduct(), change());
    EXPECT_TRUE(saved.unchanged());
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(ProductSaveTest, AnUnchangedNameKeepsItsStoredPinyinWhateverTheLastAnswers) {
    ProductForm form = storedProduct();
    form.polyphoneChoices = QStringLiteral("0,旧,XX"); // another product's answers
    form.tagPriceText = QStringLiteral("91");
    ASSERT_TRUE(Save_ZLCP(form, change()).saved());
    EXPECT_EQ(column(31000000, QStringLiteral("ZJFH")), QStringLiteral("JK"));
    EXPECT_EQ(column(31000000, QStringLiteral("PYFH")), QStringLiteral("JIUKUAN"));
}

TEST_F(ProductSaveTest, ThePurchasePriceFallsBackOnItsStoredValue) {
    ProductForm form = storedProduct();
    form.purchasePriceOpen = false; // no cost right: the box stays empty
    form.purchasePriceText.clear();
    form.tagPriceText = QStringLiteral("92");
    ASSERT_TRUE(Save_ZLCP(form, change()).saved());
    EXPECT_EQ(column(31000000, QStringLiteral("MRJJ")), QStringLiteral("40"));
}

TEST_F(ProductSaveTest, TheChecksRefuseInTheirOrderAndWriteNothing) {
    const auto duplicate = [this](ProductForm &f) { f.variants[1] = f.variants[0]; };
    struct Case {
        std::function<void(ProductForm &)> spoil;
        ProductCheck check;
        QString message;
    } cases[] = {
        {[&](ProductForm &f) { duplicate(f); f.styleNumber.clear(); }, ProductCheck::DuplicateVariant,
         DuplicateVariantText()},
        {[](ProductForm &f) { f.styleNumber = QStringLiteral("   "); f.styleName.clear(); }, ProductCheck::StyleNo,
         StyleNoMissingText},
        {[](ProductForm &f) { f.styleName = QStringLiteral(" "); f.styleNumber = QStringLiteral("old-1"); },
         ProductCheck::StyleName, StyleNameMissingText},
        {[](ProductForm &f) { f.styleNumber = QStringLiteral("old\t1"); }, ProductCheck::StyleNoControl,
         QStringLiteral("||‘款号’不能有控制字符。")},
        {[](ProductForm &f) { f.styleName = QStringLiteral("新款\n衬衫"); }, ProductCheck::StyleNameControl,
         QStringLiteral("||‘款名’不能有控制字符。")},
        {[](ProductForm &f) { f.styleName = QStringLiteral("新款\x1f衬衫"); }, ProductCheck::StyleNameControl,
         QStringLiteral("||‘款名’不能有控制字符。")},
        {[](ProductForm &f) { f.styleNumber = QStringLiteral("old-1"); f.variants[0].initialBarcode = QStringLiteral("A1"); },
         ProductCheck::StyleNoUsed, StyleNoUsedText(QStringLiteral("old-1"))},
        {[](ProductForm &f) { f.variants[0].initialBarcode = QStringLiteral("A2"); }, ProductCheck::Barcode,
         BarcodeUsedText(QStringLiteral("A2"), QStringLiteral("OLD-1"))},
        {[](ProductForm &f) { f.variants[1].currentBarcode = QStringLiteral("B1"); }, ProductCheck::Barcode,
         BarcodeRepeatedText(QStringLiteral("B1"), 2, 1)},
        {[](ProductForm &f) { f.variants[1].initialBarcode = QStringLiteral("B2,9"); }, ProductCheck::Barcode,
         PackedCharacterHint(QStringLiteral("第2行的条码"), u',')},
        {[](ProductForm &f) { f.variants[0].currentBarcode = QStringLiteral("X\n"); }, ProductCheck::Barcode,
         PackedCharacterHint(QStringLiteral("第1行的条码"), u'\n')},
    };
    const Footprint before = footprint();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        folder.clearMessages();
        ProductForm form = newProduct();
        c.spoil(form);
        EXPECT_EQ(Check_ZLCPProduct(form, {true, 0, 0}), c.check);
        ASSERT_EQ(folder.messages().size(), 1u);
        EXPECT_EQ(folder.messages().front().first, c.message);
        EXPECT_EQ(folder.messages().front().second, QStringLiteral("h"));
    }
    EXPECT_EQ(footprint(), before);
    folder.clearMessages();
    EXPECT_EQ(Check_ZLCPProduct(storedProduct(), change()), ProductCheck::None) << "its own style number and barcodes";
}

// A route past the checks: the save itself refuses, and nothing stays.
TEST_F(ProductSaveTest, TheSaveRefusesAControlCharacterInAStyleNumberOrName) {
    const struct {
        bool adding;
        QString styleNumber, styleName, caption;
    } cases[] = {
        {true, QStringLiteral("AB\t100"), QStringLiteral("新款"), QStringLiteral("款号")},
        {true, QStringLiteral("AB-100"), QStringLiteral("新\r款"), QStringLiteral("款名")},
        {false, QStringLiteral("OLD-1"), QStringLiteral("旧\t款"), QStringLiteral("款名")},
    };
    const Footprint before = footprint();
    const QString rows = value(QStringLiteral("SELECT group_concat(K1||BAHA||MICE||DT) FROM ZLCP"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.styleName.toStdString());
        ProductForm form = c.adding ? newProduct() : storedProduct();
        form.styleNumber = c.styleNumber;
        form.styleName = c.styleName;
        folder.clearMessages();
        EXPECT_TRUE(Save_ZLCP(form, c.adding ? ProductSaveRequest{true, 0, 0} : change()).rolledBack());
        EXPECT_EQ(folder.messageTexts(), QStringList{QStringLiteral("||‘%1’不能有控制字符。").arg(c.caption)});
        EXPECT_EQ(footprint(), before);
        EXPECT_EQ(value(QStringLiteral("SELECT group_concat(K1||BAHA||MICE||DT) FROM ZLCP")), rows);
        EXPECT_EQ(Products().count(), 1);
        EXPECT_EQ(QString(Products()[storedIndex].MICE), QStringLiteral("旧款"));
    }
}

// A price box takes a money amount to the cent and nothing else; a refused
// one is named and nothing is written. The closed 进货价 keeps its stored
// price, whatever its box shows.
TEST_F(ProductSaveTest, PriceBoxesTakeMoneyAmountsOnly) {
    struct Case {
        const char *typed;
        QString ProductForm::*box;
        const char *refusal; // empty: saved
        const char *column;
        const char *stored;
    } const cases[] = {
        {"1e300", &ProductForm::tagPriceText, "||‘吊牌价’请输入数字：只能有数字、一个正负号和一个小数点。", "MRSJ", ""},
        {"inf", &ProductForm::guidePriceText, "||‘指导价’请输入数字：只能有数字、一个正负号和一个小数点。", "MRYJ", ""},
        {"12.345", &ProductForm::purchasePriceText, "||金额最多两位小数", "MRJJ", ""},
        {"100000000", &ProductForm::tagPriceText, "||‘吊牌价’数字超出范围，请输入 0 到 99999999.99 之间的数。", "MRSJ", ""},
        {"12.30", &ProductForm::tagPriceText, "", "MRSJ", "12.3"},
        {" -8 ", &ProductForm::guidePriceText, "", "MRYJ", "8"},
        {"", &ProductForm::tagPriceText, "", "MRSJ", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        folder.clearMessages();
        const Footprint before = footprint();
        ProductForm form = newProduct();
        // A product of its own each time: its style number and barcodes.
        const QString own = QString::number(&c - cases);
        form.styleNumber += own;
        for (VariantRow &v : form.variants) {
            v.initialBarcode += own;
            v.currentBarcode += own;
        }
        form.*c.box = QString::fromUtf8(c.typed);
        const QString refusal = QString::fromUtf8(c.refusal);
        EXPECT_EQ(Check_ZLCPProduct(form, {true, 0, 0}), refusal.isEmpty() ? ProductCheck::None : ProductCheck::Price);
        if (!refusal.isEmpty()) {
            EXPECT_EQ(folder.messageTexts(), QStringList{refusal});
            EXPECT_EQ(footprint(), before);
            continue;
        }
        const SaveResult<SavedProduct> saved = Save_ZLCP(form, {true, 0, 0});
        ASSERT_TRUE(saved.saved());
        EXPECT_EQ(column(saved.value.key, QString::fromUtf8(c.column)), QString::fromUtf8(c.stored));
    }

    ProductForm closed = storedProduct();
    closed.purchasePriceOpen = false;
    closed.purchasePriceText = QStringLiteral("1e300");
    folder.clearMessages();
    EXPECT_EQ(Check_ZLCPProduct(closed, change()), ProductCheck::None);
    ASSERT_TRUE(Save_ZLCP(closed, change()).saved());
    EXPECT_EQ(column(31000000, QStringLiteral("MRJJ")), QStringLiteral("40"));
}

TEST_F(ProductSaveTest, AStyleNumberIsBoundNotSpliced) {
    ProductForm form = newProduct();
    form.styleNumber = QStringLiteral("x' OR '1'='1");
    EXPECT_EQ(Check_ZLCPStyleNo(form.styleNumber, {true, 0, 0}), 0);
    ASSERT_TRUE(Save_ZLCP(form, {true, 0, 0}).saved());
    EXPECT_EQ(Check_ZLCPStyleNo(QStringLiteral("X' or '1'='1"), {true, 0, 0}), 1);
}

// Every write of a save failed in turn: no row, journal row or counter
// step, the cache as before; the first n that fails nothing saves.
class ProductSaveFaultTest : public ProductSaveTest {
protected:
    void TearDown() override {
        FailNthWrite(0);
        ProductSaveTest::TearDown();
    }

    static QString rows() {
        return value(QStringLiteral("SELECT group_concat(K1||','||BAHA||','||ifnull(MRSJ,'')||','||ifnull(KCXX,'')||','||"
                                    "ifnull(KCSS,''),';') FROM ZLCP"));
    }
    static QString cached() {
        QStringList entries;
        for (int i = 1; i <= Products().count(); ++i)
            entries << QStringLiteral("%1,%2,%3,%4").arg(Products()[i].K1).arg(QString(Products()[i].BAHA)).arg(Products()[i].MRSJ).arg(QString(Products()[i].KCSS));
        return entries.join(u';');
    }

    int failEachWrite(const ProductForm &form, const ProductSaveRequest &request) {
        const Footprint before = footprint();
        const QString stored = rows();
        const QString cache = cached();
        const std::int64_t journalRows = number(QStringLiteral("SELECT COUNT(*) FROM DWUP"));
        int n = 1;
        for (; n < 40; ++n) {
            folder.clearMessages();
            FailNthWrite(n);
            const SaveResult<SavedProduct> saved = Save_ZLCP(form, request);
            FailNthWrite(0);
            if (saved.saved())
                break;
            SCOPED_TRACE(n);
            EXPECT_TRUE(saved.rolledBack());
            EXPECT_EQ(footprint(), before);
            EXPECT_EQ(rows(), stored);
            EXPECT_EQ(cached(), cache);
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM DWUP")), journalRows);
            EXPECT_EQ(folder.messages().empty() ? QString() : folder.messages().back().first, SaveFailedText);
        }
        EXPECT_NE(rows(), stored);
        return n - 1;
    }
};

TEST_F(ProductSaveFaultTest, AnAddWithNewVariantsLeavesNothingBehind) {
    // counter for the product, counter per variant, the row, the journal, the commit
    EXPECT_GE(failEachWrite(newProduct(), {true, 0, 0}), 5);
}

TEST_F(ProductSaveFaultTest, ABranchChangeLeavesNothingBehind) {
    EditStartup().ThisShopType = 2;
    EditStartup().ThisShopId = 12000000;
    ProductForm form = storedProduct();
    form.styleName = QStringLiteral("新名");
    // the row journal, the entry journal, the row, the commit
    EXPECT_GE(failEachWrite(form, change()), 4);
    EXPECT_EQ(journal(), (QStringList{QStringLiteral("ZLCP=2"), QStringLiteral("KCSS=3")}));
}

TEST_F(ProductSaveTest, ARowThatCannotBeOpenedRollsBack) {
    ProductSaveRequest request = change();
    request.id = 999999;
    const SaveResult<SavedProduct> saved = Save_ZLCP(storedProduct(), request);
    EXPECT_TRUE(saved.rolledBack());
    EXPECT_EQ(folder.messages().back().first, SaveFailedText);
}

} // namespace
