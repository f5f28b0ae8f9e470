#include "shell/programstart.h"

#include "core/clock.h"
#include "core/startupvalues.h"
#include "platform/gridcelleditor.h"
#include "shell/login.h"
#include "shell/mainwindow.h"
#include "shell/relogin.h"

#include <QApplication>

int RunProgram() {
    AppPath = ProgramFolder();
    DesktopPath = GetDesktopPath();
    if (!InitGlobals())
        return 1; // the connection message has been shown

    // A grid's date box starts at the program's own today, which a fixed
    // clock (ORLINSOFT_NOW) also moves.
    SetGridToday([] { return Today(); });

    // The operator label of the title bar opens the re-login dialog.
    RegisterProcedure(QStringLiteral("Frmf"), [] { Show_Frmf(); });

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
