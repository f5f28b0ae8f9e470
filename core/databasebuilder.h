#pragma once

#include "platform/sqlitedb.h"

#include <QString>
#include <cstdint>

// Builds the databases of a fresh program folder: the schema and the rows
// the system needs before anyone has entered anything.

// The shop a fresh installation starts with: the head office, confirmed as
// this installation's shop. The owner renames it through the title bar.
constexpr std::int64_t SeedShopKey = 11000000;
inline const QString SeedShopName = QStringLiteral("本店");

// Writes the seed rows into a database that holds the working schema.
void SeedWorkingDatabase(SqliteDatabase &db);

// Creates the file (replacing none: the file must not exist yet) with the
// working schema and the seed rows.
void BuildWorkingDatabase(const QString &path);

// Creates the temporary-document database when it or its table is missing,
// and again when the file is no database (it holds scratch data only); an
// older table gains the columns it lacks, its rows kept.
void EnsureTemporaryDatabase(const QString &path);

// The option rows of the settings page and their initial values.
struct OptionSeed {
    int code;
    double n1;
    double n2;
    QString s1;
    QString t1;
    QString b1;
    QString bz;
};
const QList<OptionSeed> &OptionSeeds();
