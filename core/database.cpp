#include "core/database.h"

#include "core/databasefile.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/startupvalues.h"

#include <vector>

QString ConnectionString;

namespace {
std::unique_ptr<SqliteDatabase> g_connection;
std::vector<std::function<void()>> g_undo;

void runUndo() {
    auto undo = std::move(g_undo);
    g_undo.clear();
    for (auto it = undo.rbegin(); it != undo.rend(); ++it)
        (*it)();
}
} // namespace

void AtRollback(std::function<void()> undo) {
    if (DbConnection() && DbConnection()->inTransaction())
        g_undo.push_back(std::move(undo));
}

SqliteDatabase *DbConnection() { return g_connection && g_connection->isOpen() ? g_connection.get() : nullptr; }

bool OpenDB() {
    try {
        if (ConnectionString.isEmpty())
            ConnectionString = AppPath + QStringLiteral("Data/demo.db");
        if (!g_connection)
            g_connection = std::make_unique<SqliteDatabase>();
        if (!g_connection->isOpen())
            OpenWorkingDatabase(*g_connection, ConnectionString);
        return true;
    } catch (const DbError &) {
        ShowMessage(ConnectFailedText, QStringLiteral("*"));
        return false;
    }
}

std::unique_ptr<Recordset> OpenRecordset(const QString &sql, int mode, const SqlParams &params) {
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

QString QueryValue(const QString &sql, bool closeAfter, const SqlParams &params) {
    QString result;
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
    if (g_connection) {
        // A transaction left open by a failed unit of work is given back.
        if (g_connection->inTransaction()) {
            g_connection->rollback();
            g_connection->close();
            g_connection.reset();
            runUndo();
            return;
        }
        g_connection->close();
    }
    g_connection.reset();
}

namespace {
SqliteDatabase &requireConnection() {
    if (!DbConnection())
        throw DbError(QStringLiteral("the shared connection is not open"));
    return *g_connection;
}
} // namespace

void BeginTrans() {
    requireConnection().begin();
    g_undo.clear();
}
void CommitTrans() {
    requireConnection().commit();
    g_undo.clear();
}
void RollbackTrans() {
    if (DbConnection())
        g_connection->rollback();
    runUndo();
}

DbTransaction::DbTransaction() { BeginTrans(); }

DbTransaction::~DbTransaction() {
    if (!m_done) {
        try {
            RollbackTrans();
        } catch (...) {
            // Nothing more can be given back; the connection is closed next.
        }
    }
}

void DbTransaction::commit() {
    CommitTrans();
    m_done = true;
}

bool SaveInTransaction(const std::function<bool()> &work, const QString &failureText) {
    if (!OpenDB())
        return false;
    bool committed = false;
    try {
        DbTransaction transaction;
        if (work()) {
            transaction.commit();
            committed = true;
        }
    } catch (...) {
        // DbError, or any other failure of the work, whatever it throws:
        // nothing of it stays.
        committed = false;
    }
    CloseDB();
    if (!committed)
        ShowMessage(failureText, QStringLiteral("*"));
    return committed;
}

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

std::int64_t FieldWhole(const SqlValue &value) {
    if (value.isInteger())
        return value.integer();
    return RoundHalfEven(FieldNumber(value));
}
