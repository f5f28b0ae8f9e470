#include "app/programstart.h"

#include "app/subsystems.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/databasefile.h"
#include "core/instancelock.h"
#include "core/messagebox.h"
#include "core/startupvalues.h"
#include "members/membersms.h"
#include "shell/login.h"
#include "shell/mainwindow.h"
#include "ui/gridcelleditor.h"
#include "ui/zmsg.h"

#include <QApplication>

ProgramRun::ProgramRun() {
    InstallMessageBox();
    EditStartup().AppPath = ProgramFolder();
    // Held until the program ends, before any database is opened.
    m_lock = std::make_unique<InstanceLock>(Startup().AppPath + InstanceLockFileName);
    if (m_lock->takenByAnother()) {
        ShowMessage(AlreadyRunningText, QStringLiteral("h"));
        return;
    }
    // Without the lock nothing keeps a second program off this folder.
    if (m_lock->unusable()) {
        ShowMessage(LockFileUnusableText(Startup().AppPath + InstanceLockFileName), QStringLiteral("*"));
        return;
    }
    KeepDatabaseFilesPrivate(Startup().AppPath + QStringLiteral("Data/"));
    EditStartup().DesktopPath = GetDesktopPath();
    if (!InitGlobals())
        return; // the connection message has been shown

    // A grid's date box starts at the program's own today, which a fixed
    // clock (ORLINSOFT_NOW) also moves.
    SetGridToday([] { return Today(); });

    RegisterSubsystems();

    Frm0 *login = LoginForm();
    if (!login->operatorsRead()) {
        // The employees could not be read (the connection message has been
        // shown): nobody can be offered, not even the administrator alone.
        delete login;
        CloseDatabaseFile();
        return;
    }
    login->show();
    m_started = true;
}

ProgramRun::~ProgramRun() {
    if (!m_started)
        return;
    // The reverse of the start: the window with its screens and everything
    // made for it, while the registries, the caches and the application
    // they were made on are all still there.
    DestroyMainWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A member's notice still on its way is logged first, if it answers in time.
    WaitForMemberSms();
    // Closed after the last write and while the lock is still held: the log
    // is written into the file and the next start finds it at rest.
    CloseDatabaseFile();
}

int RunProgram() {
    const ProgramRun run;
    if (!run.started())
        return 1;
    return QApplication::exec();
}
