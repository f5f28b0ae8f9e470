#include "toolbars/toolbarregistration.h"

#include "core/dateranges.h"
#include "core/journal.h"
#include "core/numbers.h"
#include "core/popupcommands.h"
#include "toolbars/managercommands.h"
#include "toolbars/toolbar.h"
#include "toolbars/toolbarbuttonset.h"
#include "toolbars/toolbarcommands.h"
#include "toolbars/toolbarmenus.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints.h"
#include "ui/notice.h"
#include "ui/screenhost.h"

namespace {

QString captionOf(ToolbarButton button) {
    const CommandButton *b = Toolbar().button(button);
    return b ? b->caption() : QString();
}

void setCaption(ToolbarButton button, const QString &caption) {
    if (CommandButton *b = Toolbar().button(button))
        b->setCaption(caption);
}

} // namespace

void RegisterToolbars() {
    ToolbarEntryPoints &toolbars = Subsystems().toolbars;
    toolbars.Load_FrmTool = [](QFrame *frame) {
        if (Toolbar().create(frame))
            ConnectToolbarCommands(Toolbar());
    };
    toolbars.Buttons = [] { return Toolbar().all(); };
    toolbars.Button = [](ToolbarButton button) { return Toolbar().button(button); };
    toolbars.ArrangeToolbar = [] { ArrangeToolbar(); };
    toolbars.ArrangeReportToolbar = [](int layoutMode) {
        ArrangeReportToolbar(layoutMode == 0 ? LayoutMode::Open : LayoutMode::Relayout);
    };
    toolbars.ArrangeStockTakeToolbar = [] { ArrangeStockTakeToolbar(); };
    toolbars.ShowMenu_GridPDCopy = [] { ShowMenu_GridPDCopy(); };
    RegisterBuildStep(BuildStep::ArrangeToolbar, [](ScreenHost &, bool) { ArrangeToolbar(); });

    PopupCommandTargets &menus = PopupTargets();
    menus.deletePurchaseDoc = [] { ManageDocument(ManagedDocument::Purchase, ManagerAction::Delete); };
    menus.restorePurchaseDoc = [] { ManageDocument(ManagedDocument::Purchase, ManagerAction::Restore); };
    menus.deleteWholesaleDoc = [] { ManageDocument(ManagedDocument::Wholesale, ManagerAction::Delete); };
    menus.restoreWholesaleDoc = [] { ManageDocument(ManagedDocument::Wholesale, ManagerAction::Restore); };
    menus.setProductFilterCaption = [](const QString &caption) { setCaption(ToolbarButton::JG, caption); };

    SetDateRangeTarget({[] { return captionOf(ToolbarButton::M1); },
                        [] { return captionOf(ToolbarButton::M2); },
                        [](const QString &from, const QString &to) {
                            setCaption(ToolbarButton::M1, from);
                            setCaption(ToolbarButton::M2, to);
                        },
                        [] {
                            if (Host() && Host()->Notice())
                                Host()->Notice()->hide();
                        },
                        [] { Subsystems().reports.Command2_Click(-1); }});

    // The schedule's journal rows belong to the shop its toolbar filters on.
    JournalSources sources = CurrentJournalSources();
    sources.scheduleShop = [] {
        const CommandButton *shop = Toolbar().button(ToolbarButton::BD);
        return shop ? ValWhole(shop->tag()) : std::int64_t{0};
    };
    SetJournalSources(sources);
}
