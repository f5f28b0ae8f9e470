#include "core/programfolder.h"

#include "core/databasebuilder.h"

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

void LayOutProgramFolder(const QString &folder) {
    QDir root(folder);
    for (const char *sub : {"Data", "Res/Sound", "Res/Cel", "res", "Excel", "Help"})
        root.mkpath(QString::fromLatin1(sub));

    for (const char *name : {"Data/demo.db", "Data/demoLX.db"}) {
        const QString path = root.filePath(QString::fromLatin1(name));
        if (!QFile::exists(path))
            BuildWorkingDatabase(path);
    }
    EnsureTemporaryDatabase(root.filePath(QStringLiteral("Data/Linshi.db")));

    const QString settings = root.filePath(QStringLiteral("Settings.ini"));
    if (!QFile::exists(settings)) {
        QFile file(settings);
        if (file.open(QIODevice::WriteOnly)) {
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            file.write(kSettingsText);
        }
    }
}
