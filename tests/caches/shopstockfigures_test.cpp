/*
 * Checks the stock count and stock value of this shop, summed over the product cache from the KCSS
 * text of each product. That text holds entries parted by semicolons, each starting with a shop
 * key, with the total in fourth place and the selling price in sixth. The tests write rows to the
 * table, bring them into the cache by load, refresh or add, and compare SumShopStock with figures
 * worked out by hand and with ShopStockOf read entry by entry. The shop id is a shared startup
 * value, so the fixture sets it before the loads and puts it back at the end.
 */
#include "caches/codecache.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "caches/shopstockfigures.h"
#include "tests/support/cachefixture.h"
#include "core/startupvalues.h"
#include "core/unitofwork.h"

namespace {

constexpr long long Here = 11000000;  // this shop
constexpr long long There = 11000001; // another shop

class ShopStockFiguresTest : public CacheFixture {
protected:
    ShopStockFiguresTest() : CacheFixture({QStringLiteral("ZLCP")}) {
        m_shop = Startup().ThisShopId;
        EditStartup().ThisShopId = Here;
        Load_ZLK1Cache();
        // Each test must begin with no products, since one of them expects zero figures before its
        // first load.
        Products().clear();
    }
    ~ShopStockFiguresTest() override {
        Products().clear();
        EditStartup().ThisShopId = m_shop;
    }

