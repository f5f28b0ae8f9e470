/*
 * Checks the shared database connection and the helpers on top of it: opening and closing, single
 * values, recordsets, statements, transactions and field conversions. The helpers open the
 * connection when needed, and their last flag says whether to close it afterwards, so many tests
 * read DbConnection() to see what is left. Connection and query failures show a message, while a
 * failing statement is thrown to the caller. The later tests cover SaveInTransaction, which turns
 * any failure into a rollback and one message, and a database file replaced while in use.
 */
#include "core/database.h"
#include "core/startupvalues.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    // A fresh program folder with its own database for each test, which also collects the messages
    // shown.
    TestProgramFolder folder;
};

TEST_F(DatabaseTest, FirstOpenNamesTheWorkingDatabase) {
    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(Startup().ConnectionString, folder.dataFile(QStringLiteral("demo.db")));
}

TEST_F(DatabaseTest, PracticeConnectionIsKept) {
    const QString practice = folder.dataFile(QStringLiteral("demoLX.db"));
    EditStartup().ConnectionString = practice;
    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(Startup().ConnectionString, practice);
    EXPECT_EQ(DbConnection()->path(), practice);
    // The chosen path has to survive a close: the next open must go to the practice file again and
    // not fall back to demo.db.
    CloseDB();
    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(DbConnection()->path(), practice);
}

TEST_F(DatabaseTest, OpenWhileOpenKeepsTheConnection) {
    ASSERT_TRUE(OpenDB());
    // The same pointer after the second OpenDB shows that the connection was reused, not replaced.
    SqliteDatabase *first = DbConnection();
    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(DbConnection(), first);
}

TEST_F(DatabaseTest, QueryValueGivesTextOrEmpty) {
    // No row and a NULL value both come back as an empty text, so a caller cannot tell them apart.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=-1"), false), QString());
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT NULL"), false), QString());
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT COUNT(*) FROM KEY1"), false), QStringLiteral("1"));
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT 2.50"), false), QStringLiteral("2.5"));
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT S1 FROM ZLK1 WHERE Z0=100 AND K1=?"), true,
                         {SqlValue(11000000)}),
              QStringLiteral("本店"));
    EXPECT_EQ(DbConnection(), nullptr) << "the close flag closes the connection";
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(DatabaseTest, UnknownModeGivesNoneSilently) {
    // Unlike a failing query, a mode that is not known gives null with no message, so callers have
    // to check the pointer.
    EXPECT_EQ(OpenRecordset(QStringLiteral("SELECT * FROM ZLK1"), 2), nullptr);
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(DatabaseTest, BadQueryShowsTheQueryMessage) {
    EXPECT_EQ(OpenRecordset(QStringLiteral("SELECT NOPE FROM ZLK1"), 0), nullptr);
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_EQ(folder.messages()[0].first, QueryFailedText);
    EXPECT_EQ(folder.messages()[0].second, QStringLiteral("*"));
}

TEST_F(DatabaseTest, ReopensAfterClose) {
    ASSERT_TRUE(OpenDB());
    CloseDB();
    EXPECT_EQ(DbConnection(), nullptr);
    CloseDB(); // closing twice does nothing visible
    auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLK1 WHERE Z0=100"), 0);
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->recordCount(), 1);
}

TEST_F(DatabaseTest, MissingFileShowsTheConnectionMessageOnceAndCreatesNothing) {
    EditStartup().ConnectionString = folder.dataFile(QStringLiteral("gone.db"));
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT 1"), false), QString());
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_EQ(folder.messages()[0].first, ConnectFailedText);
    // SQLite by default creates a missing file when it opens one; here a wrong path must not leave
    // an empty database behind.
    EXPECT_FALSE(QFile::exists(Startup().ConnectionString));
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("DELETE FROM KEY1"), false));
    EXPECT_EQ(folder.messages().size(), 2u) << "every attempt reports once";
}

TEST_F(DatabaseTest, ExecuteSqlKeepsOrClosesTheConnection) {
    ASSERT_TRUE(ExecuteSQL(QStringLiteral("UPDATE KEY1 SET K1=K1+1"), false));
    EXPECT_NE(DbConnection(), nullptr);
    ASSERT_TRUE(ExecuteSQL(QStringLiteral("UPDATE KEY1 SET K1=K1+1"), true));
    EXPECT_EQ(DbConnection(), nullptr);
}

