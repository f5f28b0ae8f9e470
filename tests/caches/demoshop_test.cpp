/*
 * Checks that the seeded demo shop agrees with itself, both in its tables and as the caches load
 * it. The fixture builds and seeds a database file, points the shared connection and the startup
 * shop at it and loads four caches, so each TEST_F starts from the same seeded state. The tests
 * then replay document lines and sale headers in ID order and compare the running results with the
 * stock entries, member rows and cash account. The last test does without the fixture: it lays out
 * a program folder and compares the option rows of two databases in it.
 */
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
#include "core/optionrows.h"
#include "core/paymenttext.h"
#include "core/programfolder.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QHash>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// A practice database built as the program folder builds it, with the demo
// shop, opened as the shared connection and loaded into the caches.
class DemoShopTest : public ::testing::Test {
protected:
    // Seeds through a connection of its own, inside one transaction, and closes it before the
    // shared connection turns to the file. The shop is set before the caches load, because product
    // entries take values that depend on ThisShopId.
    DemoShopTest() {
        const QString &path = m_path;
        BuildWorkingDatabase(path);
        SqliteDatabase db;
        db.open(path);
        // Read before the seeding moves the counter, so that a test can tell how many keys the
        // seeding drew.
        m_counterBefore = db.query(QStringLiteral("SELECT K1 FROM KEY1")).rows[0][0].integer();
        db.begin();
        SeedDemoShop(db);
        db.commit();
        db.close();

        // Closing first makes the queries and loads below open the seeded file instead of staying
        // on a connection left by an earlier test.
        CloseDB();
        EditStartup().ConnectionString = path;
        // The startup values outlive the fixture, so the shop found here is kept for the
        // destructor to put back.
        m_shop = Startup().ThisShopId;
        EditStartup().ThisShopId = SeedShopKey;
        Load_ZLK1Cache();
        Load_ZLYGCache();
        Load_ZLKHCache();
        Load_ZLCPCache();
    }
    ~DemoShopTest() override { EditStartup().ThisShopId = m_shop; }

    // Reads one value through the shared connection, the one the caches were loaded from.
    static std::int64_t number(const QString &sql, const SqlParams &params = {}) {
        return ValWhole(QueryValue(sql, false, params));
    }
    // Reads whole rows through a fresh connection to the file, so the result shows what was
    // committed and not what a cache holds.
    SqlResult rows(const QString &sql, const SqlParams &params = {}) const {
        SqliteDatabase db;
        db.open(m_path);
        return db.query(sql, params);
    }

    // Must stay declared before m_path: members are initialised in declaration order, and m_path
    // asks this folder for its file name.
    TestProgramFolder folder;
    const QString m_path = folder.dataFile(QStringLiteral("demoshop.db"));
    std::int64_t m_counterBefore = 0;

private:
    std::int64_t m_shop = 0;
};

// The counter in KEY1 is an offset from SeedShopKey. Each key collected here must lie above
// SeedShopKey and at most counter above it, so the next key drawn cannot meet a seeded one.
TEST_F(DemoShopTest, KeysContinueTheCounterAndNeverRepeat) {
    const std::int64_t counter = number(QStringLiteral("SELECT K1 FROM KEY1"));
    EXPECT_GT(counter, m_counterBefore + 500);
    std::set<std::int64_t> keys;
    // Counts the rows read, repeats included, while the set keeps each key once. Inside this test
    // the name hides the fixture's rows() helper.
    std::size_t rows = 0;
    // An account's KD names the sale that posted to it last.
    auto rs = OpenRecordset(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0<300 AND Z0<>100 UNION ALL SELECT KD FROM ZLK1 "
                                           "WHERE KD>0 AND Z0<>138 UNION ALL SELECT K1 FROM ZLCP UNION ALL SELECT K1 "
                                           "FROM ZLKH UNION ALL SELECT K1 FROM ZLYG UNION ALL SELECT GX FROM KCLS UNION "
                                           "ALL SELECT KD FROM CGLS"),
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
    // The union lists GX once per line, so the repeats to take off are the lines beyond the first
    // of each variant. With 10 lines over 4 variants the rows hold 6 repeats, and the set must be
    // 6 smaller than the row count.
    EXPECT_EQ(keys.size(), rows - static_cast<std::size_t>(lines - variants));
}

