#pragma once

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

// The floor of the temporary-document store: one row of the same bytes
// written through SQLite itself, on a file opened as the store opens it.
inline void PlainTempDocumentWrite(const QString &path, int kind, const QString &header, const QString &lines) {
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO PDRKCK (CS,RQ,SP) VALUES (?,?,?) ON CONFLICT(CS) DO UPDATE SET "
                       "RQ=excluded.RQ,SP=excluded.SP",
                       -1, &stmt, nullptr);
    const QByteArray h = header.toUtf8();
    const QByteArray l = lines.toUtf8();
    sqlite3_bind_int(stmt, 1, kind);
    sqlite3_bind_text(stmt, 2, h.constData(), static_cast<int>(h.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 3, l.constData(), static_cast<int>(l.size()), SQLITE_STATIC);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
