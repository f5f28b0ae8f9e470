/*
 * Builds the plain values that tell a screen how a sort button sorts and which picker a filter
 * button opens. The sort helpers all start from SortBy and change one field each. ReportPickerOf
 * uses FilterButtonOf to check that the row's toolbar button is the filter button asked for.
 */
#include "reportengine/reportvalues.h"

SortRequest SortBy(SortGrid grid, int column, int summaryRows, int markedColumn) {
    SortRequest request;
    request.grid = grid;
    request.column = column;
    request.summaryRows = summaryRows;
    request.markedColumn = markedColumn;
    return request;
}

// The right travels with the request, so whoever carries out the sort can check it there.
SortRequest SortCostBy(SortGrid grid, int column, int summaryRows) {
    SortRequest request = SortBy(grid, column, summaryRows);
    request.right = RightSeeCost;
    return request;
}

SortRequest SortByOwnRule(int column) {
    SortRequest request = SortBy(SortGrid::Report1, column);
    request.ownRule = true;
    return request;
}

SortRequest SortCountedBy(int column) {
    SortRequest request = SortBy(SortGrid::Report1, column);
    request.countedSummary = true;
    return request;
}

// The empty result lets ReportPickerOf compare directly: a button that filters nothing equals no
// FilterButton.
std::optional<FilterButton> FilterButtonOf(ToolbarButton button) {
    switch (button) {
    case ToolbarButton::GH: return FilterButton::Supplier;
    case ToolbarButton::HY: return FilterButton::Member;
    case ToolbarButton::YG: return FilterButton::Employee;
    case ToolbarButton::SP: return FilterButton::Product;
    case ToolbarButton::M1: return FilterButton::DateFrom;
    case ToolbarButton::M2: return FilterButton::DateTo;
    default: return std::nullopt;
    }
}

// Dates are answered before the row is looked at, so a row without a picker still gets them.
std::optional<FilterPicker> ReportPickerOf(const ReportToolbarRow &row, FilterButton button) {
    if (button == FilterButton::DateFrom || button == FilterButton::DateTo) {
        FilterPicker dates;
        dates.dialog = PickerDialog::Date;
        return dates;
    }
    if (row.picker == ReportPicker::None || FilterButtonOf(row.pickerButton) != button)
        return std::nullopt;
    // The picker stands in the left block, which shows only under the
    // report's view right; the picker asks for it again.
    const QString right = row.viewRights.value(0);
    switch (button) {
    case FilterButton::Supplier: {
        FilterPicker suppliers{PickerDialog::Parties, PartyPick::Supplier, {}, right};
        suppliers.partyList = row.pickTaken ? PartyList::Suppliers : PartyList::None;
        return suppliers;
    }
    case FilterButton::Member: {
        FilterPicker members{PickerDialog::Parties, PartyPick::Member, {}, right};
        members.partyList = row.pickTaken ? PartyList::Members : PartyList::None;
        return members;
    }
    case FilterButton::Employee: {
        // The fields are filled by position: dialog, party, staff, viewRight, anyDay,
        // rerunAfterPick. Reordering FilterPicker would silently shift them.
        FilterPicker employees{PickerDialog::Employees, {}, StaffPick::Employee, right, false, row.rerunAfterPick};
        employees.staffAnswers = row.pickTaken;
        return employees;
    }
    case FilterButton::Product: return FilterPicker{PickerDialog::Products, {}, {}, right};
    default: return std::nullopt;
    }
}