TEST_F(DatabaseTest, FailingStatementGoesToTheCallerWithTheConnectionOpen) {
    // The close flag is true, but the exception leaves before the connection is closed, so the
    // caller still has it to deal with.
    EXPECT_THROW(ExecuteSQL(QStringLiteral("UPDATE NOPE SET A=1"), true), DbError);
    EXPECT_NE(DbConnection(), nullptr);
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(DatabaseTest, RolledBackTransactionLeavesNothing) {
    const QString before = QueryValue(QStringLiteral("SELECT K1 FROM KEY1"), false);
    ASSERT_TRUE(OpenDB());
    {
        DbTransaction transaction;
        // This recordset is opened only to add a row through it, so its condition is not meant to
        // find any.
        auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLK1 WHERE ID=0"), 1);
        ASSERT_NE(rs, nullptr);
        rs->addNew();
        rs->setValue(QStringLiteral("Z0"), SqlValue(102));
        rs->setValue(QStringLiteral("S1"), SqlValue("一号仓"));
        rs->update();
        // The close flag stays false throughout, because the transaction lives on this connection.
        ASSERT_TRUE(ExecuteSQL(QStringLiteral("UPDATE KEY1 SET K1=K1+5"), false));
        // A read on the same connection already sees the row that has not been committed.
        EXPECT_EQ(QueryValue(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=102"), false), QStringLiteral("1"));
        // No commit: leaving the scope gives everything back.
    }
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=102"), false), QStringLiteral("0"));
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT K1 FROM KEY1"), true), before);
}

TEST_F(DatabaseTest, CommittedTransactionKeepsItsWrites) {
    ASSERT_TRUE(OpenDB());
    DbTransaction transaction;
    ASSERT_TRUE(ExecuteSQL(QStringLiteral("UPDATE KEY1 SET K1=?"), false, {SqlValue(4711)}));
    transaction.commit();
    // Closing and opening again makes the next read come from the database file and not from the
    // connection that wrote the value.
    CloseDB();
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT K1 FROM KEY1"), true), QStringLiteral("4711"));
}

TEST(FieldValues, NullIsEmptyAndNumbersAreNumberTexts) {
    EXPECT_EQ(FieldText(SqlValue()), QString());
    EXPECT_EQ(FieldText(SqlValue(12)), QStringLiteral("12"));
    EXPECT_EQ(FieldText(SqlValue(45.6)), QStringLiteral("45.6"));
    EXPECT_EQ(FieldText(SqlValue("x")), QStringLiteral("x"));
    // The number at the front counts and the text after it is ignored.
    EXPECT_DOUBLE_EQ(FieldNumber(SqlValue("12.5元")), 12.5);
    // 2.5 gives 2, so halves are not simply rounded up.
    EXPECT_EQ(FieldWhole(SqlValue(2.5)), 2);
    EXPECT_EQ(FieldWhole(SqlValue()), 0);
}

} // namespace

namespace {

// Counts how the units it joined ended.
struct EndCounter : UnitParticipant {
    int rolledBack = 0;
    int committed = 0;
    // The condition picks one of the two counters and the increment applies to that one.
    void unitEnded(bool wasCommitted) override { ++(wasCommitted ? committed : rolledBack); }
};

TEST_F(DatabaseTest, SaveInTransactionCommitsOrGivesEverythingBack) {
    // Closes the connection after reading, so each save in the loop starts without one.
    const auto counter = [] { return QueryValue(QStringLiteral("SELECT K1 FROM KEY1"), true); };
    const QString before = counter();
    // Declared outside the loop, so its counts add up over all four cases.
    EndCounter cache;
    // The work may fail with a DbError or with anything else it throws.
    enum class Throws { Nothing, DbFailure, NoStdException };
    const struct {
        bool answer;
        Throws throws;
        bool committed;
    } cases[] = {{true, Throws::Nothing, true},
                 {false, Throws::Nothing, false},
                 {true, Throws::DbFailure, false},
                 {true, Throws::NoStdException, false}};
    for (const auto &c : cases) {
        folder.clearMessages();
        const bool committed = SaveInTransaction([&] {
            ExecuteSQL(QStringLiteral("UPDATE KEY1 SET K1=K1+1"), false);
            // Joined after the first write and before anything can throw, so the participant hears
            // of the end in the failing cases too.
            JoinUnitOfWork(cache);
            if (c.throws == Throws::DbFailure)
                ExecuteSQL(QStringLiteral("UPDATE NOPE SET A=1"), false);
            if (c.throws == Throws::NoStdException)
                throw 42;
            return c.answer;
        });
        EXPECT_EQ(committed, c.committed);
        EXPECT_EQ(DbConnection(), nullptr);
        EXPECT_EQ(folder.messages().size(), c.committed ? 0u : 1u);
        if (!c.committed) {
            EXPECT_EQ(folder.messages()[0].first, SaveFailedText);
        }
    }
    // Only the first case commits, so four increments leave the counter one higher: 7 would become
    // 8, not 11.
    EXPECT_EQ(counter(), QString::number(before.toInt() + 1));
    EXPECT_EQ(cache.rolledBack, 3);
    EXPECT_EQ(cache.committed, 1);
}

// A backup moved over the working database while the program runs. The
// log beside the path (demo.db-wal) holds the replaced file's newest pages;
// applied to the backup they would mix two files into a malformed one.
TEST_F(DatabaseTest, ABackupMovedOverTheWorkingDatabaseOpensWithoutTheOldLog) {
    const QString working = folder.dataFile(QStringLiteral("demo.db"));
    const QString backup = folder.dataFile(QStringLiteral("backup.db"));
    ASSERT_TRUE(QFile::copy(working, backup)); // taken while the program was closed
    {
        // The backup's pages are laid out otherwise than the working file's.
        SqliteDatabase older;
        older.open(backup);
        for (int i = 0; i < 60; ++i)
            older.execute(QStringLiteral("INSERT INTO DWUP (SS) VALUES (?)"), {QString(1500, u'乙')});
    }
    const std::int64_t backupJournal = 60;
    // Runs one statement as a save of its own, which closes the connection when it ends.
    const auto save = [](const QString &sql, const SqlParams &params = {}) {
        return SaveInTransaction([&] { return ExecuteSQL(sql, false, params); });
    };
    // The working file grows past the backup, and its last save stays in the log.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(save(QStringLiteral("INSERT INTO DWUP (SS) VALUES (?)"), {QString(2000, QChar(u'甲' + i))}));
    // Removing every second row leaves gaps, so the working file's pages differ from the backup's
    // in content as well as in number.
    ASSERT_TRUE(save(QStringLiteral("DELETE FROM DWUP WHERE rowid%2=0")));
    ASSERT_TRUE(OpenDB());
    // Copies the log into the database file and cuts it to zero length, so that the log afterwards
    // holds just the two saves that follow.
    DbConnection()->query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    CloseDB();
    ASSERT_TRUE(save(QStringLiteral("UPDATE ZLK1 SET S1='替换前' WHERE Z0=100")));
    ASSERT_TRUE(save(QStringLiteral("INSERT INTO DWUP (SS) VALUES ('ZLK1=2|S1=替换前')")));
    // The test proves nothing without a filled log, so this stops it if the saves above were
    // already folded into the database file.
    ASSERT_GT(QFileInfo(working + QStringLiteral("-wal")).size(), 0);

    // On POSIX systems std::rename replaces an existing target in one step, whereas QFile::rename
    // refuses to. The old log stays beside the path.
    ASSERT_EQ(std::rename(QFile::encodeName(backup).constData(), QFile::encodeName(working).constData()), 0);
    // Writes T1 and not S1, so the replaced file's S1 and this new save can be told apart below.
    EXPECT_TRUE(save(QStringLiteral("UPDATE ZLK1 SET T1='替换后' WHERE Z0=100")));
    EXPECT_TRUE(folder.messages().empty());
    // Lets go of the program's hold on the file before it is inspected through a separate
    // connection.
    CloseDatabaseFile();

    SqliteDatabase replaced;
    replaced.open(working);
    EXPECT_EQ(replaced.query(QStringLiteral("PRAGMA integrity_check")).rows[0][0].text(), QStringLiteral("ok"));
    const SqlResult shop = replaced.query(QStringLiteral("SELECT S1,T1 FROM ZLK1 WHERE Z0=100"));
    ASSERT_EQ(shop.rows.size(), 1u);
    EXPECT_NE(shop.rows[0][0].text(), QStringLiteral("替换前")) << "the old log was applied";
    EXPECT_EQ(shop.rows[0][1].text(), QStringLiteral("替换后"));
    // Exactly the backup's 60 journal rows: none from the replaced file, and none lost.
    EXPECT_EQ(replaced.query(QStringLiteral("SELECT count(*) FROM DWUP")).rows[0][0].integer(), backupJournal);
}

} // namespace
