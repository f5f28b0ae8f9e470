#include "toolbars/filtercommands.h"

#include "core/rights.h"
#include "core/vocabulary.h"
#include "ui/entrypoints.h"

namespace {

// A history's picker stands in its left block, which shows only under the
// report's view right; the picker asks for it again.
bool viewHeld(const QString &right, const std::function<bool(const QString &)> &holds) {
    return holds && holds(right);
}

} // namespace

PickerPlan PlanPicker(FilterButton button, const QString &screen,
                      const std::function<bool(const QString &right)> &holds) {
    using namespace ScreenTitle;
    switch (button) {
    case FilterButton::Supplier:
        if (screen == PurchaseHistoryScreen && viewHeld(RightPurchaseHistory, holds))
            return {PickerDialog::Parties, {}, PartyPickKind::PickSupplier};
        return {};
    case FilterButton::Member:
        if ((screen == WholesaleHistoryScreen && viewHeld(RightWholesaleHistory, holds)) ||
            (screen == MemberPurchaseHistoryScreen && viewHeld(RightMemberPurchaseHistory, holds)))
            return {PickerDialog::Parties, {}, PartyPickKind::Member};
        return {};
    case FilterButton::Employee:
        if (screen == CashierHistoryScreen && viewHeld(RightCashierHistory, holds))
            return {PickerDialog::Employees, {}, StaffPickKind::Employee};
        if (screen == AttendanceHistoryScreen && viewHeld(RightAttendanceHistory, holds))
            return {PickerDialog::Employees, {}, StaffPickKind::Employee, true};
        return {};
    case FilterButton::Product:
        if (screen == ProductTrackScreen)
            return {PickerDialog::Products, LineCommand::PickProduct, {}};
        return {};
    case FilterButton::DateFrom:
    case FilterButton::DateTo: {
        // Without SubMode the date picker keeps an operator without 619 to
        // this month; the schedule may be planned on any day.
        const QString target = button == FilterButton::DateFrom ? DateTarget::DateFrom : DateTarget::DateTo;
        return {PickerDialog::Date, target, screen == ShiftScheduleScreen ? DialogSubject::Date : QString()};
    }
    }
    return {};
}

void RunPicker(FilterButton button) {
    const PickerPlan plan =
        PlanPicker(button, CurrentScreen, [](const QString &right) { return HasRight(right) > 0; });
    EntryPoints &call = Subsystems();
    switch (plan.dialog) {
    case PickerDialog::None: return;
    case PickerDialog::Products:
        EditMode = plan.editMode;
        call.dialogs.Open_Frm5();
        EditMode.clear();
        return;
    case PickerDialog::Employees:
    case PickerDialog::Parties:
        SubMode = plan.subMode;
        if (plan.dialog == PickerDialog::Employees)
            call.dialogs.Frm6();
        else
            call.dialogs.Frm7();
        SubMode.clear();
        if (plan.refreshAttendance)
            call.staff.RefreshAttendanceHistory();
        return;
    case PickerDialog::Date:
        EditMode = plan.editMode;
        SubMode = plan.subMode;
        call.dialogs.Frmd();
        SubMode.clear();
        EditMode.clear();
        return;
    }
}
