/*
 * Keeps the supplier grid in step with the search text and answers the toolbar. The constructor
 * and Init_FrmGH set up the screen and its columns; open then places the search bar and toolbar
 * and fills the grid, and a later search change refills it. A click goes through run, which
 * exports the list itself and leaves the other buttons to runPartyRecord.
 */
#include "masterdata/suppliersscreen.h"

#include "caches/membercache.h"
#include "core/searchwords.h"
#include "core/numbers.h"
#include "core/vocabulary.h"
#include "masterdata/peoplelists.h"
#include "ui/entrypoints/shell.h"
#include "ui/screenhost.h"
#include "ui/gridexport.h"

SuppliersScreen::SuppliersScreen(ScreenHost &host)
    : ListScreen(host, ScreenId::Suppliers, QStringLiteral("FrmGH"), QStringLiteral("GridGH"), RightSuppliersView) {
    openEditorOnDoubleClick();
}

void SuppliersScreen::Init_FrmGH(ScreenHost &host) {
    placeFrame(host.ScreenArea());
    LayOutPeopleList(m_list, SupplierListLayout(), true);
}

void SuppliersScreen::Fill_GridGH() { FillPartyList(m_list, SupplierParty, SearchWords(searchText())); }

void SuppliersScreen::open() {
    placeSearchBarAndToolbar();
    Fill_GridGH();
}

void SuppliersScreen::opened() { ShellEntry().ResetSearchBox(); }

void SuppliersScreen::searchTextChanged(const QString &text, SearchMode mode) {
    keepSearch(text, mode);
    // A hidden frame needs no refill, since open fills the grid again.
    if (frameShown())
        Fill_GridGH();
}

ToolbarPlan SuppliersScreen::toolbarPlan() {
    using TB = ToolbarButton;
    ScreenToolbar plan;
    plan.placeSearchFrame = true;
    plan.rightBlock = {ToolbarItem(TB::XLS, QStringLiteral("导出"), {RightSuppliersExport}),
                       ToolbarItem(TB::DEL, QStringLiteral("删除"), {RightSuppliersDelete}),
                       ToolbarItem(TB::UPD, QStringLiteral("修改"), {RightSuppliersModify}),
                       ToolbarItem(TB::ADD, QStringLiteral("新增"), {RightSuppliersAdd})};
    addImportButton(plan, RightSuppliersAdd);
    return plan;
}

void SuppliersScreen::ExportSupplierList() {
    // The right is asked for here too, so a call that does not come from the button is held to it.
    if (ListExportAllowed(m_list, RightSuppliersExport))
        ExportGrid(m_list, {QStringLiteral("供货资料")});
}

bool SuppliersScreen::run(ToolbarButton button) {
    if (button == ToolbarButton::XLS) {
        ExportSupplierList();
        return true;
    }
    // The rights go in the order add, modify, delete, the reverse of the buttons above.
    return runPartyRecord(button, ScreenId::Suppliers, true, {RightSuppliersAdd, RightSuppliersModify, RightSuppliersDelete});
}
