#pragma once

#include <QString>
#include <functional>

// The report filter pickers (选供货商, 选会员, 选员工, 选商品) and the two
// date buttons: each opens its picker dialog in the right mode; the
// dialog writes the choice back into the button.

enum class FilterButton { Supplier, Member, Employee, Product, DateFrom, DateTo };

enum class PickerDialog { None, Products, Employees, Parties, Date };

struct PickerPlan {
    PickerDialog dialog = PickerDialog::None;
    QString editMode; // for the time of the dialog
    QString subMode;
    // 考勤历史 runs again after its employee pick, chosen or not.
    bool refreshAttendance = false;
    bool operator==(const PickerPlan &) const = default;
};

PickerPlan PlanPicker(FilterButton button, const QString &screen,
                      const std::function<bool(const QString &right)> &holds);

// Fmin.ButtonGH_Click, ButtonHY_Click, ButtonYG_Click, ButtonSP_Click,
// ButtonM1_Click and ButtonM2_Click on CurrentScreen.
void RunPicker(FilterButton button);
