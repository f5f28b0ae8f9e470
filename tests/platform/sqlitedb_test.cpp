/*
 * Drives SqliteDatabase and SqlRecordset against real SQLite files in temporary folders.
 * Statements go in through execute or executeScript, and rows come back through query or through a
 * recordset, which holds edits as pending until update writes them. A recordset works on the
 * connection it was given, so its writes belong to that connection's transaction. Errors are
 * expected as DbError. The last test replaces files under an open connection and checks which rows
 * end up in which file.
 */
#include "platform/sqlitedb.h"
#include "platform/sqlrecordset.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// T has an AUTOINCREMENT id, J has no key column at all; the recordset tests need both kinds of
// table.
class SqliteTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.open(dir.filePath(QStringLiteral("t.db")), SqliteDatabase::OpenMode::Create);
        db.executeScript(QStringLiteral(
            "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, K1 INTEGER, S1 TEXT, N1 REAL);"
            "CREATE TABLE J (CS INTEGER, SS TEXT);"));
    }
    // Members are destroyed in reverse order, so db goes before the folder that holds its file is
    // removed.
    QTemporaryDir dir;
    SqliteDatabase db;
};

// A plain TEST, because the fixture would already have created a database. Without
// OpenMode::Create a missing path is an error and leaves no empty file behind.
TEST(SqliteOpen, MissingFileIsNotCreated) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.db"));
    SqliteDatabase db;
    EXPECT_THROW(db.open(path), DbError);
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(SqliteOpen, DamagedFileFailsToOpen) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // These bytes lack the SQLite file header. SQLite itself may report that only at the first
    // access, so open has to touch the content to fail here.
    file.write(QByteArray(4096, 'x'));
    file.close();
    SqliteDatabase db;
    EXPECT_THROW(db.open(path), DbError);
    EXPECT_FALSE(db.isOpen());
}

TEST_F(SqliteTest, BoundTextIsStoredAsTyped) {
    // Pasted into the SQL, the quote would end the literal and the rest would run as statements;
    // bound, it is plain text in both the INSERT and the WHERE.
    const QString typed = QStringLiteral("O'Brien'); DROP TABLE T; --");
    db.execute(QStringLiteral("INSERT INTO T (K1, S1) VALUES (?, ?)"), {SqlValue(1), typed});
    const SqlResult r = db.query(QStringLiteral("SELECT S1 FROM T WHERE S1 = ?"), {typed});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].text(), typed);
}

TEST_F(SqliteTest, WrongParameterCountIsAnError) {
    // SQLite treats an unbound parameter as NULL, so without a count check this would quietly
    // insert a row.
    EXPECT_THROW(db.execute(QStringLiteral("INSERT INTO T (K1) VALUES (?)"), {}), DbError);
}

TEST_F(SqliteTest, ValuesKeepTheirKinds) {
    db.execute(QStringLiteral("INSERT INTO T (K1, S1, N1) VALUES (?, ?, ?)"),
               {SqlValue(12345678901LL), SqlValue(), SqlValue(45.6)});
    const SqlResult r = db.query(QStringLiteral("SELECT K1, S1, N1 FROM T"));
    EXPECT_EQ(r.columns, (QStringList{"K1", "S1", "N1"}));
    EXPECT_EQ(r.rows[0][0].integer(), 12345678901LL);
    EXPECT_TRUE(r.rows[0][1].isNull());
    EXPECT_DOUBLE_EQ(r.rows[0][2].real(), 45.6);
}

TEST_F(SqliteTest, AddNewWritesPendingValuesAndReadsTheIdBack) {
    // T is empty, so the query yields columns but no row; addNew needs just the columns.
    SqlRecordset rs(db, QStringLiteral("SELECT * FROM T LIMIT 1"), {}, true);
    EXPECT_EQ(rs.recordCount(), 0);
    rs.addNew();
    // Field names match without case: k1 fills K1.
    rs.setValue(QStringLiteral("k1"), SqlValue(7));
    rs.setValue(QStringLiteral("S1"), SqlValue("布鞋"));
    // A new row has no stored value yet, so the original is null while value already gives the
    // pending text.
    EXPECT_TRUE(rs.originalValue(QStringLiteral("S1")).isNull());
    EXPECT_EQ(rs.value(QStringLiteral("S1")).text(), QStringLiteral("布鞋"));
    rs.update();
    // The id was never set here; SQLite assigns it in the insert and update brings it back into
    // the current row.
    EXPECT_GT(rs.value(QStringLiteral("ID")).integer(), 0);
    const SqlResult r = db.query(QStringLiteral("SELECT K1, S1 FROM T"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].integer(), 7);
    EXPECT_EQ(r.rows[0][1].text(), QStringLiteral("布鞋"));
}

