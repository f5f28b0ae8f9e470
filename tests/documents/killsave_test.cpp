// Sales and recharges, settlements of open documents and sundry entries saved,
// and sales and wholesale documents deleted (or deleted for a restore), by a
// driver process that is killed with SIGKILL at random moments: after each
// kill every save and deletion is whole or absent, and the stock, the member,
// the account, the settled documents, the series and the journal agree with
// what is stored.
#include "caches/codecache.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/database.h"
#include "core/databasebuilder.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "tests/documents/killsavesale.h"
#include "tests/support/cachefixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <vector>

namespace {

// Seeds products, a member, an account and open documents, lets the driver work on the same folder
// in its own process and then compares what it left. The two processes take turns with the
// database: the constructor and expectConsistent both end by closing the file, so that the next
// runDriver finds it free.
class KillSaveTest : public CacheFixture {
protected:
    KillSaveTest() : CacheFixture({QStringLiteral("ZLCP"), QStringLiteral("DWUP")}) {
        EditStartup().ThisShopId = SeedShopKey;
        EditStartup().OperatorId = KillSaveOperator;
        // The wholesale documents the driver deletes: their lines took
        // stock out, which the products' stock shows.
        std::vector<int> seededOut(KillSaveProducts, 0);
        for (int d = 0; d < KillSaveStockDocuments; ++d) {
            const long long key = KillSaveStockDocumentKey(d);
            // Header and lines share the document's key as KD, which ties them together, while KK
            // counts on: key + 1 for the header, key + 2 and up for the lines.
            sql(QStringLiteral("INSERT INTO CGLS (TX,BR,DT,TM,KK,KD,CS,FS,CF,DH,YS,SS,SD,WS,ZF) "
                               "VALUES (0,?,'2026-12-01','08:00:00',?,?,5,0,?,?,99,99,0,0,'')"),
                {SeedShopKey, key + 1, key, SeedShopKey, QStringLiteral("W%1").arg(d)});
            for (int l = 0; l < KillSaveStockDocumentLines; ++l) {
                const int p = KillSaveStockDocumentProduct(d, l);
                // Each seeded line takes out one piece, so counting lines gives the quantity.
                ++seededOut[static_cast<std::size_t>(p)];
                sql(QStringLiteral("INSERT INTO KCLS (TX,BR,DT,TM,KK,KD,CS,FL,CF,K1,GX,YC,SL,XJ) "
                                   "VALUES (0,?,'2026-12-01','08:00:00',?,?,5,2,?,?,?,?,1,99)"),
                    {SeedShopKey, key + 2 + l, key, SeedShopKey, static_cast<long long>(KillSaveProductKey(p)),
                     static_cast<long long>(KillSaveVariantKey(p)), static_cast<long long>(KillSaveStock)});
            }
        }
        for (int i = 0; i < KillSaveProducts; ++i) {
            const QString variant = QString::number(KillSaveVariantKey(i));
            // A product with two seeded lines starts at KillSaveStock - 2. Deleting those
            // documents brings it back to KillSaveStock, which lets the later check reckon from
            // that one figure.
            const std::int64_t stock = KillSaveStock - seededOut[static_cast<std::size_t>(i)];
            // In the stock text the stock fills %1, both as the shop's quantity and as the number
            // before the variant, so the two agree; the product's index fills %2.
            sql(QStringLiteral("INSERT INTO ZLCP (K1,ZB,BR,BAHA,MICE,MRJJ,MRSJ,KCXX,KCSS) VALUES (?,1,?,?,'衬衫',45.6,99,?,?)"),
                {static_cast<long long>(KillSaveProductKey(i)), SeedShopKey, QStringLiteral("K%1").arg(i),
                 QStringLiteral("11000116,11000117,690%1,690%1,,").arg(i) + variant,
                 QStringLiteral("11000000,2026-12-01,08:00:00,%1,45.6,99,11000116,11000117,690%2,690%2,%1,")
                         .arg(stock)
                         .arg(i) +
                     variant});
        }
        // The member starts with nothing.
        sql(QStringLiteral("DELETE FROM ZLKH WHERE K1=?"), {static_cast<long long>(KillSaveMember)});
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,BR,DT,TM,VE,OP,CB,KD,CS,K1,BAHA,MICE,FELE,JIFE,CZHI,SOQU,MIMA,BDTY) "
                           "VALUES (0,?,'2026-01-01','08:00:00',100,10000000,1,5,1,?,'K9','张三',0,0,0,0,'',0)"),
            {SeedShopKey, static_cast<long long>(KillSaveMember)});
        sql(QStringLiteral("UPDATE ZLK1 SET N1=? WHERE Z0=138"), {KillSaveAccountBalance});
        // Read back from the database, since the later check compares the change of the balance
        // and not its size.
        m_balance = Val(QueryValue(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=138"), false));
        // The open documents the driver settles.
        for (int d = 0; d < KillSaveOpenDocuments; ++d) {
            // Wholesale documents are stored as CS 5 with FS 1, the others as CS 6 with FS 2. SD
            // is 0 and WS the full amount, so nothing is settled yet. Keys go up by 2 for each
            // document, which keeps KK and KD apart from the next one's.
            const bool wholesale = KillSaveDocumentIsWholesale(d);
            sql(QStringLiteral("INSERT INTO CGLS (TX,BR,DT,TM,KK,KD,CS,FS,DH,YS,SS,SD,WS,ZF) "
                               "VALUES (0,?,'2026-12-01','08:00:00',?,?,?,?,?,?,?,0,?,'')"),
                {SeedShopKey, 11000800 + 2 * d, 11000801 + 2 * d, wholesale ? 5 : 6, wholesale ? 1 : 2,
                 KillSaveDocumentNumber(d), KillSaveDocumentAmount, KillSaveDocumentAmount, KillSaveDocumentAmount});
        }
        m_sundryCounter = ValWhole(QueryValue(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND S1 LIKE 'ZF%'"), false));
        CloseDatabaseFile();
    }

    // Runs the driver for sales; killed after killAfterMs unless negative.
    int runDriver(int sales, int killAfterMs) {
        QProcess driver;
        driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        driver.start(QStringLiteral(KILLSAVE_DRIVER), {folder.path(), QString::number(sales)});
        EXPECT_TRUE(driver.waitForStarted());
        // When the driver ends before the time is up, the wait answers true, nothing is killed and
        // its exit code counts.
        if (killAfterMs >= 0 && !driver.waitForFinished(killAfterMs))
            driver.kill(); // SIGKILL
        // The exit status can be read only after the process has ended, so a killed driver is
        // waited for too.
        driver.waitForFinished(60000);
        return driver.exitStatus() == QProcess::NormalExit ? driver.exitCode() : -1;
    }

    // What every kill must leave.
    void expectConsistent() {
        // As the first query after a run, this also has SQLite recover a transaction that the kill
        // cut off, before the structure is checked.
        EXPECT_EQ(QueryValue(QStringLiteral("PRAGMA integrity_check"), false), "ok");
        const auto number = [](const QString &sql) { return ValWhole(QueryValue(sql, false)); };
        // The counts come from the stored rows, because nobody knows how far a killed run got. The
        // checks below tie these counts to one another and so hold for any number of saves.
        const std::int64_t sales = number(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=7"));
        const std::int64_t recharges = number(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=9 AND FS=1"));
        const std::int64_t settlements = number(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS IN (5,6) AND FS>=3"));
        const std::int64_t sundryPaid =
            number(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=8 AND FS IN (1,2) AND ZF<>''"));
        const std::int64_t sundryUnpaid =
            number(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=8 AND FS IN (1,2) AND ZF=''"));
        const std::int64_t stockDocuments = number(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=5 AND FS=0"));
        // A deletion journals its header's deletion: a sale's, or a seeded
        // wholesale document's, which is gone.
        const std::int64_t deletions = number(QStringLiteral("SELECT count(*) FROM DWUP WHERE SS LIKE 'CGLS=3|%'"));
        // A seeded document that is missing was deleted, whether for a restore or not, and the
        // other journaled header deletions belong to sales. After the clean run of ten saves, 4
        // deletions less 2 wholesale ones leave 2 sales.
        const std::int64_t deletedStockDocuments = KillSaveStockDocuments - stockDocuments;
        const std::int64_t deletedSales = deletions - deletedStockDocuments;
        // Below 0, a wholesale document would be gone without its deletion in the journal.
        EXPECT_GE(deletedSales, 0);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM DWUP WHERE SS LIKE 'KCLS=3|%'")), deletions)
            << "a deletion journals its header and its lines together";
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGLS")),
                  sales + recharges + KillSaveOpenDocuments + settlements + 2 * sundryPaid + sundryUnpaid +
                      stockDocuments)
            << "no other row; a sundry entry paid at once has its settlement row";
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=8 AND FS>=3")), sundryPaid);
        // Each settled or sundry document agrees with its settlement rows:
        // SD their sum, WS what is left, one history entry for each.
        EXPECT_EQ(number(QStringLiteral(
                      "SELECT count(*) FROM CGLS d WHERE d.CS IN (5,6,8) AND d.FS IN (1,2) AND ("
                      "abs(d.SD - (SELECT total(s.SS) FROM CGLS s WHERE s.CS=d.CS AND s.FS>=3 AND s.DH=d.DH)) > 0.001 "
                      "OR abs(d.WS - (d.SS - d.SD)) > 0.001 "
                      "OR (CASE WHEN d.ZF='' THEN 0 ELSE length(d.ZF) - length(replace(d.ZF, ',', '')) + 1 END) <> "
                      "4 * (SELECT count(*) FROM CGLS s WHERE s.CS=d.CS AND s.FS>=3 AND s.DH=d.DH))")),
                  0)
            << "a settled document's SD, WS and ZF agree with its settlement rows";
        // Only whether there are any is compared, not how many: several settlements can fall on
        // the same document.
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS IN (5,6) AND FS IN (1,2) AND SD>0")) > 0,
                  settlements > 0);
        EXPECT_EQ(number(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND S1 LIKE 'ZF%'")),
                  m_sundryCounter + sundryPaid + sundryUnpaid)
            << "one step of the ZF series per sundry entry";
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM KCLS k WHERE NOT EXISTS "
                                        "(SELECT 1 FROM CGLS c WHERE c.CS=k.CS AND c.KD=k.KD AND c.CS IN (5,7))")),
                  0)
            << "no line without its sale's or its wholesale document's header";
        // The check before finds lines without a header, this one headers with too few or too many
        // lines; half a sale would fail one of them.
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGLS c WHERE CS=7 AND (SELECT count(*) FROM KCLS k "
                                        "WHERE k.KD=c.KD)<>%1")
                             .arg(KillSaveLines)),
                  0)
            << "no header missing a line";
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGLS c WHERE CS=5 AND FS=0 AND (SELECT count(*) FROM "
                                        "KCLS k WHERE k.KD=c.KD)<>%1")
                             .arg(KillSaveStockDocumentLines)),
                  0)
            << "no wholesale header missing a line";
        // Sales and recharges draw on one series, and N2 holds the next number. Ten saves of which
        // two sales were deleted give 8 + 2 + 1 = 11.
        EXPECT_EQ(number(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND S1='XS=销售'")),
                  sales + recharges + deletedSales + 1)
            << "one step of the series per save; a deletion keeps the step";
        // A deleted sale keeps its save's rows. Its deletion: a stock row
        // per line, the account, header and lines (the member earns no
        // points here, so giving them back changes nothing to journal); a
        // wholesale one: a stock row per line, header and lines.
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM DWUP")),
                  (sales + deletedSales) * (2 * KillSaveLines + 3) + recharges * 3 + settlements * 3 + sundryPaid * 3 +
                      sundryUnpaid + deletedSales * (KillSaveLines + 3) +
                      deletedStockDocuments * (KillSaveStockDocumentLines + 2))
            << "each save's and each deletion's journal rows, all or none";
        // Settlement rows with FS 3 add to the account and those with FS 4 take from it; CS is not
        // asked for, so sundry entries paid at once count as well. Deleted sales are absent from
        // both sides, their money having been given back. The tolerance is for sums of doubles.
        EXPECT_NEAR(Val(QueryValue(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=138"), false)) - m_balance,
                    Val(QueryValue(QStringLiteral("SELECT total(SS) FROM CGLS WHERE CS IN (7,9)"), false)) +
                        Val(QueryValue(QStringLiteral("SELECT total(SS) FROM CGLS WHERE FS=3"), false)) -
                        Val(QueryValue(QStringLiteral("SELECT total(SS) FROM CGLS WHERE FS=4"), false)),
                    0.001)
            << "the account holds what the sales, recharges and settlements moved";
        m_saves = sales + recharges + settlements + sundryPaid + sundryUnpaid;
        m_deletions = deletions;
        const auto member = [&number](const char *column) {
            return number(QStringLiteral("SELECT %1 FROM ZLKH WHERE K1=%2").arg(QLatin1String(column)).arg(KillSaveMember));
        };
        // Points have to equal the JFG of the sales still stored, and the recharged sum is one
        // fixed amount per recharge; SOQU stays at its seeded 0.
        EXPECT_EQ(std::vector<std::int64_t>({member("JIFE"), member("CZHI"), member("SOQU")}),
                  std::vector<std::int64_t>({number(QStringLiteral("SELECT total(JFG) FROM CGLS WHERE CS=7")),
                                             recharges * KillSaveRechargeAmount, 0}))
            << "the member holds the points of the saved sales and the saved recharges";

        // The driver changed the file from another process, so products cached here may be out of
        // date and are loaded anew before the lookup.
        Products().clear();
        Products().load();
        for (int i = 0; i < KillSaveProducts; ++i) {
            const QString variant = QString::number(KillSaveVariantKey(i));
            // Lines with FL 1 bring stock in and those with FL 2 take it out, so two sold pieces
            // give -2 and a stock of KillSaveStock - 2. Lines of deleted documents are gone from
            // KCLS and no longer count.
            const std::int64_t moved = number(
                QStringLiteral("SELECT total(CASE FL WHEN 1 THEN SL WHEN 2 THEN -SL ELSE 0 END) FROM KCLS WHERE GX=") +
                variant);
            const std::int64_t stock =
                Get_ZLCPVariantStock(SeedShopKey, Products().findIndex(KillSaveProductKey(i)), variant);
            EXPECT_EQ(stock, KillSaveStock + moved) << "variant " << variant.toStdString()
                                                    << ": the stock its lines left moved, deleted ones put back";
            // The database is not seeded again between runs, so KillSaveStock has to last for all
            // of them together.
            EXPECT_GT(stock, 0);
        }
        CloseDatabaseFile();
    }

    double m_balance = 0;
    // This and m_deletions hold what the last expectConsistent counted, over all runs so far.
    std::int64_t m_saves = 0;
    std::int64_t m_deletions = 0;
    std::int64_t m_sundryCounter = 0;
};

TEST_F(KillSaveTest, EverySaleIsWholeOrAbsentAfterAKill) {
    // A clean run first, timed, so that the kills fall inside the sales.
    QElapsedTimer timer;
    timer.start();
    // With no sales to save, the run measures only the driver's start, which is taken off the next
    // run's time.
    ASSERT_EQ(runDriver(0, -1), 0);
    const qint64 start = timer.restart();
    ASSERT_EQ(runDriver(10, -1), 0);
    // At least 1, so that a very fast run still leaves a span of time to draw from.
    const qint64 perSale = std::max<qint64>((timer.elapsed() - start) / 10, 1);
    expectConsistent();
    EXPECT_EQ(m_deletions, 4) << "two sales and two wholesale documents, one of them for a restore";

    const int sales = 30;
    const quint32 seed = QRandomGenerator::global()->generate();
    // Shown with a failure, so that the same random numbers can be drawn again; the measured times
    // still differ from run to run.
    SCOPED_TRACE(seed);
    QRandomGenerator random(seed);
    int killed = 0;
    for (int round = 0; round < 8; ++round) {
        // With a start of 200 ms and 100 ms a sale, the kill falls between 200 and 3200 ms.
        // bounded leaves out its upper end, hence the + 1.
        const int after = static_cast<int>(start + random.bounded(static_cast<int>(perSale * sales) + 1));
        SCOPED_TRACE(after);
        if (runDriver(sales, after) != 0)
            ++killed;
        // Checked after each round, killed or not. The next round goes on from this database, so
        // it also shows that the driver can start from what a kill left.
        expectConsistent();
    }
    // A round whose moment comes after the driver's end is not killed, so a single kill among the
    // eight is enough.
    EXPECT_GT(killed, 0) << "some run was killed before its end";
    EXPECT_GT(m_saves, 10) << "saves went on between the kills";
    // 4 is the clean run's count, so more than that must come from the rounds.
    EXPECT_GT(m_deletions, 4) << "deletions went on between the kills";
}

} // namespace
