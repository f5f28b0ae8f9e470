#pragma once

#include <QString>

// Lays out a program folder: the databases (made from the schema and the
// seed rows when missing), Settings.ini and the resource folders. Files
// that exist are kept, so the shop's data survives a rebuild.
void LayOutProgramFolder(const QString &folder);
