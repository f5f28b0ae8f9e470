/*
 * Fills the table of shell entry points with thin lambdas and registers two build steps, so
 * callers can reach the search bar, side bar and dialogs through the table.
 */
#include "shell/shellentrypoints.h"

#include "shell/mainwindow.h"
#include "shell/relogin.h"
#include "shell/searchbar.h"
#include "shell/sidebar.h"
#include "ui/entrypoints/shell.h"
#include "ui/screenhost.h"

void RegisterShell() {
    ShellEntryPoints &shell = ShellEntry();
    shell.ResetSearchBox = [] { ResetSearchBox(); };
    shell.SelectSearchText = [] { SelectSearchText(); };
    shell.Init_FrmSR = [] { Init_FrmSR(); };
    shell.RebuildSideBar = [] { Init_CmdBut(1); };
    shell.Init_LabelTitle = [] { MainWindow()->Init_LabelTitle(); };
    shell.ImgChkSR_Click = [] { ImgChkSR_Click(); };
    shell.Frmf = [](ReLoginPage page) { Show_Frmf(page); };
    shell.EditAttendanceNote = [](const AttendanceNoteRequest &day) { return Show_AttendanceNote(day); };
    // A first build passes mode 0, which also sets the pictures; later builds pass 2, which moves
    // just the right-hand pair.
    RegisterBuildStep(BuildStep::CmdBut, [](ScreenHost &, bool firstBuild) { Init_CmdBut(firstBuild ? 0 : 2); });
    RegisterBuildStep(BuildStep::FrmSR, [](ScreenHost &, bool) { Init_FrmSR(); });
}
