// Sales and recharges saved by a driver process that is killed with SIGKILL
// at random moments: after each kill every sale is whole or absent, and the
// stock, the account, the series and the journal agree with what is stored.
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

namespace {

class KillSaveTest : public CacheFixture {
protected:
    KillSaveTest() : CacheFixture({QStringLiteral("ZLCP"), QStringLiteral("DWUP")}) {
        ThisShopId = SeedShopKey;
        OperatorId = KillSaveOperator;
        for (int i = 0; i < KillSaveProducts; ++i) {
            const QString variant = QString::number(KillSaveVariantKey(i));
            sql(QStringLiteral("INSERT INTO ZLCP (K1,ZB,BR,BAHA,MICE,MRJJ,MRSJ,KCXX,KCSS) VALUES (?,1,?,?,'衬衫',45.6,99,?,?)"),
                {static_cast<long long>(KillSaveProductKey(i)), SeedShopKey, QStringLiteral("K%1").arg(i),
                 QStringLiteral("11000116,11000117,690%1,690%1,,").arg(i) + variant,
                 QStringLiteral("11000000,2026-12-01,08:00:00,%1,45.6,99,11000116,11000117,690%2,690%2,%1,")
                         .arg(KillSaveStock)
                         .arg(i) +
                     variant});
        }
        // The member starts with nothing.
        sql(QStringLiteral("DELETE FROM ZLKH WHERE K1=?"), {static_cast<long long>(KillSaveMember)});
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,BR,DT,TM,VE,OP,CB,KD,CS,K1,BAHA,MICE,FELE,JIFE,CZHI,SOQU,MIMA,BDTY) "
                           "VALUES (0,?,'2026-01-01','08:00:00',100,10000000,1,5,1,?,'K9','张三',0,0,0,0,'',0)"),
            {SeedShopKey, static_cast<long long>(KillSaveMember)});
        m_balance = Val(QueryValue(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=138"), false));
        CloseDatabaseFile();
    }

    // Runs the driver for sales; killed after killAfterMs unless negative.
    int runDriver(int sales, int killAfterMs) {
        QProcess driver;
        driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        driver.start(QStringLiteral(KILLSAVE_DRIVER), {folder.path(), QString::number(sales)});
        EXPECT_TRUE(driver.waitForStarted());
        if (killAfterMs >= 0 && !driver.waitForFinished(killAfterMs))
            driver.kill(); // SIGKILL
        driver.waitForFinished(60000);
        return driver.exitStatus() == QProcess::NormalExit ? driver.exitCode() : -1;
    }

    // What every kill must leave.
    void expectConsistent() {
        EXPECT_EQ(QueryValue(QStringLiteral("PRAGMA integrity_check"), false), "ok");
        const auto number = [](const QString &sql) { return ValWhole(QueryValue(sql, false)); };
        const std::int64_t sales = number(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=7"));
        const std::int64_t recharges = number(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=9 AND FS=1"));
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGLS")), sales + recharges);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM KCLS WHERE KD NOT IN (SELECT KD FROM CGLS WHERE CS=7)")),
                  0)
            << "no line without its sale's header";
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGLS c WHERE CS=7 AND (SELECT count(*) FROM KCLS k "
                                        "WHERE k.KD=c.KD)<>%1")
                             .arg(KillSaveLines)),
                  0)
            << "no header missing a line";
        EXPECT_EQ(number(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND S1='XS=销售'")), sales + recharges + 1)
            << "one step of the series per save";
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM DWUP")), sales * (2 * KillSaveLines + 3) + recharges * 3)
            << "each save's journal rows, all or none";
        EXPECT_NEAR(Val(QueryValue(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=138"), false)) - m_balance,
                    Val(QueryValue(QStringLiteral("SELECT total(SS) FROM CGLS"), false)), 0.001)
            << "the account holds what the sales and recharges took";
        m_saves = sales + recharges;
        const auto member = [&number](const char *column) {
            return number(QStringLiteral("SELECT %1 FROM ZLKH WHERE K1=%2").arg(QLatin1String(column)).arg(KillSaveMember));
        };
        EXPECT_EQ(std::vector<std::int64_t>({member("JIFE"), member("CZHI"), member("SOQU")}),
                  std::vector<std::int64_t>({number(QStringLiteral("SELECT total(JFG) FROM CGLS WHERE CS=7")),
                                             recharges * KillSaveRechargeAmount, 0}))
            << "the member holds the points of the saved sales and the saved recharges";

        Products().clear();
        Products().load();
        for (int i = 0; i < KillSaveProducts; ++i) {
            const QString variant = QString::number(KillSaveVariantKey(i));
            const std::int64_t moved = number(
                QStringLiteral("SELECT total(CASE FL WHEN 1 THEN SL WHEN 2 THEN -SL ELSE 0 END) FROM KCLS WHERE GX=") +
                variant);
            const std::int64_t stock =
                Get_ZLCPVariantStock(SeedShopKey, Products().findIndex(KillSaveProductKey(i)), variant);
            EXPECT_EQ(stock, KillSaveStock + moved) << "variant " << variant.toStdString();
            EXPECT_GT(stock, 0);
        }
        CloseDatabaseFile();
    }

    double m_balance = 0;
    std::int64_t m_saves = 0;
};

TEST_F(KillSaveTest, EverySaleIsWholeOrAbsentAfterAKill) {
    // A clean run first, timed, so that the kills fall inside the sales.
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(runDriver(0, -1), 0);
    const qint64 start = timer.restart();
    ASSERT_EQ(runDriver(10, -1), 0);
    const qint64 perSale = std::max<qint64>((timer.elapsed() - start) / 10, 1);
    expectConsistent();

    const int sales = 30;
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(seed);
    QRandomGenerator random(seed);
    int killed = 0;
    for (int round = 0; round < 8; ++round) {
        const int after = static_cast<int>(start + random.bounded(static_cast<int>(perSale * sales) + 1));
        SCOPED_TRACE(after);
        if (runDriver(sales, after) != 0)
            ++killed;
        expectConsistent();
    }
    EXPECT_GT(killed, 0) << "some run was killed before its end";
    EXPECT_GT(m_saves, 10) << "saves went on between the kills";
}

} // namespace
