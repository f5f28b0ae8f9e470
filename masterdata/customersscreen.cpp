/*
 * Shows the member list with its search, toolbar, export and record commands on top of the shared
 * list screen. Opening filters by shop, places the bars, fills the list and then adds the counts
 * by level. Searching refills the list without those counts.
 */
#include "masterdata/customersscreen.h"

#include "caches/membercache.h"
#include "core/searchwords.h"
#include "core/numbers.h"
#include "core/vocabulary.h"
#include "masterdata/peoplelists.h"
#include "ui/entrypoints/shell.h"
#include "ui/screenhost.h"
#include "ui/gridexport.h"

CustomersScreen::CustomersScreen(ScreenHost &host)
    : ListScreen(host, ScreenId::Customers, QStringLiteral("FrmKH"), QStringLiteral("GridKH"), RightCustomersView,
                 {{1, SortBy(SortGrid::List, 11, 1)}, {2, SortBy(SortGrid::List, 10, 1)}}) {
    openEditorOnDoubleClick();
}

void CustomersScreen::Init_FrmKH(ScreenHost &host) {
    placeFrame(host.ScreenArea());
    LayOutPeopleList(m_list, MemberListLayout(), true);
}

void CustomersScreen::Fill_GridKH() { FillPartyList(m_list, MemberParty, SearchWords(searchText())); }

// The leading colons are needed: without them the name finds this method, which takes no argument.
void CustomersScreen::CountMembersByLevel() { ::CountMembersByLevel(m_list); }

// The counting comes last because it works on the rows the fill has just put into the list.
void CustomersScreen::open() {
    filterThisShop();
    placeSearchBarAndToolbar();
    Fill_GridKH();
    CountMembersByLevel();
}

void CustomersScreen::opened() { ShellEntry().ResetSearchBox(); }

// Fill_GridKH takes its words from searchText() and not from this argument, so the text is kept
// first. While the frame is hidden nothing is filled; open() does that later.
void CustomersScreen::searchTextChanged(const QString &text, SearchMode mode) {
    keepSearch(text, mode);
    if (frameShown())
        Fill_GridKH();
}

// The deposit and points buttons name no right here, unlike the others; importing hangs on the
// right to add.
ToolbarPlan CustomersScreen::toolbarPlan() {
    using TB = ToolbarButton;
    ScreenToolbar plan;
    plan.width = ToolbarWidth::List;
    plan.shopFilter = true;
    plan.rightBlock = {ToolbarItem(TB::XLS, QStringLiteral("导出"), {RightCustomersExport}),
                       ToolbarItem(TB::DEL, QStringLiteral("删除"), {RightCustomersDelete}),
                       ToolbarItem(TB::UPD, QStringLiteral("修改"), {RightCustomersModify}),
                       ToolbarItem(TB::ADD, QStringLiteral("新增"), {RightCustomersAdd}),
                       ToolbarItem(TB::PX1, QStringLiteral("存款")),
                       ToolbarItem(TB::PX2, QStringLiteral("积分"))};
    addImportButton(plan, RightCustomersAdd);
    return plan;
}

void CustomersScreen::ExportCustomerList() {
    if (ListExportAllowed(m_list, RightCustomersExport))
        ExportGrid(m_list, {QStringLiteral("会员资料")});
}

bool CustomersScreen::run(ToolbarButton button) {
    if (button == ToolbarButton::XLS) {
        ExportCustomerList();
        return true;
    }
    // All buttons but the export go on to the shared handler, with the rights in the order add,
    // modify, delete.
    return runPartyRecord(button, ScreenId::Customers, false, {RightCustomersAdd, RightCustomersModify, RightCustomersDelete});
}
