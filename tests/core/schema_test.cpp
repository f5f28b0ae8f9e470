/*
 * Checks the databases that a newly laid out program folder contains: the columns of each listed
 * table, the seed rows in ZLK1 and KEY1, and the scratch table in Linshi.db. The SchemaTest cases
 * run twice, once on demo.db and once on demoLX.db, so both files must have the same structure and
 * seeds. The last tests call LayOutProgramFolder again on an existing folder, to show that it
 * replaces an unreadable scratch file but keeps changed shop data and limits who may read
 * Settings.ini.
 */
#include "core/database.h"
#include "core/databasebuilder.h"
#include "core/programfolder.h"
#include "tests/support/testfolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The documented column order of every table.
const struct {
    const char *table;
    // Names separated by a single space, just as columnsOf joins them, so a missing, extra or
    // moved column makes the whole text differ.
    const char *columns;
} kTables[] = {
    {"ZLK1", "TDX ID BR DT TM VE OP KD Z0 K1 N1 N2 S1 T1 B1 PY BZ TY PX"},
    {"ZLCP", "ID K1 CB ZB BR DT TM VE OP KD BAHA MICE ZJFH PYFH JYFL PPFL MLFL DLFL XLFL NFFL JJFL KCSL MRJJ "
             "MRYJ MRSJ SSRQ GQRQ GHSK TEZE BDTY KCXX KCSS TJSS HUFA ZHKO JIFE TICH YEJI BZXX GHBR"},
    {"ZLKH", "TDX ID BR DT TM VE OP CB KD CS K1 BAHA MICE ZJFH PYFH KHXB SHRI FELE JIFE CZHI SOQU MIMA LXRM "
             "LXDH MAIL DIZI KHYH YHZH BDTY BZXX CPXX"},
    {"ZLYG", "ID BR DT TM VE OP KD K1 CODE NAME XIBI SHRI XULI SHFZ DIHU ZHWU HTQR HTZR QXFZ SSBR RZRQ LZRQ "
             "LZYY BDTY BZXX QXXX PXLS GZJL PASS"},
    {"CGLS", "TX ID RB BR DT TM VE OP KK KD CS RQ DH YG KH KS FS CF MD ZT KJ BJ GJ YC SL XC YK SK XK CB YS SS "
             "SD WS ZF JFY JFK JFB JFG JFX CKY CKK CKX ZKY ZKK ZKB ZKX BZ UP LC ZFGL"},
    {"KCLS", "TX ID RB BR DT TM VE OP RQ KK KD DH CS FL CR CF KH YG K1 GX GG XH YC SL XC CB SJ ZK XJ JF ZF UP "
             "LC YXS YXT YXY MJS MJT MJY DGS DGT DGY ZGS ZGT ZGY XGS XGT XGY"},
    {"KEY1", "ID K1"},
    {"DWUP", "SD ZT FL CS SN SS D0 D1 D2 D3 BR DB NM GH"},
    {"YGPB", "ID RB BR DT TM VE OP KK CS SB XB K1 K2 RQ SSTA SEND SBSJ XBSJ SBBZ XBBZ"},
    {"HFDH", "BR DT TM VE OP K1 RQ KD NR HF"},
    {"SMSS", "TX BR DT TM VE OP CS K1 SJ SS FL"},
};

QString columnsOf(SqliteDatabase &db, const QString &table) {
    QStringList names;
    for (const auto &row : db.query(QStringLiteral("PRAGMA table_info(%1)").arg(table)).rows)
        names << row[1].text();
    return names.join(u' ');
}

class SchemaTest : public ::testing::TestWithParam<const char *> {
protected:
    // A folder of its own for each test, so changes can't reach another one. It outlives the
    // database opened in the test body, which is closed before the folder goes.
    TestProgramFolder folder;
};

TEST_P(SchemaTest, EveryTableHasItsColumnsInOrder) {
    SqliteDatabase db;
    db.open(folder.dataFile(QString::fromLatin1(GetParam())));
    for (const auto &t : kTables)
        EXPECT_EQ(columnsOf(db, QString::fromLatin1(t.table)), QString::fromLatin1(t.columns)) << t.table;
}

