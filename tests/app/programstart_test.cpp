#include "app/programstart.h"
#include "core/messagebox.h"
#include "tests/support/loginfixture.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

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

} // namespace
