// The members and products loaded at once, the members on a thread of their
// own, are the caches the loads one after the other make, field by field
// and lookup by lookup; the login form's step runs on its own thread once
// for every row.
#include "benchmarks/caches/largeshop.h"
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "caches/startupload.h"
#include "core/database.h"
#include "core/startupvalues.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

QString cell(std::int64_t value) { return QString::number(value); }
QString cell(int value) { return QString::number(value); }
// Without this overload a bool would pick the template below, which fits it exactly, rather than
// widen to int.
QString cell(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
// Nine significant digits tell any two different floats apart, and seventeen do the same for
// doubles, so a small difference between two loads cannot vanish in the text.
QString cell(float value) { return QString::number(value, 'g', 9); }
QString cell(double value) { return QString::number(value, 'g', 17); }
template <typename Text>
QString cell(const Text &text) {
    // Takes the remaining field types, which need only convert to QString.
    return QString(text);
}

// Turns the whole cache into one text, so two loads can be compared with a single string
// comparison. The count comes first, then two lines for each product: its fields, and what the
// lookups answer for its keys. A field added to the entry is compared only once it is listed here
// too.
QString productFingerprint() {
    QStringList rows{cell(Products().count())};
    for (int i = 1; i <= Products().count(); ++i) {
        const ProductCacheEntry &e = Products()[i];
        rows << QStringList{cell(e.ID), cell(e.K1), cell(e.CB), cell(e.BR), cell(e.ZB), cell(e.DT), cell(e.TM),
                            cell(e.VE), cell(e.OP), cell(e.BAHA), cell(e.MICE), cell(e.ZJFH), cell(e.PYFH),
                            cell(e.JYFL), cell(e.PPFL), cell(e.MLFL), cell(e.DLFL), cell(e.XLFL), cell(e.NFFL),
                            cell(e.JJFL), cell(e.SSRQ), cell(e.GQRQ), cell(e.KCSL), cell(e.MRJJ), cell(e.MRYJ),
                            cell(e.MRSJ), cell(e.GHSK), cell(e.TEZE), cell(e.BDTY), cell(e.KCXX), cell(e.KCSS),
                            cell(e.TJSS), cell(e.HUFA), cell(e.ZHKO), cell(e.JIFE), cell(e.TICH), cell(e.YEJI),
                            cell(e.BZXX), cell(e.GHBR), cell(e.PendingStockEdit), cell(e.ColourGroupList),
                            cell(e.ColourList), cell(e.PendingSpecialPrice), cell(e.SpecialFrom), cell(e.SpecialTo),
                            cell(e.SpecialPrice), cell(e.PickRowText), cell(e.SpecialListRowText),
                            cell(e.ListRowText), cell(e.SearchText), cell(e.BarcodeList), cell(e.ShopKey),
                            cell(e.ShopPurchasePrice), cell(e.ShopSalePrice), cell(e.ShopStock), cell(e.CacheIndex),
                            cell(e.SSRQUnset), cell(e.GQRQUnset)}
                    .join(u'|');
        // The lookups are recorded as well as the fields because equal entries do not prove equal
        // indexes. Where two products share a code or barcode, both loads must settle on the same
        // one.
        QStringList found{cell(Find_ZLCPIndex(e.K1)), cell(Find_ZLCPCode(e.BAHA))};
        for (const QString &barcode : QString(e.BarcodeList).split(u',', Qt::SkipEmptyParts))
            found << cell(Find_ZLCPBarcode(barcode));
        rows << found.join(u' ');
    }
    return rows.join(u'\n');
}

QString memberFingerprint() {
    QStringList rows{cell(Members().count())};
    for (int i = 1; i <= Members().count(); ++i) {
        const MemberCacheEntry &e = Members()[i];
        rows << QStringList{cell(e.TDX),  cell(e.ID),   cell(e.BR),   cell(e.DT),   cell(e.TM),   cell(e.VE),
                            cell(e.OP),   cell(e.CB),   cell(e.KD),   cell(e.CS),   cell(e.K1),   cell(e.BAHA),
                            cell(e.MICE), cell(e.ZJFH), cell(e.PYFH), cell(e.KHXB), cell(e.SHRI), cell(e.FELE),
                            cell(e.JIFE), cell(e.CZHI), cell(e.SOQU), cell(e.MIMA), cell(e.LXRM), cell(e.LXDH),
                            cell(e.DIZI), cell(e.KHYH), cell(e.YHZH), cell(e.BDTY), cell(e.BZXX),
                            cell(e.PickRowText),      cell(e.CPXX), cell(e.ListRowText), cell(e.SearchText),
                            cell(e.CacheIndex)}
                    .join(u'|');
        // The code lookup also takes CS, since a code may be held under both kinds of party. For a
        // code or mobile held twice, the answer recorded is the one index the lookup chose, so a
        // different choice by the other load shows up.
        rows << QStringList{cell(Find_ZLKHIndex(e.K1)), cell(Find_ZLKHCode(e.CS, e.BAHA)),
                            cell(Find_ZLKHMobile(e.LXRM))}
                    .join(u' ');
    }
    return rows.join(u'\n');
}

// A small shop of the large shop's kind, with the odd rows a real one has:
// a party without a number, numbers held twice, a number that is no ASCII.
class StartupLoadTest : public ::testing::Test {
protected:
    StartupLoadTest() {
        const QString path = folder.dataFile(QStringLiteral("shop.db"));
        BuildLargeShop(path, {.products = 300, .variantsPerProduct = 6, .members = 700, .suppliers = 20, .employees = 12});
        CloseDatabaseFile();
        EditStartup().ConnectionString = path;
        // The id is kept before it is replaced, so the destructor can put back the shared startup
        // value.
        m_shop = Startup().ThisShopId;
        EditStartup().ThisShopId = LargeShopThisShop();
        const QString party = QStringLiteral("INSERT INTO ZLKH (TDX,CS,K1,BAHA,MICE,LXRM) VALUES (0,?,?,?,?,?)");
        // The first row has a null code, not an empty text, and shares its mobile with the fourth.
        // The second and third carry the same code under CS 1 and CS 2, so a lookup that ignored
        // CS would mix them up.
        ExecuteSQL(party, false, {1, 49000001, SqlValue(), QStringLiteral("无号"), QStringLiteral("13900000001")});
        ExecuteSQL(party, false, {1, 49000002, QStringLiteral("HY0000007"), QStringLiteral("重号"), QString()});
        ExecuteSQL(party, false, {2, 49000003, QStringLiteral("HY0000007"), QStringLiteral("重号商"), QString()});
        ExecuteSQL(party, false, {1, 49000004, QStringLiteral("会员甲"), QStringLiteral("甲"), QStringLiteral("13900000001")});
        Load_ZLK1Cache();
        Load_ZLYGCache();
    }
    ~StartupLoadTest() override {
        // The caches outlive the fixture, so they are emptied here for the next test. The folder
        // is a member and is destroyed only after this body has run.
        Members().clear();
        Products().clear();
        EditStartup().ThisShopId = m_shop;
    }

    TestProgramFolder folder;

private:
    std::int64_t m_shop = 0;
};

TEST_F(StartupLoadTest, LoadsTheCachesTheLoadsOneAfterTheOtherMake) {
    // The plain loads, one after the other, make the reference that the combined load is measured
    // against.
    Load_ZLKHCache();
    Load_ZLCPCache();
    const QString members = memberFingerprint();
    const QString products = productFingerprint();
    // These guard the comparison: two empty caches would have equal fingerprints and prove
    // nothing. The members exceed 700 because the suppliers and the four added rows are in the
    // same cache.
    ASSERT_GT(Members().count(), 700);
    ASSERT_EQ(Products().count(), 300);

    // Emptied so that the second fingerprints cannot come from what the first loads left behind.
    Members().clear();
    Products().clear();
    std::int64_t steps = 0;
    std::set<std::thread::id> steppedOn;
    // The counter and the set have no lock, which is sound only while the step runs on the calling
    // thread. The check on steppedOn below holds the load to that; a step called from the members'
    // thread would also race here.
    LoadMembersAndProducts([&] {
        ++steps;
        steppedOn.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(memberFingerprint(), members);
    EXPECT_EQ(productFingerprint(), products);
    EXPECT_EQ(steps, Members().count() + Products().count());
    EXPECT_EQ(steppedOn, std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_TRUE(folder.messages().empty());
}

// When the members' own connection cannot read them (here the table is one
// only the shared connection has), they load on the shared connection,
// every row stepped once and no message shown.
TEST_F(StartupLoadTest, MembersTheirOwnConnectionCannotReadLoadOnTheSharedOne) {
    // A temporary table belongs to the connection that made it. The copy has to come before the
    // drop, because it reads the main table; after the drop, plain ZLKH means the copy on this
    // connection and nothing on another.
    ExecuteSQL(QStringLiteral("CREATE TEMP TABLE ZLKH AS SELECT * FROM main.ZLKH"), false);
    ExecuteSQL(QStringLiteral("DROP TABLE main.ZLKH"), false);
    std::int64_t steps = 0;
    LoadMembersAndProducts([&] { ++steps; });
    EXPECT_GT(Members().count(), 700);
    EXPECT_GT(Find_ZLKHCode(1, QStringLiteral("HY0000007")), 0);
    // Rows stepped in a failed first attempt and again in the second load would push the count
    // above this sum.
    EXPECT_EQ(steps, Members().count() + Products().count());
    EXPECT_TRUE(folder.messages().empty());
}

// A second connection would not see the save's own writes: inside a save
// the two load one after the other on the shared connection.
TEST_F(StartupLoadTest, InsideASaveLoadsWhatTheSaveWrote) {
    int found = 0;
    // The lookup runs inside the save, while the new row is still in the table, and its answer is
    // carried out in found. Returning false then undoes the insert, so HY-NEW does not stay in the
    // file.
    EXPECT_FALSE(SaveInTransaction([&] {
        ExecuteSQL(QStringLiteral("INSERT INTO ZLKH (TDX,CS,K1,BAHA,MICE) VALUES (0,1,49000009,'HY-NEW','新会员')"), false);
        // Called without a step, which the function allows.
        LoadMembersAndProducts();
        found = Find_ZLKHCode(1, QStringLiteral("HY-NEW"));
        return false;
    }));
    EXPECT_GT(found, 0);
    // Read after the rollback: the save wrote no products, so all 300 must still be there.
    EXPECT_EQ(Products().count(), 300);
}

} // namespace
