// The benchmarks' large history, built at a small size: the columns the
// document histories and the settlement lists filter on are filled, and a
// file another generator version wrote is built anew.
#include "benchmarks/reports/largehistory.h"
#include "platform/sqlitedb.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds one small history database for the whole suite and then puts counting queries to it over
// a read-only connection. The suite's setup writes the file into a temporary directory, and each
// test finds it open and leaves it to be closed. A rule is asked as a count of the rows that break
// it, expected to be 0, beside counts that must be above 0 so that an empty table can't pass. The
// last test changes rows and the version stamp, so it works on a copy in the same directory.
LargeHistorySize smallHistory() {
    LargeHistorySize size;
    size.lines = 12000;
    size.shops = 3;
    size.shop = {.products = 300, .variantsPerProduct = 2, .members = 400, .suppliers = 20, .employees = 40};
    return size;
}

class LargeHistoryTest : public ::testing::Test {
protected:
    // The directory must exist before path() is called, because path() dereferences s_dir.
    static void SetUpTestSuite() {
        s_dir = std::make_unique<QTemporaryDir>();
        BuildLargeHistory(path(), smallHistory());
    }
    // Dropping the directory object removes the directory with the history and the copy the last
    // test leaves there.
    static void TearDownTestSuite() { s_dir.reset(); }
    static QString path() { return s_dir->filePath(QStringLiteral("history.db")); }

    void SetUp() override { db.open(path(), SqliteDatabase::OpenMode::ReadOnly); }
    void TearDown() override { db.close(); }

    // The query must yield at least one row whose first column is an integer; a plain count(*)
    // gives a row even when nothing matches.
    long long count(const QString &sql) { return db.query(sql).rows.at(0).at(0).integer(); }

    SqliteDatabase db;
    static std::unique_ptr<QTemporaryDir> s_dir;
};

std::unique_ptr<QTemporaryDir> LargeHistoryTest::s_dir;

TEST_F(LargeHistoryTest, EveryRowNamesItsRecordingShopAndAnIntegerMethod) {
    for (const char *table : {"CGLS", "KCLS"}) {
        SCOPED_TRACE(table);
        EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))), 0);
        // RB is tested for NULL on its own, since NULL<>BR is NULL in SQL and such a row would not
        // be counted.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE RB IS NULL OR RB<>BR").arg(QLatin1String(table))), 0);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGLS WHERE typeof(FS)<>'integer'")), 0);
}

// Each kind's items: the direction follows the amount's sign, WS is what SD
// leaves of SS, and the lists find open and settled items, and returns.
TEST_F(LargeHistoryTest, WholesaleAndPurchasesAreOpenOrSettledItems) {
    const struct {
        int kind;
        int outgoing; // FS of a document with a positive amount
    } kinds[] = {{5, 1}, {6, 2}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        const QString of = QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=%1 AND ").arg(k.kind);
        EXPECT_EQ(count(of + QStringLiteral("(FS IS NULL OR FS NOT IN (1,2))")), 0);
        // Both comparisons yield 0 or 1, so <> counts rows where just one holds. For kind 5, FS=1
        // with SS=-10 is counted as wrong and FS=2 with SS=-10 is not.
        EXPECT_EQ(count(of + QStringLiteral("(FS=%1) <> (SS>=0)").arg(k.outgoing)), 0);
        // Half a cent of tolerance absorbs the noise of floating-point amounts: SS 100 with SD 40
        // needs WS 60.
        EXPECT_EQ(count(of + QStringLiteral("abs(SS-SD-WS)>0.005")), 0);
        EXPECT_EQ(count(of + QStringLiteral("SS*SD<0")), 0);
        // The three states must each occur: nothing left, nothing taken off yet, and a part taken
        // off with a rest remaining.
        EXPECT_GT(count(of + QStringLiteral("FS<=2 AND WS=0")), 0);
        EXPECT_GT(count(of + QStringLiteral("FS<=2 AND WS<>0 AND SD=0")), 0);
        EXPECT_GT(count(of + QStringLiteral("FS<=2 AND WS<>0 AND SD<>0")), 0);
        EXPECT_GT(count(of + QStringLiteral("SS<0")), 0);
        EXPECT_GT(count(of + QStringLiteral("YS<>0 AND KH>0")), 0);
        // The header's SL must equal the sum over the lines sharing its KD. A header without lines
        // gets a NULL sum and is not counted here.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGLS h WHERE CS=%1 AND SL<>(SELECT sum(SL) FROM KCLS l "
                                       "WHERE l.KD=h.KD)")
                            .arg(k.kind)),
                  0);
    }
}

TEST_F(LargeHistoryTest, StockInsFromPurchasesCarryTheSupplierAndThePurchasedQuantity) {
    const QString fromPurchase = QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=2 AND KJ>0");
    // KJ may equal SL or exceed it, and both cases must occur; a row with KJ below SL breaks the
    // rule.
    EXPECT_GT(count(fromPurchase + QStringLiteral(" AND KJ=SL")), 0);
    EXPECT_GT(count(fromPurchase + QStringLiteral(" AND KJ>SL")), 0);
    EXPECT_EQ(count(fromPurchase + QStringLiteral(" AND KJ<SL")), 0);
    EXPECT_EQ(count(fromPurchase + QStringLiteral(" AND KH NOT IN (SELECT K1 FROM ZLKH WHERE CS=2)")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGLS h WHERE CS=2 AND KJ>0 AND KH<>(SELECT max(KH) FROM "
                                   "KCLS l WHERE l.KD=h.KD)")),
              0);
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=2 AND KJ=0")), 0);
}

