#include "masterdata/employeesscreen.h"

#include "core/vocabulary.h"
#include "ui/entrypoints.h"

EmployeesScreen::EmployeesScreen(ScreenHost &host)
    : ListScreen(host, ScreenId::Employees, QStringLiteral("FrmYG"), RightEmployeesView) {}

void EmployeesScreen::open() {
    filterThisShop();
    Subsystems().toolbars.ArrangeToolbar();
}

ToolbarPlan EmployeesScreen::toolbarPlan() {
    using TB = ToolbarButton;
    ScreenToolbar plan;
    plan.shopFilter = true;
    plan.rightBlock = {ToolbarItem(TB::XLS, QStringLiteral("导出"), {RightEmployeesExport}),
                       ToolbarItem(TB::DEL, QStringLiteral("删除"), {RightEmployeesDelete}),
                       ToolbarItem(TB::UPD, QStringLiteral("修改"), {RightEmployeesModify}),
                       ToolbarItem(TB::ADD, QStringLiteral("新增"), {RightEmployeesAdd})};
    return plan;
}
