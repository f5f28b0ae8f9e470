#pragma once

#include "platform/sqlvalue.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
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
// code reaches SQL as a bound parameter ("?" placeholders).
class SqliteDatabase {
public:
    enum class OpenMode { ReadWrite, Create };

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;
    SqliteDatabase(SqliteDatabase &&other) noexcept;
    SqliteDatabase &operator=(SqliteDatabase &&other) noexcept;

    // Opens the file; ReadWrite never creates a missing file. Sets WAL,
    // synchronous FULL, a busy timeout and foreign keys off. Throws DbError.
    void open(const QString &path, OpenMode mode = OpenMode::ReadWrite);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    // Runs one statement with bound parameters; returns the rows changed.
    int execute(const QString &sql, const SqlParams &params = {});
    // Runs several statements without parameters (schema scripts).
    void executeScript(const QString &sql);
    SqlResult query(const QString &sql, const SqlParams &params = {});
    // Steps the query and hands each row to row as it comes, holding none;
    // the number of rows.
    std::int64_t forEachRow(const QString &sql, const SqlParams &params, const std::function<void(const SqlRow &)> &row);
    std::int64_t lastInsertId() const;

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

private:
    [[noreturn]] void fail(const QString &what, int code) const;
    // Prepares and binds, hands the statement to columns before the first
    // step (when given) and each row to row.
    std::int64_t stepRows(const QString &sql, const SqlParams &params,
                          const std::function<void(const SqlRow &)> &columns,
                          const std::function<void(const SqlRow &)> &row);

    sqlite3 *m_db = nullptr;
    QString m_path;
};