TEST_F(DemoShopTest, ProductsCarryVariantsAndBarcodes) {
    ASSERT_GE(Products().count(), 24);
    // Cache positions run from 1 to count() inclusive; position 0 is not a loaded product.
    for (int i = 1; i <= Products().count(); ++i) {
        const ProductCacheEntry &p = Products()[i];
        SCOPED_TRACE(p.BAHA.toStdString());
        EXPECT_FALSE(p.ZJFH.isEmpty());
        EXPECT_FALSE(p.ColourList.isEmpty());
        EXPECT_EQ(p.ShopKey, SeedShopKey) << "every product has stock here";
        const QList<VariantEntry> variants = ParseVariantList(p.KCXX);
        ASSERT_GE(variants.size(), 3);
        for (const VariantEntry &v : variants) {
            // The list carries its keys as text, so they are turned into numbers before the code
            // cache is asked. An empty name would mean that the variant points to a size or colour
            // the code table lacks.
            EXPECT_FALSE(Get_ZLK1Name(SizeCodeType, ValWhole(v.sizeKey)).isEmpty());
            EXPECT_FALSE(Get_ZLK1Name(ColourCodeType, ValWhole(v.colourKey)).isEmpty());
            EXPECT_EQ(v.initialBarcode.size(), 13);
            // The lookup answers with the product's cache position, not its key. Comparing it with
            // i also proves that no other product answers for the same barcode.
            EXPECT_EQ(Find_ZLCPBarcode(v.currentBarcode), i);
        }
    }
    // The position counts in load order, so this check relies on the product loaded second being
    // the one on special.
    EXPECT_FALSE(Products()[2].SpecialPrice.isEmpty()) << "a style on special";
}