TEST_P(SchemaTest, SeedRowsAreThere) {
    SqliteDatabase db;
    db.open(folder.dataFile(QString::fromLatin1(GetParam())));
    // Meant for queries that return a single number: COUNT gives one row even when nothing
    // matches, so reading the first field needs no check.
    const auto count = [&](const QString &sql) { return db.query(sql).rows[0][0].integer(); };
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KEY1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=100 AND N2=1 AND K1=11000000")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=101")), 10);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=350")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=314")), 0);
    // Code 350 is left out because it has its own check above; the other codes from 300 to 367
    // must add up to one row per entry of OptionSeeds.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0 BETWEEN 300 AND 367 AND Z0<>350")),
              static_cast<std::int64_t>(OptionSeeds().size()));
    // Every seed row carries a change key; keys are unique and below the key counter.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE KD IS NULL OR KD<=11000000")), 0);
    // COUNT(DISTINCT) ignores NULL, so a row without a key fails this check just as a duplicate
    // does.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZLK1")),
              count(QStringLiteral("SELECT COUNT(DISTINCT K1) FROM ZLK1")));
    // The highest seeded key may equal 11000000 plus the counter but not exceed it, since the next
    // new key is one above that. With a counter of 40, seeds may reach 11000040 and the next key
    // is 11000041. The range starts at 11000001, which leaves out the shop's own row.
    EXPECT_LT(count(QStringLiteral("SELECT MAX(K1) FROM ZLK1 WHERE Z0<300 AND K1 BETWEEN 11000001 AND 11999999")),
              11000000 + count(QStringLiteral("SELECT K1 FROM KEY1")) + 1);

    // The first payment methods are 现金, 银行卡, 存款; the account links to cash.
    const SqlResult pay = db.query(QStringLiteral("SELECT S1, K1 FROM ZLK1 WHERE Z0=137 ORDER BY PX, ID"));
    // Stops the test here if rows are missing, because the lines below index the first three
    // directly.
    ASSERT_GE(pay.rows.size(), 3u);
    EXPECT_EQ(pay.rows[0][0].text(), QStringLiteral("现金"));
    EXPECT_EQ(pay.rows[1][0].text(), QStringLiteral("银行卡"));
    EXPECT_EQ(pay.rows[2][0].text(), QStringLiteral("存款"));
    // The account row stores the key of its payment method in N2, so the key just read for the
    // first method is looked up there.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=138 AND N2=%1").arg(pay.rows[0][1].integer())), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=104 AND S1='调拨入库'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=105 AND S1 IN ('调拨到店','调拨出库')")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=132 AND S1 IN ('多行显示','单行显示','采集条码导入')")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=115 AND T1='09:00' AND B1='21:00'")), 1);
}

// The payment methods and the stock-in and stock-out methods the program
// relies on are fixed (N1 1); the stock-taking methods and the account are
// not.
TEST_P(SchemaTest, TheMethodsTheProgramReliesOnAreFixed) {
    SqliteDatabase db;
    db.open(folder.dataFile(QString::fromLatin1(GetParam())));
    QStringList rows;
    // Each row becomes one line of code, name and N1, so a single comparison covers the names,
    // their order by PX and the fixed mark. A whole number prints without decimals, hence "1" and
    // not "1.0".
    for (const auto &row :
         db.query(QStringLiteral("SELECT Z0, S1, N1 FROM ZLK1 WHERE Z0 IN (104,105,132,137,138) ORDER BY Z0, PX")).rows)
        rows << QStringLiteral("%1 %2 %3").arg(row[0].integer()).arg(row[1].text()).arg(row[2].real());
    EXPECT_EQ(rows, (QStringList{"104 采购入库 1", "104 退货入库 1", "104 调拨入库 1", "105 销售出库 1", "105 调拨到店 1",
                                 "105 调拨出库 1", "105 退货出库 1", "132 单行显示 0", "132 多行显示 0",
                                 "132 采集条码导入 0", "137 现金 1", "137 银行卡 1", "137 存款 1", "138 现金账户 0"}));
}

