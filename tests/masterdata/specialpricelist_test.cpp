/*
 * Tests one shop's special price list: how it is filled from the product cache, how words,
 * barcodes and category choices act on its rows, and how a typed price becomes a waiting entry.
 * load() brings the products into the cache, Fill_GridTJ then builds the rows, and each row keeps
 * its cache index, through which pending() finds the product again. A change of ThisShopId
 * therefore needs load() first and a new fill after it. The filter only hides rows or moves the
 * active cell, so row numbers hold until the next fill.
 */
#include "core/numbers.h"
#include "core/searchwords.h"
#include "masterdata/categoryfilter.h"
#include "masterdata/specialpricelist.h"
#include "tests/masterdata/listfixture.h"

namespace {

namespace SC = SpecialPriceColumn;

class SpecialPriceListTest : public ListFixture {
protected:
    // Leaves the list laid out but without rows, so a test has to add its products, load and fill.
    // The rounding text means round half up, and the rate cases depend on it: 0.8 of 199 is 159.2
    // and waits as 159.
    SpecialPriceListTest() {
        classesAndColours();
        options.setRoundingText(QStringLiteral("四舍五入"));
        list.setGeometry(QRect(0, 0, 800, 500));
        LayOutSpecialPriceList(list);
    }

    // By their style numbers: made here (ZB 1) and on special, made here,
    // made at a branch, made here but stocked at the branch, stopped.
    void products() {
        product({.k1 = 20000001, .baha = "SPECIAL", .mice = "纯棉衬衫", .zb = 1, .dlfl = Tops, .mrsj = 199,
                 .kcxx = variant(Small, Red, "6901", 30000001),
                 .tjss = QString::number(Here) + ",2026-12-01,2026-12-31,159"});
        product({.k1 = 20000002, .baha = "PLAIN", .mice = "牛仔裤", .zb = 1, .dlfl = Trousers, .mrsj = 99,
                 .kcxx = variant(Small, Navy, "6902", 30000002)});
        product({.k1 = 20000003, .baha = "BRANCHMADE", .mice = "真丝衬衫", .zb = 2, .dlfl = Tops, .mrsj = 299});
        // Both the stock entry and the special price belong to the branch. At the head office this
        // is just a product made here, with no special price.
        product({.k1 = 20000004, .baha = "STOCKED", .mice = "夹克", .zb = 1, .mrsj = 399,
                 .kcss = entry(Branch, "2", "100", "399"), .tjss = QString::number(Branch) + ",,,0.9"});
        // Made here like the others, but bdty = 1 keeps it out of every list expected below.
        product({.k1 = 20000005, .baha = "STOPPED", .zb = 1, .bdty = 1});
        load();
    }

    // styles() reads hidden rows too, while shown() leaves out what a filter has hidden. Row
    // numbers must come from styles().
    QStringList styles() const { return column(list, SC::StyleNo); }
    QStringList shown() const { return shownColumn(list, SC::StyleNo); }
    // Rows count from 1 below the header. A style that is not listed gives -1 + 1 = 0, the header
    // row, so ask only for listed styles.
    int rowOf(const QString &style) const { return static_cast<int>(styles().indexOf(style)) + 1; }
    // Looks in the cache and not in the cells: the row's CacheIndex leads to the product, wherever
    // a refill has put the row.
    QString pending(const QString &style) const {
        return Products()[static_cast<int>(ValWhole(list.text(rowOf(style), SC::CacheIndex)))].PendingSpecialPrice;
    }

