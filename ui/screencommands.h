#pragma once

#include "core/toolbarbuttons.h"
#include "core/vocabulary.h"
#include "ui/reportquery.h"
#include "ui/toolbarplan.h"

#include <QString>
#include <array>
#include <functional>
#include <QStringList>
#include <optional>
#include <vector>

// What the shared toolbar commands ask of a screen: the grid and column a
// sort button sorts, and the picker a filter button opens.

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

// The picker a filter button opens on a screen.
enum class PickerDialog { None, Products, Employees, Parties, Date };
struct FilterPicker {
    PickerDialog dialog = PickerDialog::None;
    PartyPick party = PartyPick::Member;   // for Parties
    StaffPick staff = StaffPick::Employee; // for Employees
    QString viewRight{}; // asked again before the picker opens; empty: none
    bool anyDay = false; // the date picker is not held to this month
    bool rerunAfterPick = false; // the report runs again after the pick, chosen or not
    bool operator==(const FilterPicker &) const = default;
};

// The picker of a report's toolbar row for a filter button; none when the
// row has no such button. Dates are picked on every report.
std::optional<FilterPicker> ReportPickerOf(const ReportToolbarRow &row, FilterButton button);
// The filter button of a toolbar button; none for the others.
std::optional<FilterButton> FilterButtonOf(ToolbarButton button);

// A report: its page button, its toolbar, its sort rows. The reports'
// layouts and queries come with them.
struct ReportPageButton {
    int index = 0; // the button's number on the page
    QString caption;
    int left = 0; // twips inside the report area
    int top = 0;
    int width = 0;
};

class GridModel;
struct ReportLayoutContext; // the report area's layouts (reports/)

// The six grids of a report screen, GridBG1 to GridBG6, as numbered.
struct ReportGrids {
    std::array<GridModel *, 6> grids{};
    GridModel &operator[](int number) const { return *grids[static_cast<std::size_t>(number - 1)]; }
};

// A report's layout; the context names the mode (0 opening, 1 relayout).
using ReportLayout = std::function<void(ReportLayoutContext &context)>;
// A report's query: plain rows of the filter, read over the run's own
// read-only connection on a worker thread. It never writes and touches no
// grid and no cache.
using ReportQuery = std::function<ReportRows(const ReportFilter &filter, SqliteDatabase &db)>;
// A query that needs what only the GUI thread may read (the caches, the
// rights): called there as the run starts, it gives the query the worker
// runs, with what it read bound in.
using ReportPrepare = std::function<ReportQuery(const ReportFilter &filter)>;
// The GUI thread's part after a query: the rows into the report's grids
// (names from the caches are read here).
using ReportFill = std::function<void(const ReportGrids &grids, const ReportRows &rows)>;
// A click on a report grid or a tab: the report's grids and the clicked
// row and column (the tab's number in row).
using ReportClick = std::function<void(const ReportGrids &grids, int row, int col)>;

// What a relayout after a maximise or restore runs again, besides the
// toolbar (laid out again by every rebuild).
struct ReportRelayout {
    int layoutMode = -1;   // the layout with this mode; -1 none
    bool query = false;    // the figures queried again (the right asked again)
    bool operator==(const ReportRelayout &) const = default;
};

// The grids and tabs whose clicks a report may take.
enum class ReportClickSource { GridBG1 = 1, GridBG3 = 3, GridBG4 = 4, GridBG5 = 5, Tab = 0 };

struct ReportDefinition {
    ScreenId id = ScreenId::SalesHistory;
    QStringList viewRights; // any one passes; none: always
    ReportPageButton pageButton;
    std::optional<ReportToolbarRow> toolbar;
    std::vector<SortRow> sortRows;
    bool searchBar = false;  // the search bar placed as the report opens
    bool fullHeight = false; // no toolbar: the area reaches the window's bottom border
    ReportLayout layout;     // empty: the grids stay as they are (empty)
    ReportQuery query;       // empty: the report opens with empty grids
    ReportPrepare prepare;   // set: the run's query comes from it, not from query
    ReportFill fill;         // empty: each grid's rows added as they come
    ReportRelayout relayout;
    std::array<ReportClick, 6> clicks{}; // by ReportClickSource
    ReportClick &click(ReportClickSource source) { return clicks[static_cast<std::size_t>(source)]; }
    const ReportClick &click(ReportClickSource source) const { return clicks[static_cast<std::size_t>(source)]; }

    const QString &title() const { return ScreenTitleOf(id); }
};
