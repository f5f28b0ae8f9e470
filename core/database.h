#pragma once

#include "core/startupvalues.h" // ConnectionString, the file the connection opens
#include "core/unitofwork.h"
#include "platform/sqlitedb.h"
#include "platform/sqlrecordset.h"

#include <QString>
#include <memory>

// The one shared connection to the working database and the procedures
// every read and write goes through. OpenDB begins a use of the connection
// and CloseDB ends it; the file itself stays open between uses, so the next
// use finds its prepared statements and its page cache warm.
//
// Inside a unit of work (core/unitofwork.h) the procedures never show a
// message: every failure, a read too, is a DbError for the unit to handle,
// and CloseDB and the close flags do nothing. Outside one they answer as
// below, with their messages.

using Recordset = SqlRecordset;

inline const QString ConnectFailedText = QStringLiteral("||与 数 据 库 连 接 时 出 错");
inline const QString QueryFailedText = QStringLiteral("||查 询 数 据 库 时 出 错");

// The shared connection while it is in use (between OpenDB and CloseDB, and
// throughout a unit of work), else nullptr.
SqliteDatabase *DbConnection();

// Begins a use of the shared connection, opening the file when it is not
// open yet (or was removed or replaced meanwhile: a backup moved over it
// opens without the replaced file's log, see SqliteDatabase::close). On
// failure shows the connection message and answers false; the next call
// tries again. Inside a unit of work it answers true: there is never a
// second connection.
bool OpenDB();

// Runs a query on the shared connection. Mode 0 reads, mode 1 gives an
// updatable recordset of one table. Returns nullptr when the connection
// cannot be opened, for any other mode (silently) or when the query fails
// (after the query message).
std::unique_ptr<Recordset> OpenRecordset(const QString &sql, int mode, const SqlParams &params = {});

// Steps a read-only query on the shared connection and hands each row to
// row as it comes; nothing of the result is held, so a whole table can be
// read into a cache without a recordset beside it. False when the
// connection cannot be opened or the query fails (after the query message,
// as OpenRecordset; inside a unit of work the DbError reaches the unit); an
// exception of row itself reaches the caller.
bool ForEachRow(const QString &sql, const std::function<void(const SqlRow &)> &row, const SqlParams &params = {});

// The first value of the query as text; "" for no row, Null or a failed
// query. With closeAfter, CloseDB runs afterwards.
QString QueryValue(const QString &sql, bool closeAfter, const SqlParams &params = {});

// Runs one statement. False when the connection cannot be opened. A
// failing statement throws DbError to the caller; the connection stays in
// use then.
bool ExecuteSQL(const QString &sql, bool closeAfter, const SqlParams &params = {});

// Ends the use of the shared connection; the file stays open for the next
// one. Does nothing inside a unit of work.
void CloseDB();

// Closes the database file for real. Whatever copies, replaces or switches
// the database file calls it first. Throws DbError inside a unit of work.
void CloseDatabaseFile();

// Closes the file for real and points the connection at another one (an
// empty file: the working database at the next OpenDB). practice tells
// whether it is the practice database, which the save context carries.
void SwitchDatabaseFile(const QString &file, bool practice);
bool PracticeDatabaseInUse();

// For tests: the n-th write on the shared connection from now on (an
// INSERT, UPDATE or DELETE, or a commit) throws DbError; 0 fails none.
// Either way the writes are counted again from 0.
void FailNthWrite(int n);
// The writes counted since the last FailNthWrite.
int CountedWrites();

// The text of a field value as the system reads it: Null as "", numbers as
// their number text.
QString FieldText(const SqlValue &value);
// The number of a field value: Null as 0, texts by their leading number.
double FieldNumber(const SqlValue &value);
// FieldNumber rounded to a whole number, halves to even.
std::int64_t FieldWhole(const SqlValue &value);
