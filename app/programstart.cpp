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
#include "ui/gridcelleditor.h"
#include "ui/zmsg.h"

#include <QApplication>

int RunProgram() {
    InstallMessageBox();
    AppPath = ProgramFolder();
    // Held until the program ends, before any database is opened.
    const InstanceLock lock(AppPath + InstanceLockFileName);
    if (lock.takenByAnother()) {
        ShowMessage(AlreadyRunningText, QStringLiteral("h"));
        return 1;
    }
    KeepDatabaseFilesPrivate(AppPath + QStringLiteral("Data/"));
    DesktopPath = GetDesktopPath();
    if (!InitGlobals())
        return 1; // the connection message has been shown

    // A grid's date box starts at the program's own today, which a fixed
    // clock (ORLINSOFT_NOW) also moves.
    SetGridToday([] { return Today(); });

    RegisterSubsystems();

    Frm0 *login = LoginForm();
    if (!login->operatorsRead()) {
        // The employees could not be read (the connection message has been
        // shown): nobody can be offered, not even the administrator alone.
        delete login;
        return 1;
    }
    login->show();
    const int code = QApplication::exec();
    // A member's notice still on its way is logged first, if it answers in time.
    WaitForMemberSms();
    // Closed while the lock is still held: the next start finds the file at rest.
    CloseDatabaseFile();
    return code;
}
