/*
 * Keeps the program's single set of start-up values, fills it and finds the program and desktop
 * folders. Readers get a const reference to the same object, so they see what InitGlobals stores
 * later. InitGlobals opens the database before its queries, and the shop type is looked up by the
 * shop key read just before.
 */
#include "core/startupvalues.h"

#include "core/birthdaykeys.h"
#include "core/database.h"
#include "core/numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

StartupValues &EditStartup() {
    // Made on first use, so a reader during static start-up finds it built.
    static StartupValues values;
    return values;
}

const StartupValues &Startup() { return EditStartup(); }

QString ProgramFolder() {
    QString folder = qEnvironmentVariable("ORLINSOFT_HOME");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    folder = QDir::cleanPath(folder);
    // cleanPath drops a trailing slash except on a root folder, so it is added only where missing.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString GetDesktopPath() {
    QString path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (path.isEmpty())
        path = QDir::homePath() + QStringLiteral("/Desktop");
    QDir().mkpath(path);
    return path;
}

bool InitGlobals() {
    StartupValues &values = EditStartup();

    values.RecordVersion = 100;
    values.TradeKind = 1;
    values.VariantFieldCount = 6;
    values.TodayBirthdayKeys = ComputeBirthdayKeys();

    // On failure the values set above stay and the queried ones are untouched.
    if (!OpenDB())
        return false;

    // The column name is put into the text because SQL cannot bind one as a parameter. An empty
    // result still gives ",".
    const auto dictionary = [](const char *column) {
        return QStringLiteral(",") +
               QueryValue(QStringLiteral("SELECT %1 FROM ZLK1 WHERE Z0=350").arg(QLatin1String(column)), true).trimmed();
    };
    values.PinyinDictT1 = dictionary("T1");
    values.PinyinDictB1 = dictionary("B1");
    values.PinyinDictBZ = dictionary("BZ");

    values.ThisShopId = ValWhole(QueryValue(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=100 AND ID>0 AND N2=1 ORDER BY ID LIMIT 1"), true));
    // Uses the same filter and order as the key query, so both read the same row.
    values.ThisShopName = QueryValue(QStringLiteral("SELECT S1 FROM ZLK1 WHERE Z0=100 AND ID>0 AND N2=1 ORDER BY ID LIMIT 1"), true);
    values.ThisShopType = static_cast<int>(
        ValWhole(QueryValue(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=100 AND K1=?"), true, {SqlValue(static_cast<long long>(values.ThisShopId))})));
    return true;
}
