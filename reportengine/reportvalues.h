#pragma once

#include "core/toolbarbuttons.h"
#include "core/vocabulary.h"
#include "reportengine/reportfilter.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the shared toolbar commands ask of a screen: the grid and column a
// sort button sorts, and the picker a filter button opens; and a report's
// page button. Plain values (Qt Core only), read by the report engine, the
// toolbar and the screens alike.

// The grid a sort button re-orders.
enum class SortGrid {
    List,    // the list screen's grid
    Report1, // the report's first grid
    Report2, // its second grid
};

struct SortRequest {
    SortGrid grid = SortGrid::List;
    int column = 0;
    int summaryRows = 0;  // totals below the data that stay in place
    int markedColumn = 0; // painted blue afterwards; 0: the sort column
    // The screen sorts by the column itself (会员消费排行 recomputes its
    // shares).
    bool ownRule = false;
    // The summary rows are counted from the grid (会员消费商品统计).
    bool countedSummary = false;
    // A cost column sorts only for an operator who may see cost.
    QString right;
};

// Sort button 1 to 5 (ButtonPX1 to ButtonPX5).
struct SortRow {
    int button = 0;
    SortRequest request;
};

SortRequest SortBy(SortGrid grid, int column, int summaryRows = 0, int markedColumn = 0);
SortRequest SortCostBy(SortGrid grid, int column, int summaryRows);
SortRequest SortByOwnRule(int column);
SortRequest SortCountedBy(int column);

// The filter buttons of the toolbar.
enum class FilterButton { Supplier, Member, Employee, Product, DateFrom, DateTo };

// Whom the party picker and the employee picker pick.
enum class PartyPick { Member, Customer, Supplier };
enum class StaffPick { Employee, SalesPerson, NailTechnician };
// The parties the party picker lists; with none it shows an empty list and
// answers nothing.
enum class PartyList { None, Members, Suppliers };

// The picker a filter button opens on a screen.
enum class PickerDialog { None, Products, Employees, Parties, Date };
struct FilterPicker {
    PickerDialog dialog = PickerDialog::None;
    PartyPick party = PartyPick::Member;   // for Parties
    StaffPick staff = StaffPick::Employee; // for Employees
    QString viewRight{}; // asked again before the picker opens; empty: none
    bool anyDay = false; // the date picker is not held to this month
    bool rerunAfterPick = false; // the report runs again after the pick, chosen or not
    PartyList partyList = PartyList::None; // for Parties: the list shown; none: nothing is answered
    bool staffAnswers = false; // for Employees: the pick is answered; false: the list is only shown
    bool operator==(const FilterPicker &) const = default;
};

// The picker of a report's toolbar row for a filter button; none when the
// row has no such button. Dates are picked on every report. A party or
// employee picker answers only where the row takes its pick: the member
// button then lists members, the supplier button suppliers.
std::optional<FilterPicker> ReportPickerOf(const ReportToolbarRow &row, FilterButton button);
// The filter button of a toolbar button; none for the others.
std::optional<FilterButton> FilterButtonOf(ToolbarButton button);

// A report's button on the report page.
struct ReportPageButton {
    int index = 0; // the button's number on the page
    QString caption;
    int left = 0; // twips inside the report area
    int top = 0;
    int width = 0;
};
