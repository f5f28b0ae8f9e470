#include "core/optionindices.h"
#include "core/rights.h"
#include "core/searchwords.h"
#include "masterdata/categoryfilter.h"
#include "masterdata/productlist.h"
#include "tests/masterdata/listfixture.h"

namespace {

namespace PC = ProductListColumn;

class ProductListTest : public ListFixture {
protected:
    ProductListTest() {
        classesAndColours();
        list.setGeometry(QRect(0, 0, 800, 500));
        LayOutProductList(list);
    }

    // Three products: one stocked here, one only at the branch, one here
    // with a negative stock; a removed one.
    void threeProducts() {
        product({.k1 = 20000001, .baha = "A01", .mice = "纯棉衬衫", .pyfh = "chunmianchenshan", .dlfl = Tops,
                 .xlfl = Shirts, .teze = "," + QString::number(Cotton), .kcsl = 7, .mrjj = 40, .mrsj = 99,
                 .kcxx = variant(Small, Red, "6901", 30000001) + "," + variant(Large, Navy, "6902", 30000002),
                 .kcss = entry(Here, "5", "42.5", "109", {variant(Small, Red, "6901", 30000001, "5")})});
        product({.k1 = 20000002, .baha = "B02", .mice = "真丝衬衫", .zb = 3, .dlfl = Tops, .kcsl = 3, .mrjj = 60,
                 .mrsj = 199, .kcxx = variant(Small, Navy, "6903", 30000003),
                 .kcss = entry(Branch, "3", "61", "209", {variant(Small, Navy, "6903", 30000003, "3")})});
        product({.k1 = 20000003, .baha = "C03", .mice = "牛仔裤", .dlfl = Trousers, .xlfl = Jeans, .mrjj = 0, .mrsj = 0,
                 .kcss = entry(Here, "-2", "30", "80")});
        product({.k1 = 0, .baha = "D04", .mice = "删除"});
        load();
    }

    ProductListInputs inputs(int shopType, bool backOffice = false, bool cost = true) const {
        return {Here, shopType, backOffice, cost};
    }
    QStringList styles() const { return column(list, PC::StyleNo); }