// Each line that booked its stock (FL 1 in, 2 out, CR 1) moved it from its
// YC to its XC, the next line of the variant starts where it ended, and the
// shop's stock entry holds what the lines left: per variant, in its total
// and in the product row's stamp.
TEST_F(DemoShopTest, TheStockHeldIsWhatTheDocumentsBooked) {
    // Serves both maps below: byVariant uses the running stock, byProduct only the date and time
    // of the latest line, with its stock left at 0.
    struct Booked {
        std::int64_t stock = 0;
        QString date, time;
    };
    std::map<std::int64_t, Booked> byVariant;
    std::map<std::int64_t, Booked> byProduct;
    // ID order is the order of booking. The replay needs it, since each line is compared with the
    // state the lines before it left.
    const SqlResult lines = rows(QStringLiteral("SELECT K1,GX,FL,CR,YC,SL,XC,DT,TM,DH FROM KCLS ORDER BY ID"));
    ASSERT_GE(lines.rows.size(), 100u);
    for (const std::vector<SqlValue> &l : lines.rows) {
        SCOPED_TRACE(FieldText(l[9]).toStdString() + " " + FieldText(l[1]).toStdString());
        const std::int64_t direction = FieldWhole(l[2]);
        ASSERT_TRUE(direction == 1 || direction == 2) << "every seeded line books its stock";
        EXPECT_EQ(FieldWhole(l[3]), 1) << "booked";
        // A variant seen for the first time gets a new entry with stock 0, so its first line must
        // start from YC 0.
        Booked &variant = byVariant[FieldWhole(l[1])];
        EXPECT_EQ(FieldWhole(l[4]), variant.stock) << "starts where the last line of the variant ended";
        // SL is a plain quantity and FL gives its sign. A first line in with SL 5 goes from YC 0
        // to XC 5; a line out with SL 2 then starts at 5 and ends at 3.
        variant.stock += direction == 1 ? FieldWhole(l[5]) : -FieldWhole(l[5]);
        EXPECT_EQ(FieldWhole(l[6]), variant.stock);
        // Overwritten by each line of the product, so after the loop it holds the stamp of the
        // last one in ID order.
        byProduct[FieldWhole(l[0])] = {0, FieldText(l[7]), FieldText(l[8])};
    }

    for (int i = 1; i <= Products().count(); ++i) {
        const ProductCacheEntry &p = Products()[i];
        SCOPED_TRACE(p.BAHA.toStdString());
        const std::optional<ShopStockEntry> entry = FindShopStockEntry(p.KCSS, SeedShopKey);
        ASSERT_TRUE(entry.has_value());
        // The shop's entry has to list as many variants as the product itself, or the loop below
        // would pass over one without a word.
        ASSERT_EQ(entry->variants.size(), ParseVariantList(p.KCXX).size());
        std::int64_t total = 0;
        for (const VariantEntry &v : entry->variants) {
            // A variant without any line reads as 0 from the map, so it passes only if the entry
            // holds 0 for it.
            EXPECT_EQ(ValWhole(v.quantity), byVariant[ValWhole(v.variantKey)].stock) << v.variantKey.toStdString();
            EXPECT_EQ(Get_ZLCPVariantStock(SeedShopKey, i, v.variantKey), ValWhole(v.quantity));
            total += ValWhole(v.quantity);
        }
        EXPECT_EQ(ValWhole(entry->stockTotal), total);
        EXPECT_EQ(Get_ZLCPShopStock(SeedShopKey, i), total);
        // The last movement stamps the entry and the product row.
        const Booked &last = byProduct[p.K1];
        EXPECT_EQ(entry->date + u' ' + entry->time, last.date + u' ' + last.time);
        // Read from the table and not the cache, so the stored row is checked as well as the
        // cached KCSS text.
        const SqlResult row = rows(QStringLiteral("SELECT DT,TM,KCSL FROM ZLCP WHERE K1=?"), {SqlValue(static_cast<long long>(p.K1))});
        EXPECT_EQ(FieldText(row.rows[0][0]) + u' ' + FieldText(row.rows[0][1]), last.date + u' ' + last.time);
        EXPECT_EQ(FieldWhole(row.rows[0][2]), 0) << "KCSL is the product editor's: the styles came in by the receipt";
    }
}

