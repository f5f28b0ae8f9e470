#include "core/startupvalues.h"

#include "core/birthdaykeys.h"
#include "core/database.h"
#include "core/numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QString AppPath;
QString DesktopPath;
int RecordVersion = 100;
int TradeKind = 1;
int VariantFieldCount = 6;
QString TodayBirthdayKeys;
QString PinyinDictT1;
QString PinyinDictB1;
QString PinyinDictBZ;
std::int64_t ThisShopId = 0;
QString ThisShopName;
int ThisShopType = 0;

QString ProgramFolder() {
    QString folder = qEnvironmentVariable("ORLINSOFT_HOME");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    folder = QDir::cleanPath(folder);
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
    RecordVersion = 100;
    TradeKind = 1;
    VariantFieldCount = 6;
    TodayBirthdayKeys = ComputeBirthdayKeys();

    if (!OpenDB())
        return false;

    const auto dictionary = [](const char *column) {
        return QStringLiteral(",") +
               QueryValue(QStringLiteral("SELECT %1 FROM ZLK1 WHERE Z0=350").arg(QLatin1String(column)), true).trimmed();
    };
    PinyinDictT1 = dictionary("T1");
    PinyinDictB1 = dictionary("B1");
    PinyinDictBZ = dictionary("BZ");

    ThisShopId = ValWhole(QueryValue(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=100 AND ID>0 AND N2=1 ORDER BY ID LIMIT 1"), true));
    ThisShopName = QueryValue(QStringLiteral("SELECT S1 FROM ZLK1 WHERE Z0=100 AND ID>0 AND N2=1 ORDER BY ID LIMIT 1"), true);
    ThisShopType = static_cast<int>(
        ValWhole(QueryValue(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=100 AND K1=?"), true, {SqlValue(static_cast<long long>(ThisShopId))})));
    return true;
}