TEST_F(SqliteTest, UpdateChangesOnlyTheCurrentRowAndKeepsTheOriginalUntilThen) {
    db.execute(QStringLiteral("INSERT INTO T (K1, S1) VALUES (1, 'a'), (2, 'b')"));
    SqlRecordset rs(db, QStringLiteral("SELECT * FROM T WHERE K1=?"), {SqlValue(2)}, true);
    ASSERT_EQ(rs.recordCount(), 1);
    rs.setValue(QStringLiteral("S1"), SqlValue("c"));
    // Until update runs, value and originalValue differ for a changed field: "c" pending, "b"
    // still stored.
    EXPECT_EQ(rs.originalValue(QStringLiteral("S1")).text(), QStringLiteral("b"));
    EXPECT_EQ(rs.pendingFields(), QStringList{QStringLiteral("S1")});
    rs.update();
    EXPECT_FALSE(rs.hasPending());
    const SqlResult r = db.query(QStringLiteral("SELECT S1 FROM T ORDER BY K1"));
    // The row with K1=1 lies outside the recordset and must keep its text.
    EXPECT_EQ(r.rows[0][0].text(), QStringLiteral("a"));
    EXPECT_EQ(r.rows[1][0].text(), QStringLiteral("c"));
}

// SELECT * on J returns nothing that identifies a row, so the recordset has to find the row to
// change by other means than a key column.
TEST_F(SqliteTest, RowsOfATableWithoutIdCanBeChanged) {
    db.execute(QStringLiteral("INSERT INTO J (CS, SS) VALUES (1, 'x'), (2, 'y')"));
    SqlRecordset rs(db, QStringLiteral("SELECT * FROM J WHERE CS=2"), {}, true);
    rs.setValue(QStringLiteral("SS"), SqlValue("z"));
    rs.update();
    const SqlResult r = db.query(QStringLiteral("SELECT SS FROM J ORDER BY CS"));
    EXPECT_EQ(r.rows[0][0].text(), QStringLiteral("x"));
    EXPECT_EQ(r.rows[1][0].text(), QStringLiteral("z"));
}

TEST_F(SqliteTest, ReadOnlyRecordsetRefusesChanges) {
    db.execute(QStringLiteral("INSERT INTO T (K1) VALUES (1)"));
    SqlRecordset rs(db, QStringLiteral("SELECT * FROM T"), {}, false);
    // The refusal comes at setValue already, not later at update, so no pending edit can build up.
    EXPECT_THROW(rs.setValue(QStringLiteral("K1"), SqlValue(2)), DbError);
    EXPECT_THROW(rs.addNew(), DbError);
}

TEST_F(SqliteTest, CursorWalksEveryRowAndStopsAtTheEnd) {
    db.execute(QStringLiteral("INSERT INTO T (K1) VALUES (1), (2), (3)"));
    SqlRecordset rs(db, QStringLiteral("SELECT K1 FROM T ORDER BY K1"), {}, false);
    EXPECT_EQ(rs.recordCount(), 3);
    std::int64_t sum = 0;
    // The sum is 1 + 2 + 3 = 6; a skipped or repeated row would change it.
    for (; !rs.eof(); rs.moveNext())
        sum += rs.value(0).integer();
    EXPECT_EQ(sum, 6);
    // The cursor now stands past the last row, where a read throws instead of giving a null value.
    EXPECT_THROW(rs.value(0), DbError);
    EXPECT_THROW(rs.value(QStringLiteral("nope")), DbError);
}

TEST_F(SqliteTest, RollbackUndoesEveryWriteOfTheTransaction) {
    db.begin();
    db.execute(QStringLiteral("INSERT INTO T (K1) VALUES (1)"));
    // LIMIT 0 fetches the columns for addNew without loading a row.
    SqlRecordset rs(db, QStringLiteral("SELECT * FROM T LIMIT 0"), {}, true);
    rs.addNew();
    rs.setValue(QStringLiteral("K1"), SqlValue(2));
    rs.update();
    // The recordset's update must join the open transaction and neither commit nor end it.
    EXPECT_TRUE(db.inTransaction());
    db.rollback();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_TRUE(db.query(QStringLiteral("SELECT * FROM T")).rows.empty());
}

