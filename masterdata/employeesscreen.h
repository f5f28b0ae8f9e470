#pragma once

#include "masterdata/listscreen.h"

// The screen 员工资料 (FrmYG): the employees of the shop.
class EmployeesScreen : public ListScreen {
public:
    explicit EmployeesScreen(ScreenHost &host);

    void open() override;
    // The bar's list rules apply, but the employee list keeps it hidden.
    SearchBarUse searchBarUse() const override { return SearchBarUse::List; }
    ToolbarPlan toolbarPlan() override;
};
