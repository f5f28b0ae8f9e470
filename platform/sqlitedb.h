#pragma once

#include "platform/sqlvalue.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A failure of the database: the file cannot be opened, a statement is
// malformed or a write is refused.
class DbError : public std::runtime_error {
public:
    DbError(const QString &message, int code = 0);
    int code() const { return m_code; }
    // Whether SQLite found the file to be no database, or a damaged one.
    bool fileIsNoDatabase() const;

private:
    int m_code;
};

using SqlParams = std::vector<SqlValue>;

// The whole result of one query, read into memory at once, so the row
// count is exact as soon as the query has run.
struct SqlResult {
    QStringList columns;
    std::vector<std::vector<SqlValue>> rows;
};

// The current row of a statement being stepped, read in place: the values
// are SQLite's own until the next step, so nothing of a long result is held.
class SqlRow {
public:
    enum class Type { Integer, Float, Text, Null };

    explicit SqlRow(sqlite3_stmt *stmt) : m_stmt(stmt) {}

    int columnCount() const;
    QString columnName(int column) const;
    // Case-insensitive, -1 when the statement has no such column.
    int columnIndex(const QString &name) const;

    // A blob reads as its bytes, like a text.
    Type type(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    // The column as UTF-8 bytes (a number as SQLite writes it); valid until
    // the next step.
    QByteArrayView utf8(int column) const;
    // The same value the whole-result query gives for the column.
    SqlValue value(int column) const;

private:
    sqlite3_stmt *m_stmt;
};

// A thin owner of one SQLite connection. Every value from outside the
// code reaches SQL as a bound parameter ("?" placeholders). Statements are
// prepared once per SQL text and kept while the connection is open, so a
// save that writes the same row shape fifty times compiles it once. A
// connection is used by one thread at a time; another thread opens its own.
class SqliteDatabase {
public:
    enum class OpenMode { ReadWrite, Create, ReadOnly };
    // How much a commit waits for the disk: Full for the data the shop
    // keeps, Normal for scratch data, which a power cut may lose the last
    // commits of but never damages.
    enum class Synchronous { Full, Normal };
    // Looks at a file just opened, before the pragmas write into it; throws
    // DbError to refuse it.
    using OpenCheck = std::function<void(SqliteDatabase &)>;

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;
    SqliteDatabase(SqliteDatabase &&other) noexcept;
    SqliteDatabase &operator=(SqliteDatabase &&other) noexcept;

    // Opens the file; ReadWrite never creates a missing file, Create makes
    // it readable and writable by its owner only (SQLite gives its -wal and
    // -shm the file's mode). Runs the check, then sets WAL (not on a
    // ReadOnly open), synchronous as asked (FULL unless said), a busy
    // timeout of five seconds and foreign keys off. Throws DbError.
    void open(const QString &path, OpenMode mode = OpenMode::ReadWrite, const OpenCheck &check = {},
              Synchronous synchronous = Synchronous::Full);
    // How long a statement waits for another connection's lock before it
    // fails as busy.
    void setBusyTimeout(int milliseconds);
    // Closes the connection. When the path no longer names the file that
    // was opened (moved away or replaced), the log is first written into
    // the file this connection holds, wherever it is now, and the log and
    // shared-memory files it left beside the path are removed: the file now
    // under the path never gets them.
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // Whether SQLite gives the file for reading only: opened ReadOnly, or
    // a file the process cannot write.
    bool isReadOnly() const;
    QString path() const { return m_path; }
    // Whether the path still names the file that was opened: false once
    // it was removed, or replaced by another file under the same name.
    bool isSameFile() const;

    // Runs one statement with bound parameters; returns the rows changed.
    int execute(const QString &sql, const SqlParams &params = {});
    // Runs several statements without parameters (schema scripts).
    void executeScript(const QString &sql);
    SqlResult query(const QString &sql, const SqlParams &params = {});
    // Steps the query and hands each row to row as it comes, holding none;
    // the number of rows. row must not run the same SQL text on this
    // connection (its kept statement is the one being stepped).
    std::int64_t forEachRow(const QString &sql, const SqlParams &params, const std::function<void(const SqlRow &)> &row);
    std::int64_t lastInsertId() const;
    // Stops the statement running on this connection as soon as it can
    // (it fails as interrupted); safe to call from another thread while
    // the connection is open.
    void interrupt();

    // BEGIN IMMEDIATE. Until the commit or rollback every statement checks
    // that the transaction is still there: after SQLite has given it up on
    // its own (a full disk), a further write would commit by itself.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs before every statement that writes (INSERT, UPDATE, DELETE and
    // the like) and before every commit; an exception it throws stops the
    // write. Tests fail chosen writes through it.
    void setWriteHook(std::function<void()> hook) { m_writeHook = std::move(hook); }

    // The number of prepared statements kept for reuse.
    int keptStatementCount() const { return static_cast<int>(m_statements.size()); }

private:
    class Use;
    [[noreturn]] void fail(const QString &what, int code) const;
    sqlite3_stmt *prepared(const QString &sql);
    void finalizeStatements();
    void beforeStatement(sqlite3_stmt *stmt);
    void runControl(const QString &sql);

    struct FileIdentity {
        bool exists = false;
        std::uint64_t device = 0;
        std::uint64_t node = 0;
        bool operator==(const FileIdentity &) const = default;
    };
    static FileIdentity identityOf(const QString &path);
    void removeLeftoverLog() const;

    sqlite3 *m_db = nullptr;
    QString m_path;
    FileIdentity m_file;
    FileIdentity m_log;       // path + "-wal" as this connection opened it
    FileIdentity m_sharedLog; // path + "-shm"
    QHash<QString, sqlite3_stmt *> m_statements;
    std::function<void()> m_writeHook;
    bool m_transactionExpected = false;
};