// AUTOINCREMENT remembers the highest id ever given. With a plain INTEGER PRIMARY KEY the emptied
// table would start at 1 again.
TEST_F(SqliteTest, IdsAreNeverReused) {
    db.execute(QStringLiteral("INSERT INTO T (K1) VALUES (1)"));
    const auto first = db.lastInsertId();
    db.execute(QStringLiteral("DELETE FROM T"));
    db.execute(QStringLiteral("INSERT INTO T (K1) VALUES (2)"));
    EXPECT_GT(db.lastInsertId(), first);
}

// Changes are written back to a single table, so a SELECT whose rows do not come straight from one
// table cannot be updatable. Names inside sub-selects or string literals do not count: 'FROM J, T'
// in the fourth case is just text, and the fifth has a FROM in its column list ahead of the real
// one.
TEST_F(SqliteTest, AnUpdatableRecordsetReadsOneTableOnly) {
    db.execute(QStringLiteral("INSERT INTO T (K1, S1) VALUES (1, 'a')"));
    const struct {
        const char *sql;
        const char *table; // nullptr: refused
    } cases[] = {
        {"SELECT * FROM T WHERE ID=1", "T"},
        {"select * from t x where x.K1=1 order by ID limit 1", "t"},
        {"SELECT * FROM T AS x", "T"},
        {"SELECT * FROM T WHERE K1 IN (SELECT CS FROM J) OR S1='FROM J, T'", "T"},
        {"SELECT (SELECT COUNT(*) FROM J) AS N, * FROM T", "T"},
        {"SELECT * FROM T JOIN J ON J.CS=T.K1", nullptr},
        {"SELECT * FROM T LEFT OUTER JOIN J ON J.CS=T.K1", nullptr},
        {"SELECT * FROM T x, J y WHERE y.CS=x.K1", nullptr},
        {"SELECT * FROM T NATURAL JOIN J", nullptr},
        {"SELECT * FROM (SELECT * FROM T)", nullptr},
        {"SELECT K1 FROM T UNION SELECT CS FROM J", nullptr},
        {"SELECT K1, COUNT(*) FROM T GROUP BY K1", nullptr},
        {"SELECT 1", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        if (c.table) {
            SqlRecordset rs(db, QString::fromUtf8(c.sql), {}, true);
            // The name is given as the statement spells it, so the second case expects a
            // lower-case "t".
            EXPECT_EQ(rs.tableName(), QString::fromUtf8(c.table));
        } else {
            // The constructor itself throws, before any edit. The same text must still open when
            // no updates are asked for.
            EXPECT_THROW(SqlRecordset(db, QString::fromUtf8(c.sql), {}, true), DbError);
            EXPECT_NO_THROW(SqlRecordset(db, QString::fromUtf8(c.sql), {}, false)) << "reading is fine";
        }
    }
}

TEST_F(SqliteTest, StatementsAreKeptPerTextAndFollowTheSchema) {
    // One text with three different values; the values are bound, so they do not make new
    // statements. The rows get the ids 1 to 3.
    for (int i = 0; i < 3; ++i)
        db.execute(QStringLiteral("INSERT INTO T (K1) VALUES (?)"), {SqlValue(i)});
    const int kept = db.keptStatementCount();
    EXPECT_EQ(db.query(QStringLiteral("SELECT * FROM T")).columns.size(), 4);
    // A new text adds exactly one kept statement.
    EXPECT_EQ(db.keptStatementCount(), kept + 1);
    db.executeScript(QStringLiteral("ALTER TABLE T ADD COLUMN X TEXT"));
    EXPECT_EQ(db.query(QStringLiteral("SELECT * FROM T")).columns.size(), 5) << "a kept statement sees the new column";
    // A failed run leaves the kept statement fit for the next one.
    EXPECT_THROW(db.execute(QStringLiteral("INSERT INTO T (ID, K1) VALUES (?, ?)"), {SqlValue(1), SqlValue(9)}), DbError);
    // The same text with a free id works, and execute returns the number of rows changed.
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T (ID, K1) VALUES (?, ?)"), {SqlValue(99), SqlValue(9)}), 1);
    // A kept read holds no lock: another connection can write at once.
    SqliteDatabase other;
    other.open(db.path());
    other.begin();
    // A lock still held by db's earlier SELECT would get in the way of this write or of the
    // commit.
    other.execute(QStringLiteral("DELETE FROM T"));
    other.commit();
    EXPECT_TRUE(db.query(QStringLiteral("SELECT * FROM T")).rows.empty());
}

TEST_F(SqliteTest, TheWriteHookSeesEveryWriteAndTheCommitButNoRead) {
    int writes = 0;
    // The hook refers to a local variable while db outlives the test body, so it has to be
    // replaced before the test returns.
    db.setWriteHook([&] { ++writes; });
    db.begin();
    db.query(QStringLiteral("SELECT * FROM T"));
    db.execute(QStringLiteral("INSERT INTO T (K1) VALUES (1)"));
    db.execute(QStringLiteral("UPDATE T SET K1=2"));
    db.execute(QStringLiteral("DELETE FROM J"));
    // INSERT, UPDATE and DELETE count one each; begin and the query count nothing. The commit then
    // makes it 4.
    EXPECT_EQ(writes, 3);
    db.commit();
    EXPECT_EQ(writes, 4);
    db.setWriteHook([] { throw DbError(QStringLiteral("refused")); });
    db.begin();
    EXPECT_THROW(db.execute(QStringLiteral("INSERT INTO T (K1) VALUES (5)")), DbError);
    EXPECT_THROW(db.commit(), DbError);
    // The refused commit leaves the transaction open, so it must be ended here. The throwing hook
    // is still set, so rollback must not run into it.
    db.rollback();
    db.setWriteHook({});
    // The one row left comes from the first transaction; the refused insert of 5 has left nothing.
    EXPECT_EQ(db.query(QStringLiteral("SELECT K1 FROM T")).rows.size(), 1u);
}

TEST_F(SqliteTest, ATransactionTheDatabaseGaveUpRefusesFurtherWrites) {
    db.begin();
    db.execute(QStringLiteral("INSERT INTO T (K1) VALUES (1)"));
    // Sent as plain SQL, this ends SQLite's transaction without going through db.rollback, so db
    // still expects one to be open.
    db.executeScript(QStringLiteral("ROLLBACK")); // as SQLite does on a full disk
    // SQLite is back in autocommit mode here, so an insert let through would be stored at once,
    // although the caller believes it can still be undone.
    EXPECT_THROW(db.execute(QStringLiteral("INSERT INTO T (K1) VALUES (2)")), DbError);
    EXPECT_THROW(db.commit(), DbError);
    // Must succeed although SQLite has no transaction left; it is what makes the connection usable
    // for writes again.
    db.rollback();
    EXPECT_TRUE(db.query(QStringLiteral("SELECT * FROM T")).rows.empty()) << "no write committed on its own";
    db.execute(QStringLiteral("INSERT INTO T (K1) VALUES (3)"));
    EXPECT_EQ(db.query(QStringLiteral("SELECT * FROM T")).rows.size(), 1u) << "outside a transaction writes go on";
}

// A file moved away or replaced under an open connection. The log and
// shared-memory files beside the path belong to the file the connection
// opened: they must never be read into the file now under the path.
TEST(SqliteMovedFile, TheOldLogStaysWithTheFileItBelongsTo) {
    enum class Move { BackupOver, RenamedAside, Removed, BackupWithItsOwnLog };
    // Rows are listed in insertion order. "newest" is committed after the backup was taken, so it
    // may appear in the file renamed aside but never under the path.
    const struct {
        const char *what;
        Move move;
        QStringList underPath; // rows of the file under the path afterwards; none: no file
        QStringList aside;     // rows of the file renamed aside
    } cases[] = {
        {"a backup moved over it", Move::BackupOver, {"backup"}, {}},
        {"renamed aside, a backup in its place", Move::RenamedAside, {"backup"}, {"backup", "newest"}},
        {"removed", Move::Removed, {}, {}},
        {"a backup with its own log moved over it", Move::BackupWithItsOwnLog, {"backup", "backup's log"}, {}},
    };
    // std::rename replaces an existing target on POSIX systems, which the moves rely on;
    // QFile::rename refuses one.
    const auto rename = [](const QString &from, const QString &to) {
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    };
    // Reads through a new connection, so the result shows what is in the files and not what an
    // older connection holds. integrity_check answers a single row "ok" when the pages fit
    // together.
    const auto rowsOf = [](const QString &path) {
        SqliteDatabase db;
        db.open(path);
        EXPECT_EQ(db.query(QStringLiteral("PRAGMA integrity_check")).rows[0][0].text(), QStringLiteral("ok"))
            << path.toStdString();
        QStringList rows;
        for (const auto &row : db.query(QStringLiteral("SELECT S FROM T ORDER BY rowid")).rows)
            rows << row[0].text();
        return rows;
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("w.db"));
        const QString backup = dir.filePath(QStringLiteral("b.db"));
        const QString aside = dir.filePath(QStringLiteral("aside.db"));
        {
            // The scope ends this connection before the file is copied, so that the copy does not
            // miss rows still held in a log.
            SqliteDatabase db;
            db.open(path, SqliteDatabase::OpenMode::Create);
            db.executeScript(QStringLiteral("CREATE TABLE T (S TEXT); INSERT INTO T VALUES ('backup');"));
        }
        ASSERT_TRUE(QFile::copy(path, backup));
        SqliteDatabase running;
        running.open(path);
        // Stored after the copy and with running left open, so this row sits in the log beside the
        // path.
        running.execute(QStringLiteral("INSERT INTO T VALUES ('newest')"));
        // The backup grows apart from the running file, so that the old log
        // would show in it.
        SqliteDatabase other;
        other.open(backup);
        // 50 rows of 900 three-byte characters are about 135,000 bytes, enough to change many
        // pages; the DELETE then brings the visible rows back to "backup" alone.
        for (int i = 0; i < 50; ++i)
            other.execute(QStringLiteral("INSERT INTO T VALUES (?)"), {QString(900, u'乙')});
        other.execute(QStringLiteral("DELETE FROM T WHERE S<>'backup'"));
        if (c.move == Move::BackupWithItsOwnLog) {
            other.execute(QStringLiteral("INSERT INTO T VALUES ('backup''s log')"));
            // Copied while other is still open: closing the last connection folds the log into the
            // database and removes it. The doubled quote in the SQL above is an escaped single
            // one.
            ASSERT_TRUE(QFile::copy(backup, dir.filePath(QStringLiteral("c.db"))));
            ASSERT_TRUE(QFile::copy(backup + QStringLiteral("-wal"), dir.filePath(QStringLiteral("c.db-wal"))));
        }
        other.close();
        // Without a filled log beside the path the moves below would prove nothing.
        ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0) << c.what;

        switch (c.move) {
        case Move::BackupOver:
            ASSERT_TRUE(rename(backup, path));
            break;
        case Move::RenamedAside:
            // The old file has to leave the path first, or the second rename would replace it.
            ASSERT_TRUE(rename(path, aside));
            ASSERT_TRUE(rename(backup, path));
            break;
        case Move::Removed:
            ASSERT_TRUE(QFile::remove(path));
            break;
        case Move::BackupWithItsOwnLog:
            ASSERT_TRUE(rename(dir.filePath(QStringLiteral("c.db")), path));
            // This replaces the log that running had made beside the path with the backup's own.
            ASSERT_TRUE(rename(dir.filePath(QStringLiteral("c.db-wal")), path + QStringLiteral("-wal")));
            break;
        }
        EXPECT_FALSE(running.isSameFile()) << c.what;
        // The step being tested: closing normally folds the log into the database and deletes it,
        // and both would now hit files that belong to someone else.
        running.close();

        // The old log has to be gone, while a log that came with the backup must survive the
        // close.
        EXPECT_EQ(QFile::exists(path + QStringLiteral("-wal")), c.move == Move::BackupWithItsOwnLog) << c.what;
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm"))) << c.what;
        if (c.underPath.isEmpty()) {
            EXPECT_FALSE(QFile::exists(path)) << c.what;
        } else {
            // In the last case "backup's log" is stored in the copied log alone, so reading it
            // shows that the log was neither deleted nor mixed up.
            EXPECT_EQ(rowsOf(path), c.underPath) << c.what;
        }
        if (!c.aside.isEmpty()) {
            // "newest" must be in the renamed file itself, because its log no longer lies beside
            // it under a matching name.
            EXPECT_EQ(rowsOf(aside), c.aside) << c.what;
        }
    }
}

} // namespace