    // Writes the table only. The cache does not show the row until the test calls load, add or
    // refresh, which lets a test choose when the change arrives.
    static void insert(long long key, const QString &kcss) {
        sql(QStringLiteral("INSERT INTO ZLCP (K1,ZB,BR,DT,TM,VE,OP,BAHA,MICE,MRJJ,MRSJ,KCXX,KCSS) "
                           "VALUES (?,1,?,'2026-12-16','09:30:00',100,10000000,?,'衬衫',45.6,99,'',?)"),
            {key, Here, QStringLiteral("A%1").arg(key), kcss});
    }
    // The quantity as ShopStockOf reads every entry.
    static std::int64_t stockOverEveryEntry() {
        // A second route to the same total, used to check the sum without relying on
        // ShopStockTotal. Cache entries are numbered from 1.
        std::int64_t total = 0;
        for (int i = 1; i <= Products().count(); ++i)
            total += ShopStockOf(Products()[i], Here);
        return total;
    }

private:
    std::int64_t m_shop = 0;
};

TEST_F(ShopStockFiguresTest, EachProductAddsThisShopsFirstEntry) {
    // Stock is a whole number but the value is worked out from the total as written: 2.5 at 1
    // gives stock 2 and value 2.5. Shop keys compare as numbers, so a leading zero still matches
    // while an extra digit does not. An entry without a total is skipped in favour of the next one
    // of this shop, yet a missing price only makes the value 0.
    const QString here = QString::number(Here);
    const QString there = QString::number(There);
    const struct {
        const char *what;
        QString kcss;
        std::int64_t stock;
        double value;
    } cases[] = {
        {"no stock text", QString(), 0, 0},
        {"only another shop", there + ",2026-12-01,10:00:00,9,50,80", 0, 0},
        {"15 at 120", there + ",2026-12-01,10:00:00,9,50,80;" + here + ",2026-12-01,10:00:00,15,50,120", 15, 1800},
        {"a fraction", here + ",2026-12-01,10:00:00,2.5,1,1", 2, 2.5},
        {"two entries of this shop: the first", here + ",d,t,4,50,10;" + here + ",d,t,6,50,10", 4, 40},
        {"an entry too short for a total is passed over", here + ",d,t;" + here + ",d,t,3,1,7", 3, 21},
        {"no selling price", here + ",d,t,5,1", 5, 0},
        {"a total that is no number", here + ",d,t,abc,1,9", 0, 0},
        {"a negative total", here + ",d,t,-2,1,9.5", -2, -19},
        {"the key with a leading zero", "0" + here + ",d,t,7,1,2", 7, 14},
        {"a longer key that starts with this one", here + "9,d,t,7,1,2", 0, 0},
    };
    // Keys rise with the cases, the first being 11000101, because the checks below pair product i
    // with cases[i - 1]. A load in another order would break that pairing.
    long long key = 11000100;
    std::int64_t stock = 0;
    double value = 0;
    for (const auto &c : cases) {
        insert(++key, c.kcss);
        stock += c.stock;
        value += c.value;
    }
    Products().load();
    ASSERT_EQ(Products().count(), static_cast<int>(std::size(cases)));
    for (int i = 1; i <= Products().count(); ++i) {
        EXPECT_EQ(Products()[i].ShopStockTotal, cases[i - 1].stock) << cases[i - 1].what;
        EXPECT_DOUBLE_EQ(Products()[i].ShopStockValue, cases[i - 1].value) << cases[i - 1].what;
    }

    // The argument is written to as well as read: There goes in and Here comes out. It therefore
    // has to be a variable.
    std::int64_t shop = There;
    const ShopStockFigures figures = SumShopStock(shop);
    EXPECT_EQ(figures.stock, stock);
    EXPECT_DOUBLE_EQ(figures.value, value);
    EXPECT_EQ(shop, Here) << "whatever shop is handed in, this shop is counted";
    EXPECT_EQ(stock, stockOverEveryEntry());
}

TEST_F(ShopStockFiguresTest, FiguresFollowTheCacheEntry) {
    std::int64_t shop = 0;
    EXPECT_EQ(SumShopStock(shop).stock, 0) << "an empty cache";
    EXPECT_EQ(SumShopStock(shop).value, 0);

    const QString here = QString::number(Here);
    // 5 at 100.1 is 500.5 and 1 at 0.2 adds 0.2, hence 6 pieces worth 500.7.
    insert(11000201, here + ",2026-12-01,10:00:00,5,50,100.1");
    insert(11000202, here + ",2026-12-01,10:00:00,1,50,0.2");
    Products().load();
    EXPECT_EQ(SumShopStock(shop).stock, 6);
    EXPECT_DOUBLE_EQ(SumShopStock(shop).value, 500.7);

    sql(QStringLiteral("UPDATE ZLCP SET KCSS=? WHERE K1=11000201"), {here + ",2026-12-16,11:00:00,2,50,100.1"});
    // The update alone changes only the table; refresh brings it into the entry. The figures then
    // become 2 + 1 = 3 and 200.2 + 0.2 = 200.4.
    Products().refresh(11000201);
    EXPECT_EQ(SumShopStock(shop).stock, 3);
    EXPECT_EQ(SumShopStock(shop).stock, stockOverEveryEntry());
    EXPECT_DOUBLE_EQ(SumShopStock(shop).value, 200.4);

    Products().remove(11000202, 2);
    // Only agreement with ShopStockOf is asked here, with no fixed number, so the test leaves open
    // what a removed entry still counts.
    EXPECT_EQ(SumShopStock(shop).stock, stockOverEveryEntry()) << "a removed product's figures as ShopStockOf reads them";
}

TEST_F(ShopStockFiguresTest, ARolledBackSaveLeavesTheFiguresOfBefore) {
    const QString here = QString::number(Here);
    insert(11000301, here + ",2026-12-01,10:00:00,5,50,10");
    insert(11000302, here + ",2026-12-01,10:00:00,1,50,2");
    Products().load();
    std::int64_t shop = 0;
    ASSERT_EQ(SumShopStock(shop).stock, 6);

    // Returning false rolls the save back, and SaveInTransaction then answers false itself.
    // Inside, the stock is 2 + 1 + 7 = 10 and the value 20 + 2 + 7 = 29; afterwards both must be
    // back at 6 and 50 + 2 = 52.
    EXPECT_FALSE(SaveInTransaction([&] {
        sql(QStringLiteral("UPDATE ZLCP SET KCSS=? WHERE K1=11000301"), {here + ",2026-12-16,11:00:00,2,50,10"});
        Products().refresh(11000301);
        insert(11000303, here + ",2026-12-16,11:00:00,7,50,1");
        Products().add(11000303);
        const ShopStockFigures inside = SumShopStock(shop);
        EXPECT_EQ(inside.stock, 10) << "the save's own changes count inside it";
        EXPECT_DOUBLE_EQ(inside.value, 29);
        return false;
    }));

    const ShopStockFigures after = SumShopStock(shop);
    EXPECT_EQ(after.stock, 6) << "the entries given back, not the figures seen inside the save";
    EXPECT_DOUBLE_EQ(after.value, 52);
    EXPECT_EQ(after.stock, stockOverEveryEntry());
}

TEST(StockValueTest, WholeValueRoundsHalvesToEven) {
    // The halves used here are exact in binary, so they are true ties: 10.5 goes down to 10 and
    // 11.5 up to 12. Rounding halves away from zero would give 11, 3 and -3 for 10.5, 2.5 and
    // -2.5.
    const struct {
        double value;
        std::int64_t whole;
    } cases[] = {{10.5, 10}, {11.5, 12}, {2.5, 2}, {-2.5, -2}, {1800, 1800}, {0.49, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(StockValueWhole(c.value), c.whole) << c.value;
}

} // namespace
