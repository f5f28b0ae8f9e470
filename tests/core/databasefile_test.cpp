#include "core/database.h"
#include "core/databasefile.h"
#include "core/schema.h"
#include "core/startupvalues.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class WorkingDatabaseFileTest : public ::testing::Test {
protected:
    QString working() const { return folder.dataFile(QStringLiteral("demo.db")); }

    static QByteArray bytesOf(const QString &path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void replaceWorking(const QByteArray &bytes) {
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(working() + QLatin1String(suffix));
        QFile f(working());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A SQLite file made by script, in rollback-journal mode so that it is
    // one file whose bytes tell whether anything wrote into it.
    QByteArray sqliteFile(const QString &script) const {
        const QString path = folder.dataFile(QStringLiteral("made.db"));
        QFile::remove(path);
        {
            SqliteDatabase db;
            db.open(path, SqliteDatabase::OpenMode::Create);
            db.query(QStringLiteral("PRAGMA journal_mode=DELETE"));
            db.executeScript(script);
        }
        const QByteArray bytes = bytesOf(path);
        QFile::remove(path);
        return bytes;
    }
    QStringList messageTexts() const { return folder.messageTexts(); }
    TestProgramFolder folder;
};

TEST_F(WorkingDatabaseFileTest, ADamagedFileEndsTheStartWithOneMessageAndIsLeftAsItWas) {
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"not a database", QByteArray("这不是数据库\n")},
        {"another program's database", sqliteFile(QStringLiteral("CREATE TABLE NOTES (T TEXT);"))},
        {"without KEY1", sqliteFile(WorkingSchemaSql() + QStringLiteral("DROP TABLE KEY1;"))},
        {"without ZLK1", sqliteFile(WorkingSchemaSql() + QStringLiteral("DROP TABLE ZLK1;"))},
        {"without ZLYG", sqliteFile(WorkingSchemaSql() + QStringLiteral("DROP TABLE ZLYG;"))},
    };
    for (const auto &c : cases) {
        CloseDB();
        replaceWorking(c.bytes);
        folder.clearMessages();
        EXPECT_FALSE(InitGlobals()) << c.what;
        EXPECT_EQ(messageTexts(), QStringList{ConnectFailedText}) << c.what;
        EXPECT_EQ(bytesOf(working()), c.bytes) << c.what;
        EXPECT_EQ(DbConnection(), nullptr);
    }
}

// SQLite opens a file the process may not write for reading only; every
// save would then fail without a reason.
TEST_F(WorkingDatabaseFileTest, AFileThatCanOnlyBeReadIsRefused) {
    SqliteDatabase db;
    EXPECT_THROW(db.open(working(), SqliteDatabase::OpenMode::ReadOnly, CheckWorkingDatabase), DbError);
    EXPECT_FALSE(db.isOpen());
    EXPECT_NO_THROW(OpenWorkingDatabase(db, working()));
    EXPECT_FALSE(db.isReadOnly());
}

// The same through the program's start, on a file the process cannot
// write (a superuser can write any, so there it shows nothing).
TEST_F(WorkingDatabaseFileTest, AWriteProtectedFileEndsTheStart) {
    ASSERT_TRUE(QFile::setPermissions(working(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QFile probe(working());
    if (probe.open(QIODevice::ReadWrite)) {
        probe.close();
        QFile::setPermissions(working(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        GTEST_SKIP() << "this process writes read-only files";
    }
    EXPECT_FALSE(InitGlobals());
    EXPECT_EQ(messageTexts(), QStringList{ConnectFailedText});
    QFile::setPermissions(working(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace
