#pragma once

#include "caches/docnumbers.h"

#include <QRect>
#include <QString>
#include <functional>

class NoticeFrame;
class QFrame;
class QProgressBar;
class QWidget;

// The build steps of the main window, in their fixed order. Later steps rely
// on the geometry of earlier ones: every screen frame lies inside the border
// of step 1 and above the toolbar of step 4.
namespace BuildStep {
enum : int {
    Border = 1,      // Init_Border: frame pieces, title bar, caption buttons
    LabelTitle,      // Init_LabelTitle: title-bar links by rights
    CmdBut,          // Init_CmdBut: the side bar (0 first build, 2 rebuild)
    FrmTool,         // Init_FrmTool: the toolbar strip
    Frame2,          // Init_Frame2 mode 0: the arrow hint
    FrmSR,           // Init_FrmSR: the search bar (FrmKH disabled around it)
    FrmPB,           // Init_FrmPB: the progress frame
    FrmG0,           // general list frame
    FrmDP,           // shop list frame and its fill
    FrmSZ,           // Load_FrmSZ: the settings page and every shop option
    FrmLB,           // code-table screen
    FrmYG,           // employee list
    FrmFL,           // category filter
    FrmSP,           // product list
    FrmKH,           // member and customer list
    FrmGH,           // supplier list
    FrmKQ,           // shift schedule
    FrmTJ,           // special prices
    FrmKC,           // stock screen
    FrmCG,           // purchase screen
    FrmPD,           // stock-taking screen
    FrmRK,           // stock-in screen
    FrmCK,           // stock-out screen
    FrmPF,           // wholesale screen
    FrmLS,           // retail till
    FrmSF,           // receivables and payables
    RelayoutReport,  // the open report, when one is shown
    ArrangeToolbar,  // the toolbar for the current screen
};
constexpr int Count = 28;

// Steps 1, 2, 4, 5 and 7 are the window's own; no subsystem replaces them.
constexpr bool IsWindowsOwn(int step) {
    return step == Border || step == LabelTitle || step == FrmTool || step == Frame2 || step == FrmPB;
}
} // namespace BuildStep

// The name of the screen frame a step lays out ("FrmLS" for the till, "FrmBG"
// for the report area, "FrmSR" for the search bar); "" for the steps that own
// no frame of their own (1 to 5, 7 and 28).
QString BuildStepFrameName(int step);

// What a subsystem needs of the main window. The main window implements it;
// subsystems reach the window only through it.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    // The main window itself, as the parent and owner of dialogs.
    virtual QWidget *MainWidget() = 0;
    // The screen frame of that name, made empty and hidden on first use and
    // kept for the window's life; FindScreenFrame does not make one.
    virtual QFrame *ScreenFrame(const QString &name) = 0;
    virtual QFrame *FindScreenFrame(const QString &name) const = 0;
    // The area the border leaves free for screens, in pixels of the window.
    virtual QRect ScreenArea() const = 0;
    virtual QFrame *FrmTool() const = 0;   // the toolbar strip
    virtual QFrame *FrmPB() const = 0;     // the progress frame
    virtual QProgressBar *PB1() const = 0; // its bar
    virtual NoticeFrame *Notice() const = 0;
    // The arrow hint above the right end of the toolbar (Init_Frame2 mode 1).
    virtual void ShowArrowHint() = 0;
    // True while the window is built for the first time (not yet visible);
    // false on a rebuild after maximise or restore.
    virtual bool IsFirstBuild() const = 0;
};

// The main window once it exists; null before.
ScreenHost *Host();
void SetScreenHost(ScreenHost *host);

// A subsystem's build step. firstBuild: fill lists, combos, drafts, numbers
// and dates; otherwise lay out only.
using BuildStepHook = std::function<void(ScreenHost &host, bool firstBuild)>;

// Installs the step of a subsystem (steps 3, 6 and 8 to 28); it replaces the
// empty frame that the window lays out while no subsystem has claimed the
// step. The window's own steps cannot be replaced; an empty hook gives the
// step back. Call before the window loads.
void RegisterBuildStep(int step, BuildStepHook hook);
// The hook installed for a step; empty for none.
BuildStepHook FindBuildStep(int step);

// The document-number display: each screen installs the target it owns
// (the till's number box, a stock screen's number button, the party
// editor's number); NextDocNumber's numbers reach the owner of their
// target. An empty function removes the target.
using DocNumberShow = std::function<void(const QString &number)>;
void InstallDocNumberTarget(DocNumberTarget target, DocNumberShow show);
