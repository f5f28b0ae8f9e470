#include "shell/shellentrypoints.h"

#include "shell/mainwindow.h"
#include "shell/relogin.h"
#include "shell/searchbar.h"
#include "shell/sidebar.h"
#include "ui/entrypoints.h"
#include "ui/screenhost.h"

void RegisterShell() {
    ShellEntryPoints &shell = Subsystems().shell;
    shell.ResetSearchBox = [] { ResetSearchBox(); };
    shell.SelectSearchText = [] { SelectSearchText(); };
    shell.Init_FrmSR = [] { Init_FrmSR(); };
    shell.RebuildSideBar = [] { Init_CmdBut(1); };
    shell.Init_LabelTitle = [] { MainWindow()->Init_LabelTitle(); };
    shell.ImgChkSR_Click = [] { ImgChkSR_Click(); };
    shell.Frmf = [](ReLoginPage page) { Show_Frmf(page); };
    // The note page edits the day chosen in 考勤历史's grid and counts its
    // summary again after a save.
    SetAttendanceNoteHooks({[] { return Subsystems().reports.ReportGrid(1); },
                            [] {
                                if (GridModel *history = Subsystems().reports.ReportGrid(1))
                                    Subsystems().staff.FillAttendanceSummary(*history);
                            }});
    RegisterBuildStep(BuildStep::CmdBut, [](ScreenHost &, bool firstBuild) { Init_CmdBut(firstBuild ? 0 : 2); });
    RegisterBuildStep(BuildStep::FrmSR, [](ScreenHost &, bool) { Init_FrmSR(); });
}
