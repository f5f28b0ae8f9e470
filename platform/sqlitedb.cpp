#include "platform/sqlitedb.h"

#include <sqlite3.h>
#include <utility>

DbError::DbError(const QString &message, int code)
    : std::runtime_error(message.toStdString()), m_code(code) {}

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

} // namespace

int SqlRow::columnCount() const { return sqlite3_column_count(m_stmt); }

QString SqlRow::columnName(int column) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, column)); }

int SqlRow::columnIndex(const QString &name) const {
    const int count = columnCount();
    for (int c = 0; c < count; ++c)
        if (columnName(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

SqlRow::Type SqlRow::type(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Float;
    case SQLITE_NULL:
        return Type::Null;
    default:
        return Type::Text;
    }
}

std::int64_t SqlRow::integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

double SqlRow::real(int column) const { return sqlite3_column_double(m_stmt, column); }

QByteArrayView SqlRow::utf8(int column) const {
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
}

SqlValue SqlRow::value(int column) const {
    switch (type(column)) {
    case Type::Integer:
        return SqlValue(static_cast<long long>(integer(column)));
    case Type::Float:
        return SqlValue(real(column));
    case Type::Null:
        return SqlValue();
    case Type::Text:
        break;
    }
    const QByteArrayView bytes = utf8(column);
    return SqlValue(QString::fromUtf8(bytes.data(), bytes.size()));
}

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

void SqliteDatabase::open(const QString &path, OpenMode mode) {
    close();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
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
        // A damaged or foreign file shows itself on the first read.
        query(QStringLiteral("PRAGMA journal_mode=WAL"));
        executeScript(QStringLiteral("PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;"));
        query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        close();
        throw;
    }
}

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
    SqlResult result;
    int count = 0;
    const auto columns = [&](const SqlRow &row) {
        count = row.columnCount();
        for (int c = 0; c < count; ++c)
            result.columns << row.columnName(c);
    };
    stepRows(sql, params, columns, [&](const SqlRow &row) {
        std::vector<SqlValue> values;
        values.reserve(static_cast<size_t>(count));
        for (int c = 0; c < count; ++c)
            values.push_back(row.value(c));
        result.rows.push_back(std::move(values));
    });
    return result;
}

std::int64_t SqliteDatabase::forEachRow(const QString &sql, const SqlParams &params,
                                        const std::function<void(const SqlRow &)> &row) {
    return stepRows(sql, params, {}, row);
}

std::int64_t SqliteDatabase::stepRows(const QString &sql, const SqlParams &params,
                                      const std::function<void(const SqlRow &)> &columns,
                                      const std::function<void(const SqlRow &)> &row) {
    if (!m_db)
        throw DbError(QStringLiteral("database not open"));
    Statement stmt(m_db, sql);
    if (stmt.prepareCode() != SQLITE_OK)
        fail(QStringLiteral("prepare"), stmt.prepareCode());
    if (!stmt.get())
        throw DbError(QStringLiteral("empty statement"));
    if (const int rc = stmt.bind(params); rc != SQLITE_OK)
        fail(QStringLiteral("bind"), rc);
    const SqlRow current(stmt.get());
    if (columns)
        columns(current);
    std::int64_t rows = 0;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        ++rows;
        row(current);
    }
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("query"), rc);
    return rows;
}

std::int64_t SqliteDatabase::lastInsertId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

void SqliteDatabase::begin() { executeScript(QStringLiteral("BEGIN IMMEDIATE")); }
void SqliteDatabase::commit() { executeScript(QStringLiteral("COMMIT")); }
void SqliteDatabase::rollback() {
    if (inTransaction())
        executeScript(QStringLiteral("ROLLBACK"));
}
bool SqliteDatabase::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }
