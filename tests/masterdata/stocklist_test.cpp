/*
 * Tests the stock screen, a product list for one shop beside a matrix with the sizes and colours
 * of a single product. Products are loaded into the cache, ListStockByShop fills the list by one
 * of three modes, and ShowProductStock fills the matrix from a cache index and a shop. The search
 * ties the two together: it hides list rows and then shows the matrix of the active row if that
 * row is still visible. Row counts include the header, so a grid with rows() of 1 is empty.
 */
#include "core/searchwords.h"
#include "masterdata/stocklist.h"
#include "tests/masterdata/listfixture.h"

namespace {

namespace SLC = StockListColumn;
namespace SMC = StockMatrixColumn;

class StockListTest : public ListFixture {
protected:
    StockListTest() {
        classesAndColours();
        const StockScreenGeometry g = LayoutStockScreen(15000, 9000, 12000, true, true);
        LayOutStockGrids(list, matrix, g, true, true);
    }

    // By their style numbers: here and at the branch with a sold-out size
    // at the branch, only here, at the branch with nothing left, never
    // stocked, removed.
    void products() {
        const QString sr = variant(Small, Red, "6901", 30000001);
        const QString lr = variant(Large, Red, "6902", 30000002);
        const QString sn = variant(Small, Navy, "6903", 30000003);
        // The branch's entry names the variants in another order than KCXX does, which lets the
        // matrix tests tell the two sources apart. The totals are the sums of the variants: 4 + 5
        // = 9 here, 5 + 7 + 0 = 12 at the branch.
        product({.k1 = 20000001, .baha = "MISSING", .mice = "纯棉衬衫", .mrsj = 199.5, .kcxx = sr + "," + lr + "," + sn,
                 .kcss = entry(Here, "9", "80", "199", {variant(Small, Red, "6901", 30000001, "4"),
                                                        variant(Large, Red, "6902", 30000002, "5")}) +
                         ";" +
                         entry(Branch, "12", "80", "199", {variant(Large, Red, "6902", 30000002, "5"),
                                                           variant(Small, Red, "6901", 30000001, "7"),
                                                           variant(Small, Navy, "6903", 30000003, "0")})});
        product({.k1 = 20000002, .baha = "HEREONLY", .mice = "牛仔裤", .mrsj = 99,
                 .kcss = entry(Here, "3", "40", "99", {variant(Small, Red, "7001", 30000011, "3")})});
        // The total says 0 while the variant says 2. The product is still expected under NoStock,
        // so that mode goes by the total.
        product({.k1 = 20000003, .baha = "EMPTY", .mice = "夹克", .mrsj = 299,
                 .kcss = entry(Branch, "0", "100", "299", {variant(Small, Red, "7101", 30000021, "2")})});
        product({.k1 = 20000004, .baha = "NEVER", .mice = "风衣", .mrsj = 399});
        // Its branch total of 0 would put it under NoStock, but a product with key 0 must not be
        // listed anywhere.
        product({.k1 = 0, .baha = "REMOVED", .kcss = entry(Branch, "0", "1", "1")});
        load();
    }

    QStringList styles() const { return column(list, SLC::StyleNo); }

    GridModel list;
    GridModel matrix;
};

TEST(StockScreenLayoutTest, TheMatrixFollowsTheVariantOptions) {
    // A variant column whose option is off gets C0000. One column alone takes 0.40, and two share
    // the room with 0.27 each.
    EXPECT_EQ(StockMatrixLayout(false, false), QStringLiteral("| C0.17 行号 | C0000 规格 | C0000 型号 | C0000 数量 "));
    EXPECT_EQ(StockMatrixLayout(true, false), QStringLiteral("| C0.17 行号 | C0.40 规格 | C0000 型号 | C0000 数量 "));
    EXPECT_EQ(StockMatrixLayout(false, true), QStringLiteral("| C0.17 行号 | C0000 规格 | C0.40 型号 | C0000 数量 "));
    EXPECT_EQ(StockMatrixLayout(true, true), QStringLiteral("| C0.17 行号 | C0.27 规格 | C0.27 型号 | C0000 数量 "));

    const StockScreenGeometry both = LayoutStockScreen(15000, 9000, 12000, true, true);
    // The grids reach 15 beyond the screen on the outer sides: 11940 + 3075 = 15015 for a width of
    // 15000. They also overlap by 15, as the list ends at -15 + 11970 = 11955 and the matrix
    // starts at 11940.
    EXPECT_EQ(both.matrix, QRect(11940, -15, 3075, 9030));
    EXPECT_EQ(both.list, QRect(-15, -15, 11970, 9030));
    EXPECT_TRUE(both.matrixShown);
    const StockScreenGeometry none = LayoutStockScreen(15000, 9000, 12000, false, false);
    EXPECT_EQ(none.list, QRect(-15, -15, 15030, 9030));
    EXPECT_FALSE(none.matrixShown);
}

TEST_F(StockListTest, TheThreeFiltersByShopKind) {
    products();
    struct Case {
        const char *name;
        StockListMode mode;
        long long shop;
        QStringList styles;
    };
    // Only the head office lists products it has no entry for; a branch needs one. NoStock needs
    // an entry everywhere, so NEVER is missing from it even here. MISSING is not short of a size
    // here, because its navy variant is absent from this shop's entry and not held at 0.
    const Case cases[] = {
        {"all at the head office", StockListMode::AllProducts, Here, {"NEVER", "EMPTY", "HEREONLY", "MISSING"}},
        {"all at a branch", StockListMode::AllProducts, Branch, {"EMPTY", "MISSING"}},
        {"all at a franchise shop", StockListMode::AllProducts, Franchise, {}},
        {"missing sizes at the branch", StockListMode::MissingSizes, Branch, {"MISSING"}},
        {"missing sizes here", StockListMode::MissingSizes, Here, {}},
        {"no stock at the branch", StockListMode::NoStock, Branch, {"EMPTY"}},
        {"no stock here", StockListMode::NoStock, Here, {}},
        {"no stock at a franchise shop without entries", StockListMode::NoStock, Franchise, {}},
    };
    for (const Case &c : cases) {
        ListStockByShop(list, matrix, c.mode, c.shop);
        EXPECT_EQ(styles(), c.styles) << c.name;
    }
    // A shop of 0 is this shop.
    ListStockByShop(list, matrix, StockListMode::AllProducts, 0);
    EXPECT_EQ(styles().size(), 4);
}

TEST_F(StockListTest, ARowIsTheProductWithTheShopsTotal) {
    products();
    ListStockByShop(list, matrix, StockListMode::AllProducts, Here);
    EXPECT_EQ(cells(list, 4), (QStringList{"1", "1", "1", "20000001", "MISSING", "纯棉衬衫", "9", "199.5", "199.5"}));
    EXPECT_EQ(cells(list, 1).mid(6), (QStringList{"", "399", "399"})); // never stocked: empty
    EXPECT_TRUE(list.readOnly());
    EXPECT_EQ(matrix.rows(), 1);
}

TEST(ShopHasSoldOutVariantTest, AShopHoldingStockWithASoldOutVariant) {
    struct Case {
        const char *kcss;
        int answer;
    };
    // The fourth field of an entry is the total. After six head fields come groups of six, with
    // the quantity in fifth place: the first case that answers 1 holds 5, 7 and 0 with a total of
    // 12. Semicolons separate the entries.
    const Case cases[] = {
        {"", 0},
        {"12000000,d,t,12,1,1,116,117,a,a,5,1,116,117,b,b,7,2,116,117,c,c,0,3", 1},
        {"12000000,d,t,12,1,1,116,117,a,a,5,1,116,117,b,b,7,2", 0},
        {"12000000,d,t,0,1,1,116,117,a,a,0,1", 0},          // nothing held: 无货, not 缺货
        {"12000000,d,t,5,1,1,116,117,a,a,-1,1", 1},         // below 0 counts as sold out
        {"12000000,d,t,5,1,1,116,117,a,a,5,1,116,117", 0},  // a cut-off group is not read
        {"11000000,d,t,5,1,1,116,117,a,a,0,1", 0},          // another shop
        {"11000000,d,t,5,1,1,116,117,a,a,0,1;12000000,d,t,5,1,1,116,117,a,a,1,1;12000000,d,t,5,1,1,116,117,a,a,0,1",
         1},                                                // any entry of the shop
    };
    for (const Case &c : cases) {
        // A new folder and an emptied table make the inserted row the only product, so it has
        // cache index 1. The load must come after the insert, because the question is answered
        // from the cache.
        TestProgramFolder folder;
        ExecuteSQL(QStringLiteral("DELETE FROM ZLCP"), false);
        ExecuteSQL(QStringLiteral("INSERT INTO ZLCP (K1,KCSS) VALUES (20000001,?)"), false, {QString::fromLatin1(c.kcss)});
        Load_ZLCPCache();
        EXPECT_EQ(ShopHasSoldOutVariant(12000000, 1), c.answer) << c.kcss;
    }
}

TEST_F(StockListTest, TheMatrixAtTheHeadOfficeListsEveryVariant) {
    products();
    ShowProductStock(matrix, 1, Here);
    // At the head office the rows come from KCXX, in its order, and only the quantities from the
    // shop's entry.
    EXPECT_EQ(cells(matrix, 1), (QStringList{"1", "S", "红色", "4"}));
    EXPECT_EQ(cells(matrix, 2), (QStringList{"2", "L", "红色", "5"}));
    EXPECT_EQ(cells(matrix, 3), (QStringList{"3", "S", "藏青", ""})); // not held here
    EXPECT_EQ(matrix.rows(), 4);
    EXPECT_TRUE(matrix.readOnly());
}

TEST_F(StockListTest, TheMatrixAtABranchListsItsOwnEntryInItsOrder) {
    products();
    ShowProductStock(matrix, 1, Branch);
    EXPECT_EQ(column(matrix, SMC::Size), (QStringList{"L", "S", "S"}));
    // The navy variant is in the entry with quantity 0 and shows as an empty cell, just like one
    // that is not held at all.
    EXPECT_EQ(column(matrix, SMC::Quantity), (QStringList{"5", "7", ""}));
    ShowProductStock(matrix, 2, Branch); // no entry there
    EXPECT_EQ(matrix.rows(), 1);
    ShowProductStock(matrix, 1, Franchise);
    EXPECT_EQ(matrix.rows(), 1);
}

TEST_F(StockListTest, AProductWithoutSizesShowsAnEmptySizeCell) {
    // The size key 99999999 leaves the size cell empty, but it must still match between KCXX and
    // KCSS, or the quantity of 2 would not be found.
    product({.k1 = 20000001, .baha = "NOSIZE", .kcxx = variant(99999999, Red, "6901", 30000001),
             .kcss = entry(Here, "2", "1", "1", {variant(99999999, Red, "6901", 30000001, "2")})});
    load();
    ShowProductStock(matrix, 1, Here);
    EXPECT_EQ(cells(matrix, 1), (QStringList{"1", "", "红色", "2"}));
}

TEST_F(StockListTest, TheSearchShowsTheActiveRowsMatrixTheLastRowToo) {
    products();
    ListStockByShop(list, matrix, StockListMode::AllProducts, Here);
    // The last row (the oldest product) active.
    list.setActiveCell(4, 1);
    // The keys run downwards, so row 4 is MISSING, the lowest. Being the last row, it would be
    // missed by a loop that stops one row short.
    FilterSearch_Stock(list, matrix, SearchWords(QStringLiteral("纯棉")), Here);
    EXPECT_EQ(shownColumn(list, SLC::StyleNo), QStringList{"MISSING"});
    EXPECT_EQ(column(matrix, SMC::Quantity), (QStringList{"4", "5", ""}));
    // An active row hidden by the words: the matrix stays empty.
    FilterSearch_Stock(list, matrix, SearchWords(QStringLiteral("牛仔")), Here);
    EXPECT_EQ(matrix.rows(), 1);
    // An emptied box shows every row again.
    FilterSearch_Stock(list, matrix, SearchWords(), Here);
    EXPECT_EQ(shownColumn(list, SLC::StyleNo).size(), 4);
    // Three variants and the header: MISSING is still the active row. The search in between hid it
    // but did not move the selection.
    EXPECT_EQ(matrix.rows(), 4);
}

TEST_F(StockListTest, ADoubleClickMarksAndUnmarksTheActiveRow) {
    products();
    ListStockByShop(list, matrix, StockListMode::AllProducts, Here);
    // The mark covers the whole row, whichever column is active: column 3 is chosen here, and
    // columns 1 and 9 are checked.
    list.setActiveCell(2, 3);
    ToggleStockRowMark(list);
    EXPECT_EQ(list.backColour(2, 1), MarkColour);
    EXPECT_EQ(list.backColour(2, 9), MarkColour);
    EXPECT_EQ(list.backColour(1, 1), WhiteColour);
    ToggleStockRowMark(list);
    EXPECT_EQ(list.backColour(2, 9), WhiteColour);
    // Row 0 is the header, which must keep its own colour when it is the active row.
    list.setActiveCell(0, 1);
    ToggleStockRowMark(list);
    EXPECT_EQ(list.backColour(0, 1), list.headerBackColour());
}

} // namespace
