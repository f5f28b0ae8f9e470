#pragma once

#include "platform/gridmodel.h"
#include "ui/pickrequests.h"

#include <QString>
#include <functional>
#include <optional>

// The employee picker's logic (Frm6, "选择员工") without a window: the list of
// employees from the employee cache, its search, the keys of the search box
// and the answers. It owns the list's grid model.
class EmployeePicker {
public:
    static const QString ColumnLayout;
    static const QString NoRowText;

    explicit EmployeePicker(const EmployeePickRequest &request);

    GridModel &Grid1() { return m_grid; }
    const GridModel &Grid1() const { return m_grid; }
    const EmployeePickRequest &request() const { return m_request; }

    // Init_Frm6Grid and Fill_EmployeeList: the grid laid out and the
    // opening list.
    void Init_Frm6();
    // The employees in service of this shop and of all shops.
    void Fill_EmployeeList();
    // The employees in service of every shop whose name or number holds the
    // text in upper case; a single match is selected.
    void Search_EmployeeList(const QString &text);
    // Up and Down in the search box: the selection moves, wrapping round.
    void moveSelection(int step);

    // Whether the caller takes the pick (and the request is for an
    // employee).
    bool answersRequest() const;

    // 选择: the employee of the active row; none with the hint shown when no
    // row is active (the dialog stays open), none without a target (it
    // closes). `closes` tells the form whether to close.
    std::optional<EmployeePick> CMD_Ok_Click(bool *closes);
    // 取消选择: the empty pick, or none (the dialog stays open) without a target.
    std::optional<EmployeePick> CMD_Server_Click();

private:
    void addRow(int index);

    EmployeePickRequest m_request;
    GridModel m_grid;
};
