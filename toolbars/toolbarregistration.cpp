/*
 * Hooks the toolbar functions into the callback tables through which other code reaches them:
 * entry points, a build step, the product filter caption and the date range target. The date range
 * callbacks look up the host, the open screen and its filter anew on each call, so a change of
 * screen needs no new registration. Where one of these is missing they do nothing or return an
 * empty text.
 */
#include "toolbars/toolbarregistration.h"

#include "core/dateranges.h"
#include "core/popupcommands.h"
#include "toolbars/toolbar.h"
#include "toolbars/toolbarbuttonset.h"
#include "toolbars/toolbarmenus.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/notice.h"
#include "ui/screenhost.h"

namespace {

Screen *openScreen() { return Host() ? Host()->ActiveScreen() : nullptr; }

ReportFilter *openFilter() {
    Screen *screen = openScreen();
    return screen ? screen->filter() : nullptr;
}

void setCaption(ToolbarButton button, const QString &caption) {
    ToolbarButtonSet *toolbar = Toolbar();
    if (CommandButton *b = toolbar ? toolbar->button(button) : nullptr)
        b->setCaption(caption);
}

// A preset's range goes into the open screen's filter and onto the two
// date buttons.
void setRange(const QString &from, const QString &to) {
    // Without a filter the captions stay as they are too, so the buttons do not show a range that
    // no screen holds.
    ReportFilter *filter = openFilter();
    if (!filter)
        return;
    // A text that does not fit the pattern gives a null QDate, and that still replaces the old
    // date.
    filter->from = QDate::fromString(from, QStringLiteral("yyyy-MM-dd"));
    filter->to = QDate::fromString(to, QStringLiteral("yyyy-MM-dd"));
    // The caption comes from the stored date, not from the incoming text, so button and filter
    // agree.
    setCaption(ToolbarButton::M1, DateCaption(filter->from));
    setCaption(ToolbarButton::M2, DateCaption(filter->to));
}

} // namespace

void RegisterToolbars() {
    ToolbarEntryPoints &toolbars = ToolbarsEntry();
    toolbars.CreateButtons = [] { Toolbar(); };
    toolbars.HideButtons = [] { HideToolbarButtons(); };
    toolbars.ArrangeToolbar = [] { ArrangeToolbar(); };
    toolbars.ShowMenu_SP_ZILIAO = [] { ShowMenu_SP_ZILIAO(); };
    toolbars.ShowMenu_GridPDCopy = [] { ShowMenu_GridPDCopy(); };
    toolbars.ShowMenu_Manager = [](DocumentKind kind) { ShowMenu_Manager(kind); };
    RegisterBuildStep(BuildStep::ArrangeToolbar, [](ScreenHost &, bool) { ArrangeToolbar(); });

    PopupTargets().setProductFilterCaption = [](const QString &caption) { setCaption(ToolbarButton::JG, caption); };

    // The callbacks go by position: read the start, read the end, set both, hide the notice, tell
    // the screen. setRange does not notify the screen itself; that is left to the last one.
    SetDateRangeTarget({[] {
                            const ReportFilter *filter = openFilter();
                            return filter ? DateCaption(filter->from) : QString();
                        },
                        [] {
                            const ReportFilter *filter = openFilter();
                            return filter ? DateCaption(filter->to) : QString();
                        },
                        setRange,
                        [] {
                            if (Host() && Host()->Notice())
                                Host()->Notice()->hide();
                        },
                        [] {
                            if (Screen *screen = openScreen())
                                screen->filterChanged(true);
                        }});
}
