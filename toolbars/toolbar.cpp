/*
 * Joins the toolbar's widgets to its layout. ArrangeToolbar gathers the inputs from screen,
 * window, rights and options, reads the buttons as they stand, has LayOutToolbar compute a new
 * state and applies it. The button set is created and connected together, on first use.
 */
#include "toolbars/toolbar.h"

#include "core/optionindices.h"
#include "core/options.h"
#include "core/rights.h"
#include "platform/twips.h"
#include "toolbars/toolbarbuttonset.h"
#include "toolbars/toolbarcommands.h"
#include "ui/screenhost.h"

#include <QFrame>

namespace {

ScreenSlot<ToolbarButtonSet> &slot() {
    static ScreenSlot<ToolbarButtonSet> toolbar([](ScreenHost &host) {
        auto set = std::make_unique<ToolbarButtonSet>(host);
        ConnectToolbarCommands(*set);
        return set;
    });
    return toolbar;
}

} // namespace

ToolbarButtonSet *Toolbar() {
    ScreenHost *host = Host();
    return host ? &slot().get(*host) : nullptr;
}

void ResetToolbar() { slot().reset(); }

// Without a main window the width and search frame keep their defaults.
ToolbarInputs CurrentToolbarInputs(Screen &screen) {
    ToolbarInputs in;
    in.plan = screen.toolbarPlan();
    if (const ReportFilter *filter = screen.filter())
        in.filter = *filter;
    if (ScreenHost *host = Host()) {
        in.toolbarWidth = PixelsToTwips(host->FrmTool()->width());
        const QFrame *search = host->FrmSR();
        in.searchFrame = {PixelsToTwips(search->x()), PixelsToTwips(search->width())};
    }
    // Rights are looked up when the layout asks, not copied here.
    in.holds = [](const QString &right) { return HasRight(right) > 0; };
    in.useReportPrinter = CurrentOptions().checked(OptionCheck::UseReportPrinter);
    return in;
}

void ApplyToolbarLayout(const ToolbarLayout &layout) {
    ToolbarButtonSet *toolbar = Toolbar();
    if (!toolbar)
        return;
    toolbar->apply(layout.buttons);
    if (!layout.placeSearchFrame)
        return;
    // Toolbar() was not null, so Host() is not null here either.
    QFrame *search = Host()->FrmSR();
    search->move(TwipsToPixels(60), TwipsToPixels(75));
    search->show();
    search->raise();
}

void ArrangeToolbar() {
    ScreenHost *host = Host();
    Screen *screen = host ? host->ActiveScreen() : nullptr;
    ToolbarButtonSet *toolbar = Toolbar();
    if (!screen || !toolbar)
        return;
    ApplyToolbarLayout(LayOutToolbar(CurrentToolbarInputs(*screen), toolbar->read()));
}

// A layout leaves the buttons it does not place as they were read, so ones still showing from an
// earlier layout stay until hidden.
void HideToolbarButtons() {
    if (ToolbarButtonSet *toolbar = Toolbar())
        for (CommandButton *button : toolbar->all())
            button->hide();
}
