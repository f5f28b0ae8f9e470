#pragma once

#include "platform/sqlitedb.h"

#include <QString>
#include <QStringList>

// What makes a file the shared connection may use: a working or practice
// database of this system that the program can write. Anything else is the
// connection failure, found before anything is written into the file.

// Throws DbError for a file that is empty, can only be read or lacks the
// tables KEY1, ZLK1 and ZLYG. Runs on a connection just opened.
void CheckWorkingDatabase(SqliteDatabase &db);

// Opens path read-write (never creating it) after CheckWorkingDatabase has
// passed. Throws DbError; the file is left as it was then.
void OpenWorkingDatabase(SqliteDatabase &db, const QString &path);

// The three databases of a program folder's Data/ folder. They hold
// members' mobile numbers and password hashes: like Settings.ini they are
// the owner's alone.
inline const QStringList DatabaseFileNames = {QStringLiteral("demo.db"), QStringLiteral("demoLX.db"),
                                              QStringLiteral("Linshi.db")};

// Takes every permission beyond the owner's reading and writing off the
// three databases in dataFolder and their -wal and -shm files; a file that
// is narrower (read-only) stays so, a missing one is skipped. The build and
// the start run it, so a file made or copied wider is tightened.
void KeepDatabaseFilesPrivate(const QString &dataFolder);