    GridModel list;
};

TEST_F(ProductListTest, TheFullListNewestFirstWithThisShopsFigures) {
    threeProducts();
    Init_GridSP_Data(list, ProductListKind::All, inputs(1));
    EXPECT_EQ(styles(), (QStringList{"C03", "B02", "A01"})); // removed products never
    EXPECT_EQ(cells(list, 3), (QStringList{"1", "1", "1", "20000001", "", "2026-12-01", "A01", "纯棉衬衫", "5",
                                           "42.5", "109", "109"}));
    // A product this shop never carried: empty stock, its own prices.
    EXPECT_EQ(cells(list, 2).mid(8), (QStringList{"", "60", "199", "199"}));
    // A negative stock shows.
    EXPECT_EQ(list.text(1, PC::Stock), QStringLiteral("-2"));
}

TEST_F(ProductListTest, TheFullListByShopKindKindAndBackOffice) {
    threeProducts();
    struct Case {
        const char *name;
        ProductListKind kind;
        int shopType;
        bool backOffice;
        QStringList styles;
    };
    const Case cases[] = {
        {"branch lists what it carries", ProductListKind::All, 2, false, {"C03", "A01"}},
        {"back office lists every one", ProductListKind::All, 2, true, {"C03", "B02", "A01"}},
        {"no minor class", ProductListKind::NoMinorClass, 1, false, {"B02"}},
        {"no major class", ProductListKind::NoMajorClass, 1, false, {}},
        {"no purchase price", ProductListKind::NoPurchasePrice, 1, false, {"C03"}},
        {"no tag price", ProductListKind::NoTagPrice, 2, false, {"C03"}},
    };
    for (const Case &c : cases) {
        Init_GridSP_Data(list, c.kind, inputs(c.shopType, c.backOffice));
        EXPECT_EQ(styles(), c.styles) << c.name;
    }
    // The back office shows this shop's stock figure always, its own prices.
    Init_GridSP_Data(list, ProductListKind::All, inputs(1, true));
    EXPECT_EQ(cells(list, 2).mid(8), (QStringList{"0", "60", "199", "199"}));
}

TEST_F(ProductListTest, WithoutTheCostRightThePurchasePriceStaysEmpty) {
    threeProducts();
    Init_GridSP_Data(list, ProductListKind::All, inputs(1, false, false));
    EXPECT_EQ(column(list, PC::PurchasePrice), (QStringList{"", "", ""}));
    EXPECT_EQ(list.text(3, PC::TagPrice), QStringLiteral("109"));
    Filter_GridSP(list, SearchWords(QStringLiteral("a01")), CategoryChoice(), inputs(1, false, false));
    EXPECT_EQ(cells(list, 1).mid(8), (QStringList{"5", "", "109", "109"}));
    Filter_GridSP(list, SearchWords(QStringLiteral("6903")), CategoryChoice(), inputs(1, false, false));
    EXPECT_EQ(list.text(1, PC::PurchasePrice), QString());

    // The program's inputs ask the right.
    logInWith(QStringLiteral("140"));
    EXPECT_FALSE(CurrentProductListInputs(Here).showCost);
    logInWith(QStringLiteral("140,14A"));
    EXPECT_TRUE(CurrentProductListInputs(Here).showCost);
}

TEST_F(ProductListTest, TheStyleCellsOfAFranchiseShopsProductsStandOut) {
    threeProducts();
    struct Case {
        int shopType;
        QColor franchiseProduct;
        QColor otherProduct;
    };
    const Case cases[] = {{0, BlueColour, BlackColour}, {1, BlueColour, BlackColour}, {2, BlueColour, BlackColour},
                          {3, BlackColour, BlueColour}, {4, BlackColour, BlackColour}};
    for (const Case &c : cases) {
        EXPECT_EQ(Get_GridSPColour(2, c.shopType), c.franchiseProduct) << c.shopType;
        EXPECT_EQ(Get_GridSPColour(1, c.shopType), c.otherProduct) << c.shopType;
    }
    Init_GridSP_Data(list, ProductListKind::All, inputs(1));
    EXPECT_EQ(list.foreColour(2, PC::StyleNo), BlueColour);
    EXPECT_EQ(list.foreColour(2, PC::StyleName), BlueColour);
    EXPECT_EQ(list.foreColour(2, PC::Stock), BlackColour);
    EXPECT_EQ(list.foreColour(1, PC::StyleNo), BlackColour);
    // The filter's rows keep the grid's colour.
    Filter_GridSP(list, SearchWords(QStringLiteral("B02")), CategoryChoice(), inputs(1));
    EXPECT_EQ(list.foreColour(1, PC::StyleNo), BlackColour);
}

TEST_F(ProductListTest, TheFilterTestsEachConditionOfTheChoiceAndTheWords) {
    threeProducts();
    struct Case {
        const char *name;
        int shopType;
        CategoryChoice choice;
        const char *typed;
        QStringList styles;
    };
    const auto feature = [](long long key, const char *name) {
        CategoryChoice c;
        c.features = {{key, QString::fromUtf8(name)}};
        return c;
    };
    const auto major = [](long long key) { CategoryChoice c; c.majorClass = key; return c; };
    const auto minor = [](long long key) { CategoryChoice c; c.minorClass = key; return c; };
    const auto group = [](long long key) { CategoryChoice c; c.colourGroup = QString::number(key); return c; };
    const auto colour = [](long long key) { CategoryChoice c; c.colour = key; return c; };
    const Case cases[] = {
        {"everything at the head office", 1, {}, "", {"C03", "B02", "A01"}},
        {"a branch keeps what it carries", 2, {}, "", {"C03", "A01"}},
        {"major class", 1, major(Tops), "", {"B02", "A01"}},
        {"minor class", 1, minor(Jeans), "", {"C03"}},
        {"colour group of a variant", 1, group(Dark), "", {"B02", "A01"}},
        {"colour", 1, colour(Red), "", {"A01"}},
        {"feature by its key", 1, feature(Cotton, "纯棉"), "", {"A01"}},
        {"feature by its name in the style name", 1, feature(Silk, "真丝"), "", {"B02"}},
        {"a feature without a key holds nothing back", 1, feature(0, "无"), "", {"C03", "B02", "A01"}},
        {"two words in any order", 1, {}, "shan chun", {"A01"}},
        {"a word anywhere in the name", 1, {}, "衬衫", {"B02", "A01"}},
        {"words and the choice together", 1, major(Tops), "衬衫 b", {"B02"}},
        {"a style number is a word, no barcode", 1, {}, "c03", {"C03"}},
        {"nothing", 1, {}, "zzz", {}},
    };
    for (const Case &c : cases) {
        Filter_GridSP(list, SearchWords(QString::fromUtf8(c.typed)), c.choice, inputs(c.shopType));
        EXPECT_EQ(styles(), c.styles) << c.name;
    }
}

TEST_F(ProductListTest, AWholeBarcodeShowsThatProductAloneWhateverTheShopAndChoice) {
    threeProducts();
    // Another, newer product carries the barcode too: the newest wins.
    product({.k1 = 20000005, .baha = "E05", .mice = "新款", .kcxx = variant(Large, Red, "6903", 30000009)});
    load();
    CategoryChoice trousers;
    trousers.majorClass = Trousers;
    Filter_GridSP(list, SearchWords(QStringLiteral("6901")), trousers, inputs(2));
    EXPECT_EQ(styles(), QStringList{"A01"});
    EXPECT_EQ(list.activeRow(), 1);
    Filter_GridSP(list, SearchWords(QStringLiteral("6903\r\n")), trousers, inputs(2));
    EXPECT_EQ(styles(), QStringList{"E05"});
    // A part of a barcode is a word like any other: no product's search text holds it.
    Filter_GridSP(list, SearchWords(QStringLiteral("690")), CategoryChoice(), inputs(1));
    EXPECT_TRUE(styles().isEmpty());
}

// A product whose KCSS holds this shop's key only inside a barcode or a
// price has no entry for this shop: a branch's filter leaves it out.
TEST_F(ProductListTest, AShopKeyInsideABarcodeOrAPriceIsNoEntry) {
    EditStartup().ThisShopId = Branch;
    product({.k1 = 20000001, .baha = "IN-BARCODE", .kcss = entry(Here, "1", "40", "99",
                                                                  {variant(Small, Red, "12000000", 30000001, "1")})});
    product({.k1 = 20000002, .baha = "IN-PRICE", .kcss = entry(Here, "1", "12000000", "99")});
    product({.k1 = 20000003, .baha = "ENTRY",
             .kcss = entry(Here, "1", "40", "99") + ";" +
                     entry(Branch, "4", "41", "98", {variant(Small, Red, "6901", 30000003, "4")})});
    load();
    Filter_GridSP(list, SearchWords(), CategoryChoice(), {Branch, 2, false, true});
    EXPECT_EQ(styles(), QStringList{"ENTRY"});
    EXPECT_EQ(cells(list, 1).mid(8), (QStringList{"4", "41", "98", "98"}));
}

TEST_F(ProductListTest, TheRowTailTakesTheShopsFullEntryAsStored) {
    product({.k1 = 20000001, .kcsl = 9, .mrjj = 40.5, .mrsj = 99,
             .kcss = entry(Branch, "1", "1", "1") + ";" + entry(Here, "0", "45.50", "128.00", {variant(Small, Red, "6901", 1)})});
    product({.k1 = 20000002, .kcsl = 0, .mrjj = 40, .mrsj = 99,
             .kcss = entry(Branch, "2", "41", "98", {variant(Small, Red, "6903", 3, "2")})});
    product({.k1 = 20000003, .kcsl = 9, .kcss = QString::number(Here) + ",2026-12-01,09:30:00,3"}); // a short entry
    product({.k1 = 20000004, .kcss = entry(Here, "-1", "40", "90", {variant(Small, Red, "6902", 2)})});
    load();
    EXPECT_EQ(BuildProductRow(Here, 1), QStringLiteral("\t45.50\t128.00\t128.00"));
    EXPECT_EQ(BuildProductRow(Here, 2), QStringLiteral("\t40\t99\t99")); // no entry here: the product's own
    EXPECT_EQ(BuildProductRow(Branch, 2), QStringLiteral("2\t41\t98\t98"));
    EXPECT_EQ(BuildProductRow(Here, 3), QString()); // an entry, none full
    EXPECT_EQ(BuildProductRow(0, 1), QStringLiteral("9\t40.5\t99\t99"));
    EXPECT_EQ(BuildProductRow(Here, 4), QStringLiteral("\t40\t90\t90"));
}

} // namespace
