#include "masterdata/employeesscreen.h"

#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "masterdata/peoplelists.h"
#include "ui/entrypoints.h"
#include "ui/screenhost.h"

EmployeesScreen::EmployeesScreen(ScreenHost &host)
    : ListScreen(host, ScreenId::Employees, QStringLiteral("FrmYG"), QStringLiteral("GridYG"), RightEmployeesView) {
    openEditorOnDoubleClick();
}

void EmployeesScreen::Init_FrmYG(ScreenHost &host) {
    placeFrame(host.ScreenArea());
    LayOutPeopleList(m_list, EmployeeListLayout(), false);
}

void EmployeesScreen::Fill_GridYG() { ::Fill_GridYG(m_list, ThisShopId); }

void EmployeesScreen::open() {
    filterThisShop();
    Subsystems().toolbars.ArrangeToolbar();
    Fill_GridYG();
}

ToolbarPlan EmployeesScreen::toolbarPlan() {
    using TB = ToolbarButton;
    ScreenToolbar plan;
    plan.shopFilter = true;
    plan.rightBlock = {ToolbarItem(TB::XLS, QStringLiteral("导出"), {RightEmployeesExport}),
                       ToolbarItem(TB::DEL, QStringLiteral("删除"), {RightEmployeesDelete}),
                       ToolbarItem(TB::UPD, QStringLiteral("修改"), {RightEmployeesModify}),
                       ToolbarItem(TB::ADD, QStringLiteral("新增"), {RightEmployeesAdd})};
    addImportButton(plan, RightEmployeesAdd);
    return plan;
}
