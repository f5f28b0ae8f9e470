#include "core/databasefile.h"
#include "platform/sqlitedb.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

unsigned modeOf(const QString &file) {
    struct stat info {};
    return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_mode & 07777 : 01000000u;
}

// The build's layout step (tools/makedb) leaves the three databases their
// owner's alone: made new, or there already and readable by others, log
// files of a running connection too. A file narrower than that stays so.
TEST(LayoutStepTest, TheDatabasesAreTheOwnersAlone) {
    EnsureApplication();
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Data/"));
    const auto layOut = [&] { return QProcess::execute(QStringLiteral(ORL_MAKEFOLDER), {dir.path()}); };

    ASSERT_EQ(layOut(), 0);
    for (const QString &name : DatabaseFileNames)
        EXPECT_EQ(modeOf(data + name), 0600u) << name.toStdString() << " made new";

    std::vector<std::unique_ptr<SqliteDatabase>> running;
    for (const QString &name : DatabaseFileNames) {
        running.push_back(std::make_unique<SqliteDatabase>());
        running.back()->open(data + name);
    }
    const struct {
        QString file;
        unsigned before;
        unsigned after;
    } cases[] = {
        {"demo.db", 0644, 0600},      {"demo.db-wal", 0666, 0600}, {"demo.db-shm", 0664, 0600},
        {"demoLX.db", 0440, 0400},    {"demoLX.db-wal", 0606, 0600}, {"demoLX.db-shm", 0600, 0600},
        {"Linshi.db", 0777, 0600},    {"Linshi.db-wal", 0660, 0600}, {"Linshi.db-shm", 0644, 0600},
    };
    for (const auto &c : cases)
        ASSERT_EQ(::chmod(QFile::encodeName(data + c.file).constData(), c.before), 0) << c.file.toStdString();
    ASSERT_EQ(layOut(), 0);
    for (const auto &c : cases)
        EXPECT_EQ(modeOf(data + c.file), c.after) << c.file.toStdString();
}

} // namespace
