#pragma once

#include "platform/sqlitedb.h"
#include "platform/sqlrecordset.h"

#include <QString>
#include <functional>
#include <memory>

// The one shared connection to the working database and the procedures
// every unit of work reads and writes through. Open on demand, closed by
// CloseDB at the end of the unit of work.

using Recordset = SqlRecordset;

// The database file the shared connection opens. Empty until the first
// OpenDB, which sets it to AppPath + "Data/demo.db"; the practice login
// points it at "Data/demoLX.db" first.
extern QString ConnectionString;

inline const QString ConnectFailedText = QStringLiteral("||与 数 据 库 连 接 时 出 错");
inline const QString QueryFailedText = QStringLiteral("||查 询 数 据 库 时 出 错");

// The shared connection, or nullptr while none is open.
SqliteDatabase *DbConnection();

// Opens the shared connection when it is not open. On failure shows the
// connection message and answers false; the next call tries again.
bool OpenDB();

// Runs a query on the shared connection. Mode 0 reads, mode 1 gives an
// updatable recordset. Returns nullptr when the connection cannot be
// opened, for any other mode (silently) or when the query fails (after the
// query message).
std::unique_ptr<Recordset> OpenRecordset(const QString &sql, int mode, const SqlParams &params = {});

// Steps a read-only query on the shared connection and hands each row to
// row as it comes; nothing of the result is held, so a whole table can be
// read into a cache without a recordset beside it. False when the
// connection cannot be opened or the query fails (after the query message,
// as OpenRecordset); an exception of row itself reaches the caller.
bool ForEachRow(const QString &sql, const std::function<void(const SqlRow &)> &row, const SqlParams &params = {});

// The first value of the query as text; "" for no row, Null or a failed
// query. With closeAfter, CloseDB runs afterwards.
QString QueryValue(const QString &sql, bool closeAfter, const SqlParams &params = {});

// Runs one statement. False when the connection cannot be opened. A
// failing statement throws DbError to the caller, whose transaction rolls
// back; the connection stays open then.
bool ExecuteSQL(const QString &sql, bool closeAfter, const SqlParams &params = {});

void CloseDB();

// Transactions on the shared connection (after a successful OpenDB).
void BeginTrans();
void CommitTrans();
void RollbackTrans();

// Work to undo in memory when the open transaction rolls back (a cache
// entry changed with the rows): runs after the rollback, dropped at the
// commit. Outside a transaction it is dropped at once.
void AtRollback(std::function<void()> undo);

// A transaction on the shared connection that rolls back unless committed.
class DbTransaction {
public:
    DbTransaction(); // throws DbError when no connection is open
    ~DbTransaction();
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;
    void commit();

private:
    bool m_done = false;
};

inline const QString SaveFailedText = QStringLiteral("||保 存 失 败");

// Runs one save as one transaction on the shared connection. The work
// answers whether it wrote what it meant to; a false answer or an exception
// rolls everything back (running the AtRollback undo work) and shows
// failureText as an error. The connection is closed afterwards. True when
// committed. When the database cannot be opened only the connection
// message shows.
bool SaveInTransaction(const std::function<bool()> &work, const QString &failureText = SaveFailedText);

// The text of a field value as the system reads it: Null as "", numbers as
// their number text.
QString FieldText(const SqlValue &value);
// The number of a field value: Null as 0, texts by their leading number.
double FieldNumber(const SqlValue &value);
// FieldNumber rounded to a whole number, halves to even.
std::int64_t FieldWhole(const SqlValue &value);
