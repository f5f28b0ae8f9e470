#pragma once

#include <QString>

// The tables of the working and practice databases, columns in their
// documented order, with the indexes the queries filter on.
QString WorkingSchemaSql();

// The one table of the temporary-document database (Data/Linshi.db).
QString TemporarySchemaSql();
