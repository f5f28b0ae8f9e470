#include "core/programfolder.h"

#include "core/databasebuilder.h"
#include "core/databasefile.h"

#include <QDir>
#include <QFile>

namespace {

// Our own sections start empty; the SMS section holds secrets, so the
// file is readable by its owner only.
const char kSettingsText[] =
    "[LOGIN]\n"
    "OP=\n"
    "[FRM5]\n"
    "width=0\n"
    "[LABEL]\n"
    "program=\n"
    "[RECEIPT]\n"
    "device=\n"
    "[SMS]\n"
    "address=\n"
    "account=\n"
    "password=\n"
    "apikey=\n"
    "signature=\n"
    "charset=\n"
    "timeout=\n";

} // namespace

void LayOutProgramFolder(const QString &folder, const PracticeSeeder &practiceSeeder) {
    QDir root(folder);
    for (const char *sub : {"Data", "Res/Sound", "Res/Cel", "res", "Excel", "Help"})
        root.mkpath(QString::fromLatin1(sub));

    const QString working = root.filePath(QStringLiteral("Data/demo.db"));
    if (!QFile::exists(working))
        BuildWorkingDatabase(working);
    const QString practice = root.filePath(QStringLiteral("Data/demoLX.db"));
    if (!QFile::exists(practice)) {
        BuildWorkingDatabase(practice);
        if (practiceSeeder) {
            SqliteDatabase db;
            db.open(practice);
            db.begin();
            practiceSeeder(db);
            db.commit();
        }
    }
    EnsureTemporaryDatabase(root.filePath(QStringLiteral("Data/Linshi.db")));
    KeepDatabaseFilesPrivate(root.filePath(QStringLiteral("Data")));

    const QString settings = root.filePath(QStringLiteral("Settings.ini"));
    if (!QFile::exists(settings)) {
        QFile file(settings);
        if (file.open(QIODevice::WriteOnly)) {
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            file.write(kSettingsText);
        }
    }
}
