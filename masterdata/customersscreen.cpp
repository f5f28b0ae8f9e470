#include "masterdata/customersscreen.h"

#include "core/vocabulary.h"
#include "ui/entrypoints.h"

CustomersScreen::CustomersScreen(ScreenHost &host)
    : ListScreen(host, ScreenId::Customers, QStringLiteral("FrmKH"), RightCustomersView,
                 {{1, SortBy(SortGrid::List, 11, 1)}, {2, SortBy(SortGrid::List, 10, 1)}}) {}

void CustomersScreen::open() {
    filterThisShop();
    placeSearchBarAndToolbar();
}

void CustomersScreen::opened() { Subsystems().shell.ResetSearchBox(); }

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
    return plan;
}
