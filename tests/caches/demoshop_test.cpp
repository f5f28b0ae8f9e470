#include "caches/codecache.h"
#include "caches/demoshop.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/database.h"
#include "core/databasebuilder.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// A practice database built as the program folder builds it, with the demo
// shop, opened as the shared connection and loaded into the caches.
class DemoShopTest : public ::testing::Test {
protected:
    DemoShopTest() {
        const QString path = folder.dataFile(QStringLiteral("demoshop.db"));
        BuildWorkingDatabase(path);
        SqliteDatabase db;
        db.open(path);
        m_counterBefore = db.query(QStringLiteral("SELECT K1 FROM KEY1")).rows[0][0].integer();
        db.begin();
        SeedDemoShop(db);
        db.commit();
        db.close();

        CloseDB();
        ConnectionString = path;
        m_shop = ThisShopId;
        ThisShopId = SeedShopKey;
        Load_ZLK1Cache();
        Load_ZLYGCache();
        Load_ZLKHCache();
        Load_ZLCPCache();
    }
    ~DemoShopTest() override { ThisShopId = m_shop; }

    static std::int64_t number(const QString &sql) { return ValWhole(QueryValue(sql, false)); }

    TestProgramFolder folder;
    std::int64_t m_counterBefore = 0;

private:
    std::int64_t m_shop = 0;
};

TEST_F(DemoShopTest, KeysContinueTheCounterAndNeverRepeat) {
    const std::int64_t counter = number(QStringLiteral("SELECT K1 FROM KEY1"));
    EXPECT_GT(counter, m_counterBefore + 500);
    std::set<std::int64_t> keys;
    std::size_t rows = 0;
    auto rs = OpenRecordset(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0<300 AND Z0<>100 UNION ALL SELECT KD FROM ZLK1 "
                                           "WHERE KD>0 UNION ALL SELECT K1 FROM ZLCP UNION ALL SELECT K1 FROM ZLKH "
                                           "UNION ALL SELECT K1 FROM ZLYG UNION ALL SELECT GX FROM KCLS UNION ALL "
                                           "SELECT KD FROM CGLS"),
                            0);
    ASSERT_TRUE(rs);
    for (; !rs->eof(); rs->moveNext(), ++rows) {
        const std::int64_t key = FieldWhole(rs->value(0));
        keys.insert(key);
        EXPECT_GT(key, SeedShopKey);
        EXPECT_LE(key, SeedShopKey + counter);
    }
    // Variant keys repeat once per document line, nothing else repeats.
    const std::int64_t lines = number(QStringLiteral("SELECT COUNT(*) FROM KCLS"));
    const std::int64_t variants = number(QStringLiteral("SELECT COUNT(DISTINCT GX) FROM KCLS"));
    EXPECT_EQ(keys.size(), rows - static_cast<std::size_t>(lines - variants));
}

TEST_F(DemoShopTest, ProductsCarryVariantsBarcodesAndConsistentStock) {
    ASSERT_GE(Products().count(), 24);
    for (int i = 1; i <= Products().count(); ++i) {
        const ProductCacheEntry &p = Products()[i];
        SCOPED_TRACE(p.BAHA.toStdString());
        EXPECT_FALSE(p.ZJFH.isEmpty());
        EXPECT_FALSE(p.ColourList.isEmpty());
        EXPECT_EQ(p.ShopKey, SeedShopKey) << "every product has stock here";
        const QList<VariantEntry> variants = ParseVariantList(p.KCXX);
        ASSERT_GE(variants.size(), 3);
        std::int64_t total = 0;
        for (const VariantEntry &v : variants) {
            EXPECT_FALSE(Get_ZLK1Name(SizeCodeType, ValWhole(v.sizeKey)).isEmpty());
            EXPECT_FALSE(Get_ZLK1Name(ColourCodeType, ValWhole(v.colourKey)).isEmpty());
            EXPECT_EQ(v.initialBarcode.size(), 13);
            EXPECT_EQ(Find_ZLCPBarcode(v.currentBarcode), i);
            const std::int64_t stock = Get_ZLCPVariantStock(SeedShopKey, i, v.variantKey);
            const std::int64_t moved =
                number(QStringLiteral("SELECT SUM(CASE WHEN FL=1 THEN SL ELSE -SL END) FROM KCLS WHERE GX=") + v.variantKey);
            EXPECT_EQ(stock, moved) << "the stock is what the documents moved";
            total += stock;
        }
        EXPECT_EQ(Get_ZLCPShopStock(SeedShopKey, i), total);
        EXPECT_EQ(p.KCSL, total);
    }
    EXPECT_FALSE(Products()[2].SpecialPrice.isEmpty()) << "a style on special";
}

TEST_F(DemoShopTest, PartiesAndEmployees) {
    int members = 0, suppliers = 0;
    for (int i = 1; i <= Members().count(); ++i) {
        const MemberCacheEntry &m = Members()[i];
        if (m.CS == MemberParty) {
            ++members;
            EXPECT_FALSE(m.ListRowText.split(u'\t')[5].isEmpty()) << "a known level";
        } else if (m.CS == SupplierParty) {
            ++suppliers;
            EXPECT_FALSE(m.ListRowText.split(u'\t')[5].isEmpty()) << "a known class";
        }
    }
    EXPECT_GE(members, 10);
    EXPECT_GE(suppliers, 3);
    EXPECT_NE(Find_ZLKHMobile(QStringLiteral("13957108821")), 0);

    // A member who bought holds the points the sale left.
    const std::int64_t buyer = number(QStringLiteral("SELECT KH FROM CGLS WHERE CS=7 AND KH>0 ORDER BY ID DESC LIMIT 1"));
    EXPECT_EQ(Members()[Find_ZLKHIndex(buyer)].JIFE,
              number(QStringLiteral("SELECT JFX FROM CGLS WHERE CS=7 AND KH=? ORDER BY ID DESC LIMIT 1").replace(
                  u'?', QString::number(buyer))));

    const std::int64_t manager = Find_ZLYGKey(QStringLiteral("001/陈静"));
    ASSERT_NE(manager, 0);
    const EmployeeCacheEntry &e = Employees()[Find_ZLYGIndex(manager)];
    EXPECT_TRUE(e.QXXX.split(u',').contains(RightLogin));
    EXPECT_TRUE(e.QXXX.split(u',').contains(RightRetailSettle));
    EXPECT_EQ(e.PASS, QString());
    EXPECT_EQ(e.SSBR, SeedShopKey);
    EXPECT_FALSE(e.ListRowText.split(u'\t')[6].isEmpty()) << "a known post";
}

TEST_F(DemoShopTest, SeriesCountersFollowTheNumbersUsed) {
    const auto counter = [](const char *prefix) {
        return number(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND S1 LIKE '%1%'").arg(QLatin1String(prefix)));
    };
    EXPECT_EQ(counter("XS"), number(QStringLiteral("SELECT COUNT(*) FROM CGLS WHERE CS=7")) + 1);
    EXPECT_EQ(counter("RK"), number(QStringLiteral("SELECT COUNT(*) FROM CGLS WHERE CS=2")) + 1);
    EXPECT_EQ(counter("HY"), number(QStringLiteral("SELECT COUNT(*) FROM ZLKH WHERE CS=1")) + 1);
    EXPECT_EQ(counter("GH"), number(QStringLiteral("SELECT COUNT(*) FROM ZLKH WHERE CS=2")) + 1);
    EXPECT_EQ(counter("YG"), number(QStringLiteral("SELECT COUNT(*) FROM ZLYG")) + 1);
}

} // namespace
