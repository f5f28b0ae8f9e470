#include "core/databasefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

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

void KeepDatabaseFilesPrivate(const QString &dataFolder) {
    const QDir folder(dataFolder);
    for (const QString &name : DatabaseFileNames) {
        for (const char *suffix : {"", "-wal", "-shm"}) {
            const QByteArray path = QFile::encodeName(folder.filePath(name + QLatin1String(suffix)));
            struct stat info {};
            if (::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
                continue;
            const mode_t mode = info.st_mode & 07777;
            if ((mode & ~static_cast<mode_t>(S_IRUSR | S_IWUSR)) != 0)
                ::chmod(path.constData(), mode & (S_IRUSR | S_IWUSR));
        }
    }
}