// The deposit page's rows: one a date, the banked amount and the till's
// balance after it; no sundry header stands in for them.
TEST_F(LargeHistoryTest, DailyDepositsAreCodeRowsOneADate) {
    // Both end days count, hence the + 1: from 1 to 3 January the difference is 2 and the result
    // 3.
    const long long days =
        count(QStringLiteral("SELECT CAST(julianday(max(DT)) - julianday(min(DT)) + 1 AS INTEGER) FROM CGLS"));
    EXPECT_GT(days, 300);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZLK1 WHERE Z0=197")), days);
    // The row count above and this count of distinct dates inside the range both equal the days.
    // Together they rule out a doubled date, a gap and a date outside the range.
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT DT) FROM ZLK1 WHERE Z0=197 AND DT BETWEEN (SELECT min(DT) "
                                   "FROM CGLS) AND (SELECT max(DT) FROM CGLS)")),
              days);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZLK1 WHERE Z0=197 AND (N1<0 OR N2<0 OR K1 IS NULL OR S1<>DT "
                                   "OR BR<>(SELECT K1 FROM ZLK1 WHERE Z0=100 ORDER BY PX LIMIT 1))")),
              0);
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM ZLK1 WHERE Z0=197 AND N1>0")), days / 2);
    // K1 must be unique over the whole table, so the deposit rows may not reuse the key of another
    // code.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM (SELECT K1 FROM ZLK1 GROUP BY K1 HAVING count(*)>1)")), 0);
    EXPECT_LT(count(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=8")), days);
}

// Sundry items name a kind of sundry income or expense the file holds, are
// collected (FS 1) or paid (FS 2), open or settled.
TEST_F(LargeHistoryTest, SundryItemsNameTheirKindAndAreOpenOrSettled) {
    const QString of = QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=8 AND ");
    EXPECT_EQ(count(of + QStringLiteral("KS NOT IN (SELECT K1 FROM ZLK1 WHERE Z0=113)")), 0);
    EXPECT_GT(count(QStringLiteral("SELECT count(DISTINCT KS) FROM CGLS WHERE CS=8")), 1);
    EXPECT_EQ(count(of + QStringLiteral("FS NOT IN (1,2)")), 0);
    EXPECT_EQ(count(of + QStringLiteral("abs(SS-SD-WS)>0.005")), 0);
    EXPECT_GT(count(of + QStringLiteral("WS<>0")), 0);
    EXPECT_GT(count(of + QStringLiteral("WS=0")), 0);
}

// Every line but a purchase's moved the stock at once, and one variant
// sells far more than the others.
TEST_F(LargeHistoryTest, LinesMoveTheStockAndOneVariantIsTheBestSeller) {
    // A line of kind 6 must have CR 0 and a line of another kind must not; either breach makes the
    // two sides differ.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM KCLS WHERE (CS=6) <> (CR=0)")), 0);
    const int best = count(QStringLiteral("SELECT max(n) FROM (SELECT count(*) AS n FROM KCLS GROUP BY K1,GG,XH)"));
    // OFFSET 1 skips the largest group. Were two variants tied at the top, next would equal best
    // and the test would fail.
    const int next = count(QStringLiteral("SELECT n FROM (SELECT count(*) AS n FROM KCLS GROUP BY K1,GG,XH) ORDER BY n "
                                          "DESC LIMIT 1 OFFSET 1"));
    EXPECT_GT(best, 2 * next);
}

TEST_F(LargeHistoryTest, AFileOfAnotherGeneratorIsBuiltAnew) {
    db.close();
    EXPECT_EQ(LargeHistoryFileVersion(path()), LargeHistoryVersion);
    const QString copy = s_dir->filePath(QStringLiteral("copy.db"));
    ASSERT_TRUE(QFile::copy(path(), copy));
    // Adds a row that can be recognised later and stamps the version. The row tells a file that
    // was kept from one that was built again.
    const auto mark = [&](int version) {
        SqliteDatabase file;
        file.open(copy);
        file.execute(QStringLiteral("INSERT INTO CGLS (CS,DH) VALUES (8,'old row')"));
        file.execute(QStringLiteral("PRAGMA user_version=%1").arg(version));
        file.close();
    };
    const auto oldRows = [&] {
        SqliteDatabase file;
        file.open(copy, SqliteDatabase::OpenMode::ReadOnly);
        const long long n = file.query(QStringLiteral("SELECT count(*) FROM CGLS WHERE DH='old row'")).rows[0][0].integer();
        file.close();
        return n;
    };
    // The array has to outlive argv, which points into its bytes.
    QByteArray argument = QStringLiteral("--history=%1").arg(copy).toLocal8Bit();
    char name[] = "benchmark";
    char *argv[] = {name, argument.data()};

    // The current version: the file is used as it is.
    mark(LargeHistoryVersion);
    // The path in the argument wins over path(), which is passed as well.
    EXPECT_EQ(UseLargeHistory(2, argv, path(), smallHistory()), copy);
    EXPECT_EQ(oldRows(), 1);

    // 0 is what SQLite reports for a file never stamped. A newer version is rebuilt like an older
    // one, so the versions must match exactly.
    for (int version : {0, LargeHistoryVersion - 1, LargeHistoryVersion + 1}) {
        SCOPED_TRACE(version);
        mark(version);
        EXPECT_EQ(UseLargeHistory(2, argv, path(), smallHistory()), copy);
        EXPECT_EQ(LargeHistoryFileVersion(copy), LargeHistoryVersion);
        EXPECT_EQ(oldRows(), 0);
    }
    // Reopened so that TearDown closes an open database, as after the other tests.
    db.open(path(), SqliteDatabase::OpenMode::ReadOnly);
}

} // namespace
