#include "app/programstart.h"
#include "core/databasefile.h"
#include "core/instancelock.h"
#include "core/messagebox.h"
#include "shell/login.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/loginfixture.h"
#include "tests/support/shownwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <sys/stat.h>

namespace {

class ProgramStartTest : public LoginFixture {
protected:
    ProgramStartTest() { qputenv("ORLINSOFT_HOME", folder.path().toUtf8()); }
    ~ProgramStartTest() override {
        qunsetenv("ORLINSOFT_HOME");
        // The start installs the message box form; later tests record instead.
        SetDefaultMessagePresenter({});
    }

    static int visibleWindows() {
        int count = 0;
        for (const QWidget *w : QApplication::topLevelWidgets())
            count += w->isVisible() ? 1 : 0;
        return count;
    }
};

// A working database the program cannot use ends the start after one
// connection message, before any window shows.
TEST_F(ProgramStartTest, AnUnusableWorkingDatabaseEndsTheProgramAfterOneMessage) {
    const struct {
        const char *what;
        const char *damage;
    } cases[] = {
        // The damage is done to the folder's database, so the empty file comes last.
        {"employee table of another layout", "DROP TABLE ZLYG; CREATE TABLE ZLYG (ID INTEGER PRIMARY KEY, K1 INTEGER);"},
        {"empty file", nullptr},
    };
    for (const auto &c : cases) {
        CloseDB();
        const QString working = folder.dataFile(QStringLiteral("demo.db"));
        if (c.damage) {
            SqliteDatabase db;
            db.open(working);
            db.executeScript(QString::fromUtf8(c.damage));
        } else {
            for (const char *suffix : {"", "-wal", "-shm"})
                QFile::remove(working + QLatin1String(suffix));
            QFile f(working);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        folder.clearMessages();
        // Should the login form show after all, the event loop ends at once.
        // The guard goes with the start, so that no exit is left to end the
        // next test's dialogs.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        guard.start(0);
        EXPECT_EQ(RunProgram(), 1) << c.what;
        guard.stop();
        EXPECT_EQ(messageTexts(), QStringList{ConnectFailedText}) << c.what;
        EXPECT_EQ(visibleWindows(), 0) << c.what;
        if (!c.damage) {
            EXPECT_EQ(QFileInfo(working).size(), 0);
        }
    }
}

// Runs the program until its event loop turns once, the login form (if it
// showed) laid out by then; then the form goes again.
// A start that ends before its event loop must leave no exit pending: an
// exit with no loop to end stays behind and ends every later loop at once.
int startOnce(bool *loginLaidOut = nullptr) {
    QTimer once;
    once.setSingleShot(true);
    QObject::connect(&once, &QTimer::timeout, qApp, [loginLaidOut] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *login = qobject_cast<Frm0 *>(window); login && login->isVisible() && loginLaidOut)
                *loginLaidOut = WaitUntilLaidOut(*login);
        QCoreApplication::exit(99);
    });
    once.start(0);
    const int code = RunProgram();
    once.stop();
    Frm0 *login = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        login = login ? login : qobject_cast<Frm0 *>(window);
    delete login; // with the windows it owns
    return code;
}

// A second program on the same folder would work on a stale settings page
// and undo the first's changes: it ends with a hint before it opens any
// database, and the first goes on.
TEST_F(ProgramStartTest, ASecondStartOnTheSameFolderEndsWithAHintBeforeOpeningADatabase) {
    EntryPointRecorder unwired; // takes the subsystems a start wires in away again
    SwitchDatabaseFile(QString(), false);
    folder.clearMessages();
    {
        const InstanceLock first(folder.path() + InstanceLockFileName);
        ASSERT_FALSE(first.takenByAnother());
        EXPECT_EQ(startOnce(), 1);
        EXPECT_EQ(folder.messages(), (std::vector<std::pair<QString, QString>>{{AlreadyRunningText, "h"}}));
        EXPECT_TRUE(Startup().ConnectionString.isEmpty()) << "no database was opened";
        EXPECT_EQ(visibleWindows(), 0);
    }
    // Once the first has ended, the next start runs to its login form.
    folder.clearMessages();
    bool loginLaidOut = false;
    EXPECT_EQ(startOnce(&loginLaidOut), 99);
    EXPECT_TRUE(loginLaidOut);
    EXPECT_TRUE(folder.messages().empty());
    EXPECT_EQ(Startup().ConnectionString, folder.dataFile(QStringLiteral("demo.db")));
}

// A lock file that cannot be opened (here a folder in its place) keeps
// nothing off the folder: the start ends with a message naming the file,
// before it opens any database.
TEST_F(ProgramStartTest, ALockFileThatCannotBeOpenedEndsTheStartNamingTheFile) {
    EntryPointRecorder unwired;
    SwitchDatabaseFile(QString(), false);
    folder.clearMessages();
    const QString lockFile = folder.path() + InstanceLockFileName;
    ASSERT_TRUE(QDir().mkdir(lockFile));
    EXPECT_EQ(startOnce(), 1);
    EXPECT_EQ(folder.messages(), (std::vector<std::pair<QString, QString>>{{LockFileUnusableText(lockFile), "*"}}));
    EXPECT_TRUE(LockFileUnusableText(lockFile).contains(lockFile));
    EXPECT_TRUE(Startup().ConnectionString.isEmpty()) << "no database was opened";
    EXPECT_EQ(visibleWindows(), 0);
    ASSERT_TRUE(QDir().rmdir(lockFile));
}

// The databases hold members' mobile numbers and password hashes: a start
// tightens every one that is readable by others, log files too.
TEST_F(ProgramStartTest, AStartLeavesTheDatabasesTheOwnersAlone) {
    EntryPointRecorder unwired;
    // Connections of their own keep every -wal and -shm file there.
    std::vector<std::unique_ptr<SqliteDatabase>> open;
    QStringList files;
    for (const QString &name : DatabaseFileNames) {
        open.push_back(std::make_unique<SqliteDatabase>());
        open.back()->open(folder.dataFile(name));
        for (const char *suffix : {"", "-wal", "-shm"})
            files << folder.dataFile(name + QLatin1String(suffix));
    }
    const auto modeOf = [](const QString &file) {
        struct stat info {};
        return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_mode & 07777 : 01000000u;
    };
    for (const QString &file : files) {
        EXPECT_EQ(modeOf(file), 0600u) << file.toStdString() << " as the build made it";
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), file.endsWith(u'b') ? 0644 : 0666), 0);
    }
    EXPECT_EQ(startOnce(), 99);
    for (const QString &file : files)
        EXPECT_EQ(modeOf(file), 0600u) << file.toStdString();
}

} // namespace
