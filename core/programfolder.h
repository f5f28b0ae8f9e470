#pragma once

#include "platform/sqlitedb.h"

#include <QString>
#include <functional>

// Fills the practice database of a new folder with a demonstration shop.
using PracticeSeeder = std::function<void(SqliteDatabase &)>;

// Lays out a program folder: the databases (made from the schema and the
// seed rows when missing), Settings.ini and the resource folders. Files
// that exist are kept, so the shop's data survives a rebuild; databases
// wider than their owner's alone are tightened (KeepDatabaseFilesPrivate).
void LayOutProgramFolder(const QString &folder, const PracticeSeeder &practiceSeeder = {});
