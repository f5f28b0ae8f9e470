#pragma once

#include "core/vocabulary.h"
#include "ui/entrypoint.h"

// Screen toolbars.
struct ToolbarEntryPoints {
    // Makes the toolbar's buttons in the window's toolbar strip (first
    // build) and stands them on their line.
    EntryPoint<void()> CreateButtons;
    // Hides every button (a screen closes).
    EntryPoint<void()> HideButtons;
    // Lays the toolbar out for the open screen.
    EntryPoint<void()> ArrangeToolbar;
    // The product list's missing-data menu above 资料, and the stock-take
    // grid's copy menu at the pointer.
    EntryPoint<void()> ShowMenu_SP_ZILIAO;
    EntryPoint<void()> ShowMenu_GridPDCopy;
    // 管理's delete and restore menu of the purchase or wholesale history.
    EntryPoint<void(DocumentKind kind)> ShowMenu_Manager;

    template <typename Visitor> void visit(Visitor &&v) {
        v("CreateButtons", CreateButtons);
        v("HideButtons", HideButtons);
        v("ArrangeToolbar", ArrangeToolbar);
        v("ShowMenu_SP_ZILIAO", ShowMenu_SP_ZILIAO);
        v("ShowMenu_GridPDCopy", ShowMenu_GridPDCopy);
        v("ShowMenu_Manager", ShowMenu_Manager);
    }
};

// The one set of them, set by the subsystem's Register function.
ToolbarEntryPoints &ToolbarsEntry();
