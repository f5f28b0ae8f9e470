#pragma once

#include "caches/docnumbers.h"
#include "ui/screen.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>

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

// What a subsystem needs of the main window. The main window implements it;
// subsystems reach the window only through it. It also keeps the screens
// made for the window and which of them is open.
class ScreenHost {
public:
    ScreenHost();
    virtual ~ScreenHost();
    ScreenHost(const ScreenHost &) = delete;
    ScreenHost &operator=(const ScreenHost &) = delete;

    // Tells this window from every other, one made after it at the same
    // address too.
    std::uint64_t serial() const { return m_serial; }

    // The main window itself, as the parent and owner of dialogs.
    virtual QWidget *MainWidget() = 0;
    // A new screen frame over the screen area, hidden and in the panel
    // colour; the window hides it with the others when a screen closes.
    virtual QFrame *NewScreenFrame(const QString &objectName) = 0;
    // The area the border leaves free for screens, in pixels of the window,
    // and the same area reaching down to the bottom edge (no toolbar).
    virtual QRect ScreenArea() const = 0;
    virtual QRect ScreenAreaWithoutToolbar() const = 0;
    virtual QFrame *FrmTool() const = 0;   // the toolbar strip
    virtual QFrame *FrmSR() const = 0;     // the search bar, inside the toolbar strip
    virtual QFrame *FrmPB() const = 0;     // the progress frame
    virtual QProgressBar *PB1() const = 0; // its bar
    virtual NoticeFrame *Notice() const = 0;
    // A long run's progress that can be cancelled: FrmPB shows PB1 running
    // with a 取消 button beside it; 取消 and Esc call cancel. Hidden again,
    // FrmPB as it was, by HideCancellableProgress.
    virtual void ShowCancellableProgress(const std::function<void()> &cancel);
    virtual void HideCancellableProgress();
    // The arrow hint above the right end of the toolbar (Init_Frame2 mode 1).
    virtual void ShowArrowHint() = 0;
    // True while the window is built for the first time (not yet visible);
    // false on a rebuild after maximise or restore.
    virtual bool IsFirstBuild() const = 0;

    // The screen of that id made for this window, made now when it has not
    // been; null for a screen nobody registered.
    Screen *screen(ScreenId id);
    // The open screen; null while none is.
    Screen *ActiveScreen();
    std::optional<ScreenId> ActiveScreenId() const { return m_active; }
    // Opens a screen as a side-bar click does: the open one closes, the
    // mode words name the new one, its view right is asked (the notice
    // explains a missing one), its opener runs and its frames show.
    void OpenScreen(ScreenId id);

protected:
    // The window's part of opening: every screen frame, the search bar and
    // the toolbar hidden; then the screen's frames and, as it asks, the
    // search bar and the toolbar shown.
    virtual void HideScreens() = 0;
    virtual void ShowScreen(Screen &screen) = 0;
    // Drops the screens made for this window (the window is going).
    void ReleaseScreens();

private:
    std::uint64_t m_serial;
    std::optional<ScreenId> m_active;
};

template <typename T> T &ScreenSlot<T>::get(ScreenHost &host) {
    if (!m_object || m_serial != host.serial()) {
        reset();
        if constexpr (std::is_constructible_v<T, ScreenHost &>)
            m_object = m_factory ? m_factory(host) : std::make_unique<T>(host);
        else
            m_object = m_factory(host);
        madeFor(host.serial());
    }
    return *m_object;
}

template <typename T> T *ScreenSlot<T>::find(const ScreenHost &host) const {
    return m_object && m_serial == host.serial() ? m_object.get() : nullptr;
}

// The main window once it exists; null before.
ScreenHost *Host();
void SetScreenHost(ScreenHost *host);

template <typename T> T *ScreenOf(ScreenId id) {
    ScreenHost *host = Host();
    return host ? dynamic_cast<T *>(host->screen(id)) : nullptr;
}

// The main window's progress frame over a long save: FrmPB shows PB1 with
// its maximum; each step sets the bar and lets window events run so that it
// paints, while the input block holds the window's commands; the end fills
// and hides it. Nothing shows without a main window.
class HostProgress {
public:
    explicit HostProgress(int maximum, int value = 0);
    ~HostProgress();
    HostProgress(const HostProgress &) = delete;
    HostProgress &operator=(const HostProgress &) = delete;
    void step(int value);

private:
    InputBlock m_block;
};

// A subsystem's build step. firstBuild: fill lists, combos, drafts, numbers
// and dates; otherwise lay out only.
using BuildStepHook = std::function<void(ScreenHost &host, bool firstBuild)>;

// Installs a step of a subsystem that is no screen (the side bar, the search
// bar, the toolbar's arrangement); the screens registered for a step are
// built after it. The window's own steps cannot be replaced; an empty hook
// gives the step back. Call before the window loads.
void RegisterBuildStep(int step, BuildStepHook hook);
// The hook installed for a step; empty for none.
BuildStepHook FindBuildStep(int step);

// The document-number display: each screen installs the target it owns
// (the till's number box, a stock screen's number button, the party
// editor's number); NextDocNumber's numbers reach the owner of their
// target. An empty function removes the target.
using DocNumberShow = std::function<void(const QString &number)>;
void InstallDocNumberTarget(DocNumberTarget target, DocNumberShow show);
