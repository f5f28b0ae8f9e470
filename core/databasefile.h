#pragma once

#include "platform/sqlitedb.h"

#include <QString>

// What makes a file the shared connection may use: a working or practice
// database of this system that the program can write. Anything else is the
// connection failure, found before anything is written into the file.

// Throws DbError for a file that is empty, can only be read or lacks the
// tables KEY1, ZLK1 and ZLYG. Runs on a connection just opened.
void CheckWorkingDatabase(SqliteDatabase &db);

// Opens path read-write (never creating it) after CheckWorkingDatabase has
// passed. Throws DbError; the file is left as it was then.
void OpenWorkingDatabase(SqliteDatabase &db, const QString &path);
