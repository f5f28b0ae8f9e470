#include "core/databasefile.h"

#include <QFileInfo>

void CheckWorkingDatabase(SqliteDatabase &db) {
    // SQLite takes an empty file for an empty database and would write its
    // header at the first pragma.
    if (QFileInfo(db.path()).size() <= 0)
        throw DbError(QStringLiteral("%1 is empty").arg(db.path()));
    // Opened anyway by SQLite when the file is write-protected; every save
    // would fail later without a reason.
    if (db.isReadOnly())
        throw DbError(QStringLiteral("%1 can only be read").arg(db.path()));
    const SqlResult found =
        db.query(QStringLiteral("SELECT count(DISTINCT upper(name)) FROM sqlite_master "
                                "WHERE type='table' AND upper(name) IN ('KEY1','ZLK1','ZLYG')"));
    if (found.rows.empty() || !found.rows[0][0].isInteger() || found.rows[0][0].integer() != 3)
        throw DbError(QStringLiteral("%1 lacks the system's tables").arg(db.path()));
}

void OpenWorkingDatabase(SqliteDatabase &db, const QString &path) {
    db.open(path, SqliteDatabase::OpenMode::ReadWrite, CheckWorkingDatabase);
}
