#include "platform/sqlitedb.h"

#include <sqlite3.h>
#include <utility>

DbError::DbError(const QString &message, int code)
    : std::runtime_error(message.toStdString()), m_code(code) {}

bool DbError::fileIsNoDatabase() const {
    const int primary = m_code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

namespace {

// Owns one prepared statement for the length of a call.
class Statement {
public:
    Statement(sqlite3 *db, const QString &sql) {
        const QByteArray text = sql.toUtf8();
        m_code = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    int prepareCode() const { return m_code; }
    sqlite3_stmt *get() const { return m_stmt; }

    int bind(const SqlParams &params) {
        const int expected = sqlite3_bind_parameter_count(m_stmt);
        if (expected != static_cast<int>(params.size()))
            return SQLITE_RANGE;
        for (int i = 0; i < expected; ++i) {
            const SqlValue &v = params[static_cast<size_t>(i)];
            int rc = SQLITE_OK;
            if (v.isNull()) {
                rc = sqlite3_bind_null(m_stmt, i + 1);
            } else if (v.isInteger()) {
                rc = sqlite3_bind_int64(m_stmt, i + 1, v.integer());
            } else if (v.isDouble()) {
                rc = sqlite3_bind_double(m_stmt, i + 1, v.real());
            } else {
                const QByteArray utf8 = v.text().toUtf8();
                rc = sqlite3_bind_text(m_stmt, i + 1, utf8.constData(), static_cast<int>(utf8.size()),
                                       SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK)
                return rc;
        }
        return SQLITE_OK;
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_code = SQLITE_OK;
};

SqlValue columnValue(sqlite3_stmt *stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return SqlValue(static_cast<long long>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return SqlValue(sqlite3_column_double(stmt, column));
    case SQLITE_NULL:
        return SqlValue();
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        const int bytes = sqlite3_column_bytes(stmt, column);
        return SqlValue(QString::fromUtf8(text, bytes));
    }
    }
}

} // namespace

SqliteDatabase::~SqliteDatabase() { close(); }

SqliteDatabase::SqliteDatabase(SqliteDatabase &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_path(std::move(other.m_path)) {}

SqliteDatabase &SqliteDatabase::operator=(SqliteDatabase &&other) noexcept {
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
    }
    return *this;
}

void SqliteDatabase::fail(const QString &what, int code) const {
    const QString detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code));
    throw DbError(what + QStringLiteral(": ") + detail, code);
}

void SqliteDatabase::open(const QString &path, OpenMode mode, const OpenCheck &check) {
    close();
    int flags = (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_FULLMUTEX;
    if (mode == OpenMode::Create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DbError(QStringLiteral("open %1: %2").arg(path, detail), rc);
    }
    m_db = db;
    m_path = path;
    sqlite3_busy_timeout(m_db, 5000);
    try {
        if (check)
            check(*this);
        // A damaged or foreign file shows itself on the first read.
        if (mode != OpenMode::ReadOnly)
            query(QStringLiteral("PRAGMA journal_mode=WAL"));
        executeScript(QStringLiteral("PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;"));
        query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        close();
        throw;
    }
}

bool SqliteDatabase::isReadOnly() const { return m_db && sqlite3_db_readonly(m_db, "main") == 1; }

void SqliteDatabase::close() {
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

int SqliteDatabase::execute(const QString &sql, const SqlParams &params) {
    if (!m_db)
        throw DbError(QStringLiteral("database not open"));
    Statement stmt(m_db, sql);
    if (stmt.prepareCode() != SQLITE_OK)
        fail(QStringLiteral("prepare"), stmt.prepareCode());
    if (const int rc = stmt.bind(params); rc != SQLITE_OK)
        fail(QStringLiteral("bind"), rc);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("execute"), rc);
    return sqlite3_changes(m_db);
}

void SqliteDatabase::executeScript(const QString &sql) {
    if (!m_db)
        throw DbError(QStringLiteral("database not open"));
    char *error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString detail = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        throw DbError(QStringLiteral("script: ") + detail, rc);
    }
}

SqlResult SqliteDatabase::query(const QString &sql, const SqlParams &params) {
    if (!m_db)
        throw DbError(QStringLiteral("database not open"));
    Statement stmt(m_db, sql);
    if (stmt.prepareCode() != SQLITE_OK)
        fail(QStringLiteral("prepare"), stmt.prepareCode());
    if (!stmt.get())
        throw DbError(QStringLiteral("empty statement"));
    if (const int rc = stmt.bind(params); rc != SQLITE_OK)
        fail(QStringLiteral("bind"), rc);
    SqlResult result;
    const int count = sqlite3_column_count(stmt.get());
    for (int c = 0; c < count; ++c)
        result.columns << QString::fromUtf8(sqlite3_column_name(stmt.get(), c));
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        std::vector<SqlValue> row;
        row.reserve(static_cast<size_t>(count));
        for (int c = 0; c < count; ++c)
            row.push_back(columnValue(stmt.get(), c));
        result.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("query"), rc);
    return result;
}

std::int64_t SqliteDatabase::lastInsertId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

void SqliteDatabase::begin() { executeScript(QStringLiteral("BEGIN IMMEDIATE")); }
void SqliteDatabase::commit() { executeScript(QStringLiteral("COMMIT")); }
void SqliteDatabase::rollback() {
    if (inTransaction())
        executeScript(QStringLiteral("ROLLBACK"));
}
bool SqliteDatabase::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }
