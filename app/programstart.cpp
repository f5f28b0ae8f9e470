#include "app/programstart.h"

#include "app/subsystems.h"
#include "core/clock.h"
#include "core/startupvalues.h"
#include "shell/login.h"
#include "ui/gridcelleditor.h"
#include "ui/zmsg.h"

#include <QApplication>

int RunProgram() {
    InstallMessageBox();
    AppPath = ProgramFolder();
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
    return QApplication::exec();
}
