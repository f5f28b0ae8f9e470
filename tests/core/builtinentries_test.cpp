#include "core/builtinentries.h"
#include "core/database.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

QStringList rowsOf(const QString &file, const QString &sql) {
    SqliteDatabase db;
    db.open(file, SqliteDatabase::OpenMode::ReadOnly);
    QStringList rows;
    for (const auto &row : db.query(sql).rows) {
        QStringList cells;
        for (const SqlValue &v : row)
            cells << FieldText(v);
        rows << cells.join(u' ');
    }
    return rows;
}

// A database made before the built-in entries were marked gains the marks
// at the start, once; the shop's own entries, the stock-taking methods,
// the stamps and the journal stay as they were.
TEST(BuiltInEntriesTest, AnOlderDatabaseGainsTheMarksOnceAndNothingElse) {
    TestProgramFolder folder;
    const QString file = folder.dataFile(QStringLiteral("demo.db"));
    {
        SqliteDatabase db;
        db.open(file);
        db.execute(QStringLiteral("UPDATE ZLK1 SET N1=0 WHERE Z0 IN (104,105,137)"));
        // An older editor kept the blanks typed around a name.
        db.execute(QStringLiteral("UPDATE ZLK1 SET S1=' 存款 ' WHERE Z0=137 AND S1='存款'"));
        db.execute(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,N1,S1,PX) VALUES (0,137,11900001,0,'微信',4)"));
        db.execute(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,N1,S1,PX) VALUES (0,104,11900002,0,'盘盈入库',4)"));
        db.execute(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,N1,S1,PX) VALUES (0,120,11900003,0,'现金',1)"));
    }
    const QString stamps = QStringLiteral("SELECT ID, BR, DT, TM, OP, KD, PX FROM ZLK1 ORDER BY ID");
    const QStringList stamped = rowsOf(file, stamps);

    EXPECT_EQ(MarkBuiltInEntries(), 10);
    CloseDatabaseFile();
    EXPECT_EQ(rowsOf(file, QStringLiteral("SELECT Z0, trim(S1), N1 FROM ZLK1 WHERE Z0 IN (104,105,120,132,137) "
                                          "ORDER BY Z0, PX")),
              (QStringList{"104 采购入库 1", "104 退货入库 1", "104 调拨入库 1", "104 盘盈入库 0", "105 销售出库 1",
                           "105 调拨到店 1", "105 调拨出库 1", "105 退货出库 1", "120 现金 0", "132 单行显示 0",
                           "132 多行显示 0", "132 采集条码导入 0", "137 现金 1", "137 银行卡 1", "137 存款 1",
                           "137 微信 0"}));
    EXPECT_EQ(rowsOf(file, stamps), stamped);
    EXPECT_EQ(rowsOf(file, QStringLiteral("SELECT COUNT(*) FROM DWUP")), QStringList{"0"});

    // The next start marks nothing.
    EXPECT_EQ(MarkBuiltInEntries(), 0);
    EXPECT_TRUE(folder.messages().empty());
}

} // namespace
