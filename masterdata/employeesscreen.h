#pragma once

#include "masterdata/listscreen.h"

// The screen 员工资料 (FrmYG): the employees of this shop, in service first.
class EmployeesScreen : public ListScreen {
public:
    explicit EmployeesScreen(ScreenHost &host);

    // The frame over the screen area and the list's layout.
    void Init_FrmYG(ScreenHost &host);
    void Fill_GridYG();

    void build(ScreenHost &host, bool firstBuild) override { Init_FrmYG(host); }
    // The toolbar, then the list.
    void open() override;
    // The bar's list rules apply, but the employee list keeps it hidden.
    SearchBarUse searchBarUse() const override { return SearchBarUse::List; }
    ToolbarPlan toolbarPlan() override;
    bool run(ToolbarButton button) override;
    // 导出 under its right: the list on the desktop.
    void ExportEmployeeList();
};