TEST_P(SchemaTest, OptionsThatAClothingShopNeedsAreOn) {
    SqliteDatabase db;
    db.open(folder.dataFile(QString::fromLatin1(GetParam())));
    // The fields are read by position in this SELECT: 0 is N1, 1 is N2, 2 is S1, 3 is T1, 4 is B1
    // and 5 is BZ. Changing the column list shifts the indexes used below.
    const auto row = [&](int code) {
        return db.query(QStringLiteral("SELECT N1, N2, S1, T1, B1, BZ FROM ZLK1 WHERE Z0=?"), {code}).rows.at(0);
    };
    EXPECT_EQ(row(307)[0].real(), 1);
    EXPECT_EQ(row(307)[2].text(), QStringLiteral("尺码"));
    EXPECT_EQ(row(308)[1].real(), 1);
    EXPECT_EQ(row(308)[2].text(), QStringLiteral("颜色"));
    EXPECT_EQ(row(327)[0].real(), 1) << "四舍五入";
    EXPECT_EQ(row(328)[0].real(), 10);
    EXPECT_EQ(row(344)[2].text(), QStringLiteral("1500"));
    EXPECT_EQ(row(344)[3].text(), QStringLiteral("200"));
    // The leading blanks belong to the stored value: 20 of them put 2800 at the 21st character,
    // and a trimmed text would fail.
    EXPECT_EQ(row(332)[5].text(), QString(20, u' ') + QStringLiteral("2800"));
    EXPECT_EQ(row(366)[2].text(), QStringLiteral("0.7"));
}

INSTANTIATE_TEST_SUITE_P(WorkingAndPractice, SchemaTest, ::testing::Values("demo.db", "demoLX.db"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // file name with its dot can't serve as one.
                             return std::string(info.param) == "demo.db" ? "Working" : "Practice";
                         });

TEST(TemporaryDatabase, HoldsOneRowPerDocumentKind) {
    TestProgramFolder folder;
    SqliteDatabase db;
    db.open(folder.dataFile(QStringLiteral("Linshi.db")));
    EXPECT_EQ(columnsOf(db, QStringLiteral("PDRKCK")), QStringLiteral("CS RQ YG BR FS QT QS TR BZ S0 S1 S2 S3 SP KD"));
    db.execute(QStringLiteral("INSERT INTO PDRKCK (CS, SP) VALUES (1, 'a')"));
    // The second row repeats CS but has another SP, so the refusal shows that a repeated CS is
    // enough, without the rows being identical.
    EXPECT_THROW(db.execute(QStringLiteral("INSERT INTO PDRKCK (CS, SP) VALUES (1, 'b')")), DbError);
}

// Linshi.db holds scratch data only: a file that is no database is made
// again instead of stopping the build.
TEST(ProgramFolder, MakesAgainATemporaryDatabaseThatIsNoDatabase) {
    TestProgramFolder folder;
    const QString temporary = folder.dataFile(QStringLiteral("Linshi.db"));
    {
        QFile f(temporary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("no database\n");
    }
    // SQLite keeps recent changes in these side files and could apply a leftover log to the
    // overwritten file. Without them the build meets nothing but the plain text. Removing a file
    // that isn't there does no harm, so the result is not checked.
    QFile::remove(temporary + QStringLiteral("-wal"));
    QFile::remove(temporary + QStringLiteral("-shm"));
    ASSERT_NO_THROW(LayOutProgramFolder(folder.path()));
    SqliteDatabase db;
    db.open(temporary);
    EXPECT_EQ(columnsOf(db, QStringLiteral("PDRKCK")), QStringLiteral("CS RQ YG BR FS QT QS TR BZ S0 S1 S2 S3 SP KD"));
}

TEST(ProgramFolder, KeepsExistingDataAndProtectsTheSettingsFile) {
    TestProgramFolder folder;
    {
        // The block ends this connection before the folder is laid out again, so the second layout
        // meets the changed name as stored data.
        SqliteDatabase db;
        db.open(folder.dataFile(QStringLiteral("demo.db")));
        db.execute(QStringLiteral("UPDATE ZLK1 SET S1='旗舰店' WHERE Z0=100"));
    }
    LayOutProgramFolder(folder.path());
    SqliteDatabase db;
    db.open(folder.dataFile(QStringLiteral("demo.db")));
    // Had the layout seeded the existing file again, the shop row would have its first name back.
    EXPECT_EQ(db.query(QStringLiteral("SELECT S1 FROM ZLK1 WHERE Z0=100")).rows[0][0].text(), QStringLiteral("旗舰店"));
    const QFileInfo settings(folder.path() + QStringLiteral("Settings.ini"));
    ASSERT_TRUE(settings.exists());
    // Masks out the read bits for group and others and expects neither to be set; the owner's own
    // permissions don't matter here.
    EXPECT_EQ(settings.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

} // namespace
