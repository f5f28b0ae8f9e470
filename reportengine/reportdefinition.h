#pragma once

#include "core/vocabulary.h"
#include "reportengine/reportfilter.h"
#include "reportengine/reportrows.h"
#include "reportengine/reportvalues.h"

#include <QString>
#include <QStringList>
#include <any>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// A report: its page button, its toolbar, its sort rows, and its layout,
// query, fill and clicks.

class GridModel;
class SearchWords;
struct ReportLayoutContext; // the report area's layouts (reports/)

// The six grids of a report screen, GridBG1 to GridBG6, as numbered.
struct ReportGrids {
    std::array<GridModel *, 6> grids{};
    GridModel &operator[](int number) const { return *grids[static_cast<std::size_t>(number - 1)]; }
};

struct ReportDefinition;
struct NoticeSink;

// What a report keeps of its own while it is open, reset as it opens: no
// handler keeps state in a grid's cells or colours.
struct ReportState {
    std::vector<int> ticks; // the rows ticked in the report's list
    int tab = 0;            // the chosen tab
    int splitTop = -1;      // where the splitter bar was dropped; -1: where the layout put it
    int dataRows = 0;       // GridBG1's rows the query filled; summary rows follow them
    std::any own;           // what a report keeps beyond these, of its own type (a drill-down's lines)
};

// What every handler of a report is given: its definition, the filter the
// screen holds (the one the run was made for), its six grids, its state and
// where its notices go.
struct ReportContext {
    const ReportDefinition &definition;
    const ReportFilter &filter;
    const ReportGrids &grids;
    ReportState &state;
    const NoticeSink &notices;
    // Beeps and shows the notice (an empty text: the kind's own).
    void notice(int kind, const QString &text = {}) const;
};

// A report's layout on the report area's measures; mode 0 opens (grids
// emptied), 1 lays out again (rows kept).
using ReportLayout = std::function<void(const ReportContext &context, ReportLayoutContext &area)>;
// A report's query: plain rows of the context's filter, read over the
// run's own read-only connection on a worker thread. It never writes and
// touches no grid, no state and no cache.
using ReportQuery = std::function<ReportRows(const ReportContext &context, SqliteDatabase &db)>;
// A query that needs what only the GUI thread may read (the caches, the
// rights): called there as the run starts, it gives the query the worker
// runs, with what it read bound in.
using ReportPrepare = std::function<ReportQuery(const ReportContext &context)>;
// The GUI thread's part after a query: the rows into the report's grids
// (names from the caches are read here).
using ReportFill = std::function<void(const ReportContext &context, const ReportRows &rows)>;
// A click on a report grid or a tab: the clicked row and column (the tab's
// number in row).
using ReportClick = std::function<void(const ReportContext &context, int row, int col)>;
// A sort row with its own rule (SortByOwnRule): the report re-orders its
// grids by the column itself.
using ReportOwnRuleSort = std::function<void(const ReportContext &context, int column)>;
// A change of the search box's text: the report shows only the rows whose
// entry holds every word.
using ReportSearch = std::function<void(const ReportContext &context, const SearchWords &words)>;
// A command of the report's toolbar (删除, 管理, 电话回访, the exports).
using ReportCommand = std::function<void(const ReportContext &context)>;
// The filter a report without a toolbar opens with, from today and this
// shop's key and name.
using ReportOpening = std::function<ReportFilter(const QDate &today, std::int64_t shop, const QString &shopName)>;

// What a relayout after a maximise or restore runs again, besides the
// toolbar (laid out again by every rebuild).
struct ReportRelayout {
    int layoutMode = -1;   // the layout with this mode; -1 none
    bool query = false;    // the figures queried again (the right asked again)
    bool operator==(const ReportRelayout &) const = default;
};

// Which pair of grids a report's splitter bar divides: GridBG4 over GridBG5
// (the receipt histories), GridBG1 over GridBG2 (the document histories);
// none for the reports without a bar.
enum class ReportSplitPair { None, Receipts, Documents };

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
    ReportSplitPair split = ReportSplitPair::None;
    ReportLayout layout;     // empty: the grids stay as they are (empty)
    ReportQuery query;       // empty: the report opens with empty grids
    ReportPrepare prepare;   // set: the run's query comes from it, not from query
    ReportFill fill;         // empty: each grid's rows added as they come
    ReportRelayout relayout;
    ReportOpening opening; // without a toolbar: the filter at every opening; empty: none
    std::array<ReportClick, 6> clicks{}; // by ReportClickSource
    ReportOwnRuleSort ownRuleSort; // empty: the own-rule sort rows do nothing
    ReportSearch search;           // empty: the search box narrows nothing
    std::map<ToolbarButton, ReportCommand> commands; // the buttons 查询 and the sorts and pickers leave
    ReportClick &click(ReportClickSource source) { return clicks[static_cast<std::size_t>(source)]; }
    const ReportClick &click(ReportClickSource source) const { return clicks[static_cast<std::size_t>(source)]; }

    const QString &title() const { return ScreenTitleOf(id); }
};

// The filter the report opens with: its toolbar's opening, else its own
// opening, else the filter before.
ReportFilter ReportOpeningFilter(const ReportDefinition &report, const QDate &today, std::int64_t thisShop,
                                 const QString &thisShopName, const ReportFilter &before);

// Whether the report's page button is enabled for an operator; holds tells
// whether a right is held.
bool ReportEnabled(const ReportDefinition &report, const std::function<bool(const QString &right)> &holds);
