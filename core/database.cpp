/*
 * Keeps one SQLite connection for the whole program and runs queries and statements on it. Being
 * open and being in use are separate states: OpenDB sets g_inUse, CloseDB clears it, and the file
 * stays open until CloseDatabaseFile or until OpenDB finds another path or a replaced file. Reads
 * choose their way of failing by InUnitOfWork: inside a unit the DbError passes through, outside
 * it becomes a message and an empty answer.
 */
#include "core/database.h"

#include "core/databasefile.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/startupvalues.h"

#include <exception>

namespace {

std::unique_ptr<SqliteDatabase> g_connection; // the file, kept open between uses
bool g_inUse = false;
bool g_practice = false;
int g_failingWrite = 0;
int g_writes = 0;

// The count rises before it is compared, so 0 never matches. After FailNthWrite(3) the third write
// throws and the fourth passes again.
void countWrite() {
    if (++g_writes == g_failingWrite)
        throw DbError(QStringLiteral("write %1 made to fail").arg(g_writes));
}

bool fileOpen() { return g_connection && g_connection->isOpen(); }

} // namespace

SqliteDatabase *DbConnection() { return g_inUse && fileOpen() ? g_connection.get() : nullptr; }

bool OpenDB() {
    // Skips the path and file checks below, which could close the connection under the unit's open
    // transaction.
    if (InUnitOfWork() && DbConnection())
        return true;
    try {
        // The default path is stored, not just used, so the comparison with the connection's path
        // holds at the next call.
        if (Startup().ConnectionString.isEmpty())
            EditStartup().ConnectionString = Startup().AppPath + QStringLiteral("Data/demo.db");
        if (fileOpen() && (g_connection->path() != Startup().ConnectionString || !g_connection->isSameFile()))
            g_connection->close();
        if (!g_connection)
            g_connection = std::make_unique<SqliteDatabase>();
        if (!g_connection->isOpen()) {
            OpenWorkingDatabase(*g_connection, Startup().ConnectionString);
            // Set after opening, so that writes made while opening the database are not counted.
            g_connection->setWriteHook(countWrite);
        }
        g_inUse = true;
        return true;
    } catch (const DbError &) {
        g_inUse = false;
        ShowMessage(ConnectFailedText, QStringLiteral("*"));
        return false;
    }
}

std::unique_ptr<Recordset> OpenRecordset(const QString &sql, int mode, const SqlParams &params) {
    // Uses g_connection without opening it: a unit of work must already have the connection open.
    if (InUnitOfWork()) {
        // The unit shows its own failure once; a read that fails stops the save.
        if (mode != 0 && mode != 1)
            throw DbError(QStringLiteral("no recordset mode %1").arg(mode));
        return std::make_unique<Recordset>(*g_connection, sql, params, mode == 1);
    }
    if (!OpenDB())
        return nullptr;
    if (mode != 0 && mode != 1)
        return nullptr;
    try {
        return std::make_unique<Recordset>(*g_connection, sql, params, mode == 1);
    } catch (const DbError &) {
        ShowMessage(QueryFailedText, QStringLiteral("*"));
        return nullptr;
    }
}

bool ForEachRow(const QString &sql, const std::function<void(const SqlRow &)> &row, const SqlParams &params) {
    if (InUnitOfWork()) {
        // As OpenRecordset: the unit shows its own failure once.
        g_connection->forEachRow(sql, params, row);
        return true;
    }
    if (!OpenDB())
        return false;
    // Tells an exception thrown by row from a failure of the query. Both can be a DbError, but
    // only the query's own failure may become the message and false; one from row is kept here and
    // thrown on to the caller.
    std::exception_ptr failure;
    try {
        g_connection->forEachRow(sql, params, [&](const SqlRow &current) {
            try {
                row(current);
            } catch (...) {
                failure = std::current_exception();
                throw;
            }
        });
    } catch (const DbError &) {
        if (failure)
            std::rethrow_exception(failure);
        ShowMessage(QueryFailedText, QStringLiteral("*"));
        return false;
    }
    return true;
}

QString QueryValue(const QString &sql, bool closeAfter, const SqlParams &params) {
    QString result;
    // The recordset lives only as long as this if statement, so it is gone before CloseDB runs.
    if (auto rs = OpenRecordset(sql, 0, params); rs && !rs->eof() && rs->fieldCount() > 0)
        result = FieldText(rs->value(0));
    if (closeAfter)
        CloseDB();
    return result;
}

bool ExecuteSQL(const QString &sql, bool closeAfter, const SqlParams &params) {
    if (!OpenDB())
        return false;
    g_connection->execute(sql, params);
    if (closeAfter)
        CloseDB();
    return true;
}

void CloseDB() {
    if (InUnitOfWork())
        return;
    g_inUse = false;
    // Work begun on the connection by hand and never committed is given back.
    if (fileOpen() && g_connection->inTransaction()) {
        // If even the rollback fails, the connection is dropped and the next OpenDB makes a new
        // one.
        try {
            g_connection->rollback();
        } catch (const DbError &) {
            g_connection.reset();
        }
    }
}

void CloseDatabaseFile() {
    if (InUnitOfWork())
        throw DbError(QStringLiteral("the database file is in use by a save"));
    g_inUse = false;
    g_connection.reset();
}

void SwitchDatabaseFile(const QString &file, bool practice) {
    // Comes first because it throws inside a unit of work, and then neither the path nor the
    // practice flag has changed.
    CloseDatabaseFile();
    EditStartup().ConnectionString = file;
    g_practice = practice;
}

bool PracticeDatabaseInUse() { return g_practice; }

void FailNthWrite(int n) {
    g_failingWrite = n;
    g_writes = 0;
}

int CountedWrites() { return g_writes; }

QString FieldText(const SqlValue &value) {
    if (value.isNull())
        return QString();
    if (value.isInteger())
        return NumberText(value.integer());
    if (value.isDouble())
        return NumberText(value.real());
    return value.text();
}

double FieldNumber(const SqlValue &value) {
    if (value.isInteger())
        return static_cast<double>(value.integer());
    if (value.isDouble())
        return value.real();
    return Val(value.text());
}

// Integers are returned directly, since a detour through double would lose digits above 2^53,
// which long keys may need. Other values are rounded: 2.5 gives 2 and 3.5 gives 4.
std::int64_t FieldWhole(const SqlValue &value) {
    if (value.isInteger())
        return value.integer();
    return RoundHalfEven(FieldNumber(value));
}