TEST_F(DemoShopTest, PartiesAndEmployees) {
    int members = 0, suppliers = 0;
    for (int i = 1; i <= Members().count(); ++i) {
        const MemberCacheEntry &m = Members()[i];
        if (m.CS == MemberParty) {
            ++members;
            // Cell 5 of the tab-separated row is the name looked up for FELE. It is empty when the
            // code cache has no name for that key, so a filled cell proves the key is known.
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
    // The rights are a comma-separated list. Splitting compares whole items, where a plain text
    // search could also match a part of a longer one.
    EXPECT_TRUE(e.QXXX.split(u',').contains(RightLogin));
    EXPECT_TRUE(e.QXXX.split(u',').contains(RightRetailSettle));
    EXPECT_EQ(e.PASS, QString());
    EXPECT_EQ(e.SSBR, SeedShopKey);
    EXPECT_FALSE(e.ListRowText.split(u'\t')[6].isEmpty()) << "a known post";
}

// A member's points, deposit and gift money run through the headers of his
// sales: each starts where the one before left them, and the member row
// holds where the last one ended, stamped by that sale.
TEST_F(DemoShopTest, EveryMembersPointsAreTheirStartPlusWhatTheirSalesEarned) {
    // The running state of one member: start is the balance before his first sale, earned the sum
    // over his sales, and the other fields are overwritten by each sale, so they end as the last
    // one left them.
    struct Trail {
        std::int64_t start = 0, points = 0, earned = 0, deposit = 0, gift = 0, document = 0;
        QString stamp;
    };
    std::map<std::int64_t, Trail> members;
    // The columns are read by position below: 4 to 7 are the points before, taken, earned and
    // after; 8 to 10 the deposit and 11 to 13 the gift money, each as before, taken and after.
    const SqlResult sales = rows(QStringLiteral("SELECT KH,KD,DT,TM,JFY,JFK,JFG,JFX,CKY,CKK,CKX,ZKY,ZKK,ZKX,DH FROM CGLS "
                                                "WHERE CS=7 AND KH>0 ORDER BY ID"));
    ASSERT_GE(sales.rows.size(), 2u);
    for (const std::vector<SqlValue> &h : sales.rows) {
        SCOPED_TRACE(FieldText(h[14]).toStdString());
        // The second value is true only when the key was new, which marks the member's first sale.
        const auto [at, first] = members.try_emplace(FieldWhole(h[0]));
        Trail &t = at->second;
        const std::int64_t before = FieldWhole(h[4]);
        if (first)
            t.start = t.points = before;
        EXPECT_EQ(before, t.points);
        EXPECT_GE(FieldWhole(h[6]), 0);
        // With 100 points before, 20 taken and 35 earned, JFX has to be 115.
        EXPECT_EQ(FieldWhole(h[7]), before - FieldWhole(h[5]) + FieldWhole(h[6]));
        EXPECT_EQ(FieldWhole(h[10]), FieldWhole(h[8]) - FieldWhole(h[9]));
        EXPECT_EQ(FieldWhole(h[13]), FieldWhole(h[11]) - FieldWhole(h[12]));
        // The first sale has no earlier one to continue from, so deposit and gift money are
        // compared from the second sale on.
        if (!first) {
            EXPECT_EQ(FieldWhole(h[8]), t.deposit);
            EXPECT_EQ(FieldWhole(h[11]), t.gift);
        }
        t.points = FieldWhole(h[7]);
        t.earned += FieldWhole(h[6]);
        t.deposit = FieldWhole(h[10]);
        t.gift = FieldWhole(h[13]);
        t.document = FieldWhole(h[1]);
        t.stamp = FieldText(h[2]) + u' ' + FieldText(h[3]);
    }
    for (const auto &[key, t] : members) {
        SCOPED_TRACE(key);
        const MemberCacheEntry &m = Members()[Find_ZLKHIndex(key)];
        // Both points checks hold together only if the member's sales took no points in all: a
        // start of 100 with 20 taken and 35 earned would end at 115, while start plus earned gives
        // 135.
        EXPECT_EQ(m.JIFE, t.start + t.earned);
        EXPECT_EQ(m.JIFE, t.points);
        EXPECT_EQ(m.CZHI, t.deposit);
        EXPECT_EQ(m.SOQU, t.gift);
        const SqlResult row = rows(QStringLiteral("SELECT DT,TM,KD FROM ZLKH WHERE K1=?"), {SqlValue(static_cast<long long>(key))});
        EXPECT_EQ(FieldText(row.rows[0][0]) + u' ' + FieldText(row.rows[0][1]), t.stamp) << "the last sale's stamp";
        EXPECT_EQ(FieldWhole(row.rows[0][2]), t.document);
    }
}

// Every sale was paid exactly in cash, which went into the account linked
// to cash; the last sale stamped it.
TEST_F(DemoShopTest, TheSalesCashIsInTheCashAccount) {
    // The payment method is found by its name; the account row (Z0 138) refers to its key through
    // N2.
    const std::int64_t cash = number(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=137 AND S1='现金'"));
    const SqlResult sales = rows(QStringLiteral("SELECT ZF,SS,ZFGL,KD,DT,TM,DH FROM CGLS WHERE CS=7 ORDER BY ID"));
    ASSERT_FALSE(sales.rows.empty());
    double paid = 0;
    for (const std::vector<SqlValue> &h : sales.rows) {
        SCOPED_TRACE(FieldText(h[6]).toStdString());
        EXPECT_EQ(ParsePaymentEntries(FieldText(h[0])).size(), 1);
        // One entry, and the cash part equal to SS, together mean that no other payment method
        // took a share.
        EXPECT_DOUBLE_EQ(PaymentAmountOf(FieldText(h[0]), cash), FieldNumber(h[1]));
        EXPECT_EQ(FieldWhole(h[2]), 1) << "posted";
        paid += FieldNumber(h[1]);
    }
    const SqlResult account = rows(QStringLiteral("SELECT N1,KD,DT,TM FROM ZLK1 WHERE Z0=138 AND N2=?"),
                                   {SqlValue(static_cast<long long>(cash))});
    ASSERT_EQ(account.rows.size(), 1u);
    // Compared with a tolerance of a few units in the last place, since the sum of many doubles
    // may round differently from the stored balance.
    EXPECT_DOUBLE_EQ(FieldNumber(account.rows[0][0]), paid);
    const std::vector<SqlValue> &last = sales.rows.back();
    EXPECT_EQ(FieldWhole(account.rows[0][1]), FieldWhole(last[3]));
    EXPECT_EQ(FieldText(account.rows[0][2]) + u' ' + FieldText(account.rows[0][3]),
              FieldText(last[4]) + u' ' + FieldText(last[5]));
}

// N2 holds the next number to give out, not the last one used: after 12 sales the XS counter
// stands at 13.
TEST_F(DemoShopTest, SeriesCountersFollowTheNumbersUsed) {
    const auto counter = [](const char *prefix) {
        // arg() replaces %1 and leaves the closing percent sign as the LIKE wildcard, so XS gives
        // 'XS%', a match on the start of S1.
        return number(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND S1 LIKE '%1%'").arg(QLatin1String(prefix)));
    };
    EXPECT_EQ(counter("XS"), number(QStringLiteral("SELECT COUNT(*) FROM CGLS WHERE CS=7")) + 1);
    EXPECT_EQ(counter("RK"), number(QStringLiteral("SELECT COUNT(*) FROM CGLS WHERE CS=2")) + 1);
    EXPECT_EQ(counter("HY"), number(QStringLiteral("SELECT COUNT(*) FROM ZLKH WHERE CS=1")) + 1);
    EXPECT_EQ(counter("GH"), number(QStringLiteral("SELECT COUNT(*) FROM ZLKH WHERE CS=2")) + 1);
    EXPECT_EQ(counter("YG"), number(QStringLiteral("SELECT COUNT(*) FROM ZLYG")) + 1);
}

// The check boxes of the settings page as it loads a database's option rows.
class TickedBoxes : public OptionWriter {
public:
    // Records the boxes alone; the other setters stay empty because the tests compare the
    // remaining values as raw columns.
    void setChecked(OptionCheck check, bool on) override { ticked[OptionIndex(check)] = on; }
    void setText(OptionText, const QString &) override {}
    void setRoundingPosition(std::int64_t) override {}
    void setMemberClass(int, std::int64_t) override {}
    void setDate(int, const QString &) override {}
    void setReportShop(const QString &, std::int64_t) override {}
    // A box that no row set is absent, so a reader's default value decides how it counts.
    QHash<int, bool> ticked;
};

// The option rows of a database by code: their data columns as text, and
// the boxes the settings page ticks from them.
struct OptionRows {
    std::map<std::int64_t, QString> columns;
    QHash<int, bool> ticked;
};
OptionRows optionRowsOf(const QString &path) {
    SqliteDatabase db;
    db.open(path);
    const SqlResult rows =
        db.query(QStringLiteral("SELECT Z0,N1,N2,S1,T1,B1,BZ FROM ZLK1 WHERE Z0 BETWEEN 300 AND 367 ORDER BY ID"));
    OptionRows result;
    TickedBoxes boxes;
    for (const std::vector<SqlValue> &r : rows.rows) {
        const OptionRowValues values{FieldWhole(r[1]), FieldWhole(r[2]), FieldText(r[3]),
                                     FieldText(r[4]), FieldText(r[5]), FieldText(r[6])};
        LoadOptionRow(FieldWhole(r[0]), values, boxes);
        // The six columns are joined with bars, so section() can later split off N1|N2 from the
        // four texts behind them.
        result.columns[FieldWhole(r[0])] = QStringList{NumberText(values.N1), NumberText(values.N2), values.S1,
                                                       values.T1, values.B1, values.BZ}
                                               .join(u'|');
    }
    result.ticked = boxes.ticked;
    return result;
}

// The program folder as the build lays it out: the practice shop's till
// scans, books its sales and returns at once and counts member points
// (earned by lines at a member's price); a
// new shop's working database keeps every default, and the practice
// database differs from it in those rows alone.
TEST(DemoShopOptions, ThePracticeShopTicksItsTillOptionsANewShopKeepsItsDefaults) {
    TestProgramFolder folder;
    const QString shop = folder.path() + QStringLiteral("shop");
    LayOutProgramFolder(shop, SeedDemoShop);
    const OptionRows practice = optionRowsOf(shop + QStringLiteral("/Data/demoLX.db"));
    const OptionRows working = optionRowsOf(shop + QStringLiteral("/Data/demo.db"));

    // Row 300 appears twice because it carries two boxes, one in each number column. The five
    // boxes therefore touch four rows.
    const struct {
        OptionCheck check;
        std::int64_t code;
        const char *columns; // the practice row's N1|N2
    } ticks[] = {
        {OptionCheck::RetailSaleDirectOut, 300, "1|1"},
        {OptionCheck::RetailReturnDirectIn, 300, "1|1"},
        {OptionCheck::BarcodeScanning, 309, "1|0"},
        {OptionCheck::UseMemberPoints, 317, "1|0"},
        {OptionCheck::NoPointsBelowDiscount, 366, "1|0"},
    };
    std::set<int> tickedHere;
    std::set<std::int64_t> changedRows;
    for (const auto &t : ticks) {
        SCOPED_TRACE(t.code);
        EXPECT_EQ(OptionCodeOfCheck(t.check), t.code);
        EXPECT_TRUE(practice.ticked.value(OptionIndex(t.check)));
        // The default of true makes an absent box fail here: the working database must have loaded
        // the box and left it unticked.
        EXPECT_FALSE(working.ticked.value(OptionIndex(t.check), true));
        EXPECT_EQ(working.columns.at(t.code).section(u'|', 0, 1), "0|0");
        EXPECT_EQ(practice.columns.at(t.code).section(u'|', 0, 1), t.columns);
        // Section 2 onward is S1, T1, B1 and BZ, so the seeding may change only the two numbers of
        // the row.
        EXPECT_EQ(practice.columns.at(t.code).section(u'|', 2), working.columns.at(t.code).section(u'|', 2));
        tickedHere.insert(OptionIndex(t.check));
        changedRows.insert(t.code);
    }
    for (int i = 0; i <= LastOptionCheckIndex; ++i) {
        if (!tickedHere.contains(i)) {
            EXPECT_EQ(practice.ticked.value(i), working.ticked.value(i)) << "box " << i;
        }
    }
    // With equal sizes, finding each working code among the practice rows proves that both
    // databases have the same codes.
    ASSERT_EQ(practice.columns.size(), working.columns.size());
    for (const auto &[code, columns] : working.columns) {
        if (!changedRows.contains(code)) {
            EXPECT_EQ(practice.columns.at(code), columns) << "row " << code;
        }
    }
}

} // namespace
