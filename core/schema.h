#pragma once

#include <QString>
#include <QStringList>

// The tables of the working and practice databases, columns in their
// documented order, with the indexes the queries filter on.
QString WorkingSchemaSql();

// The one table of the temporary-document database (Data/Linshi.db).
QString TemporarySchemaSql();

// Every index of the working schema as "CREATE INDEX IF NOT EXISTS", the
// report queries' ones among them: a database made before an index was
// added gains it at the next start.
QStringList WorkingIndexSql();
