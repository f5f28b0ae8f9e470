/*
 * Wraps the SQLite C API, reusing compiled statements by SQL text and turning failed ones into
 * DbError. A call such as query or execute takes its statement from prepared, fills it through
 * bindParams, passes beforeStatement and then steps it, while a Use object resets it on every way
 * out, exceptions included. The device and inode numbers recorded in open are compared again in
 * close, to tell whether the path still names the file this connection holds. begin sets a flag
 * that beforeStatement and commit test against SQLite's own autocommit state; commit, rollback and
 * close clear it.
 */
#include "platform/sqlitedb.h"

#include <QFile>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

DbError::DbError(const QString &message, int code)
    : std::runtime_error(message.toStdString()), m_code(code) {}

bool DbError::fileIsNoDatabase() const {
    // SQLite keeps the primary code in the low byte of an extended one, so 267, an extended form
    // of SQLITE_CORRUPT, gives 267 & 0xff = 11 and still counts as damage.
    const int primary = m_code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

namespace {

// The largest number of statements a connection keeps; past it the kept
// ones are dropped and preparing starts over. A save uses a handful.
constexpr int KeptStatementLimit = 200;

// Returns an SQLite code instead of throwing, so the callers raise it through fail. The count is
// compared before anything is bound, because SQLite reads a parameter left unbound as NULL without
// complaint.
int bindParams(sqlite3_stmt *stmt, const SqlParams &params) {
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != static_cast<int>(params.size()))
        return SQLITE_RANGE;
    for (int i = 0; i < expected; ++i) {
        const SqlValue &v = params[static_cast<size_t>(i)];
        int rc = SQLITE_OK;
        if (v.isNull()) {
            // SQLite numbers parameters from 1, the vector from 0.
            rc = sqlite3_bind_null(stmt, i + 1);
        } else if (v.isInteger()) {
            rc = sqlite3_bind_int64(stmt, i + 1, v.integer());
        } else if (v.isDouble()) {
            rc = sqlite3_bind_double(stmt, i + 1, v.real());
        } else {
            const QByteArray utf8 = v.text().toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy: utf8 is gone at the end of this
            // branch, before the statement is stepped.
            rc = sqlite3_bind_text(stmt, i + 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

SqlValue columnValue(sqlite3_stmt *stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return SqlValue(static_cast<long long>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return SqlValue(sqlite3_column_double(stmt, column));
    case SQLITE_NULL:
        return SqlValue();
    default: {
        // Texts and blobs both end up here. The text is fetched before its length because fetching
        // may convert the value, and the length has to be that of the converted UTF-8.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        const int bytes = sqlite3_column_bytes(stmt, column);
        return SqlValue(QString::fromUtf8(text, bytes));
    }
    }
}

// A new database file starts readable and writable by its owner only: the
// databases hold members' mobile numbers and password hashes.
void createPrivateFile(const QString &path) {
    // O_EXCL makes this fail on an existing file, which so keeps its content and mode. The failure
    // is ignored because the SQLite open that follows reports a path that cannot be used. The
    // empty file left here is a valid new database to SQLite.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

int SqlRow::columnCount() const { return sqlite3_column_count(m_stmt); }

QString SqlRow::columnName(int column) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, column)); }

// Compares column by column and makes a string for each, so look an index up once before a long
// loop. The first of two columns with the same name wins.
int SqlRow::columnIndex(const QString &name) const {
    const int count = columnCount();
    for (int c = 0; c < count; ++c)
        if (columnName(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// Ask for the type before reading the column in another form: once SQLite has converted a value,
// the type it reports is undefined.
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

// SQLite converts on request: NULL reads as 0, and the text "12 pcs" as 12.
std::int64_t SqlRow::integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

double SqlRow::real(int column) const { return sqlite3_column_double(m_stmt, column); }

// A NULL column gives an empty view, so only type tells it from an empty text.
QByteArrayView SqlRow::utf8(int column) const {
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
}

SqlValue SqlRow::value(int column) const { return columnValue(m_stmt, column); }

// One use of a kept statement: bound for the call, reset and unbound after
// it, so it holds no read lock and no value between calls.
class SqliteDatabase::Use {
public:
    explicit Use(sqlite3_stmt *stmt) : m_stmt(stmt) {}
    ~Use() {
        // SQLite refuses to bind to a statement that was stepped and not reset, so the next use of
        // the kept statement depends on this. The result is ignored, as it only repeats the error
        // of the last step.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    Use(const Use &) = delete;
    Use &operator=(const Use &) = delete;
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt;
};

SqliteDatabase::~SqliteDatabase() { close(); }

// The source keeps a null handle and an empty map, so its destructor closes nothing and no
// statement is finalized twice.
SqliteDatabase::SqliteDatabase(SqliteDatabase &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_path(std::move(other.m_path)), m_file(other.m_file),
      m_log(other.m_log), m_sharedLog(other.m_sharedLog), m_statements(std::exchange(other.m_statements, {})),
      m_writeHook(std::move(other.m_writeHook)),
      m_transactionExpected(std::exchange(other.m_transactionExpected, false)) {}

SqliteDatabase &SqliteDatabase::operator=(SqliteDatabase &&other) noexcept {
    if (this != &other) {
        // Has to come before the members are overwritten: close still needs the old handle, path
        // and file identities.
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
        m_file = other.m_file;
        m_log = other.m_log;
        m_sharedLog = other.m_sharedLog;
        m_statements = std::exchange(other.m_statements, {});
        m_writeHook = std::move(other.m_writeHook);
        m_transactionExpected = std::exchange(other.m_transactionExpected, false);
    }
    return *this;
}

// The message is read before the exception leaves, while the caller's Use object is still alive,
// so the reset in its destructor cannot replace the error text.
void SqliteDatabase::fail(const QString &what, int code) const {
    const QString detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code));
    throw DbError(what + QStringLiteral(": ") + detail, code);
}

void SqliteDatabase::open(const QString &path, OpenMode mode, const OpenCheck &check, Synchronous synchronous) {
    close();
    // One thread at a time uses a connection, so SQLite need not lock it
    // for every column read.
    int flags = (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (mode == OpenMode::Create) {
        flags |= SQLITE_OPEN_CREATE;
        createPrivateFile(path);
    }
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails. It carries the error text
        // and must still be closed; closing a null one does nothing.
        const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DbError(QStringLiteral("open %1: %2").arg(path, detail), rc);
    }
    m_db = db;
    m_path = path;
    m_file = identityOf(path);
    // Empty until the open has succeeded, so a close after a failure below removes no log files.
    m_log = {};
    m_sharedLog = {};
    sqlite3_busy_timeout(m_db, 5000);
    try {
        if (check)
            check(*this);
        // A damaged or foreign file shows itself on the first read.
        if (mode != OpenMode::ReadOnly)
            query(QStringLiteral("PRAGMA journal_mode=WAL"));
        executeScript(synchronous == Synchronous::Normal ? QStringLiteral("PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=OFF;")
                                                         : QStringLiteral("PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;"));
        // Counting the schema rows has to read the file in every mode, ReadOnly included, so a
        // file that is no database fails here and not at the caller's first query.
        query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        close();
        throw;
    }
    // The first read has opened the log files; these are this connection's.
    m_log = identityOf(path + QStringLiteral("-wal"));
    m_sharedLog = identityOf(path + QStringLiteral("-shm"));
}

void SqliteDatabase::setBusyTimeout(int milliseconds) {
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}

bool SqliteDatabase::isReadOnly() const { return m_db && sqlite3_db_readonly(m_db, "main") == 1; }

SqliteDatabase::FileIdentity SqliteDatabase::identityOf(const QString &path) {
    struct stat info {};
    // A file that cannot be examined gives an identity with exists false. Two of those compare
    // equal, so callers test exists as well.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

void SqliteDatabase::close() {
    if (m_db) {
        // With statements still open, sqlite3_close_v2 would only postpone the close and keep the
        // files held.
        finalizeStatements();
        // Asked while the handle is still set, because isSameFile answers false without one.
        const bool moved = !isSameFile();
        if (moved) {
            // The checkpoint writes through the descriptor of the file this
            // connection opened, never through the path: a file renamed aside
            // keeps its newest saves. SQLite itself leaves the log alone at
            // the close of a moved file, which is what must not reach the
            // file now under the path.
            if (inTransaction())
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            // SQLite refuses a checkpoint while this connection has a write transaction open,
            // hence the rollback first. TRUNCATE cuts the log to zero length once its pages are in
            // the file.
            sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        if (moved)
            removeLeftoverLog();
    }
    m_transactionExpected = false;
}

// Only the files this connection opened: a log that came with the
// replacement belongs to it and is kept.
void SqliteDatabase::removeLeftoverLog() const {
    const std::pair<QString, FileIdentity> files[] = {{m_path + QStringLiteral("-wal"), m_log},
                                                      {m_path + QStringLiteral("-shm"), m_sharedLog}};
    for (const auto &[name, opened] : files) {
        if (opened.exists && identityOf(name) == opened)
            ::unlink(QFile::encodeName(name).constData());
    }
}

bool SqliteDatabase::isSameFile() const {
    if (!m_db)
        return false;
    // The path is looked up afresh on each call. A renamed file keeps its device and inode
    // numbers, while another file put under the name has its own.
    const FileIdentity file = identityOf(m_path);
    return file.exists && file == m_file;
}

void SqliteDatabase::finalizeStatements() {
    for (sqlite3_stmt *stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    m_statements.clear();
}

sqlite3_stmt *SqliteDatabase::prepared(const QString &sql) {
    if (!m_db)
        throw DbError(QStringLiteral("database not open"));
    // The key is the exact text, so two spellings that differ by a space are compiled and kept
    // separately.
    if (sqlite3_stmt *kept = m_statements.value(sql))
        return kept;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    // No tail pointer is passed, so just the first statement of the text is compiled; several at
    // once go through executeScript.
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), static_cast<int>(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(QStringLiteral("prepare"), rc);
    }
    // A blank text or one holding only a comment prepares without error but yields no statement.
    if (!stmt)
        throw DbError(QStringLiteral("empty statement"));
    // The new statement is not in the map yet and so survives the clearing: with 200 kept, the
    // count drops to 0 and then becomes 1.
    if (m_statements.size() >= KeptStatementLimit)
        finalizeStatements();
    m_statements.insert(sql, stmt);
    return stmt;
}

// Called after binding and before the first step, so an exception from here leaves the statement
// unexecuted.
void SqliteDatabase::beforeStatement(sqlite3_stmt *stmt) {
    if (m_transactionExpected && sqlite3_get_autocommit(m_db))
        throw DbError(QStringLiteral("the transaction was given up by the database"), SQLITE_ABORT);
    if (m_writeHook && !sqlite3_stmt_readonly(stmt))
        m_writeHook();
}

int SqliteDatabase::execute(const QString &sql, const SqlParams &params) {
    Use stmt(prepared(sql));
    if (const int rc = bindParams(stmt.get(), params); rc != SQLITE_OK)
        fail(QStringLiteral("bind"), rc);
    beforeStatement(stmt.get());
    int rc;
    // Rows the statement yields, as with a RETURNING clause, are passed over; it has to be stepped
    // to the end to complete.
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("execute"), rc);
    // Meaningful after INSERT, UPDATE or DELETE; other statements leave SQLite's count as it was.
    return sqlite3_changes(m_db);
}

void SqliteDatabase::executeScript(const QString &sql) {
    if (!m_db)
        throw DbError(QStringLiteral("database not open"));
    char *error = nullptr;
    // Stops at the first failing statement. Those before it keep their effect unless a transaction
    // is open around the script.
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString detail = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        throw DbError(QStringLiteral("script: ") + detail, rc);
    }
}

SqlResult SqliteDatabase::query(const QString &sql, const SqlParams &params) {
    Use stmt(prepared(sql));
    if (const int rc = bindParams(stmt.get(), params); rc != SQLITE_OK)
        fail(QStringLiteral("bind"), rc);
    beforeStatement(stmt.get());
    // The columns are read after the first step: a kept statement is
    // compiled again there when the schema changed ("SELECT *" after a
    // new column).
    int rc = sqlite3_step(stmt.get());
    SqlResult result;
    const int count = sqlite3_column_count(stmt.get());
    for (int c = 0; c < count; ++c)
        result.columns << QString::fromUtf8(sqlite3_column_name(stmt.get(), c));
    // The first step is already taken, so rc is tested before stepping again. A query without rows
    // skips the loop but still returns its column names.
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt.get())) {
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

std::int64_t SqliteDatabase::forEachRow(const QString &sql, const SqlParams &params,
                                        const std::function<void(const SqlRow &)> &row) {
    Use stmt(prepared(sql));
    if (const int rc = bindParams(stmt.get(), params); rc != SQLITE_OK)
        fail(QStringLiteral("bind"), rc);
    beforeStatement(stmt.get());
    // Holds just the statement pointer, so this one object shows each new row after every step.
    const SqlRow current(stmt.get());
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

// Does not pass through beforeStatement, so the write hook does not run for BEGIN and ROLLBACK;
// commit calls it itself.
void SqliteDatabase::runControl(const QString &sql) {
    Use stmt(prepared(sql));
    if (const int rc = sqlite3_step(stmt.get()); rc != SQLITE_DONE)
        fail(sql, rc);
}

void SqliteDatabase::begin() {
    // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not at
    // the first write. If it fails, the flag below stays false.
    runControl(QStringLiteral("BEGIN IMMEDIATE"));
    m_transactionExpected = true;
}

void SqliteDatabase::commit() {
    if (m_transactionExpected && !inTransaction())
        throw DbError(QStringLiteral("the transaction was given up by the database"), SQLITE_ABORT);
    if (m_writeHook)
        m_writeHook();
    runControl(QStringLiteral("COMMIT"));
    // Cleared only after COMMIT has succeeded: when it fails as busy, the transaction is still
    // open and can be committed again or rolled back.
    m_transactionExpected = false;
}

void SqliteDatabase::rollback() {
    m_transactionExpected = false;
    // After SQLite has rolled back on its own, a ROLLBACK would fail for want of a transaction, so
    // rollback can follow any failure.
    if (inTransaction())
        runControl(QStringLiteral("ROLLBACK"));
}
bool SqliteDatabase::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

void SqliteDatabase::interrupt() {
    if (m_db)
        sqlite3_interrupt(m_db);
}
