#pragma once

#include "platform/sqlvalue.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

struct sqlite3;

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

// A thin owner of one SQLite connection. Every value from outside the
// code reaches SQL as a bound parameter ("?" placeholders).
class SqliteDatabase {
public:
    enum class OpenMode { ReadWrite, Create, ReadOnly };
    // Looks at a file just opened, before the pragmas write into it; throws
    // DbError to refuse it.
    using OpenCheck = std::function<void(SqliteDatabase &)>;

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;
    SqliteDatabase(SqliteDatabase &&other) noexcept;
    SqliteDatabase &operator=(SqliteDatabase &&other) noexcept;

    // Opens the file; ReadWrite never creates a missing file. Runs the
    // check, then sets WAL (not on a ReadOnly open), synchronous FULL, a
    // busy timeout and foreign keys off. Throws DbError.
    void open(const QString &path, OpenMode mode = OpenMode::ReadWrite, const OpenCheck &check = {});
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // Whether SQLite gives the file for reading only: opened ReadOnly, or
    // a file the process cannot write.
    bool isReadOnly() const;
    QString path() const { return m_path; }

    // Runs one statement with bound parameters; returns the rows changed.
    int execute(const QString &sql, const SqlParams &params = {});
    // Runs several statements without parameters (schema scripts).
    void executeScript(const QString &sql);
    SqlResult query(const QString &sql, const SqlParams &params = {});
    std::int64_t lastInsertId() const;

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

private:
    [[noreturn]] void fail(const QString &what, int code) const;

    sqlite3 *m_db = nullptr;
    QString m_path;
};