    GridModel list;
};

TEST_F(SpecialPriceListTest, TheListByShopKindSpecialPricesFirst) {
    products();
    struct Case {
        const char *name;
        long long shop;
        int shopType;
        QStringList styles;
    };
    // SPECIAL has the lowest key and still leads at the head office, as the only one with a
    // special price there. The rest run from the highest key down: 20000004 before 20000002.
    const Case cases[] = {
        {"head office: what it made", Here, 1, {"SPECIAL", "STOCKED", "PLAIN"}},
        {"branch: made at a branch or stocked there", Branch, 2, {"STOCKED", "BRANCHMADE"}},
        {"franchise shop: nothing", Franchise, 3, {}},
        {"no shop confirmed: nothing", Here, 0, {}},
    };
    for (const Case &c : cases) {
        EditStartup().ThisShopId = c.shop;
        load(); // this shop's special prices are read at the load
        Fill_GridTJ(list, c.shopType, c.shop);
        EXPECT_EQ(styles(), c.styles) << c.name;
    }
}

TEST_F(SpecialPriceListTest, ARowShowsTheProductAndThisShopsSpecialPriceTwice) {
    products();
    Fill_GridTJ(list, 1, Here);
    EXPECT_EQ(cells(list, 1), (QStringList{"1", "1", "1", "20000001", "SPECIAL", "纯棉衬衫", "2026-03-01", "",
                                           "1999-09-09", "", "", "", "", "", "", "199", "2026-12-01", "2026-12-01",
                                           "2026-12-31", "2026-12-31", "159", "159"}));
    // Another shop's special price shows nothing here.
    EXPECT_EQ(cells(list, 2).mid(16), (QStringList{"", "", "", "", "", ""}));
    // PLAIN has no TJSS at all and gets an empty tail. STOCKED has one, but for the branch only,
    // and gets six empty cells, which five tabs separate.
    EXPECT_EQ(Build_GridTJTail(2), QString());
    EXPECT_EQ(Build_GridTJTail(4), QStringLiteral("\t\t\t\t\t"));
}

// A branch finds its entry by the shop field of KCSS, never by its key
// anywhere in the text.
TEST_F(SpecialPriceListTest, ABranchKeyInsideABarcodeOrAPriceIsNoEntry) {
    // zb = 1 matters for all three products: one made at a branch is listed there without any
    // stock entry, as BRANCHMADE is above, and would prove nothing about KCSS.
    product({.k1 = 20000001, .baha = "IN-BARCODE", .zb = 1,
             .kcss = entry(Here, "1", "40", "99", {variant(Small, Red, QString::number(Branch), 30000001, "1")})});
    product({.k1 = 20000002, .baha = "IN-PRICE", .zb = 1, .kcss = entry(Here, "1", QString::number(Branch), "99")});
    product({.k1 = 20000003, .baha = "ENTRY", .zb = 1, .kcss = entry(Branch, "1", "40", "99")});
    EditStartup().ThisShopId = Branch;
    load();
    Fill_GridTJ(list, 2, Branch);
    EXPECT_EQ(styles(), QStringList{"ENTRY"});
}

TEST_F(SpecialPriceListTest, TheFilterHidesRowsByTheChoiceAndTheWords) {
    products();
    Fill_GridTJ(list, 1, Here);
    CategoryChoice tops;
    tops.majorClass = Tops;
    struct Case {
        const char *name;
        int mode;
        const char *typed;
        bool scanning;
        CategoryChoice choice;
        QStringList shown;
        int active;
    };
    // Mode 0 stands for typing and mode 1 for a filter click. The active row is counted with the
    // hidden rows, so PLAIN alone on show is still row 3, and 0 means that no row is left.
    const Case cases[] = {
        {"nothing typed", 0, "", false, {}, {"SPECIAL", "STOCKED", "PLAIN"}, 1},
        // Scanning: typing hides nothing, a filter click still filters by the text.
        {"scanning and typing", 0, "ZZZ", true, {}, {"SPECIAL", "STOCKED", "PLAIN"}, 1},
        {"scanning and a filter click", 1, "仔裤", true, {}, {"PLAIN"}, 3},
        {"a major class hides the others", 1, "", false, tops, {"SPECIAL"}, 1},
        {"words", 0, "仔裤", false, {}, {"PLAIN"}, 3},
        {"nothing matches", 0, "zzz", false, {}, {}, 0},
    };
    // The list is not filled again between cases, so each call must also bring back rows hidden by
    // the one before: SPECIAL is hidden by 仔裤 and has to return for the major class.
    for (const Case &c : cases) {
        const bool jumped = Filter_GridTJ(list, c.mode, SearchWords(QString::fromUtf8(c.typed)), c.scanning, c.choice);
        EXPECT_FALSE(jumped) << c.name;
        EXPECT_EQ(shown(), c.shown) << c.name;
        EXPECT_EQ(list.activeRow(), c.active) << c.name;
    }
}

TEST_F(SpecialPriceListTest, AWholeBarcodeSelectsItsSpecialPriceCellEvenWhenHidden) {
    products();
    Fill_GridTJ(list, 1, Here);
    Filter_GridTJ(list, 0, SearchWords(QStringLiteral("纯棉")), false, CategoryChoice());
    ASSERT_EQ(shown(), QStringList{"SPECIAL"});
    // 6902 is the whole barcode in PLAIN's KCXX, so the call reports a jump and does not filter.
    // The 690 further down merely begins two barcodes and must not jump.
    EXPECT_TRUE(Filter_GridTJ(list, 0, SearchWords(QStringLiteral("6902")), true, CategoryChoice()));
    EXPECT_EQ(list.activeRow(), rowOf(QStringLiteral("PLAIN")));
    EXPECT_EQ(list.activeCol(), SC::Price);
    EXPECT_EQ(shown(), QStringList{"SPECIAL"}); // the heights stay
    // A barcode of no listed product is no jump.
    EXPECT_FALSE(Filter_GridTJ(list, 0, SearchWords(QStringLiteral("690")), false, CategoryChoice()));
}

TEST_F(SpecialPriceListTest, ATypedPriceWaitsInTheCacheAsThisShopsEntry) {
    products();
    Fill_GridTJ(list, 1, Here);
    const int row = rowOf(QStringLiteral("SPECIAL")); // 吊牌价 199
    struct Case {
        const char *price;
        const char *from;
        const char *to;
        const char *pending;
    };
    // An entry reads shop, from, to, price. A size below 1 is a rate of the 199 tag price; from 1
    // up it is the price itself. Commas separate the fields, so raw text such as "1,2" or "x,y"
    // would shift them if it got through.
    const Case cases[] = {
        {"0.8", "2026-12-01", "2026-12-31", "11000000,2026-12-01,2026-12-31,159"}, // a rate: 159.2 rounded
        {"1", "2026-12-01", "", "11000000,2026-12-01,,1"},                        // 1 stays 1
        {"88.50", "", "", "11000000,,,88.5"},
        {"-0.8", "", "", "11000000,,,159"}, // below 0: its size
        {"-88.5", "", "", "11000000,,,88.5"},
        {"", "", "", "11000000,,,0"},  // an empty cell
        {"1,2", "", "", "11000000,,,1"}, // nothing but the number's value reaches the entry
        {"80", "2026-1-5", "x,y", "11000000,2026-01-05,,80"}, // dates only
    };
    for (const Case &c : cases) {
        list.setText(row, SC::Price, QString::fromLatin1(c.price));
        list.setText(row, SC::From, QString::fromLatin1(c.from));
        list.setText(row, SC::To, QString::fromLatin1(c.to));
        // The column only says which cell was edited. The entry is built from all three cells,
        // which is why every case sets them all.
        SetPendingSpecialPrice(list, row, SC::Price, Here);
        EXPECT_EQ(pending(QStringLiteral("SPECIAL")), QString::fromLatin1(c.pending)) << c.price << " " << c.to;
        EXPECT_EQ(list.text(row, SC::Price), QString::fromLatin1(c.price)) << "the cell keeps what was typed";
    }
    EXPECT_EQ(list.text(row, SC::To), QString()) << "a date cell without a date is emptied";

    // Other cells and the header set nothing.
    const int plain = rowOf(QStringLiteral("PLAIN"));
    list.setText(plain, SC::Price, QStringLiteral("50"));
    SetPendingSpecialPrice(list, plain, SC::PriceCopy, Here);
    SetPendingSpecialPrice(list, plain, SC::TagPrice, Here);
    SetPendingSpecialPrice(list, 0, SC::Price, Here);
    EXPECT_EQ(pending(QStringLiteral("PLAIN")), QString());
    // The date cells do.
    SetPendingSpecialPrice(list, plain, SC::From, Here);
    EXPECT_EQ(pending(QStringLiteral("PLAIN")), QStringLiteral("11000000,,,50"));
    // A refill keeps the waiting entries; a new read of the product drops them.
    Fill_GridTJ(list, 1, Here);
    EXPECT_EQ(pending(QStringLiteral("PLAIN")), QStringLiteral("11000000,,,50"));
    // Reading the product again replaces its cache record, and the waiting entry goes with it.
    // After a save this is wanted; before one, the typed price is lost.
    Refresh_ZLCPCache(20000002);
    EXPECT_EQ(pending(QStringLiteral("PLAIN")), QString());
}

TEST_F(SpecialPriceListTest, OnlyTheDatesAndPricesAreEditable) {
    EXPECT_FALSE(list.editable(1, SC::TagPrice)); // no rows yet: the header
    products();
    Fill_GridTJ(list, 1, Here);
    for (int c = 1; c <= SC::LastLocked; ++c)
        EXPECT_FALSE(list.editable(1, c)) << c;
    for (const int c : {SC::From, SC::To, SC::Price, SC::PriceCopy})
        EXPECT_TRUE(list.editable(1, c)) << c;
    EXPECT_EQ(list.cellType(1, SC::From), GridCellType::Calendar);
    EXPECT_EQ(list.columnInputKind(SC::Price), GridInput::Number);
    EXPECT_EQ(list.frozenCols(), SC::StyleName);
}

TEST(SpecialPriceDateTest, OnlyDatesAreKept) {
    EXPECT_EQ(SpecialPriceDate(QStringLiteral("2026-12-01")), QStringLiteral("2026-12-01"));
    EXPECT_EQ(SpecialPriceDate(QStringLiteral(" 2026/1/5 ")), QStringLiteral("2026-01-05"));
    // February has no 30th day, so the text is refused and not moved into March. A date with
    // something after it is refused whole as well, which keeps stray commas out of the entry.
    EXPECT_EQ(SpecialPriceDate(QStringLiteral("2026-02-30")), QString());
    EXPECT_EQ(SpecialPriceDate(QStringLiteral("2026-12-01,x")), QString());
    EXPECT_EQ(SpecialPriceDate(QString()), QString());
}

} // namespace
