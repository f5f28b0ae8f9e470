/*
 * Shows the employee list and handles its toolbar: export, add, change, delete and import. Adding
 * and changing share one path, in which the list screen picks the row, the staff editor does the
 * editing and the saved cells go back to the list screen. A successful save also refreshes the
 * parts of the shell that show employee data.
 */
#include "masterdata/employeesscreen.h"

#include "core/startupvalues.h"
#include "core/numbers.h"
#include "core/vocabulary.h"
#include "masterdata/peoplelists.h"
#include "ui/entrypoints/shell.h"
#include "ui/entrypoints/staff.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/screenhost.h"
#include "ui/gridexport.h"

EmployeesScreen::EmployeesScreen(ScreenHost &host)
    : ListScreen(host, ScreenId::Employees, QStringLiteral("FrmYG"), QStringLiteral("GridYG"), RightEmployeesView) {
    openEditorOnDoubleClick();
}

void EmployeesScreen::Init_FrmYG(ScreenHost &host) {
    placeFrame(host.ScreenArea());
    LayOutPeopleList(m_list, EmployeeListLayout(), false);
}

// The colons pick the free function, since the plain name would find this method. It gets the shop
// id from the startup values.
void EmployeesScreen::Fill_GridYG() { ::Fill_GridYG(m_list, Startup().ThisShopId); }

void EmployeesScreen::ExportEmployeeList() {
    if (ListExportAllowed(m_list, RightEmployeesExport))
        ExportGrid(m_list, {QStringLiteral("员工资料")});
}

// The shop filter is set before the toolbar is arranged and the list filled. This opening places
// no search bar.
void EmployeesScreen::open() {
    filterThisShop();
    ToolbarsEntry().ArrangeToolbar();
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

bool EmployeesScreen::run(ToolbarButton button) {
    if (button == ToolbarButton::XLS) {
        ExportEmployeeList();
        return true;
    }
    if (button == ToolbarButton::ADD || button == ToolbarButton::UPD) {
        const bool adding = button == ToolbarButton::ADD;
        // The return type is spelled out because the lambda returns either nullopt or the cells,
        // and these do not deduce to one type.
        const bool saved =
            editRecord(adding, adding ? RightEmployeesAdd : RightEmployeesModify, [this](int row) -> std::optional<QStringList> {
                EmployeeEditorRequest request;
                // Row 0 stands for a new employee, so id, cache index and key keep their defaults;
                // for an existing one they are read from columns 2, 3 and 4.
                request.adding = row == 0;
                if (row > 0) {
                    request.id = ValWhole(m_list.text(row, 2));
                    request.cacheIndex = static_cast<int>(ValWhole(m_list.text(row, 3)));
                    request.key = ValWhole(m_list.text(row, 4));
                }
                const std::optional<SavedEmployee> saved = StaffEntry().Fzyg(request);
                // An editor closed without a result passes nullopt on, so there are no cells for
                // the list.
                if (!saved)
                    return std::nullopt;
                return saved->cells;
            });
        // An employee's rights and name show in the side bar and the title.
        if (saved) {
            // The side bar is rebuilt after adding and changing alike, the title only after a
            // change.
            ShellEntry().RebuildSideBar();
            if (!adding)
                ShellEntry().Init_LabelTitle();
        }
        return true;
    }
    if (button != ToolbarButton::DEL)
        return ListScreen::run(button); // 资料导入
    // The button counts as handled whatever comes of the deletion.
    deleteRecord(RightEmployeesDelete, MasterTable::Employees);
    return true;
}
